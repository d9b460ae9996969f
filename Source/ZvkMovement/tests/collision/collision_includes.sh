#!/bin/sh
# Fails when a source or header of the collision area includes a gameplay or
# weapons header, by folder or by file name: moving brushes reach collision
# through the world's own table, never through those areas.
# Usage: collision_includes.sh LIBRARY_SRC_DIR
cd "$1" || exit 2
ls collision/*.c gameplay/*.h weapons/*.h >/dev/null || exit 2
status=0
for file in collision/*.c collision/*.h; do
    for included in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]\([^">]*\)[">].*/\1/p' "$file"); do
        name=${included##*/}
        case "$included" in
        gameplay/* | weapons/* | */gameplay/* | */weapons/*) ;;
        *) [ -e "gameplay/$name" ] || [ -e "weapons/$name" ] || continue ;;
        esac
        echo "$file includes $included"
        status=1
    done
done
exit $status
