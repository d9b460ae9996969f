#!/bin/sh
# One table of console lines through zvkconsole and through the headless
# game: the answers are the same, line for line. A line "press:KEY=LINE"
# presses KEY in the game and runs LINE as a key's line in zvkconsole.
# $1 the game, $2 zvkconsole, $3 the project folder, $4 the course, $5 the table.
game=$1; console=$2; project=$3; course=$4; table=$5
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
for side in game console; do
  mkdir -p "$dir/$side/maps" "$dir/$side/cfg"
  cp "$course" "$dir/$side/maps/"
  printf 'move cpm\necho from race.cfg\n' > "$dir/$side/cfg/race.cfg"
done
sed 's/^\(press:[^=]*\)=.*/\1/' "$table" > "$dir/game.lines"
sed 's/^press:[^=]*=/key:/' "$table" > "$dir/console.lines"

"$game" -nullrhi -ZvkNoBoot "-ZvkProjectDir=$project" "-ZvkProfileDir=$dir/game" "-ZvkConsoleLines=$dir/game.lines" > "$dir/game.out" || exit 1
"$console" --profile "$dir/console" < "$dir/console.lines" > "$dir/console.out" || exit 1
# The game names its course and board first, and tells a new profile of
# its strafe helper as it leaves the start-up menu.
grep -v '^course: \|^board best: \|^STRAFEHELPER: ' "$dir/game.out" > "$dir/game.answers"
cat "$dir/game.answers"
[ -s "$dir/game.answers" ] && diff "$dir/console.out" "$dir/game.answers"
