// The save point of each board in the practice file: written at every
// change, read back when a board without a save point is raced.
#include "Level/ZvkLevel.h"
#include "Pawn/ZvkPawn.h"
#include "Practice/ZvkPractice.h"
#include "Profile/ZvkLocalProfile.h"

#include <algorithm>

namespace
{
// Identities come with the lobby: until then every point is the local one's.
constexpr const char* LocalPracticeFile = "practice-local.json";
}

std::string FZvkPractice::GetPracticeBoardKey() const
{
    return ZvkPracticeBoardKey(Pawn.GetCourseId(), Pawn.GetStyleName(), Pawn.GetMapHash(), Pawn.GetRulesHash(), Pawn.GetLoadoutName());
}

void FZvkPractice::EnsurePracticeStore()
{
    if (bStoreOpened)
        return;
    bStoreOpened = true;
    if (!Store.Open(FZvkLocalProfile::Get().GetProfileFolder() + "/" + LocalPracticeFile))
        Pawn.PostNotice("SYSTEM", "Practice save file could not be read; it was left untouched.");
}

void FZvkPractice::SavePracticePoint()
{
    EnsurePracticeStore();
    const std::string Key = GetPracticeBoardKey();
    FZvkPracticePoint Point;
    std::copy(SavePoint.Origin, SavePoint.Origin + 3, Point.Origin);
    Point.Pitch = SavePoint.Pitch;
    Point.Yaw = SavePoint.Yaw;
    Store.SetPoint(Key, SavePoint.bSet ? &Point : nullptr);
    // The change goes to the server a second after the last request.
    ++ChangeCount;
    NextSyncSeconds = LastSyncSeconds + 1.0;
    LoadedKey = Key;
    std::string Error;
    if (!Store.Write(Error))
        Pawn.PostNotice("SYSTEM", "Practice point is active, but could not be saved to disk.");
}

void FZvkPractice::LoadPracticePoint()
{
    const AZvkLevel* Course = Pawn.Level.Get();
    if (!Course || !Course->CollisionWorld || Pawn.bRogueRunActive)
        return;
    EnsurePracticeStore();
    const std::string Key = GetPracticeBoardKey();
    if (Key == LoadedKey)
        return;
    LoadedKey = Key;
    FZvkPracticePoint Point;
    if (!Store.FindPoint(Key, Point) || !ZvkCheckSavePointSpot(MakeSpotQuery(), Point.Origin, Point.Pitch, Point.Yaw).empty())
        return;
    StampSavePoint(Point.Origin, Point.Pitch, Point.Yaw);
}
