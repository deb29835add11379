; The Windows installer, made by packaging/dist.sh:
;   makensis -INPUTCHARSET UTF8 -DVERSION=... -DSOURCE=... -DLICENSE_ZH=... -DICON=... -DOUTFILE=... talven.nsi
; SOURCE holds talven.exe, README.txt and LICENSE.txt. It installs for the player alone, with no
; administrator: the program under %LOCALAPPDATA%\Programs\Talven, a Start-menu shortcut whose
; working folder is the player's saves folder (Saved Games\Talven, where save.txt then goes), and
; an entry in Settings > Apps. The player may choose another folder, which upgrades keep. The
; uninstaller keeps the saves.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WordFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Talven"
!define SHORTCUT "青岚纪行 (Talven).lnk"
; For blind players, whose screen reader (NVDA, Narrator) reads the console's text.
!define READER_SHORTCUT "青岚纪行（读屏模式）.lnk"
!define PUBLISHER "The Talven developers"

Name "青岚纪行 (Talven)"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Talven"
; An upgrade goes where the last install went, whatever folder the player chose then.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "青岚纪行 (Talven) ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Talven"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Talven setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "MIT"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_NODESC
; The stock Chinese text names a button (我同意) that the page does not have (我接受).
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LICENSE_BOTTOM)"
; A repair puts back what is there: the licence was accepted and the folder chosen already.
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenRepairing
!insertmacro MUI_PAGE_LICENSE "$(LICENSE_TEXT)"
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenRepairing
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(START_GAME)"
!define MUI_FINISHPAGE_RUN_FUNCTION StartGame
!insertmacro MUI_PAGE_FINISH
!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(SAVES_KEPT)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first is the one for systems in any other language.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "TradChinese"

; In Simplified Chinese the licence comes with a summary for reference above the English text,
; which is the one that holds (LICENSE_ZH: the summary and the licence in one file, made by
; packaging/dist.sh).
LicenseLangString LICENSE_TEXT ${LANG_ENGLISH} "${SOURCE}\LICENSE.txt"
LicenseLangString LICENSE_TEXT ${LANG_SIMPCHINESE} "${LICENSE_ZH}"
LicenseLangString LICENSE_TEXT ${LANG_TRADCHINESE} "${SOURCE}\LICENSE.txt"

; The version information Explorer shows, in Chinese beside the English.
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductName" "青岚纪行 (Talven)"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileDescription" "青岚纪行安装程序"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "LegalCopyright" "MIT"

