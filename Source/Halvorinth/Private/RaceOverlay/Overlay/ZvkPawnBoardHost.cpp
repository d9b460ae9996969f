/*
 * Answers the scoreboard's questions from the pawn, its lobby client and the local profile, and
 * hands the board's actions back to the pawn. No answer is stored here: each call reads the pawn
 * anew, and the methods that need the server go through GetOnlineClient and take null as being
 * offline.
 */
#include "Game/RaceOverlay/Overlay/ZvkPawnBoardHost.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/RaceOverlay/Scoreboard/ZvkRosterLayout.h"

// Null while the pawn is offline, whatever client it may still hold, so callers need no online
// test of their own.
FZvkLobbyClient* FZvkPawnBoardHost::GetOnlineClient() const { return Pawn.IsOnline() ? Pawn.GetLobbyClient() : nullptr; }

std::string FZvkPawnBoardHost::GetCourseId() const { return Pawn.GetCourseId(); }

FZvkBrowsedBoard FZvkPawnBoardHost::GetRacedBoard() const
{
    const FZvkBoardKey Key = Pawn.GetCurrentBoard();
    FZvkBrowsedBoard Board;
    Board.Style = Key.Mode.empty() ? std::string("CPM") : Key.Mode;
    std::string Tags;
    // The separators go before the tags are split: a loadout of "A+B C" becomes "ABC".
    for (const char C : Key.Loadout)
        if (C != '+' && C != ' ')
            Tags += C;
    ZvkSplitModifierTags(Tags, Board.Weapons, Board.ModFlags);
    Board.bSegmented = Pawn.IsSegmentedBoardShown();
    return Board;
}

bool FZvkPawnBoardHost::ServerTakesLoadout() const { return Pawn.ServerTakesLoadout(); }

std::vector<FZvkRunRecord> FZvkPawnBoardHost::GetBoardTimes() const
{
    const bool bSegmented = Pawn.IsSegmentedBoardShown();
    const FZvkBoardKey Key = Pawn.GetCurrentBoard();
    // A server without segmented runs never lends its normal rows to the
    // segmented board; a board the server does not keep is this machine's.
    if (const FZvkLobbyClient* Client = GetOnlineClient(); bSegmented && Client && Client->OffersSegmentedRuns())
        return Client->GetSegmentedRecords(Key);
    // The run's records serve the normal board only. Whatever neither branch takes, such as the
    // segmented board while offline, falls through to the local history below.
    if (!bSegmented && Pawn.ServerTakesLoadout())
        return Pawn.Run().GetBoardRecords();
    return FZvkLocalProfile::Get().GetBoardRunsByOrigin(false, Key.Course, Key.Mode, Key.MapHash, Key.RulesHash, Key.Loadout, bSegmented);
}

// Folds row counts and times into one number, so that a caller can notice changed rows without
// comparing lists. The order of the steps counts, since each one multiplies what came before.
uint64_t FZvkPawnBoardHost::GetBoardTimesRevision() const
{
    uint64_t Hash = 1469598103934665603ull;
    const auto Mix = [&Hash](uint64_t Value) { Hash = (Hash ^ Value) * 1099511628211ull; };
    Mix(FZvkLocalProfile::Get().GetRunHistory().size());
    const auto MixRows = [&Mix](const std::vector<FZvkRunRecord>& Rows) {
        Mix(Rows.size());
        // Times enter as whole milliseconds: 12.3456 seconds mixes in 12345.
        for (const FZvkRunRecord& Row : Rows)
            Mix(static_cast<uint64_t>(Row.seconds * 1000.0));
    };
    MixRows(Pawn.Run().GetBoardRecords());
    if (const FZvkLobbyClient* Client = GetOnlineClient())
        MixRows(Client->SegmentedRows);
    return Hash;
}

// OutSpeeds is written only when the result is true; on false the caller's value stays as it was.
bool FZvkPawnBoardHost::GetRacedBoardSpeeds(FZvkBoardSpeedAwards& OutSpeeds) const
{
    const FZvkLobbyClient* Client = GetOnlineClient();
    if (!Client || !Pawn.ServerTakesLoadout())
        return false;
    const FZvkBoardKey Key = Pawn.GetCurrentBoard();
    FZvkBoardSpeeds Speeds;
    if (!Client->GetBoardSpeeds(Key.Course, Key.Mode, Key.MapHash, Key.RulesHash, Speeds))
        return false;
    OutSpeeds = {Speeds.AwardSpeed, Speeds.AwardHolder, Speeds.AllTimeSpeed, Speeds.AllTimeHolder};
    return true;
}

bool FZvkPawnBoardHost::IsSelf(std::string_view Player, std::string_view IdentityKey) const
{
    const FZvkLobbyClient* Client = GetOnlineClient();
    if (!Client)
        return false;
    // A key decides alone when there is one; names are compared only for rows without it.
    if (!IdentityKey.empty())
        return Client->IsOwnFingerprint(IdentityKey);
    // An empty own name matches nobody, otherwise a nameless row would count as the player's.
    return !Client->PlayerName.empty() && ZvkNormalizeRacerName(Player) == ZvkNormalizeRacerName(Client->PlayerName);
}

void FZvkPawnBoardHost::RacerAction(const std::string& Action, const std::string& RacerId)
{
    const FZvkLobbyClient* Client = GetOnlineClient();
    const FZvkLobbyPlayer* Racer = Client ? Client->FindPlayer(RacerId) : nullptr;
    // The pawn is addressed by fingerprint, not by RacerId, so a racer who cannot be found or has
    // none is passed over.
    if (!Racer || Racer->Fingerprint.empty())
        return;
    // Every action other than "Join" is sent as "Spectate".
    Pawn.RacerAction(Action == "Join" ? "Join" : "Spectate", Racer->Fingerprint);
}

void FZvkPawnBoardHost::ToggleSegmentedBoard() { Pawn.ToggleSegmentedBoard(); }


void FZvkPawnBoardHost::ShowRacerInfo(const std::string& Fingerprint) { Pawn.RacerAction("Info", Fingerprint); }


void FZvkPawnBoardHost::PostNotice(const std::string& Tag, const std::string& Text) { Pawn.PostNotice(Tag, Text); }
