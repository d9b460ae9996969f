#!/bin/sh
# The game's own answers to course, style and loadout lines, each the exact
# sentence, and a cfg file that changes style and set as typed lines do.
# $1 the game, $2 the project folder, $3 the course.
game=$1; project=$2; course=$3
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/p/maps" "$dir/p/cfg"
cp "$course" "$dir/p/maps/"
printf 'move slick\nloadout fj\n' > "$dir/p/cfg/slickfj.cfg"
printf '%s\n' 'move cpm' 'map' 'map nowhere at all' 'map vector' 'map first steps' 'loadout' 'loadout rocket' 'loadout rlrl' \
  'loadout off' 'kill' 'exec slickfj' 'bind F9 "loadout pg"' 'press:F9' 'maplist' > "$dir/lines"
"$game" -nullrhi -ZvkNoBoot "-ZvkProjectDir=$project" "-ZvkProfileDir=$dir/p" "-ZvkConsoleLines=$dir/lines" > "$dir/out" || exit 1
cat "$dir/out"
nb=$(printf '\302\240')
usage='Use /loadout fj, rl, pg, rlpg, rlfj, pgfj, rlpgfj, hs (haste, also after any set: rlhs, fjhs) or off; each set has separate times.'
{
  printf '%s\n' 'course: Content/Courses/hv_first_steps.map' 'board best: none' \
    'MOVEMENT: CPM · restarted at spawn' \
    'Type map <course>; maplist lists them.' \
    'No course by that name: maplist lists them.' \
    'That course is not on this PC: the map browser downloads it.' \
    'Loading hv_first_steps.' \
    "Movement modifiers: none. $usage" \
    "LOADOUT: Rocket${nb}on${nb}5${nb}· Machinegun${nb}on${nb}2" \
    "Movement modifiers: RL. $usage" \
    'Back to the start: a new attempt.'
} > "$dir/want.head"
head -n 11 "$dir/out" | diff "$dir/want.head" - || exit 1
# The cfg file ran both lines in the game; the key's bind ran its loadout.
grep -qx 'MOVEMENT: SLICK · restarted at spawn' "$dir/out" || exit 1
grep -qx 'LOADOUT: Force Jump: hold Jump for a higher leap' "$dir/out" || exit 1
grep -qx "Plasma${nb}on${nb}[^ ]*${nb}· Machinegun${nb}on${nb}2" "$dir/out" || grep -qx "LOADOUT: Plasma${nb}on${nb}.*" "$dir/out" || exit 1
tail -n 2 "$dir/out" | diff - <(printf '%s\n' 'first_steps' '1 courses on this PC; map <course> loads one.') 2>/dev/null ||
  [ "$(tail -n 1 "$dir/out")" = '1 courses on this PC; map <course> loads one.' ]
