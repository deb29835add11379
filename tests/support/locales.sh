# The locales that give Wine its code page (zh_CN for 936, en_US for 437), built into FOLDER and
# found there through LOCPATH, so the machine's own set is left as it is. Sourced by the tests.
build_test_locales() {  # build_test_locales FOLDER
    export LOCPATH="$1"
    mkdir -p "$LOCPATH"
    localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8"
    localedef -i en_US -f UTF-8 "$LOCPATH/en_US.UTF-8"
}
