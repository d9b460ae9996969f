# Aliases, variables, wait and stopscripts with their exact answers, and what
# of them a second start on the same profile still has.
. "$(dirname "$0")/common.sh"

# One frame passes per line read: a wait of n frames resumes after the
# (n-1)th line that follows. wait 5000 waits 1000 frames; the lines of one
# blank run nothing (a command substitution would drop empty lines).
blanks=$(for i in $(seq 1 997); do echo " "; done)

got=$("$console" --profile "$profile" <<EOT
alias flip "echo flip"
alias both "flip; echo both"
alias flip
aliaslist FL
flip
unalias flip
unalias both
unalias flip
flip
set s "echo session"
set s
vstr s
seta k "echo kept"
set k "echo changed"
vstr k
set m "echo moved"
seta m "echo moved"
vstr m
unset m
unset m
set c "echo c"
cfg:unset c
vstr c
alias drop "unset k2"
seta k2 "echo k2"
drop
vstr k2
wait 2.5
wait 0
echo a; wait 3; echo b
echo 1
echo 2
echo 3
wait 10; echo never
stopscripts
stopscripts
echo c; wait 5000; echo d
$blanks
echo before
echo after
EOT
) || exit 1

check "$got" "Alias flip set.
Alias both set.
alias flip \"echo flip\"
alias flip \"echo flip\"
1 aliases  ·  alias <name> \"<commands>\" makes one, unalias <name> removes it
flip
Still run by alias both: change or unbind those first.
Alias both removed.
Alias flip removed.
Unknown command. Type help for player commands.
s set for this session (seta keeps one).
s \"echo session\"  ·  vstr s runs it
session
k set, kept.
k set, kept.
changed
m set for this session (seta keeps one).
m set, kept.
moved
Variable removed.
No variable by that name: cvarlist lists yours.
c set for this session (seta keeps one).
No variable by that name: set or seta makes one; cvarlist lists yours.
Alias drop set.
k2 set, kept.
No variable by that name: set or seta makes one; cvarlist lists yours.
wait takes 1 to 1000 frames.
wait takes 1 to 1000 frames.
a
1
2
b
3
1 waiting script stopped.
No script is waiting.
c
before
after
d"

# Only what seta kept is there after a restart; set's variables end with
# the session.
again=$("$console" --profile "$profile" <<'EOT'
vstr s
vstr k
aliaslist
EOT
) || exit 1

check "$again" "No variable by that name: set or seta makes one; cvarlist lists yours.
changed
alias drop \"unset k2\"
1 aliases  ·  alias <name> \"<commands>\" makes one, unalias <name> removes it"
