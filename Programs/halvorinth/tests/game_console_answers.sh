#!/bin/sh
# The game's own answers to course, style, loadout, chat and key lines, each
# its exact sentence, and a cfg file whose bind a pressed key then runs.
# The weapons' keys are Quake III's numbers: machinegun 2, rocket 5, plasma 8.
# $1 the game, $2 the project folder, $3 the course.
game=$1; project=$2; course=$3
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/p/maps" "$dir/p/cfg"
cp "$course" "$dir/p/maps/"
printf 'bind F12 "loadout pg"\necho the file ran\n' > "$dir/p/cfg/plasma.cfg"
printf '%s\n' 'move cpm' 'map' 'map nowhere at all' 'map vector' 'map first steps' 'loadout' 'loadout rocket' 'loadout rlrl' \
  'loadout off' 'kill' 'say hi' 'exec plasma' 'press:F12' 'maplist' > "$dir/lines"
"$game" -nullrhi -ZvkNoBoot "-ZvkProjectDir=$project" "-ZvkProfileDir=$dir/p" "-ZvkConsoleLines=$dir/lines" > "$dir/out" || exit 1
cat "$dir/out"
nb=$(printf '\302\240')
usage='Use /loadout fj, rl, pg, rlpg, rlfj, pgfj, rlpgfj, hs (haste, also after any set: rlhs, fjhs) or off; each set has separate times.'
# Leaving the start-up menu tells a new profile of its strafe helper.
printf '%s\n' 'course: Content/Courses/hv_first_steps.map' 'board best: none' \
  'STRAFEHELPER: CGaz strafe helper is on. Turn it off in Settings > HUD & camera > Strafehelper' \
  'MOVEMENT: CPM · restarted at spawn' \
  'Type map <course>; maplist lists them.' \
  'No course by that name: maplist lists them.' \
  'That course is not on this PC: the map browser downloads it.' \
  'Loading hv_first_steps.' \
  "Movement modifiers: none. $usage" \
  "LOADOUT: Rocket${nb}on${nb}5${nb}· Machinegun${nb}on${nb}2" \
  "Movement modifiers: RL. $usage" \
  'Back to the start: a new attempt.' \
  'SYSTEM: Connect through the Servers menu to chat with other players.' \
  'the file ran' \
  'Imported plasma.cfg: 2 applied.' \
  "Plasma${nb}on${nb}8${nb}· Machinegun${nb}on${nb}2" \
  'arsenal_smoke · first_steps' \
  '2 courses on this PC; map <course> loads one.' > "$dir/want"
diff "$dir/want" "$dir/out"
