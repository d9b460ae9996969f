#include "Game/RaceOverlay/Overlay/ZvkPawnBoardHost.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/RaceOverlay/Scoreboard/ZvkRosterLayout.h"

FZvkLobbyClient* FZvkPawnBoardHost::GetOnlineClient() const { return Pawn.IsOnline() ? Pawn.GetLobbyClient() : nullptr; }

std::string FZvkPawnBoardHost::GetCourseId() const { return Pawn.GetCourseId(); }

FZvkBrowsedBoard FZvkPawnBoardHost::GetRacedBoard() const
{
    const FZvkBoardKey Key = Pawn.GetCurrentBoard();
    FZvkBrowsedBoard Board;
    Board.Style = Key.Mode.empty() ? std::string("CPM") : Key.Mode;
    std::string Tags;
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
    const FZvkLobbyClient* Client = GetOnlineClient();
    if (!Client)
        return {};
    return Pawn.IsSegmentedBoardShown() ? Client->SegmentedRows : Client->RecordsRows;
}

bool FZvkPawnBoardHost::IsSelf(std::string_view Player, std::string_view IdentityKey) const
{
    const FZvkLobbyClient* Client = GetOnlineClient();
    if (!Client)
        return false;
    if (!IdentityKey.empty())
        return Client->IsOwnFingerprint(IdentityKey);
    return !Client->PlayerName.empty() && ZvkNormalizeRacerName(Player) == ZvkNormalizeRacerName(Client->PlayerName);
}

void FZvkPawnBoardHost::RacerAction(const std::string& Action, const std::string& RacerId)
{
    const FZvkLobbyClient* Client = GetOnlineClient();
    const FZvkLobbyPlayer* Racer = Client ? Client->FindPlayer(RacerId) : nullptr;
    if (!Racer || Racer->Fingerprint.empty())
        return;
    Pawn.RacerAction(Action == "Join" ? "Join" : "Spectate", Racer->Fingerprint);
}

void FZvkPawnBoardHost::ToggleSegmentedBoard() { Pawn.ToggleSegmentedBoard(); }


void FZvkPawnBoardHost::ShowRacerInfo(const std::string& Fingerprint) { Pawn.RacerAction("Info", Fingerprint); }


void FZvkPawnBoardHost::PostNotice(const std::string& Tag, const std::string& Text) { Pawn.PostNotice(Tag, Text); }
