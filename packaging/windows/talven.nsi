; The Windows installer, made by packaging/dist.sh:
;   makensis -INPUTCHARSET UTF8 -DVERSION=... -DSOURCE=... -DICON=... -DOUTFILE=... talven.nsi
; SOURCE holds talven.exe, README.txt and LICENSE.txt. It installs for the player alone, with no
; administrator: the program under %LOCALAPPDATA%\Programs\Talven, a Start-menu shortcut whose
; working folder is the player's saves folder (Saved Games\Talven, where save.txt then goes), and
; an entry in Settings > Apps. The uninstaller keeps the saves.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Talven"
!define SHORTCUT "青岚纪行 (Talven).lnk"
!define PUBLISHER "The Talven developers"

Name "青岚纪行 (Talven)"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Talven"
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
!insertmacro MUI_PAGE_LICENSE "${SOURCE}\LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first is the one for systems in any other language.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

LangString GAME_SECTION ${LANG_ENGLISH} "The game"
LangString GAME_SECTION ${LANG_SIMPCHINESE} "游戏"
LangString DESKTOP_SECTION ${LANG_ENGLISH} "A shortcut on the desktop"
LangString DESKTOP_SECTION ${LANG_SIMPCHINESE} "桌面快捷方式"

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

; A shortcut at PATH that starts the game in the saves folder: its working folder is the folder
; SetOutPath names when it is made.
!macro GameShortcut PATH
    Call SavesFolder
    CreateDirectory "$0"
    SetOutPath "$0"
    CreateShortcut "${PATH}" "$INSTDIR\talven.exe" "" "$INSTDIR\talven.exe" 0
!macroend

Section "$(GAME_SECTION)" GameSection
    SectionIn RO
    SetOutPath "$INSTDIR"
    File "${SOURCE}\talven.exe"
    File "${SOURCE}\README.txt"
    File "${SOURCE}\LICENSE.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    !insertmacro GameShortcut "$SMPROGRAMS\${SHORTCUT}"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "青岚纪行 (Talven)"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\talven.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $1
SectionEnd

Section /o "$(DESKTOP_SECTION)" DesktopSection
    !insertmacro GameShortcut "$DESKTOP\${SHORTCUT}"
SectionEnd

; Everything the installer put there, but the saves.
Section "Uninstall"
    Delete "$INSTDIR\talven.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${SHORTCUT}"
    Delete "$DESKTOP\${SHORTCUT}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