LangString GAME_SECTION ${LANG_ENGLISH} "The game"
LangString GAME_SECTION ${LANG_SIMPCHINESE} "游戏"
LangString GAME_SECTION ${LANG_TRADCHINESE} "遊戲"
LangString DESKTOP_SECTION ${LANG_ENGLISH} "A shortcut on the desktop"
LangString DESKTOP_SECTION ${LANG_SIMPCHINESE} "桌面快捷方式"
LangString DESKTOP_SECTION ${LANG_TRADCHINESE} "桌面捷徑"
LangString LICENSE_BOTTOM ${LANG_ENGLISH} "If you accept the terms of the agreement, click I Agree to continue."
LangString LICENSE_BOTTOM ${LANG_SIMPCHINESE} "如果你接受协议中的条款，请单击“我接受”继续安装。"
LangString LICENSE_BOTTOM ${LANG_TRADCHINESE} "如果你接受協議中的條款，請按一下「我接受」繼續安裝。"
LangString START_GAME ${LANG_ENGLISH} "Start 青岚纪行 (Talven)"
LangString START_GAME ${LANG_SIMPCHINESE} "启动青岚纪行"
LangString START_GAME ${LANG_TRADCHINESE} "啟動青嵐紀行"
LangString SAVES_KEPT ${LANG_ENGLISH} "Your saves in Saved Games\Talven are kept."
LangString SAVES_KEPT ${LANG_SIMPCHINESE} "你的存档会保留：它们在“保存的游戏”文件夹下的 Talven 文件夹里（Saved Games\Talven）。"
LangString SAVES_KEPT ${LANG_TRADCHINESE} "你的存檔會保留：它們在「儲存的遊戲」資料夾下的 Talven 資料夾裡（Saved Games\Talven）。"
LangString GAME_RUNNING ${LANG_ENGLISH} "青岚纪行 (Talven) is running. Quit the game, then click Retry; Cancel stops the installation."
LangString GAME_RUNNING ${LANG_SIMPCHINESE} "青岚纪行正在运行。请先退出游戏，再单击“重试”；单击“取消”停止安装。"
LangString GAME_RUNNING ${LANG_TRADCHINESE} "青嵐紀行正在執行。請先結束遊戲，再按一下「重試」；按一下「取消」停止安裝。"
LangString GAME_RUNNING_UNINSTALL ${LANG_ENGLISH} "青岚纪行 (Talven) is running. Quit the game, then click Retry; Cancel stops the removal."
LangString GAME_RUNNING_UNINSTALL ${LANG_SIMPCHINESE} "青岚纪行正在运行。请先退出游戏，再单击“重试”；单击“取消”停止卸载。"
LangString GAME_RUNNING_UNINSTALL ${LANG_TRADCHINESE} "青嵐紀行正在執行。請先結束遊戲，再按一下「重試」；按一下「取消」停止解除安裝。"
LangString OLD_COPY_LEFT ${LANG_ENGLISH} "青岚纪行 (Talven) is installed in its new folder, but the copy in $PreviousFolder could not be removed. Delete it by hand."
LangString OLD_COPY_LEFT ${LANG_SIMPCHINESE} "青岚纪行已装到新文件夹，但无法删除 $PreviousFolder 中的旧版本，请手动删除。"
LangString OLD_COPY_LEFT ${LANG_TRADCHINESE} "青嵐紀行已裝到新資料夾，但無法刪除 $PreviousFolder 中的舊版本，請手動刪除。"
LangString GAME_LEFT ${LANG_ENGLISH} "$INSTDIR\talven.exe could not be removed, so 青岚纪行 (Talven) stays installed. Quit the game if it runs, then uninstall again."
LangString GAME_LEFT ${LANG_SIMPCHINESE} "无法删除 $INSTDIR\talven.exe，青岚纪行仍然保留安装。如果游戏正在运行，请先退出，再重新卸载。"
LangString GAME_LEFT ${LANG_TRADCHINESE} "無法刪除 $INSTDIR\talven.exe，青嵐紀行仍然保留安裝。如果遊戲正在執行，請先結束，再重新解除安裝。"
LangString SAME_VERSION ${LANG_ENGLISH} "青岚纪行 (Talven) ${VERSION} is installed already. Install it again, to repair it?"
LangString SAME_VERSION ${LANG_SIMPCHINESE} "青岚纪行 ${VERSION} 已经安装。要重新安装一遍，修复它吗？"
LangString SAME_VERSION ${LANG_TRADCHINESE} "青嵐紀行 ${VERSION} 已經安裝。要重新安裝一遍，修復它嗎？"
LangString OLDER_VERSION ${LANG_ENGLISH} "A newer 青岚纪行 (Talven), $0, is installed. Replace it with the older ${VERSION}?"
LangString OLDER_VERSION ${LANG_SIMPCHINESE} "已经安装了较新的青岚纪行 $0。要换成较旧的 ${VERSION} 吗？"
LangString OLDER_VERSION ${LANG_TRADCHINESE} "已經安裝了較新的青嵐紀行 $0。要換成較舊的 ${VERSION} 嗎？"

; The player's saves folder: the Saved Games known folder, and Talven in it.
Function SavesFolder
    System::Call 'shell32::SHGetKnownFolderPath(g "{4C5C32FF-BB9D-43B0-B5B4-2D72E54EAAA4}", i 0, p 0, *p .r1) i .r2'
    ${If} $2 == 0
        System::Call '*$1(&w${NSIS_MAX_STRLEN} .r0)'
        System::Call 'ole32::CoTaskMemFree(p r1)'
    ${Else}
        StrCpy $0 "$PROFILE\Saved Games"
    ${EndIf}
    StrCpy $0 "$0\Talven"
FunctionEnd

; A shortcut at PATH that starts the game for the saves folder. Its working folder (the folder
; SetOutPath names when it is made) is the install folder, which is there whenever the game is:
; Windows refuses to start a program in a folder that does not exist, and the player may delete
; the saves folder, which --saves-folder has the game make and enter itself.
!macro GameShortcut PATH ARGUMENTS
    Call SavesFolder
    CreateDirectory "$0"
    SetOutPath "$INSTDIR"
    CreateShortcut "${PATH}" "$INSTDIR\talven.exe" "${ARGUMENTS}" "$INSTDIR\talven.exe" 0
!macroend

; Started from the finish page as the shortcut starts it.
Function StartGame
    SetOutPath "$INSTDIR"
    Exec '"$INSTDIR\talven.exe" --saves-folder'
FunctionEnd

; A running game holds talven.exe, which then can be neither replaced nor removed: before
; anything is written or removed, the player is asked to quit it, and a silent run fails (exit
; status 2), leaving the installed version and its entry as they were.
; Where the last install went, for an upgrade into another folder to remove (the installer's
; alone; the uninstaller knows only its own folder).
Var PreviousFolder

