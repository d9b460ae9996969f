#pragma once

#include "Game/Hud/Public/Slots/ZvkHudRacers.h"

#include <string>

class AZvkPawn;

// What the spectator HUD's banner shows of a demo or a presentation.
struct FZvkWatchedDemo
{
    std::string CourseId;
    std::string StyleText;
    // The bottom-left hint: the clock line, or the presentation status
    // with its controls; empty when there is nothing to show.
    std::string HudText;
    bool bPresentation = false;
    std::string PresentationStatus;
    // Watching on alone while the show goes on: the status stands out.
    bool bStatusHighlighted = false;
};

// The banner's first line while a demo plays: "DEMO · course (style)".
std::string ZvkDemoBannerLine(const FZvkWatchedDemo& Demo);

bool ZvkPawnPlaysDemo(const AZvkPawn& Pawn);

// The demo playing on the pawn and its recorded racer as the spectator HUD
// follows it (no HUD block is recorded); false when none plays.
bool ZvkWatchedDemoFromPawn(const AZvkPawn& Pawn, FZvkWatchedDemo& OutDemo, FZvkFollowedRacer& OutRacer);
