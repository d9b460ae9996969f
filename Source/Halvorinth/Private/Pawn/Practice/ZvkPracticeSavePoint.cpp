// The save point on the pawn: tap the key to set it, hold it to remove it,
// and every restart begins there while the board stays the same.
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPractice.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"

#include <algorithm>
#include <cmath>

namespace
{
// A release before 0.25 s is a tap and sets the point, and a hold of 0.6 s removes it. A release
// in between, say at 0.4 s, does neither.
constexpr float TapSeconds = 0.25f;
constexpr float RemoveHoldSeconds = 0.6f;
// The most one frame may add to the hold or to a message's age. A hitch of a whole second counts
// as 0.1 s, so it can't turn a tap into a removal by itself.
constexpr float LongestFrame = 0.1f;
constexpr float MessageSeconds = 2.5f;
enum : int32_t
{
    KindSet = 0,
    KindRemoved = 1,
    KindRefused = 2,
};
}

// The spot points at the live timer and rules instead of copying them, so it is built afresh for
// each check. Without a collision world it comes back with its defaults.
FZvkSavePointSpot FZvkPractice::MakeSpotQuery() const
{
    FZvkSavePointSpot Spot;
    const IZvkLevelCourse& Course = Pawn.LevelCourse.Get();
    if (!Course.GetCollisionWorld())
        return Spot;
    Spot.Course = Course.GetLoadedCourse();
    Spot.MapEntities = Course.GetMapEntities();
    Spot.Timer = &Pawn.Run().GetTimer();
    Spot.Rules = &Pawn.Run().GetRules();
    Spot.KillHeight = Pawn.Run().GetKillHeight();
    return Spot;
}

// The name is looked up again only when the preferences revision has moved. The reference is to
// the cached text, which a later call may rewrite.
const std::string& FZvkPractice::GetSavePointKeyName() const
{
    // Revisions start at 1 and are never given twice, so 0 is never current.
    const FZvkLocalProfile& Profile = FZvkLocalProfile::Get();
    if (SavePointKeyRevision == Profile.GetPreferencesRevision())
        return SavePointKeyName;
    const hv::FZvkKey* Key = Profile.GetPreferences().ActionKeys.Find("SavePoint");
    SavePointKeyName = Key ? Key->GetDisplayName() : hv::FZvkKey().GetDisplayName();
    SavePointKeyRevision = Profile.GetPreferencesRevision();
    return SavePointKeyName;
}

// The first reason that applies is the one reported, and an empty text from the chain means the
// spot is accepted. OutMessage is filled on success as well, so the caller shows it either way.
bool FZvkPractice::SetSavePoint(std::string& OutMessage)
{
    if (!Pawn.HasBegunPlay() || !Pawn.GetCollisionWorld())
        OutMessage = "No course to set a save point on";
    else if (Pawn.Mode().Is(EZvkPawnMode::Spectate))
        OutMessage = "Can't set a save point while spectating";
    else if (Pawn.RogueRun->IsActive())
        OutMessage = "Can't set a save point in a roguelite run";
    else if (Pawn.Mode().Is(EZvkPawnMode::Noclip))
        OutMessage = "Can't set a save point in noclip";
    else if (Pawn.Run().IsPositionAltered())
        OutMessage = "Can't set a save point after setviewpos or noclip: restart (kill) first";
    else if (Pawn.Mode().Is(EZvkPawnMode::Editor) || Pawn.Mode().Is(EZvkPawnMode::Posed))
        OutMessage = "Can't set a save point now";
    else if (Pawn.Run().GetTimer().state == ZVK_TIMER_RUNNING)
        OutMessage = "Can't set a save point during a run";
    else
        OutMessage = ZvkCheckSavePointSpot(MakeSpotQuery(), Pawn.Run().GetSim().current.origin, Pawn.View().Pitch(), Pawn.View().Yaw());
    if (!OutMessage.empty())
        return false;
    // Read before the stamp, which sets bSet and would make every point look moved.
    const bool bMoved = SavePoint.bSet;
    StampSavePoint(Pawn.Run().GetSim().current.origin, Pawn.View().Pitch(), Pawn.View().Yaw());
    // Taken after the stamp, which drops the recording of the point before.
    SavePoint.Recording = Pawn.TakeDemoSnapshot();
    SavePracticePoint();
    OutMessage = bMoved ? "Save point moved" : "Save point set";
    return true;
}

