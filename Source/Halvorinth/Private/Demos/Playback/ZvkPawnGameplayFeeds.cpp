/*
 * Answers questions about demo time, ghosts and sound scale by reading the pawn anew at each call.
 * The start registrar runs the install function, which gives the map gameplay its feeds object if
 * the pawn has map gameplay.
 */
#include "Game/Demos/Public/ZvkPawnGameplayFeeds.h"

#include "Game/Demos/Public/ZvkDemoPlayback.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkRecordGhostPlayback.h"
#include "Game/Pawn/Public/ZvkGameplaySounds.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnStartSteps.h"

#include <memory>

namespace
{
bool Shows(const AZvkGhostFigure* Figure)
{
    return Figure && !Figure->IsHidden();
}
}

double FZvkPawnGameplayFeeds::GetDemoSeconds() const
{
    return Pawn.RaceView().DemoPlayback ? Pawn.RaceView().DemoPlayback->GetTime() : 0.0;
}

bool FZvkPawnGameplayFeeds::IsDemoPaused() const
{
    // Without a playback the demo counts as paused, in step with the clock standing at 0 above.
    return !Pawn.RaceView().DemoPlayback || Pawn.RaceView().DemoPlayback->IsPaused();
}

// Who is 1 for the best run's ghost and 2 for the record ghost; other numbers give null. The
// result points at the cursor's own state, not at a copy made here, so don't keep it.
const zvk_player_state* FZvkPawnGameplayFeeds::GetShownGhostState(int32_t Who) const
{
    if (Who == 1)
    {
        const zvk_replay_cursor& Cursor = Pawn.Run().GetBestCursor();
        // A loaded replay is not enough: the ghost's figure must exist and not be hidden.
        return Pawn.Run().IsBestReplayLoaded() && Cursor.replay && Shows(Pawn.GhostActor.Get()) ? &Cursor.state : nullptr;
    }
    if (Who == 2)
    {
        const FZvkRecordGhostPlayback* Record = Pawn.RecordGhostPlayback.get();
        return Record && Record->Cursor.replay && Shows(Pawn.RecordGhostActor.Get()) ? &Record->Cursor.state : nullptr;
    }
    return nullptr;
}

float FZvkPawnGameplayFeeds::GetSoundScale() const
{
    return Pawn.GameplaySounds ? Pawn.GameplaySounds->GetScale() : 1.0f;
}

void ZvkInstallGameplayFeeds(AZvkPawn& Pawn)
{
    if (Pawn.MapGameplay)
        Pawn.MapGameplay->Feeds.Set(std::make_shared<FZvkPawnGameplayFeeds>(Pawn));
}

namespace
{
// The map gameplay reads the demo's clock and the ghosts from the start of play.
const FZvkPawnStartRegistrar GGameplayFeedsStart({"gameplay feeds", &ZvkInstallGameplayFeeds, nullptr});
}
