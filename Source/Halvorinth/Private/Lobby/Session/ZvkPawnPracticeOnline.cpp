// The practice tools online: the save point exchange and the segmented
// boards go through the pawn's lobby client, and the frozen moment of a
// tool-assisted tool carries the pawn's HUD readout.
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPractice.h"

namespace
{
class FZvkPawnHudReadout final : public IZvkHudReadout
{
public:
    explicit FZvkPawnHudReadout(const AZvkPawn& InPawn) : Pawn(InPawn) {}
    FZvkHudState Capture() const override { return Pawn.CaptureHudState(); }

private:
    const AZvkPawn& Pawn;
};
}

void ZvkBindPracticeToLobby(AZvkPawn& Pawn, FZvkPractice& Practice, FZvkLobbyClient& Client)
{
    Practice.SetServer(std::make_shared<FZvkLobbyPracticeServer>(Client));
    Practice.SetHudReadout(std::make_shared<FZvkPawnHudReadout>(Pawn));
    Client.OnPersonalState = [&Practice](const hv::FZvkJson& Message) { Practice.HandleSavePointReply(Message); };
}

void AZvkPawn::ToggleSegmentedBoard()
{
    Practice()->ToggleSegmentedBoard();
}

bool AZvkPawn::IsSegmentedBoardShown() const
{
    return Practice()->IsSegmentedBoardShown();
}
