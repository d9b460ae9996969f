#include "Game/Desktop/Public/Tests/ZvkDesktopPictureStage.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/QuickMenu/Public/ZvkQuickMenu.h"

// Expected colours, the palette's: the vote title in "Ink" #e8ecf2 (232,
// 236, 242), the tally in "AccentHi" #8fa9c9 (143, 169, 201), the header's
// name in "NameInk" #ffffff and its sub line in #c9d0db (201, 208, 219).
// Nothing else on the page is drawn in those colours.
namespace
{
struct FStillHost final : IZvkQuickMenuHost
{
    FZvkLobbyClient* Client = nullptr;
    FZvkLobbyClient* GetLobbyClient() const override { return Client; }
    bool IsOnline() const override { return true; }
    double Now() const override { return 50.0; }
    bool IsSpectating() const override { return false; }
    std::string GetCourseId() const override { return "hv_first_steps"; }
    std::string GetStyleName() const override { return "CPM"; }
    std::string GetPlayerName() const override { return "Marrow"; }
    std::string GetRoomCourse() const override { return "hv_first_steps"; }
    bool IsMapVoteShown() const override { return false; }
    std::optional<bool> GetVoteAnswer(uint32_t) const override { return std::nullopt; }
    void CastVote(bool) override {}
    void CloseMenu() override {}
    void OpenConsole() override {}
    void LeaveServer() override {}
    void LeaveRace() override {}
    void QuitGame() override {}
};

class QuickMenuPicture : public FZvkDesktopStagePicture
{
protected:
    // Small type keeps few pixels at full strength: count those near it.
    int32_t CountNear(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, FZvkStageRgb Color, double Slack) const
    {
        int32_t Count = 0;
        for (int32_t Y = Top; Y < Bottom; ++Y)
            for (int32_t X = Left; X < Right; ++X)
                Count += Near(X, Y, Color, Slack);
        return Count;
    }
};
}

TEST_F(QuickMenuPicture, TheVotePageShowsTheRunningVoteInItsColours)
{
    ClearColour = {0.1f, 0.1f, 0.12f, 1.0f};
    Open(860, 714);
    if (IsSkipped() || HasFatalFailure())
        return;
    FZvkLobbyClient Client;
    Client.bWelcomed = true;
    Client.Features.bCallVote = true;
    Client.IsCourseOnThisPc = [](const std::string&) { return true; };
    ASSERT_TRUE(Client.Votes->HandleVoteStatus({{"type", "vote_status"}, {"id", 3}, {"kind", "extend"}, {"minutes", 10}, {"course", "hv_first_steps"},
                                                {"result", "pending"}, {"yes", 1}, {"required", 2}, {"seconds_left", 30}},
                                               40.0));
    auto Host = std::make_shared<FStillHost>();
    Host->Client = &Client;
    auto Menu = SZvkQuickMenu::Make(Host);
    Menu->ShowPage(EZvkQuickPage::Vote);
    App->AddLayer(Menu, 60);
    Draw("quick_menu_vote", 2);

    // The navigation column is 264 wide; the page lies right of it.
    EXPECT_GT(CountOf(278, 60, 860, 714, {232, 236, 242}), 40) << "the vote's title";
    EXPECT_GT(CountOf(278, 60, 860, 714, {143, 169, 201}), 40) << "the tally";
    EXPECT_GT(CountOf(0, 0, 860, 60, {255, 255, 255}), 40) << "the player's name";
    EXPECT_GT(CountNear(0, 30, 860, 60, {201, 208, 219}, 10.0), 20) << "the sub line";
    EXPECT_EQ(CountOf(0, 60, 264, 714, {143, 169, 201}), 0) << "no tally colour in the navigation";
}
