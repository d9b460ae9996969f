# What console lines change is in the profile when the program starts again
# on the same folder.
. "$(dirname "$0")/common.sh"

first=$("$console" --profile "$profile" <<'EOT'
fov 120
name ^1Bob
alias hi "echo hello"
EOT
) || exit 1
check "$first" "First-person field of view set to 120.
Bob is your name now.
Alias hi set."

second=$("$console" --profile "$profile" <<'EOT'
fov
name
hi
EOT
) || exit 1
check "$second" "First-person field of view: 120  ·  fov 70–140, default 100
Bob is your name.
Type name <new name>. Use ^0 to ^7 or ^xRGB for colour, ^^ for a caret, and :egg: for an emoji. Up to 24 characters. Current name: ^1Bob
hello"
