# vid_restart applies the video values Quake III names latch; cvar_restart
# asks for confirm before it puts the settings back.
. "$(dirname "$0")/common.sh"

got=$("$console" --profile "$profile" <<'EOT'
vid_restart
r_fullscreen 0
vid_restart
r_mode -1
r_customwidth 1280
r_customheight 720
vid_restart
EOT
) || exit 1
check "$got" "Nothing waits for vid_restart: r_mode -1 with r_customwidth and r_customheight, and r_fullscreen, do.
r_fullscreen 0 waits for vid_restart.
Video restarted: 1920x1080, windowed.
r_mode -1: r_customwidth and r_customheight apply at vid_restart.
r_customwidth 1280 waits for vid_restart.
r_customheight 720 waits for vid_restart.
Video restarted: 1280x720, windowed."

# The resolution vid_restart applied is saved; the latched values are not.
got=$("$console" --profile "$profile" <<'EOT'
res
vid_restart
cvar_restart
fov 120
cvar_restart confirm
fov
set
toggle
toggle bind
cvar_reset bind
EOT
) || exit 1
check "$got" "Display resolution: 1280x720  ·  res <width>x<height>, 640x480 to 7680x4320, default 1920x1080
Nothing waits for vid_restart: r_mode -1 with r_customwidth and r_customheight, and r_fullscreen, do.
cvar_restart confirm puts every HUD, helper, audio, graphics and controls setting back to its default.
Your name, suit, mode, loadout, keys and wheel, weapon positions and course stay; so do ui.json's (con_*).
First-person field of view set to 120.
Every HUD, helper, audio, graphics and controls setting is back to its default.
First-person field of view: 100  ·  fov 70–140, default 100
Type set <setting> <value>; cvarlist lists the settings.
Type toggle <setting> [values]; cvarlist lists the settings.
toggle takes a setting: cvarlist lists them.
reset takes a Halvorinth setting: cvarlist lists them."

