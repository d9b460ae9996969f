#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"

// Reach of the crosshair cluster (crosshair, movement keys, the Focus
// speedometer and its start speed) in pixels from the crosshair centre.
struct FZvkClusterExtents
{
    double Above = 0.0;
    double Below = 0.0;
    double HalfWidth = 0.0;
};

// Where the strafe-helper instrument sits and how large it is.
struct FZvkHelperPlacement
{
    double CentreX = 0.0;
    double CentreY = 0.0;
    float HalfWidth = 0.0f;
    float Scale = 0.0f;
};

double ZvkCrosshairClearance(const FZvkPreferences& Prefs, double Width, double Height);
FZvkClusterExtents ZvkCrosshairClusterExtents(const FZvkPreferences& Prefs, double Width, double Height);
FZvkHelperPlacement ZvkPlaceHelperInstrument(const FZvkPreferences& Prefs, double Width, double Height);
