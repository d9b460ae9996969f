// The save point of each board on the joined server: the local file is
// sent when it changed, the server's state is asked for every few seconds,
// and the server's confirmed point wins over an older local one.
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPractice.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkGuid.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>
#include <optional>

namespace
{
constexpr double SyncSeconds = 5.0;
constexpr size_t FewestSplitsSent = 32;
constexpr size_t MostSplits = 64;
constexpr double HighestRevision = 1e12;
constexpr double LongestSplitSeconds = 86400.0;

bool IsNumberWithin(const hv::FZvkJson& Value, double Lowest, double Highest)
{
    if (!Value.is_number())
        return false;
    const double Number = Value.get<double>();
    return std::isfinite(Number) && Number >= Lowest && Number <= Highest;
}

// A reply is taken only whole: its board, a point or null, a revision and
// at most 64 splits, all in range.
bool IsValidReply(const hv::FZvkJson& Reply, const hv::FZvkJson& Board)
{
    const auto ReplyBoard = Reply.find("board");
    const auto Point = Reply.find("point");
    const auto Revision = Reply.find("revision");
    const auto Splits = Reply.find("splits");
    if (ReplyBoard == Reply.end() || !ReplyBoard->is_object() || *ReplyBoard != Board || Point == Reply.end() || Revision == Reply.end() ||
        Splits == Reply.end() || !Splits->is_array() || Splits->size() > MostSplits)
        return false;
    FZvkPracticePoint Read;
    if (!Point->is_null() && !ZvkReadPracticePoint(*Point, Read))
        return false;
    if (!IsNumberWithin(*Revision, 0.0, HighestRevision))
        return false;
    for (const hv::FZvkJson& Split : *Splits)
        if (!IsNumberWithin(Split, -1.0, LongestSplitSeconds))
            return false;
    return true;
}

// Read from a file or a peer: anything but true is false.
bool IsTrue(const hv::FZvkJson& Object, const char* Key)
{
    const auto Found = Object.find(Key);
    return Found != Object.end() && Found->is_boolean() && Found->get<bool>();
}

hv::FZvkJson PointOf(const hv::FZvkJson& Entry)
{
    const auto Point = Entry.find("point");
    return Point != Entry.end() ? *Point : hv::FZvkJson(nullptr);
}

// The server's splits are its own record's: they are kept only when they
// agree with the player's fastest row of the board, split for split to the
// millisecond (a missing split on both sides agrees).
bool SplitsAgree(const std::vector<double>& Own, const hv::FZvkJson& Reply)
{
    if (Own.empty() || Own.size() != Reply.size())
        return false;
    for (size_t Index = 0; Index < Own.size(); ++Index)
    {
        const double Theirs = Reply[Index].get<double>();
        const bool bSame = (Own[Index] < 0.0 && Theirs < 0.0) ||
                           (Own[Index] >= 0.0 && Theirs >= 0.0 && ZvkSecondsToMs(Own[Index]) == ZvkSecondsToMs(Theirs));
        if (!bSame)
            return false;
    }
    return true;
}

double RevisionOf(const hv::FZvkJson& Entry)
{
    const auto Revision = Entry.find("revision");
    return Revision != Entry.end() && Revision->is_number() ? Revision->get<double>() : 0.0;
}
}

void FZvkPractice::ForgetSyncCycle()
{
    SyncKey.clear();
    SyncKeyRevision = 0;
    ForgetLoadedKey();
    PendingRequestId.clear();
    PendingKey.clear();
    NextSyncSeconds = 0.0;
    LastSyncSeconds = -1e9;
    ChangeCount = 0;
    RequestChangeCount = 0;
}

void FZvkPractice::SetServer(std::shared_ptr<IZvkPracticeServer> InServer)
{
    Server = InServer ? std::move(InServer) : std::make_shared<FZvkNullPracticeServer>();
    PendingRequestId.clear();
    NextSyncSeconds = 0.0;
}

hv::FZvkJson FZvkPractice::MakePracticeBoardJson() const
{
    return hv::FZvkJson{{"course", Pawn.GetCourseId()},
                    {"mode", Pawn.Run().GetStyleName()},
                    {"map_hash", Pawn.GetMapHash()},
                    {"rules_hash", Pawn.Run().GetRulesHash()},
                    {"loadout", Pawn.Run().GetLoadoutName()}};
}

FZvkBoardKey FZvkPractice::MakeBoardKey() const
{
    return FZvkBoardKey{Pawn.GetCourseId(), Pawn.Run().GetStyleName(), Pawn.GetMapHash(), Pawn.Run().GetRulesHash(),
                        Pawn.Run().GetLoadoutName()};
}

bool FZvkPractice::ServerTakesPart() const
{
    // Force Jump and Haste boards are separate boards a server must offer;
    // the rocket and plasma sets need nothing more.
    const uint32_t Loadout = static_cast<uint32_t>(Pawn.Run().GetRules().loadout);
    return Server->Offers("personal_sync") && ((Loadout & ZVK_LOADOUT_FJ) == 0 || Server->Offers("force_jump")) &&
           ((Loadout & ZVK_LOADOUT_HS) == 0 || Server->Offers("haste_boards"));
}

