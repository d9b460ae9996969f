#!/bin/sh
# The game program's console against a stand-in game server on 127.0.0.1:
# connect is welcomed; say, chat, callvote, vote and yes reach the server; follow
# watches the server's own racer; disconnect leaves and quit ends the game
# with status 0. The server names each line that never came.
# $1 the game, $2 the stand-in server, $3 the project folder, $4 the course.
game=$1; server=$2; project=$3; course=$4
dir=$(mktemp -d); pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
mkdir -p "$dir/p/maps"; cp "$course" "$dir/p/maps/"

"$server" > "$dir/server.out" & pid=$!
for i in $(seq 100); do grep -q '^listening on ' "$dir/server.out" && break; sleep 0.1; done
port=$(sed -n 's/^listening on 127[.]0[.]0[.]1:\([0-9]*\)$/\1/p' "$dir/server.out")
[ -n "$port" ] || { echo "The stand-in server did not start:"; cat "$dir/server.out"; exit 1; }

printf '%s\n' "connect 127.0.0.1:$port" 'until:SERVER: Online' \
  'say hello' 'until:heard say hello' \
  'chat over the network' 'until:heard chat over the network' \
  'callvote map first steps' 'until:heard callvote map hv_first_steps' \
  'vote first steps' 'until:heard vote hv_first_steps' \
  'yes' 'until:heard yes' \
  'spectate' 'follow' 'until:heard follow Pacer' \
  'disconnect' 'quit' 'echo the game went on after quit' > "$dir/lines"
timeout 120 "$game" -nullrhi -ZvkNoBoot "-ZvkProjectDir=$project" "-ZvkProfileDir=$dir/p" "-ZvkConsoleLines=$dir/lines" > "$dir/game.out" 2>&1
status=$?
wait "$pid"; served=$?; pid=
echo '--- the game'; cat "$dir/game.out"
echo '--- the server'; cat "$dir/server.out"

[ $served -eq 0 ] || { echo "FAILED: the server did not hear every line it waited for (missing: above)."; exit 1; }
[ $status -eq 0 ] || { echo "FAILED: the game ended with status $status after quit, not 0."; exit 1; }
for said in "Joining 127.0.0.1:$port..." 'Left the server.'; do
  grep -qxF "$said" "$dir/game.out" || { echo "FAILED: the game never said '$said'."; exit 1; }
done
! grep -q 'the game went on after quit' "$dir/game.out" || { echo "FAILED: a line after quit still ran."; exit 1; }
