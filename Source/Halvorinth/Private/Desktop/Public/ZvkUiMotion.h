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
// read again whenever its files change (within a tenth of a second while
// an engine runs); false where no settings file says so.
bool ZvkSystemReducesMotion();

// The command line and ui.json, read anew on every call, then the system;
// the system's setting only while the others allow motion.
FZvkUiMotionSources ZvkCurrentUiMotionSources();
bool ZvkIsUiMotionEnabled();
