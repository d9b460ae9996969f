// Apply on the Graphics page in the running game: a new size reaches the
// window and waits for Keep, going back by itself when nobody answers; a
// size the window refuses leaves the stored choice as it was.
#include "Game/MainMenu/Public/Tests/ZvkMenuWidgetSearch.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkPawnTestFixture.h"

namespace
{
class FZvkGraphicsApplyTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        std::string Error;
        Widgets = hv::UiViewportHost::Create(Error);
        ASSERT_TRUE(Widgets) << Error;
        StartGame();
        Game->Step(1, 0.016f);
        Pawn->ExecuteConsoleLine("frontendpage graphics", EZvkCommandSource::Typed);
        Game->Step(1, 0.016f);
        ASSERT_TRUE(Menu());
        Window = FZvkSettingsWindow::Of(*Menu());
        Window->Clock = [this] { return Now; };
        Window->PushDisplay = [this](const FZvkDisplayChoice& Choice, std::string& Error) {
            Pushed.push_back(Choice);
            if (bRefuse)
                Error = "The display offers no such mode.";
            return !bRefuse;
        };
    }
    void TearDown() override
    {
        Window.reset();
        Game.reset();
        Widgets.reset();
        FZvkGameTest::TearDown();
    }
    std::shared_ptr<SZvkMainMenu> Menu() const
    {
        for (const std::shared_ptr<hv::Widget>& Root : Widgets->GetApp().GetRoots())
            if (auto Found = std::dynamic_pointer_cast<SZvkMainMenu>(Root))
                return Found;
        return nullptr;
    }
    std::string Status() const
    {
        const auto Block = std::dynamic_pointer_cast<hv::TextBlock>(
            ZvkFirstWidget(Menu(), [](const hv::Widget& Each) { return Each.Tag == "SettingsStatus"; }));
        return Block ? Block->Text.Get() : "<no status>";
    }
    void Press(const std::string& Tag)
    {
        const auto Button = std::dynamic_pointer_cast<hv::Button>(ZvkFirstWidget(Menu(), [&](const hv::Widget& Each) { return Each.Tag == Tag; }));
        ASSERT_TRUE(Button) << Tag;
        Button->OnClicked.Execute();
        Game->Step(1, 0.016f);
    }
    void Choose(int32_t Width, int32_t Height)
    {
        FZvkPreferences& Pending = Menu()->GetPending().PendingPreferences;
        Pending.resolutionWidth = Width;
        Pending.resolutionHeight = Height;
        Pending.fullscreen = false;
        Menu()->MarkSettingsDirty();
    }
    const FZvkPreferences& Stored() const { return FZvkLocalProfile::Get().GetPreferences(); }

    std::unique_ptr<hv::UiViewportHost> Widgets;
    std::shared_ptr<FZvkSettingsWindow> Window;
    std::vector<FZvkDisplayChoice> Pushed;
    bool bRefuse = false;
    double Now = 1000.0;
};
}

TEST_F(FZvkGraphicsApplyTest, ANewSizeWaitsForKeepAndGoesBackWhenTheTimeRunsOut)
{
    const FZvkDisplayChoice Before = ZvkDisplayChoiceOf(Stored());
    const FZvkResolution Wanted = Before.Size == FZvkResolution{1600, 900} ? FZvkResolution{1280, 720} : FZvkResolution{1600, 900};
    Choose(Wanted.Width, Wanted.Height);
    Press("ApplyPreferences");
    ASSERT_EQ(Pushed.size(), 1u);
    EXPECT_EQ(Pushed[0].Size, Wanted);
    EXPECT_FALSE(Pushed[0].bFullscreen);
    EXPECT_EQ(Stored().resolutionWidth, Wanted.Width);
    ASSERT_TRUE(Window->GetDisplayCountdown().IsActive());
    EXPECT_EQ(Status(), "Keep these display settings? They go back in 15 s.");

    // 14.2 s later: 0.8 s left shows as 1.
    Now += 14.2;
    Game->Step(1, 0.016f);
    EXPECT_EQ(Status(), "Keep these display settings? They go back in 1 s.");
    EXPECT_EQ(Pushed.size(), 1u);

    Now += 1.0;
    Game->Step(1, 0.016f);
    Status();
    ASSERT_EQ(Pushed.size(), 2u) << "the old size goes back to the window";
    EXPECT_EQ(Pushed[1].Size, Before.Size);
    EXPECT_EQ(Stored().resolutionWidth, Before.Size.Width) << "and into the stored preferences";
    EXPECT_EQ(Stored().resolutionHeight, Before.Size.Height);
    EXPECT_FALSE(Window->GetDisplayCountdown().IsActive());
    EXPECT_FALSE(Menu()->IsSettingsDirty());
}

TEST_F(FZvkGraphicsApplyTest, KeepKeepsTheSizeAndARefusedSizeIsNotStored)
{
    const FZvkDisplayChoice Before = ZvkDisplayChoiceOf(Stored());
    const FZvkResolution Wanted = Before.Size == FZvkResolution{1600, 900} ? FZvkResolution{1280, 720} : FZvkResolution{1600, 900};
    Choose(Wanted.Width, Wanted.Height);
    Press("ApplyPreferences");
    ASSERT_TRUE(Window->GetDisplayCountdown().IsActive());
    Press("DisplayKeep");
    Now += 60.0;
    Game->Step(1, 0.016f);
    Status();
    EXPECT_EQ(Pushed.size(), 1u) << "nothing goes back after Keep";
    EXPECT_EQ(Stored().resolutionWidth, Wanted.Width);

    bRefuse = true;
    Choose(1280, 1024);
    Press("ApplyPreferences");
    EXPECT_EQ(Pushed.back().Size, (FZvkResolution{1280, 1024}));
    EXPECT_EQ(Stored().resolutionWidth, Wanted.Width) << "the window kept its size, so the stored size stays too";
    EXPECT_EQ(Stored().resolutionHeight, Wanted.Height);
    EXPECT_FALSE(Window->GetDisplayCountdown().IsActive());
    EXPECT_EQ(Status(), "The display could not change, so it stays as it was: The display offers no such mode.");
    EXPECT_TRUE(Menu()->GetPending().IsStatusError());
}
