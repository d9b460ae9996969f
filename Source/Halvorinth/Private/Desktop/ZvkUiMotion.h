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

// Whether the desktop asks for reduced motion. Linux desktops keep that
// setting in their own configuration services, which the game does not
// read: there the answer is always false.
bool ZvkSystemReducesMotion();

// The command line, ui.json and the system, read anew on every call.
FZvkUiMotionSources ZvkCurrentUiMotionSources();
bool ZvkIsUiMotionEnabled();