// The hashes, style and loadout are what PlaceRestart compares later. The loadout is masked the
// same way in both places, as otherwise a bit outside the mask would clear the point on the next
// restart.
void FZvkPractice::StampSavePoint(const float Origin[3], float Pitch, float Yaw)
{
    SavePoint.bSet = true;
    std::copy(Origin, Origin + 3, SavePoint.Origin);
    SavePoint.Pitch = Pitch;
    SavePoint.Yaw = Yaw;
    SavePoint.MapHash = Pawn.GetMapHash();
    SavePoint.RulesHash = Pawn.Run().GetRulesHash();
    SavePoint.Style = static_cast<int32_t>(Pawn.Run().GetRules().style);
    SavePoint.Loadout = static_cast<int32_t>(Pawn.Run().GetRules().loadout & ZVK_LOADOUT_ALL);
    SavePoint.Recording.reset();
}

bool FZvkPractice::ClearSavePoint()
{
    if (!SavePoint.bSet)
        return false;
    SavePoint = FZvkSavePoint{};
    SavePracticePoint();
    ShowSavePointMessage("Save point removed", KindRemoved);
    return true;
}

void FZvkPractice::ShowSavePointMessage(const std::string& Message, int32_t Kind)
{
    SavePointMessage = Message;
    SavePointMessageKind = Kind;
    SavePointMessageAge = 0.0f;
}

void FZvkPractice::OnSavePointPressed()
{
    if (Pawn.Input().IsInputBlocked())
        return;
    if (Pawn.Mode().Is(EZvkPawnMode::Spectate))
        return Pawn.PostNotice("SYSTEM", "Can't use the save point while spectating.");
    bSavePointKeyDown = true;
    bSavePointHoldUsed = false;
    SavePointHoldSeconds = 0.0f;
    SavePointMessage.clear();
    // A negative age means that no message is up.
    SavePointMessageAge = -1.0f;
}

void FZvkPractice::OnSavePointReleased()
{
    if (!bSavePointKeyDown)
        return;
    // Worked out before the reset, which zeroes the hold it depends on. The point is set on
    // release because only then is it known that the press was no hold.
    const bool bTap = !bSavePointHoldUsed && SavePointHoldSeconds < TapSeconds;
    ResetSavePointHold();
    if (!bTap)
        return;
    std::string Message;
    const bool bSet = SetSavePoint(Message);
    ShowSavePointMessage(Message, bSet ? KindSet : KindRefused);
}

void FZvkPractice::TickSavePoint(float DeltaSeconds)
{
    // Dropping the hold also makes the coming release do nothing, so a key let go in a menu sets
    // no point.
    if (Pawn.Input().IsInputBlocked() || Pawn.Mode().Is(EZvkPawnMode::Spectate))
        ResetSavePointHold();
    const float Frame = std::isfinite(DeltaSeconds) ? std::clamp(DeltaSeconds, 0.0f, LongestFrame) : 0.0f;
    if (SavePointMessageAge >= 0.0f)
    {
        SavePointMessageAge += Frame;
        if (SavePointMessageAge >= MessageSeconds)
        {
            SavePointMessage.clear();
            SavePointMessageAge = -1.0f;
        }
    }
    if (!bSavePointKeyDown || bSavePointHoldUsed)
        return;
    SavePointHoldSeconds += Frame;
    // Six frames of 0.1 s reach the limit, and the small tolerance covers a float sum that lands
    // just under 0.6. With no point set the hold only counts on, and its late release is no tap.
    if (SavePointHoldSeconds >= RemoveHoldSeconds - 1e-6f && SavePoint.bSet)
    {
        // Ends the count, keeps the release from being a tap and lets the HUD show the removal
        // message while the key is still down.
        bSavePointHoldUsed = true;
        ClearSavePoint();
    }
}

