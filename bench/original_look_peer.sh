#!/bin/bash
# CPU a frame drawing ctf_compromise at 1280x720 on llvmpipe: ours from the
# original-look benchmark's two fixed views, beside Debian's openarena engine
# (another game on the same map format, a yardstick only) running a timedemo
# of a short demo it records standing at its spawn point.
#
#   bash bench/original_look_peer.sh BUILD_DIR [ROUNDS]
#
# The peer's CPU a frame is the difference between a process that plays the
# demo twice and one that plays it once, over the demo's frames, so that its
# start-up and map load are left out. Needs xvfb-run and the openarena package.
set -euo pipefail
Build=${1:?usage: original_look_peer.sh BUILD_DIR [ROUNDS]}
Rounds=${2:-3}
Ours="$Build/bench/halvorinth_original_look_bench"
Peer=/usr/games/openarena
[ -x "$Ours" ] || { echo "no $Ours: build with benchmarks on" >&2; exit 1; }
[ -x "$Peer" ] || { echo "no $Peer: install Debian's openarena package to compare" >&2; exit 1; }

Home=$(mktemp -d)
trap 'rm -rf "$Home"' EXIT
mkdir -p "$Home/baseoa"
Screen=(-a -s "-screen 0 1920x1080x24")
PeerArgs=(+set fs_homepath "$Home" +set r_mode -1 +set r_customwidth 1280 +set r_customheight 720 +set r_fullscreen 0
          +set s_initsound 0 +set com_introplayed 1)

# The demo: the spawn point's view, 600 frames after the map has loaded.
timeout 300 xvfb-run "${Screen[@]}" "$Peer" "${PeerArgs[@]}" +set g_doWarmup 0 +devmap ctf_compromise \
    +wait 300 +record peer +wait 600 +stoprecord +wait 10 +quit > "$Home/record.log" 2>&1 || true
[ -f "$Home/baseoa/demos/peer.dm_71" ] || { echo "the peer recorded no demo: see its log" >&2; cat "$Home/record.log" >&2; exit 1; }
printf 'set nextdemo "quit"\ntimedemo 1\ndemo peer\n' > "$Home/baseoa/once.cfg"
printf 'set nextdemo "set nextdemo quit; demo peer"\ntimedemo 1\ndemo peer\n' > "$Home/baseoa/twice.cfg"

# Process CPU seconds of one peer run, and its demo's frame count.
peer_run() {
    local Log="$Home/$1.log"
    timeout 300 xvfb-run "${Screen[@]}" bash -c 'TIMEFORMAT="cpu %U %S"; time "$@"' peer "$Peer" "${PeerArgs[@]}" +exec "$1.cfg" > "$Log" 2>&1 || true
    local Cpu Frames
    Cpu=$(grep -a '^cpu ' "$Log" | awk '{print $2 + $3}')
    Frames=$(grep -a -m1 ' frames ' "$Log" | awk '{print $1}')
    echo "${Cpu:-0} ${Frames:-0}"
}

for Round in $(seq "$Rounds"); do
    read -r Once Frames < <(peer_run once)
    read -r Twice _ < <(peer_run twice)
    Views=$(xvfb-run "${Screen[@]}" "$Ours" maps/ctf_compromise.bsp 2>&1 | grep -a 'CPU seconds a frame;' | sed 's/.*second at [0-9x]*, \([0-9.]*\) CPU.*/\1/' | tr '\n' ' ')
    awk -v once="$Once" -v twice="$Twice" -v frames="$Frames" -v views="$Views" -v round="$Round" 'BEGIN {
        if (frames <= 0) { print "round " round ": the peer played no frames"; exit }
        peer = (twice - once) / frames
        split(views, v, " ")
        printf "round %d: peer %.3f CPU s a frame over %d frames; ours %.3f (middle) %.3f (first start); ratio %.2f %.2f\n",
               round, peer, frames, v[1], v[2], v[1] / peer, v[2] / peer
    }'
done
