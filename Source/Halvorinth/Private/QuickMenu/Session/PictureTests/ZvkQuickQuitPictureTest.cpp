#include "Game/Desktop/Public/Tests/ZvkDesktopPictureStage.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/QuickMenu/Public/ZvkQuickMenu.h"

#include <cmath>

// The question's veil is rgba(7, 8, 11, .35) over the whole menu: a grey
// of 128 under it becomes 128 × 0.65 + 7 × 0.35 = 85.65 in red and
// 128 × 0.65 + 11 × 0.35 = 87.05 in blue.
namespace
{
struct FOfflineHost final : IZvkQuickMenuHost
{
    FZvkLobbyClient* GetLobbyClient() const override { return nullptr; }
    bool IsOnline() const override { return false; }
    double Now() const override { return 50.0; }
    bool IsSpectating() const override { return false; }
    std::string GetCourseId() const override { return "hv_first_steps"; }
    std::string GetStyleName() const override { return "CPM"; }
    std::string GetPlayerName() const override { return "Marrow"; }
    std::string GetRoomCourse() const override { return {}; }
    bool IsMapVoteShown() const override { return false; }
    std::optional<bool> GetVoteAnswer(uint32_t) const override { return std::nullopt; }
    void CastVote(bool) override {}
    void CloseMenu() override {}
    void OpenConsole() override {}
    void LeaveServer() override {}
    void LeaveRace() override {}
    void QuitGame() override {}
};

using QuickQuitPicture = FZvkDesktopStagePicture;
}

TEST_F(QuickQuitPicture, TheQuestionDimsTheMenuAndSitsInItsMiddle)
{
    ClearColour = {128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};
    Open(860, 714);
    if (IsSkipped() || HasFatalFailure())
        return;
    auto Menu = SZvkQuickMenu::Make(std::make_shared<FOfflineHost>());
    App->AddLayer(Menu, 60);
    // An empty spot of the race page, right of the navigation and below the title.
    const int32_t X = 760, Y = 420;
    Draw("quick_menu_race_offline", 2);
    Expect(X, Y, {128.0, 128.0, 128.0}, "the page without the question");

    Menu->ShowPage(EZvkQuickPage::Quit);
    Draw("quick_menu_quit", 2);
    Expect(X, Y, {85.65, 86.0, 87.05}, "under the veil", 3.0);
    // The 420 × 190 window lies centred: its middle is not veil.
    const FZvkStageRgb Middle = At(430, 357);
    EXPECT_FALSE(std::abs(Middle.R - 85.65) < 3.0 && std::abs(Middle.B - 87.05) < 3.0) << "the window covers the middle";
}
