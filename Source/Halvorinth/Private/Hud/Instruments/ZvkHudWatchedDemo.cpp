/*
 * Builds the banner text for a watched demo, and asks the playback in a pawn's race view whether
 * it is playing and what it shows, answering false when there is no playback.
 */
#include "Game/Hud/Public/ZvkHudWatchedDemo.h"

#include "Game/Demos/Public/Slots/ZvkDemoPlayback.h"
#include "Game/Demos/Public/Slots/ZvkWatchedDemo.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkText.h"

std::string ZvkDemoBannerLine(const FZvkWatchedDemo& Demo)
{
    return "DEMO \u00b7 " + ZvkCourseDisplayName(Demo.CourseId) + " (" + ZvkReplaceStyleNamesForDisplay(Demo.StyleText) + ")";
}

bool ZvkPawnPlaysDemo(const AZvkPawn& Pawn)
{
    const IZvkDemoPlayback* Playback = Pawn.RaceView().DemoPlayback;
    return Playback && Playback->IsPlaying();
}

bool ZvkWatchedDemoFromPawn(const AZvkPawn& Pawn, FZvkWatchedDemo& OutDemo, FZvkFollowedRacer& OutRacer)
{
    const FZvkRaceView& View = Pawn.RaceView();
    const IZvkWatchedDemo* Watched = View.DemoPlayback ? View.DemoPlayback->GetWatchedDemo() : nullptr;
    // With nothing watched, the short circuit leaves OutDemo and OutRacer as the caller had them.
    return Watched && Watched->DescribeWatched(View.CourseId, OutDemo, OutRacer);
}
