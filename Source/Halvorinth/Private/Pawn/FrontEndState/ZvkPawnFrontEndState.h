#pragma once

#include <algorithm>

// Where the front end stands for the pawn: whether its windows are built,
// whether the player has gone from them into a race, and how long the menu
// has stood over the race in one stretch.
class FZvkPawnFrontEndState
{
public:
    bool IsBuilt() const { return bBuilt; }
    void SetBuilt(bool bOn) { bBuilt = bOn; }
    // Leaving the main menu over a loaded course enters its race; it stays
    // entered until a test or a new session says otherwise.
    bool IsRaceEntered() const { return bRaceEntered; }
    void SetRaceEntered(bool bOn) { bRaceEntered = bOn; }
    // The menu's run guard: its time under the menu, from the menu's opening.
    void ResetMenuClock() { MenuClock = 0.0; }
    double AddMenuTime(float DeltaSeconds)
    {
        MenuClock += std::max(DeltaSeconds, 0.0f);
        return MenuClock;
    }

private:
    bool bBuilt = false;
    bool bRaceEntered = false;
    double MenuClock = 0.0;
};
