#pragma once

#include <cstdint>

// The grappling hook on its own key: the hook is the movement library's
// weapon 4, fired by selecting it with the attack button held. While the
// key is down the commands select the hook; once it is let go the commands
// select the weapon that was in the hand before until a tick has run, so a
// frame without a tick (slow motion, pause) does not lose it.
struct FZvkHookCommands
{
    // Out, or returning after the key was let go.
    bool bHookOut = false;
    bool bReturning = false;
    // The movement weapon the hook hands back: 1 to 3 or 5, else 0.
    int32_t HookReturnWeapon = 0;

    // The command's buttons with the hook applied. ShownWeapon is the
    // movement weapon on show; the BFG (5) comes back only while owned.
    uint32_t Apply(uint32_t Buttons, bool bHookHeld, bool bHookAllowed, int32_t ShownWeapon, bool bBfgOwned);
    // The hook's part of the weapon state: out or returning.
    bool IsOutOrReturning() const { return bHookOut || bReturning; }
    // A tick ran with the release's command.
    void EndRelease() { bReturning = false; }
    void Reset() { *this = {}; }
};

