#!/bin/sh
# The game's answers to the board and server queries on a profile with no
# runs, offline, each its exact sentence; a query bound to a key answers on
# screen too. The hashes of the course line are its own and left out.
# $1 the game, $2 the project folder, $3 the course.
game=$1; project=$2; course=$3
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/p/maps" "$dir/p/cfg"
cp "$course" "$dir/p/maps/"
printf 'bind F12 "pb vq3"\n' > "$dir/p/cfg/keys.cfg"
printf '%s\n' 'rank' 'top vq3' 'pb slick' 'top halv cpm' 'splits now' 'splits' 'players' 'ping' 'serverinfo' \
  'exec keys' 'press:F12' > "$dir/lines"
"$game" -nullrhi -ZvkNoBoot "-ZvkProjectDir=$project" "-ZvkProfileDir=$dir/p" "-ZvkConsoleLines=$dir/lines" > "$dir/raw" || exit 1
sed 's/  \xC2\xB7  map [0-9a-f]\{8\}  \xC2\xB7  rules [0-9a-f]\{8\}$/  HASHES/' "$dir/raw" > "$dir/out"
cat "$dir/out"
# Leaving the start-up menu tells a new profile of its strafe helper.
printf '%s\n' 'course: Content/Courses/hv_first_steps.map' 'board best: none' \
  'STRAFEHELPER: CGaz strafe helper is on. Turn it off in Settings > HUD & camera > Strafehelper' \
  'No times on hv_first_steps (CPM) yet.' \
  'No times on hv_first_steps (VQ3) yet.' \
  'No time of yours on hv_first_steps (SLICK) yet (offline).' \
  'Name a style (cpm, vq3, halv or slick; quajk is halv) and a set (rl, pg, rlpg or off).' \
  'splits takes nothing: it shows the board you race.' \
  'Best at each checkpoint, hv_first_steps (CPM): none yet.' \
  "Offline: players lists a server's racers; connect <host> joins one." \
  'Offline: no server to ping.' \
  'Offline: serverinfo describes the server you are on; connect <host> joins one.' \
  'Here: hv_first_steps (hv_first_steps)  ·  CPM  HASHES' \
  'This game: build 2026112901.' \
  'Imported keys.cfg: 1 applied.' \
  'No time of yours on hv_first_steps (VQ3) yet (offline).' \
  'SYSTEM: No time of yours on hv_first_steps (VQ3) yet (offline).' > "$dir/want"
diff "$dir/want" "$dir/out"
