# Cfg files: autoexec at start, another game's file imported with its
# summary, writeconfig's file and its .bak, cfglist, exec's refusals, and a
# setting from a cfg kept for the next start.
. "$(dirname "$0")/common.sh"

cfg="$profile/cfg"
mkdir -p "$cfg"
printf '// my autoexec\r\necho autoexec ran\r\nseta fromauto "echo auto"\r\n' > "$cfg/autoexec.cfg"
printf '\357\273\277// exported by another game\r\nunbindall\r\nbind tab +scores\r\nseta cg_drawFPS 1\r\nseta cg_drawteamoverlay 1\r\nseta name Visitor\r\nrconpassword hunter2\r\n' > "$cfg/other.cfg"
printf 'fov 115\r\n' > "$cfg/settings.cfg"
printf 'echo level\r\nexec loop\r\n' > "$cfg/loop.cfg"

# One key to start from. The bind's warning on the movement keys left
# without one is the bind command's own; only its start is compared here.
setup=$("$console" --profile "$profile" <<'EOT'
unbindall confirm
bind j +moveup
EOT
) || exit 1
check "$(printf '%s\n' "$setup" | sed -n '1,3p')" "autoexec ran
exec autoexec.cfg: 2 applied.
Every bind is off: no key moves you. bind_defaults puts the default keys back."
case "$(printf '%s\n' "$setup" | sed -n '4,$p')" in
"J set to +moveup. Warning: "*" have no key.") ;;
*) printf 'unexpected answer to bind j +moveup:\n%s\n' "$setup"; exit 1 ;;
esac

got=$("$console" --profile "$profile" <<'EOT'
exec other
exec other verbose
bindlist
alias hi "echo hello"
seta greeting "echo hey"
set visit "echo once"
exec settings
writeconfig mine
writeconfig mine.cfg
exec mine
cfglist
exec
exec other verbose more
exec other extra
exec ../other
exec aux
exec nothere
writeconfig
writeconfig a b
exec loop
EOT
) || exit 1

other_head="Imported other.cfg: 3 applied, 1 not used, 1 refused, 1 left to you.
  unbindall: the keys this file binds replace yours; your other keys stay.
  Not used: settings of another game, with no use in Halvorinth. (1)"
other_tail="  Refused: may hold a password or a private message: never kept, never shown. (1)
    line 7
  Identity: name -- type name <name> yourself; a cfg file never changes name, model or colours."
exec_usage="Type exec <file> [verbose]: a cfg file from your profile's cfg folder (cfglist lists them)."
wrote="Wrote cfg/mine.cfg: 1 binds, 1 aliases, 3 variables. exec mine runs it."
writeconfig_usage="Type writeconfig <file>: your binds, aliases and variables, into your profile's cfg folder."

check "$got" "autoexec ran
exec autoexec.cfg: 2 applied.
$other_head
    1 named cg_, r_, cl_...: exec other verbose lists them.
$other_tail
$other_head
    cg_drawteamoverlay
$other_tail
bind J \"+moveup\"
1 keys bound  ·  binds lists them by action; unbind <key> takes one off.
Alias hi set.
greeting set, kept.
visit set for this session (seta keeps one).
Imported settings.cfg: 1 applied.
$wrote
$wrote
exec mine.cfg: 6 applied.
autoexec  loop  mine  other  settings
5 cfg files in your profile's cfg folder  ·  exec <file> runs one, writeconfig <file> writes one
$exec_usage
$exec_usage
$exec_usage
A file name takes letters, digits, _ . and - only: no folders, drives or spaces.
That name belongs to a Windows device. Choose another.
No cfg by that name in your profile's cfg folder: cfglist lists them.
$writeconfig_usage
$writeconfig_usage
level
level
level
level
Imported loop.cfg: 1 applied, 1 refused.
  Refused: cfg files run other cfg files 4 deep at most: that one was not run. (1)
    line 2
Imported loop.cfg: 2 applied.
Imported loop.cfg: 2 applied.
Imported loop.cfg: 2 applied."

# UTF-8 without a byte-order mark, CR LF after every line; the second save
# kept the first as the .bak.
expected="$profile/expected.cfg"
printf '// Halvorinth config (writeconfig) 2026-01-01 00:00\r\n// Your binds, aliases and variables; your settings live in your profile. exec <name> runs it.\r\n// Never written: a name, a password, a private message.\r\nalias hi "echo hello"\r\nseta fromauto "echo auto"\r\nseta greeting "echo hey"\r\nset visit "echo once"\r\nunbindall\r\nbind j "+moveup"\r\n' > "$expected"
for written in mine.cfg mine.cfg.bak; do
    if ! cmp -s "$expected" "$cfg/$written"; then
        echo "cfg/$written differs from what writeconfig writes:"
        od -c "$cfg/$written" | head -40
        exit 1
    fi
done
check "$(ls "$cfg")" "autoexec.cfg
loop.cfg
mine.cfg
mine.cfg.bak
other.cfg
settings.cfg"

# Without autoexec.cfg nothing runs at start; what the cfg files set stayed.
rm "$cfg/autoexec.cfg"
again=$("$console" --profile "$profile" <<'EOT'
fov
vstr fromauto
bindlist
EOT
) || exit 1
check "$again" "First-person field of view: 115  ·  fov 70–140, default 100
auto
bind J \"+moveup\"
1 keys bound  ·  binds lists them by action; unbind <key> takes one off."