void FZvkPractice::SyncPracticePoint()
{
    if (!Pawn.HasBegunPlay() || !Pawn.Level.Get() || Pawn.RogueRun->IsActive())
        return;
    EnsurePracticeStore();
    const std::string& Key = GetPracticeBoardKey();
    // Asked every frame: the texts are compared only once the key moved,
    // as it may have come back to the one held.
    if (SyncKeyRevision != KeyTextRevision)
    {
        SyncKeyRevision = KeyTextRevision;
        if (Key != SyncKey)
        {
            SyncKey = Key;
            ForgetLoadedKey();
            PendingRequestId.clear();
            NextSyncSeconds = 0.0;
        }
    }
    // A board's point is looked up once, not every frame it has none.
    if (!SavePoint.bSet && !IsLoadedKey(Key))
        LoadPracticePoint();
    if (!ServerTakesPart())
    {
        PendingRequestId.clear();
        NextSyncSeconds = 0.0;
        return;
    }
    const double Now = hv::MonotonicSeconds();
    if (Now < NextSyncSeconds)
        return;
    LastSyncSeconds = Now;
    NextSyncSeconds = Now + SyncSeconds;
    PendingRequestId = hv::ZvkLowerAscii(hv::FZvkGuid::NewGuid().ToDigits());
    PendingKey = Key;
    RequestChangeCount = ChangeCount;
    hv::FZvkJson Request{{"type", "personal_put"}, {"board", MakePracticeBoardJson()}, {"request_id", PendingRequestId}};
    // Without a local change the request only asks for the server's state.
    const hv::FZvkJson& Entry = Store.FindOrAddBoard(Key);
    if (IsTrue(Entry, "dirty"))
    {
        const auto Revision = Entry.find("revision");
        Request["revision"] = Revision != Entry.end() && Revision->is_number() ? *Revision : hv::FZvkJson(0);
        Request["point"] = PointOf(Entry);
    }
    std::vector<double> Splits = FZvkLocalProfile::Get().FindBestSplits(Pawn.GetCourseId(), Pawn.Run().GetStyleName(), Pawn.GetMapHash(),
                                                                        Pawn.Run().GetRulesHash(), Pawn.Run().GetLoadoutName(), true);
    Splits.resize(std::min(Splits.size(), Server->Offers("splits64") ? MostSplits : FewestSplitsSent));
    Request["splits"] = Splits;
    Server->SendPersonalPut(Request);
}

void FZvkPractice::HandleSavePointReply(const hv::FZvkJson& Message)
{
    const auto RequestId = Message.find("request_id");
    if (PendingRequestId.empty() || RequestId == Message.end() || !RequestId->is_string() ||
        !hv::ZvkEqualsIgnoreCase(RequestId->get_ref<const std::string&>(), PendingRequestId) || GetPracticeBoardKey() != PendingKey)
        return;
    PendingRequestId.clear();
    if (Message.contains("error") || !IsValidReply(Message, MakePracticeBoardJson()))
        return;
    const hv::FZvkJson& ReplySplits = Message["splits"];
    const std::optional<FZvkRunRecord> Own = Pawn.Run().FindOwnBoardRecord();
    if (Own && SplitsAgree(Own->splits, ReplySplits))
        FZvkLocalProfile::Get().GetBestSplits(Pawn.GetCourseId(), Pawn.Run().GetStyleName(), Pawn.GetMapHash(), Pawn.Run().GetRulesHash(),
                                              Pawn.Run().GetLoadoutName(), ReplySplits.get<std::vector<double>>(), true);
    // A point changed here since the request was built goes out with the
    // next one; this reply describes what came before it.
    if (ChangeCount != RequestChangeCount)
        return;
    hv::FZvkJson& Entry = Store.FindOrAddBoard(SyncKey);
    const hv::FZvkJson& ReplyPoint = Message["point"];
    const hv::FZvkJson& ReplyRevision = Message["revision"];
    if (IsTrue(Message, "conflict"))
    {
        Entry["conflictPoint"] = PointOf(Entry);
        Pawn.PostNotice("SYSTEM", "Save point changed in another session; using that one");
    }
    else if (!IsTrue(Entry, "dirty") && RevisionOf(Entry) == ReplyRevision.get<double>() && PointOf(Entry) == ReplyPoint)
        return;
    Entry["revision"] = ReplyRevision;
    Entry["point"] = ReplyPoint;
    Entry["dirty"] = false;
    SavePoint = FZvkSavePoint{};
    ForgetLoadedKey();
    LoadPracticePoint();
    std::string Error;
    if (!Store.Write(Error))
        Pawn.PostNotice("SYSTEM", "Practice point is active, but could not be saved to disk.");
}

void FZvkPractice::ShowSegmentedBoard()
{
    if (!bSegmentedBoard)
        bSegmentedBoardChanged = true;
    bSegmentedBoard = true;
    RefreshSegmentedRecords();
}

void FZvkPractice::ClearSegmentedBoard()
{
    if (!bSegmentedBoardChanged)
        return;
    bSegmentedBoard = false;
    bSegmentedBoardChanged = false;
}

void FZvkPractice::ToggleSegmentedBoard()
{
    bSegmentedBoard = !bSegmentedBoard;
    bSegmentedBoardChanged = false;
    if (bSegmentedBoard)
        RefreshSegmentedRecords();
}

void FZvkPractice::SubmitSegmentedRun(double Seconds, const std::vector<double>& Splits, const FZvkRunSpeedStats& Speeds)
{
    if (Server->Offers("segmented_runs"))
        Server->SubmitSegmentedRun(MakeBoardKey(), Seconds, Splits, Speeds, Pawn.Run().GetRunId());
    ShowSegmentedBoard();
}

void FZvkPractice::RefreshSegmentedRecords()
{
    if (Server->Offers("segmented_runs"))
        Server->RequestSegmentedRecords(MakeBoardKey());
}
