// The save point of each board in the practice file: written at every
// change, read back when a board without a save point is raced.
#include "Game/Demos/Public/Slots/ZvkPlayerIdentitySource.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPractice.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"

#include <algorithm>

const std::string& FZvkPractice::GetPracticeBoardKey() const
{
    // The style and loadout are compared as the numbers their names are
    // made of, the course id where the level keeps it; strings are made only
    // when a part changes.
    const std::string& Course = Pawn.GetCourseId();
    const zvk_rules& Rules = Pawn.Run().GetRules();
    const uint32_t MapHash = Pawn.GetMapHash();
    const uint32_t RulesHash = Pawn.Run().GetRulesHash();
    if (KeyedBoard && KeyedBoard->Course == Course && KeyedStyle == Rules.style && KeyedBoard->MapHash == MapHash &&
        KeyedBoard->RulesHash == RulesHash && KeyedLoadout == Rules.loadout)
        return KeyText;
    FZvkBoard Board{Course, Pawn.Run().GetStyleName(), MapHash, RulesHash, Pawn.Run().GetLoadoutName()};
    std::string Text = ZvkPracticeBoardKey(Board.Course, Board.Mode, Board.MapHash, Board.RulesHash, Board.Loadout);
    if (Text != KeyText)
    {
        KeyText = std::move(Text);
        ++KeyTextRevision;
    }
    KeyedBoard = std::move(Board);
    KeyedStyle = Rules.style;
    KeyedLoadout = Rules.loadout;
    return KeyText;
}

bool FZvkPractice::IsLoadedKey(const std::string& Key) const
{
    return (LoadedKeyRevision != 0 && LoadedKeyRevision == KeyTextRevision) || Key == LoadedKey;
}

void FZvkPractice::NoteLoadedKey(const std::string& Key)
{
    LoadedKey = Key;
    LoadedKeyRevision = Key == KeyText ? KeyTextRevision : 0;
}

void FZvkPractice::ForgetLoadedKey()
{
    LoadedKey.clear();
    LoadedKeyRevision = 0;
}

void FZvkPractice::EnsurePracticeStore()
{
    // Asked every frame: the path is made again only when the profile's
    // folder or the player's identity changes.
    const std::string& Folder = FZvkLocalProfile::Get().GetProfileFolder();
    const std::string& Fingerprint = ZvkPlayerFingerprintOnThisThread();
    // The store is opened at StorePath each time the path is made, so while
    // its parts read the same the open store is that path's.
    const bool bSameParts = !StorePath.empty() && Folder == StorePathFolder && Fingerprint == StorePathFingerprint;
    if (bStoreOpened && bSameParts)
        return;
    if (!bSameParts)
    {
        StorePath = Folder + "/" + ZvkPracticeFileName(Fingerprint);
        StorePathFolder = Folder;
        StorePathFingerprint = Fingerprint;
    }
    const std::string& Path = StorePath;
    if (bStoreOpened && Store.GetPath() == Path)
        return;
    const bool bFromLocal = bStoreOpened && ZvkIsLocalPracticeFile(Store.GetPath());
    // Another identity's point is not this one's to keep.
    if (bStoreOpened && !bFromLocal)
        SavePoint = FZvkSavePoint{};
    const hv::FZvkJson LocalPoints = bFromLocal ? Store.GetRoot() : hv::FZvkJson::object();
    bStoreOpened = true;
    ForgetSyncCycle();
    Store = FZvkPracticeStore{};
    if (!Store.Open(Path))
    {
        Pawn.PostNotice("SYSTEM", "Practice save file could not be read; it was left untouched.");
        return;
    }
    // The first identity starts with the local file's points; that file stays.
    if (bFromLocal && !Store.Existed())
    {
        Store.ReplaceRoot(LocalPoints);
        std::string Error;
        if (!Store.Write(Error))
            Pawn.PostNotice("SYSTEM", "Practice point is active, but could not be saved to disk.");
    }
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
    NoteLoadedKey(Key);
    std::string Error;
    if (!Store.Write(Error))
        Pawn.PostNotice("SYSTEM", "Practice point is active, but could not be saved to disk.");
}

void FZvkPractice::LoadPracticePoint()
{
    if (!Pawn.GetCollisionWorld() || Pawn.RogueRun->IsActive())
        return;
    EnsurePracticeStore();
    const std::string Key = GetPracticeBoardKey();
    if (IsLoadedKey(Key))
        return;
    NoteLoadedKey(Key);
    FZvkPracticePoint Point;
    if (!Store.FindPoint(Key, Point) || !ZvkCheckSavePointSpot(MakeSpotQuery(), Point.Origin, Point.Pitch, Point.Yaw).empty())
        return;
    StampSavePoint(Point.Origin, Point.Pitch, Point.Yaw);
}
