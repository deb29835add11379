# The Windows installer's work in a Wine prefix, for the test scripts; sourced once WINEPREFIX is
# set. `install_silently SETUP` installs and names where the install put things: `programs`, the
# game's folder; `saves`, the saves folder; `shortcut`, the Start menu's shortcut (Unix paths).
unix_path() { wine winepath -u "$1" 2>/dev/null | tr -d '\r'; }
windows_variable() { wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r'; }
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Talven'
# What reg writes into a pipe is in the console's code page (GBK in a Chinese locale).
entry_value() { wine reg query "$key" /v "$1" 2>/dev/null | iconv -f GBK -t UTF-8 | tr -d '\r'; }
entry_has() { entry_value "$1" | grep -q "$2"; }
# For a check: says what the entry holds when it is not the value.
entry_is() {  # entry_is NAME VALUE
    local found
    found=$(entry_value "$1" | sed -n 's/.*REG_SZ *//p')
    [ "$found" = "$2" ] && return 0
    echo "  the entry's $1 is \"$found\", not \"$2\"; wine reg query said: $(entry_value "$1" | tr '\n' ' ')"
    return 1
}

install_silently() {
    wineboot -i >/dev/null 2>&1
    wine "$1" /S
    wineserver -w
    programs=$(unix_path "$(windows_variable LOCALAPPDATA)\\Programs\\Talven")
    saves=$(unix_path "$(windows_variable USERPROFILE)\\Saved Games\\Talven")
    shortcut=$(unix_path "$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\青岚纪行 (Talven).lnk")
    reader_shortcut="$(dirname "$shortcut")/青岚纪行（读屏模式）.lnk"
}

# The entry's QuietUninstallString run as Settings and scripts run it, with its exit status.
uninstall_as_the_entry_says() {
    local command program arguments
    command=$(wine reg query "$key" /v QuietUninstallString 2>/dev/null | iconv -f GBK -t UTF-8 |
        tr -d '\r' | sed -n 's/.*REG_SZ *//p')
    program=${command#\"}
    program=${program%%\"*}
    read -ra arguments <<< "${command#\"$program\"}"
    wine "$program" "${arguments[@]}"
}
