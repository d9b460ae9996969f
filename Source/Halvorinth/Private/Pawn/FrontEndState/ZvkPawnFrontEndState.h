#pragma once

#include "Game/Pawn/FrontEndState/ZvkPendingNotices.h"

#include <algorithm>

// Where the front end stands for the pawn: whether its windows are built,
// whether the player has gone from them into a race, how long the menu has
// stood over the race in one stretch, and the countdown after the server
// connection went while it stood there.
class FZvkPawnFrontEndState
{
public:
    bool IsBuilt() const { return bBuilt; }
    void SetBuilt(bool bOn) { bBuilt = bOn; }
    // Leaving the main menu over a loaded course enters its race; it stays
    // entered until a test or a new session says otherwise.
    bool IsRaceEntered() const { return bRaceEntered; }
    void SetRaceEntered(bool bOn) { bRaceEntered = bOn; }
    // The player left the race for a page of the main menu: the run starts
    // again at the course start once the front end closes.
    bool IsRestartOnClose() const { return bRestartOnClose; }
    void SetRestartOnClose(bool bOn) { bRestartOnClose = bOn; }
    // The menu's run guard: its time under the menu, from the menu's opening.
    void ResetMenuClock() { MenuClock = 0.0; }
    double AddMenuTime(float DeltaSeconds)
    {
        MenuClock += std::max(DeltaSeconds, 0.0f);
        return MenuClock;
    }

    // Seconds a lost connection waits before the run under the menu turns
    // into practice.
    static constexpr double ConnectionLossSeconds = 10.0;
    // With the menu closed the watch only follows the connection: a loss
    // seen during play starts no countdown.
    void FollowConnection(bool bConnected)
    {
        bWasConnected = bConnected;
        ConnectionLossCountdown = -1.0;
    }
    // Where the guard does not apply, a countdown under way waits for it.
    void NoteConnection(bool bConnected) { bWasConnected = bConnected; }
    // One tick of the watch under the menu; true once a countdown ran out.
    bool WatchConnection(bool bConnected, bool bConnecting, float DeltaSeconds)
    {
        if (bConnected)
        {
            bWasConnected = true;
            ConnectionLossCountdown = -1.0;
        }
        else if (bConnecting)
            ConnectionLossCountdown = -1.0;
        else if (bWasConnected)
        {
            bWasConnected = false;
            ConnectionLossCountdown = ConnectionLossSeconds;
        }
        else if (ConnectionLossCountdown >= 0.0)
        {
            ConnectionLossCountdown -= std::max(DeltaSeconds, 0.0f);
            if (ConnectionLossCountdown < 0.0)
            {
                ConnectionLossCountdown = -1.0;
                return true;
            }
        }
        return false;
    }
    // Seconds left of the countdown; below zero while none runs.
    double GetConnectionLossCountdown() const { return ConnectionLossCountdown; }

    // The profile's start-up notes, told when the front end first closes.
    FZvkPendingNotices PendingNotices;

private:
    bool bBuilt = false;
    bool bRaceEntered = false;
    bool bRestartOnClose = false;
    double MenuClock = 0.0;
    bool bWasConnected = false;
    double ConnectionLossCountdown = -1.0;
};
