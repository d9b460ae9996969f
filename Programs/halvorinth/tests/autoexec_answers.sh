#!/bin/sh
# The player's autoexec runs once the game has left its start-up menu and
# before the first line, so its answers come first and what it defines is
# there for the lines after it.
# $1 the game, $2 the project folder, $3 the course.
game=$1; project=$2; course=$3
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/p/maps" "$dir/p/cfg"
cp "$course" "$dir/p/maps/"
printf 'echo from autoexec\nalias greet "echo hello"\n' > "$dir/p/cfg/autoexec.cfg"
printf '%s\n' 'greet' 'echo typed' > "$dir/lines"
"$game" -nullrhi -ZvkNoBoot "-ZvkProjectDir=$project" "-ZvkProfileDir=$dir/p" "-ZvkConsoleLines=$dir/lines" > "$dir/out" || exit 1
cat "$dir/out"
# Leaving the start-up menu tells a new profile of its strafe helper.
printf '%s\n' 'course: Content/Courses/hv_first_steps.map' 'board best: none' \
  'STRAFEHELPER: CGaz strafe helper is on. Turn it off in Settings > HUD & camera > Strafehelper' \
  'from autoexec' \
  'exec autoexec.cfg: 2 applied.' \
  'hello' \
  'typed' > "$dir/want"
diff "$dir/want" "$dir/out"