!macro WaitWhileTheGameRuns PREFIX MESSAGE
; $2 is 1 when talven.exe in the folder $1 runs: a running program cannot be opened for writing.
Function ${PREFIX}GameRunsIn
    StrCpy $2 0
    ${IfNot} ${FileExists} "$1\talven.exe"
        Return
    ${EndIf}
    ClearErrors
    FileOpen $0 "$1\talven.exe" a
    ${If} ${Errors}
        StrCpy $2 1
    ${Else}
        FileClose $0
    ${EndIf}
FunctionEnd

; The game may run from the folder being installed to or from the one of the install before,
; which an upgrade into another folder removes.
Function ${PREFIX}WaitWhileTheGameRuns
    try:
    StrCpy $1 "$INSTDIR"
    Call ${PREFIX}GameRunsIn
    ${If} $2 != 1
    ${AndIf} $PreviousFolder != ""
        StrCpy $1 "$PreviousFolder"
        Call ${PREFIX}GameRunsIn
    ${EndIf}
    ${If} $2 != 1
        Return
    ${EndIf}
    ${IfNot} ${Silent}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${MESSAGE}" IDRETRY try
    ${EndIf}
    SetErrorLevel 2
    Quit
FunctionEnd
!macroend
!insertmacro WaitWhileTheGameRuns "" "$(GAME_RUNNING)"
!insertmacro WaitWhileTheGameRuns "un." "$(GAME_RUNNING_UNINSTALL)"

; Whether the version installed is this one, which the install then repairs.
Var Repairing

Function SkipWhenRepairing
    ${If} $Repairing == 1
        Abort
    ${EndIf}
FunctionEnd

; The version installed decides: none or an older one, the install goes on; the same one, the
; player is asked whether to repair it (silently, it is); a newer one, the player is asked
; before going back, and a silent install refuses (exit status 3) unless /ALLOWDOWNGRADE is given.
; A player who answers No has cancelled, exit status 1, as with the Cancel button.
; Whether $0 is a version as this installer writes them, three numbers parted by dots; $1 is 1
; when it is. Anything else in the entry (edited, or cut short) is no version to compare.
Function IsThreeNumbers
    StrCpy $1 0
    StrLen $2 $0
    StrCpy $3 0  ; the place
    StrCpy $4 0  ; dots so far
    StrCpy $5 0  ; digits in the current number
    ${DoWhile} $3 < $2
        StrCpy $6 $0 1 $3
        ${If} $6 == "."
            ${If} $5 == 0
                Return
            ${EndIf}
            IntOp $4 $4 + 1
            StrCpy $5 0
        ${ElseIf} $6 S>= "0"
        ${AndIf} $6 S<= "9"
            IntOp $5 $5 + 1
        ${Else}
            Return
        ${EndIf}
        IntOp $3 $3 + 1
    ${Loop}
    ${If} $4 == 2
    ${AndIf} $5 > 0
        StrCpy $1 1
    ${EndIf}
FunctionEnd

Function CheckTheInstalledVersion
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $0 == ""
        Return
    ${EndIf}
    ; A version that is none is taken as older: the install replaces it.
    Call IsThreeNumbers
    ${If} $1 != 1
        Return
    ${EndIf}
    ${VersionCompare} "${VERSION}" "$0" $1
    ${If} $1 == 0
        StrCpy $Repairing 1
        ${IfNot} ${Silent}
            MessageBox MB_YESNO|MB_ICONQUESTION "$(SAME_VERSION)" IDYES repair
            SetErrorLevel 1
            Quit
            repair:
        ${EndIf}
    ${ElseIf} $1 == 2
        ${If} ${Silent}
            ${GetParameters} $2
            ClearErrors
            ${GetOptions} $2 "/ALLOWDOWNGRADE" $3
            ${If} ${Errors}
                SetErrorLevel 3
                Quit
            ${EndIf}
        ${Else}
            ; No is the default: Enter alone does not go back to an older version.
            MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 "$(OLDER_VERSION)" IDYES downgrade
            SetErrorLevel 1
            Quit
            downgrade:
        ${EndIf}
    ${EndIf}
FunctionEnd


; Known as the installer starts, before any page: a running game, and the version installed.
Function .onInit
    ReadRegStr $PreviousFolder HKCU "${UNINSTALL_KEY}" "InstallLocation"
    Call WaitWhileTheGameRuns
    Call CheckTheInstalledVersion
FunctionEnd

Function un.onInit
    Call un.RemoveWhatWasLeft
    Call un.WaitWhileTheGameRuns
FunctionEnd

; One install at a time: the copy in another folder goes (the saves are elsewhere and stay), so
; its uninstaller cannot later remove this one's entry and shortcut.
; Whether the previous folder is the one just installed to, in whatever spelling it was named
; (.., another drive letter, a subst or mapped drive, a junction, a short name): a file written
; here is looked for there. $0 is 1 when it is the same.
Function IsThePreviousFolder
    StrCpy $0 0
    FileOpen $1 "$INSTDIR\.talven-this-folder" w
    FileClose $1
    ${If} ${FileExists} "$PreviousFolder\.talven-this-folder"
        StrCpy $0 1
    ${EndIf}
    Delete "$INSTDIR\.talven-this-folder"
