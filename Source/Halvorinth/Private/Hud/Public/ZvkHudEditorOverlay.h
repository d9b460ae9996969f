#pragma once
// The course editor's overlay: the catalogue's tool list down the right
// edge, the course's title and counters top left, the grind warning and
// the key help at the bottom.
#include "Game/Hud/Public/ZvkHudCanvas.h"

#include <cstdint>
#include <string>

class AZvkPawn;

// What the overlay reads of the course editor.
struct FZvkEditorOverlayState
{
    std::string CourseName;
    int32_t PieceCount = 0;
    int32_t Theme = 0;
    float Lift = 0.0f;
    int32_t Rotation = 0;
    bool bFreeform = false;
    int32_t FreeKind = 0;
    // -1 for the empty hand.
    int32_t Family = -1;
    int32_t Variant = 0;
    // Above 0 when the rail being placed is out of jump reach.
    float GrindWarning = 0.0f;
};

FZvkEditorOverlayState ZvkEditorOverlayFromPawn(const AZvkPawn& Pawn);

// Draws on a W x H canvas at HUD scale Scale.
void ZvkDrawCourseEditorOverlay(FZvkHudCanvas& Hud, const FZvkEditorOverlayState& State, double W, double H, double Scale);
