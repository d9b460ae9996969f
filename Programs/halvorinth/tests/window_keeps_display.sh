#!/bin/sh
# A setting changed in a window (here by the player's autoexec) saves the
# preferences; the saved display is the window the game opened, not the
# built-in 1920x1080 full screen, so the next start opens the same window.
# $1 the game, $2 the project folder, $3 the course.
# Each case: the preferences file to start from (or none), the fullscreen,
# width and height the saved file must hold, and whether the autoexec
# changes the field of view (an older file is saved anew by the load even
# when nothing changes).
game=$1; project=$2; course=$3
[ -n "$DISPLAY" ] || { echo 'skipped: no display (run under xvfb-run)'; exit 77; }
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
status=0
check() {
  name=$1; start=$2; fullscreen=$3; width=$4; height=$5; fov=$6
  rm -rf "$dir/p"; mkdir -p "$dir/p/maps" "$dir/p/cfg"
  cp "$course" "$dir/p/maps/"
  [ -z "$start" ] || printf '%s\n' "$start" > "$dir/p/preferences.json"
  [ "$fov" = no ] || printf 'fov 110\n' > "$dir/p/cfg/autoexec.cfg"
  err=$("$game" -ZvkNoBoot "-ZvkProjectDir=$project" "-ZvkProfileDir=$dir/p" -ZvkQuitAfterFrames=3 2>&1 >/dev/null)
  case "$err" in *'No display'*|*'No OpenGL 3.3'*) echo "skipped: $err"; exit 77 ;; esac
  saved=$(tr -d ' \n' < "$dir/p/preferences.json")
  fovwant='"fov":110'; [ "$fov" = no ] && fovwant='"fov":100'
  for want in "$fovwant" "\"fullscreen\":$fullscreen" "\"resolutionWidth\":$width" "\"resolutionHeight\":$height"; do
    case "$saved" in *"$want"*) ;; *) echo "$name: the saved preferences lack $want: $saved"; status=1 ;; esac
  done
}
check 'a new profile' '' false 1280 720
check 'a windowed preference' '{"version": 1, "fullscreen": false}' false 1280 720
check 'a window of 640x480' '{"version": 1, "resolutionWidth": 640, "resolutionHeight": 480, "fullscreen": false}' false 640 480
check 'an older windowed file, nothing changed' '{"version": 1, "fullscreen": false}' false 1280 720 no
exit $status
