#pragma once

#include "Game/Pawn/Public/ZvkViewInfo.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

// What a figure needs to know of the viewer to keep its outline a steady
// width on screen.
struct FZvkFigureView
{
    hv::Vector3 Location;
    float FieldOfView = 90.0f;
    float RenderWidth = 1920.0f;
};

// Outline thickness in figure units for a viewer Distance world units away:
// about two pixels, stepped by factors of 1.2, faded in between 180 and 500.
float ZvkLineWidthForView(double Distance, const FZvkFigureView& View, float Scale);
// The player's camera as a figure sees it.
FZvkFigureView ZvkFigureViewOf(const FZvkViewInfo& View);

// Distance in figure units from a point of the figure's local frame to its box.
float ZvkDistanceToFigureBox(const hv::Vector3& Point, bool bCrouched, float Scale);
bool ZvkGhostVisibleAtDistance(double Distance);
float ZvkGhostFadeForDistance(double Distance, float Opacity);
