#pragma once

struct FZvkUiSettingsData;

// What decides whether the interface moves: window flights, the console's
// slide, blinking cursors.
struct FZvkUiMotionSources
{
    // The process runs unattended (the -unattended switch): nobody watches.
    bool bUnattended = false;
    // The -ZvkNoUiMotion switch.
    bool bNoMotionSwitch = false;
    bool bAnimateWindows = true;
    bool bReduceMotion = false;
    bool bSystemReducesMotion = false;
};

bool ZvkUiMotionAllowed(const FZvkUiMotionSources& Sources);

// Whether the desktop asks for reduced motion: GTK's animations switch,
// read anew on every call; false where no settings file says so.
bool ZvkSystemReducesMotion();

// The command line, ui.json and the system, read anew on every call, in
// that order; the system's setting only while the others allow motion.
FZvkUiMotionSources ZvkCurrentUiMotionSources();
bool ZvkIsUiMotionEnabled();
