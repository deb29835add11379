#!/bin/sh
# Writes the Debian changelog from CHANGELOG.md, so that the versions are typed once: an entry
# for each released version (a heading "## VERSION — DATE"), an item for each of its points or
# paragraphs, dated at noon of its day. What is not yet released is left out.
# Usage: changelog.sh CHANGELOG.md > changelog
set -eu
LC_ALL=C awk -v maintainer='Talven maintainers <talven@example.org>' '
    # An item as Debian writes it: "  * " before the first line, four spaces before the others.
    function wrap(text,    words, count, i, line, out) {
        count = split(text, words, " ")
        line = "  *"
        for (i = 1; i <= count; i++) {
            if (length(line) + 1 + length(words[i]) > 78 && line != "  *" && line != "   ") {
                out = out line "\n"
                line = "   "
            }
            line = line " " words[i]
        }
        return out line
    }
    function endItem() {
        if (item != "") items[n++] = item
        item = ""
    }
    function endRelease(    i, command, date) {
        endItem()
        if (version != "") {
            if (written++) print ""
            printf "talven (%s) unstable; urgency=medium\n\n", version
            for (i = 0; i < n; i++) print wrap(items[i])
            command = "date -u -d " day " \"+%a, %d %b %Y 12:00:00 +0000\""
            command | getline date
            close(command)
            printf "\n -- %s  %s\n", maintainer, date
        }
        n = 0
        version = ""
    }
    /^## [0-9]/ { endRelease(); version = $2; day = $4; next }
    /^#/ { endRelease(); next }
    /^- / { endItem(); item = substr($0, 3); next }
    /^$/ { endItem(); next }
    version != "" { sub(/^ +/, ""); item = item == "" ? $0 : item " " $0 }
    END { endRelease() }
' "$1"
