#pragma once

#include "Game/Hud/StrafeHelper/ZvkHelperTypes.h"

// A 1920 x 1080 view with the crosshair at the centre, 90 degrees wide:
// a yaw offset a lands at x = 960 - 960 tan(a).
inline FZvkHelperView ZvkCentreHelperView(float ViewYaw = 0.0f, double Time = -1.0)
{
    FZvkHelperView View;
    View.Width = 1920.0;
    View.Height = 1080.0;
    View.OriginX = 960.0;
    View.OriginY = 540.0;
    View.FieldOfView = 90.0f;
    View.ViewYaw = ViewYaw;
    View.Time = Time;
    return View;
}
