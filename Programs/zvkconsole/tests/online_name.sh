# On a server a rename rejoins it: an alias may not rename the player, with
# name or with set name, and a key's rename has a cooldown that set name
# shares.
. "$(dirname "$0")/common.sh"

got=$("$console" --profile "$profile" --online <<'EOT'
name Bob
alias rn "name Eve"
alias srn "set name Eve"
rn
srn
key:name Eve
key:set name Zed
key:seta name Zed
name
EOT
) || exit 1

check "$got" "Bob is your name now. Rejoining the server with it.
Alias rn set.
Alias srn set.
On a server, name runs only typed or from its own key: each change rejoins the server.
On a server, name runs only typed or from its own key: each change rejoins the server.
Eve is your name now. Rejoining the server with it.
SYSTEM: Your new name rejoins the server.
Wait 10 s before that again.
Wait 10 s before that again.
Eve is your name.
Type name <new name>. Use ^0 to ^7 or ^xRGB for colour, ^^ for a caret, and :egg: for an emoji. Up to 24 characters. Current name: Eve"
