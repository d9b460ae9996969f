# The board queries read the profile's run history on the course given with
# --course, with the game's sentences. $2 is the bundled course: its map hash
# (aa3dee59) and CPM and VQ3 rules hashes (7b016e4c, bb8cf75f) are the frozen
# ones of its recordings.
. "$(dirname "$0")/common.sh"
course=$2
map=2856185433 cpm=2063691340 vq3=3146577759
run() { # id player seconds rules mode [splits]
    printf '{"id": "00000000-0000-4000-8000-00000000000%s", "course": "hv_first_steps", "mode": "%s", "player": "%s",
      "recordedAt": "2026-12-01T10:00:00Z", "mapHash": %s, "rulesHash": %s, "seconds": %s, "importedBest": false%s}' \
      "$1" "$5" "$2" "$map" "$4" "$3" "${6:+, \"splits\": $6}"
}
mkdir -p "$profile/maps"
cp "$course" "$profile/maps/"
{
    printf '{"version": 1, "runs": [\n'
    run 1 Bob 12.5 $cpm CPM '[4.25, 9.5]'; printf ',\n'
    run 2 Ada 13.25 $cpm CPM; printf ',\n'
    run 3 Ada 12.75 $cpm CPM '[4.5, 9.25]'; printf ',\n'
    run 4 Cy 14 $cpm CPM; printf ',\n'
    run 5 Ada 20.125 $vq3 VQ3
    printf ']}\n'
} > "$profile/times.json"

got=$("$console" --profile "$profile" --course "$course" <<'EOT'
name Ada
top
rank
pb
top vq3
pb vq3
rank slick
pb foo
splits
splits now
players
who
key:rank
EOT
) || exit 1

check "$got" "Ada is your name now.
hv_first_steps (CPM)  ·  3 on the board
   1.  0:12.500  Bob
   2.  0:12.750  Ada  <- you
   3.  0:14.000  Cy
hv_first_steps (CPM): you are 2nd of 3  ·  0:12.750  ·  #1 Bob 0:12.500 (+0.250).
Your best on hv_first_steps (CPM): 0:12.500 (offline).
hv_first_steps (VQ3)  ·  1 on the board
   1.  0:20.125  Ada  <- you
Your best on hv_first_steps (VQ3): 0:20.125 (offline).
No times on hv_first_steps (SLICK) yet.
Name a style (cpm, vq3, halv or slick; quajk is halv) and a set (rl, pg, rlpg or off).
Best at each checkpoint, hv_first_steps (CPM): 1 4.250 · 2 9.250
splits takes nothing: it shows the board you race.
Offline: players lists a server's racers; connect <host> joins one.
Offline: players lists a server's racers; connect <host> joins one.
hv_first_steps (CPM): you are 2nd of 3  ·  0:12.750  ·  #1 Bob 0:12.500 (+0.250).
SYSTEM: hv_first_steps (CPM): you are 2nd of 3  ·  0:12.750  ·  #1 Bob 0:12.500 (+0.250)."

# Without a course there is no board to read; a pretended server has nobody on it.
got=$("$console" --profile "$profile" --online <<'EOT'
top
splits
players
EOT
) || exit 1

check "$got" "Load a course first: top, rank and pb read its board.
Load a course first: top, rank and pb read its board.
0 on this server:"
