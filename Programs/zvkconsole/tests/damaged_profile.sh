# A damaged profile file is named at start with its kept copy, one copy for
# one damaged content, dated by the real clock; a save that fails is the only
# answer to the change it refused.
. "$(dirname "$0")/common.sh"

printf '{not json' > "$profile/preferences.json"
digest=$(printf '{not json' | sha1sum | cut -c1-32 | tr a-f A-F)
today=$(date -u +%Y%m%d)

for start in first second; do
    out=$(echo "echo ready" | "$console" --profile "$profile") || exit 1
    copies=$(ls "$profile" | grep -c '^preferences\.json\.corrupt-')
    [ "$copies" = 1 ] || { echo "$start start: $copies kept copies"; ls "$profile"; exit 1; }
    copy="$profile/$(ls "$profile" | grep '^preferences\.json\.corrupt-')"
    case "$copy" in
        "$profile/preferences.json.corrupt-$today-"??????"-$digest.bak") ;;
        *) echo "$start start: the copy is named $copy"; exit 1 ;;
    esac
    notice="$profile/preferences.json was malformed. The original is preserved at $copy; it will only be replaced when you save new data."
    check "$out" "$notice
SYSTEM: $notice
ready"
done

rm -f "$profile/preferences.json" "$copy"
mkdir "$profile/preferences.json.lock"
out=$(echo "fov 90" | "$console" --profile "$profile") || exit 1
check "$out" "The profile is being saved by another process, or $profile is not writable. Try again."
