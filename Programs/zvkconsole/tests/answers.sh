# Typed lines and lines from a key or a cfg file with their exact answers.
. "$(dirname "$0")/common.sh"
x235=$(printf 'x%.0s' $(seq 1 235))

got=$("$console" --profile "$profile" <<EOT
fov 110
fov
fov 200
/set fov 95
g_speed 400
frobnicate
cg_notathing 1
set cg_notathing 1
set g_gravity 100
echo $x235
echo y$x235
key:msg Bob hi there
key:connect example.org
key:connect example.org
connect EXAMPLE.org:27961
cfg:name Bob
say hi; echo not run
echo a // b; echo c
echo first; admin kick x
spectate 2
help nosuchcommand
savepoint banana
wait 0
EOT
) || exit 1

check "$got" "First-person field of view set to 110.
First-person field of view: 110  ·  fov 70–140, default 100
First-person field of view takes a number from 70 to 140.
First-person field of view set to 95.
That changes the race rules. Only move and loadout change them, each on its own boards.
Unknown command. Type help for player commands.
Not used in Halvorinth: cvarlist lists the names it takes.
Not used in Halvorinth: cvarlist lists the names it takes.
That changes the race rules. Only move and loadout change them, each on its own boards.
$x235
Command is too long.
admin, msg, w, r and tell run only when typed.
Joining example.org:27961...
Wait 5 s before that again.
You are already on that server.
Identity: type name and suit yourself; a cfg file never changes them.
chat: hi; echo not run
a
first
admin goes alone, at the start of a line: nothing was sent.
Use spectate to watch, or spectate 0 to join the game.
No command by that name. Type help for the list.
Type savepoint to make this spot your spawn, or savepoint clear to remove it.
wait takes 1 to 1000 frames."
