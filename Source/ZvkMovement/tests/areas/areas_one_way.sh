#!/bin/sh
# Fails when a source or header of one area of the movement library includes
# a header of a later area, or calls a function that only later areas'
# headers declare: each area reaches the later ones through the records of
# functions they fill in, never by name. The shared files at the top of src/
# count as the first area.
# Usage: areas_one_way.sh LIBRARY_SRC_DIR
AREAS="collision map movement gameplay weapons run course"
cd "$1" || exit 2
for area in $AREAS; do
    [ -d "$area" ] || exit 2
done

rank() {
    r=0
    for area in $AREAS; do
        [ "$area" = "$1" ] && echo $r && return
        r=$((r + 1))
    done
    echo -1
}

work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT

# "rank name" for every function a header declares or defines inline, the
# earliest area whose headers name it.
for area in $AREAS; do
    r=$(rank "$area")
    for header in "$area"/*.h; do
        [ -e "$header" ] || continue
        sed -n 's/^[A-Za-z][^(=;]*[ *]\(zvk_[A-Za-z0-9_]*\)(.*/\1/p' "$header" | sed "s/^/$r /"
    done
done | sort -k2,2 -k1,1n | awk '$2 != last { print; last = $2 }' >"$work/declared"

status=0
for file in *.c *.h */*.c */*.h; do
    [ -e "$file" ] || continue
    case "$file" in
    */*) own=$(rank "${file%%/*}") ;;
    *) own=0 ;;
    esac
    [ "$own" -ge 0 ] || continue
    for included in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\/[^"]*\)".*/\1/p' "$file"); do
        if [ "$(rank "${included%%/*}")" -gt "$own" ]; then
            echo "$file includes $included"
            status=1
        fi
    done
    # "rank file name" for every call outside comments.
    sed -e 's://.*$::' -e 's:/\*.*\*/::g' -e '/^[[:space:]]*\*/d' -e '/^[[:space:]]*\/\*/d' "$file" |
        grep -o 'zvk_[A-Za-z0-9_]*[[:space:]]*(' | sed 's/[[:space:]]*($//' | sort -u |
        sed "s|^|$own $file |" >>"$work/called"
done
awk 'NR == FNR { declared[$2] = $1; next }
     ($3 in declared) && declared[$3] > $1 { print $2 " calls " $3; found = 1 }
     END { exit found }' "$work/declared" "$work/called" || status=1
exit $status