FunctionEnd

Function RemoveThePreviousCopy
    ${If} $PreviousFolder == ""
    ${OrIfNot} ${FileExists} "$PreviousFolder\talven.exe"
        Return
    ${EndIf}
    Call IsThePreviousFolder
    ${If} $0 == 1
        Return
    ${EndIf}
    Delete "$PreviousFolder\talven.exe"
    Delete "$PreviousFolder\README.txt"
    Delete "$PreviousFolder\LICENSE.txt"
    Delete "$PreviousFolder\uninstall.exe"
    RMDir "$PreviousFolder"
    ; The desktop's shortcut, if the player had one, follows the game to its new folder.
    ${If} ${FileExists} "$DESKTOP\${SHORTCUT}"
        !insertmacro GameShortcut "$DESKTOP\${SHORTCUT}" "--saves-folder"
    ${EndIf}
    ${If} ${FileExists} "$PreviousFolder\talven.exe"
        ${IfNot} ${Silent}
            MessageBox MB_OK|MB_ICONEXCLAMATION "$(OLD_COPY_LEFT)"
        ${EndIf}
        SetErrorLevel 4
    ${EndIf}
FunctionEnd

Section "$(GAME_SECTION)" GameSection
    SectionIn RO
    ; Again, for the folder the player may have chosen since.
    Call WaitWhileTheGameRuns
    SetOutPath "$INSTDIR"
    File "${SOURCE}\talven.exe"
    File "${SOURCE}\README.txt"
    File "${SOURCE}\LICENSE.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    !insertmacro GameShortcut "$SMPROGRAMS\${SHORTCUT}" "--saves-folder"
    !insertmacro GameShortcut "$SMPROGRAMS\${READER_SHORTCUT}" "--saves-folder --screen-reader"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "青岚纪行 (Talven)"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\talven.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    ; Run in place (_?=), the uninstaller is the process that Settings and scripts wait for, so
    ; its exit status is its own; run bare, it hands itself to a copy in %TEMP% and says 0 at once.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" _?=$INSTDIR'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $1
    Call RemoveThePreviousCopy
SectionEnd

Section /o "$(DESKTOP_SECTION)" DesktopSection
    !insertmacro GameShortcut "$DESKTOP\${SHORTCUT}" "--saves-folder"
SectionEnd

; Run in place (_?=, as the Apps entry runs it), the uninstaller is the running program, whose
; file Windows does not delete. A copy of it in %TEMP% waits for it to end and then removes that
; file and the folder: the exit status stays the in-place uninstaller's own.
Function un.LeaveTheFolderToACopy
    ${IfNot} ${FileExists} "$INSTDIR\uninstall.exe"
        Return
    ${EndIf}
    GetTempFileName $0
    Delete $0
    CreateDirectory $0
    CopyFiles /SILENT "$INSTDIR\uninstall.exe" "$0\talven-uninstall.exe"
    System::Call 'kernel32::GetCurrentProcessId() i .r1'
    Exec '"$0\talven-uninstall.exe" /REMOVEAFTER=$1 _?=$INSTDIR'
FunctionEnd

; The copy's whole work: once the uninstaller it was left by has ended, its file and folder go.
Function un.RemoveWhatWasLeft
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/REMOVEAFTER=" $1
    ${If} ${Errors}
        Return
    ${EndIf}
    ; SYNCHRONIZE, the one right that waiting on a process needs.
    System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r1) p .r2'
    ${If} $2 P<> 0
        System::Call 'kernel32::WaitForSingleObject(p r2, i 60000) i'
        System::Call 'kernel32::CloseHandle(p r2)'
    ${EndIf}
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ; Gone at the next restart where Windows grants it (to an administrator); else it stays with
    ; the temporary files.
    Delete /REBOOTOK "$EXEPATH"
    Quit
FunctionEnd

; Everything the installer put there, but the saves. A game that cannot be deleted stays
; installed, entry and all, and the uninstaller says so and fails (exit status 4).
Section "Uninstall"
    Delete "$INSTDIR\talven.exe"
    ${If} ${FileExists} "$INSTDIR\talven.exe"
        ${IfNot} ${Silent}
            MessageBox MB_OK|MB_ICONEXCLAMATION "$(GAME_LEFT)"
        ${EndIf}
        SetErrorLevel 4
        Quit
    ${EndIf}
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\uninstall.exe"
    Call un.LeaveTheFolderToACopy
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${SHORTCUT}"
    Delete "$SMPROGRAMS\${READER_SHORTCUT}"
    Delete "$DESKTOP\${SHORTCUT}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
