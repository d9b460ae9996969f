#pragma once

#include "Game/Hud/Public/ZvkHelperClassic.h"

// A memory primed with a simulated sweep of the view into its present yaw
// over the last 0.2 s, so a still afterimage preview shows its trail.
FZvkHelperMemory ZvkBuildHelperPreview(int32_t Style, const FZvkHudInstrumentState& Zones, const FZvkHelperView& View, const FZvkPreferences& Design,
                                       float SweepDegrees);

// The settings page's picture of a style: a CPM racer in the air at
// 1284 u/s holding W and A, drawn into the preview's rectangle.
FZvkHelperReadout ZvkDrawHelperPreview(int32_t Style, const FZvkPreferences& Design, const FZvkHelperView& Frame, FZvkHelperPainter& Painter);
