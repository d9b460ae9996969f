# echo never repeats a line that may hold a password; harmless text it prints.
. "$(dirname "$0")/common.sh"

got=$("$console" --profile "$profile" <<'EOT'
echo rconpassword
echo my rconpassword is
key:echo login
cfg:echo PassWord1
echo tell me the time
echo  spaced    out  words
echo "quoted  gap" kept
EOT
) || exit 1

check "$got" "echo never repeats what may hold a password.
echo never repeats what may hold a password.
echo never repeats what may hold a password.
echo never repeats what may hold a password.
tell me the time
spaced out words
quoted  gap kept"