FZvkSavePointHud FZvkPractice::GetSavePointHud() const
{
    FZvkSavePointHud Hud;
    if (bSavePointKeyDown && !bSavePointHoldUsed)
    {
        Hud.bShown = true;
        Hud.bHolding = true;
        Hud.Alpha = 1.0f;
        // Held 0.3 s, the bar is half full. It stays empty when there is no point to remove.
        Hud.Fill = SavePoint.bSet && !Pawn.Mode().Is(EZvkPawnMode::Spectate)
                       ? std::clamp(SavePointHoldSeconds / RemoveHoldSeconds, 0.0f, 1.0f)
                       : 0.0f;
    }
    else if (SavePointMessageAge >= 0.0f)
    {
        Hud.bShown = true;
        Hud.bMessage = true;
        Hud.Message = SavePointMessage;
        Hud.Kind = SavePointMessageKind;
        Hud.Fill = SavePointMessageKind == KindRemoved ? 1.0f : 0.0f;
        // Full until the age is 2.0 s, then fading over the last half second: at 2.25 s the alpha
        // is 0.5.
        Hud.Alpha = std::clamp((MessageSeconds - SavePointMessageAge) * 2.0f, 0.0f, 1.0f);
    }
    return Hud;
}

// False leaves the origin and angles as the caller passed them. The resets at the top happen on
// every restart, whether or not the save point is used.
bool FZvkPractice::PlaceRestart(bool bNewCourse, bool bMayUseSavePoint, float InOutOrigin[3], float& InOutPitch, float& InOutYaw)
{
    ClearRewindHistory();
    ClearSegmentedBoard();
    Tas.bTasUsed = false;
    bSavePointStart = false;
    bNoclipUsed = false;
    if (bNewCourse)
    {
        ResetTasState();
        Positions.Drop();
    }
    // The restart that loads a demo's course is the demo's, not the player's.
    if (!bMayUseSavePoint || Pawn.DemoPlayback->IsOpeningOrPlaying())
        return false;
    if (!SavePoint.bSet)
        LoadPracticePoint();
    if (!SavePoint.bSet)
        return false;
    // The rules hash is compared last, so that a change of style or loadout is named as such even
    // when the hash differs too.
    const char* Cleared = nullptr;
    if (SavePoint.MapHash != Pawn.GetMapHash())
        Cleared = "Save point cleared: new course";
    else if (SavePoint.Style != static_cast<int32_t>(Pawn.Run().GetRules().style))
        Cleared = "Save point cleared: you changed style";
    else if (SavePoint.Loadout != static_cast<int32_t>(Pawn.Run().GetRules().loadout & ZVK_LOADOUT_ALL))
        Cleared = "Save point cleared: you changed loadout";
    else if (SavePoint.RulesHash != Pawn.Run().GetRulesHash())
        Cleared = "Save point cleared: the rules changed";
    if (Cleared)
    {
        // Only the point in memory goes: unlike ClearSavePoint, this does not call
        // SavePracticePoint.
        SavePoint = FZvkSavePoint{};
        ShowSavePointMessage(Cleared, KindRemoved);
        return false;
    }
    // Asked after the checks above: a point that still fits is kept through a roguelite run, just
    // not used.
    if (Pawn.RogueRun->IsActive())
        return false;
    std::copy(SavePoint.Origin, SavePoint.Origin + 3, InOutOrigin);
    InOutPitch = SavePoint.Pitch;
    InOutYaw = SavePoint.Yaw;
    // A run begun from a save point is practice: it never files a time.
    // It goes on as a segmented demo from the point's recording where that
    // can be restored, else the recording starts over.
    bSavePointStart = true;
    Pawn.Run().SetRunMarkedTas(true);
    if (SavePoint.Recording && RunTimescale >= 1.0f && Pawn.RestoreDemoSnapshot(SavePoint.Recording))
        Pawn.Run().SetTasRun(true);
    else
        Pawn.Demos->RestartRecording();
    return true;
}

// PlaceRestart resets all three marks, then sets bSavePointStart again when the run begins at the
// point.
bool FZvkPractice::RunMayFilePersonalBest() const
{
    return !Tas.bTasUsed && !bSavePointStart && !bNoclipUsed;
}
