# The screens' short texts (screen_texts.tsv beside this file) as shell variables of the same
# names, for the test scripts; sourced by checks.sh.
while IFS=$'\t' read -r name text; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    printf -v "$name" '%s' "$text"
done < "$(dirname "${BASH_SOURCE[0]}")/screen_texts.tsv"
unset name text
