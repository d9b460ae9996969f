#include "Game/FrontEnd/Construction/ZvkFrontEndQuickMenu.h"

#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkVoteNotices.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/QuickMenu/Public/Slots/ZvkQuickMenuMaker.h"
#include "Platform/App/ZvkAppExit.h"
#include "Platform/Public/Services/ZvkClock.h"

namespace
{
class FPawnQuickMenuHost final : public IZvkQuickMenuHost
{
public:
    explicit FPawnQuickMenuHost(AZvkPawn& InPawn) : Pawn(InPawn) {}

    FZvkLobbyClient* GetLobbyClient() const override { return Pawn.GetLobbyClient(); }
    bool IsOnline() const override { return Pawn.IsOnline(); }
    double Now() const override { return hv::MonotonicSeconds(); }
    bool IsSpectating() const override { return Pawn.Mode().Is(EZvkPawnMode::Spectate); }
    std::string GetCourseId() const override { return Pawn.GetCourseId(); }
    std::string GetStyleName() const override { return Pawn.Run().GetStyleName(); }
    std::string GetPlayerName() const override { return FZvkLocalProfile::Get().GetPreferences().player; }
    std::string GetRoomCourse() const override
    {
        const FZvkLobbyClient* Client = Pawn.GetLobbyClient();
        return Client ? Client->GetRoomCourseId() : std::string();
    }
    bool IsMapVoteShown() const override { return Pawn.IsMapVoteVisible(); }
    std::optional<bool> GetVoteAnswer(uint32_t VoteId) const override { return Pawn.Chat().GetVoteNotices().GetAnswer(VoteId); }
    void CastVote(bool bYes) override { Pawn.CastVote(bYes); }
    void CloseMenu() override { Pawn.SetFrontEndOpen(false, false); }
    void OpenConsole() override
    {
        if (!Pawn.Mode().HasOverlay(EZvkPawnOverlay::Console))
            Pawn.ToggleConsole();
    }
    void LeaveServer() override
    {
        Pawn.disconnectlobby();
        Pawn.OpenFrontEndWindow("play");
    }
    void LeaveRace() override { Pawn.OpenFrontEndWindow("play"); }
    void QuitGame() override { hv::RequestAppExit(); }

private:
    AZvkPawn& Pawn;
};
}

std::shared_ptr<IZvkQuickMenuHost> ZvkMakeQuickMenuHost(AZvkPawn& Pawn)
{
    return std::make_shared<FPawnQuickMenuHost>(Pawn);
}
