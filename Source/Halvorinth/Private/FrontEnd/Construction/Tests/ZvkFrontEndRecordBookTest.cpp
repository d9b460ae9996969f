// The Record Book window as the desktop the pawn builds opens and hides it.
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/FrontEnd/Construction/ZvkDesktopFrontEnd.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/RecordBook/Public/Slots/ZvkRecordBookWindowMaker.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkPawnTestFixture.h"

namespace
{
// Fixture with a viewport host of its own. The host has to exist before StartGame, because the
// desktop's Build looks for the current host and makes no windows without one.
class FrontEndRecordBook : public FZvkGameTest
{
protected:
    void TearDown() override
    {
        // The game goes before the host: the desktop's teardown still removes its layers through
        // the app that the host owns.
        Game.reset();
        Host.reset();
        FZvkGameTest::TearDown();
    }
    std::shared_ptr<hv::Widget> Find(const std::shared_ptr<hv::Widget>& From, const std::string& Tag) const
    {
        // A null start gives null back, so the caller needs no test of its own.
        if (!From || From->Tag == Tag)
            return From;
        std::shared_ptr<hv::Widget> Found;
        From->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
            // The walk cannot be stopped from the callback, so this test keeps the first match and
            // skips the remaining siblings.
            if (!Found)
                Found = Find(Child, Tag);
        });
        return Found;
    }
    std::shared_ptr<hv::Widget> Find(const std::string& Tag) const
    {
        for (const std::shared_ptr<hv::Widget>& Root : Host->GetApp().GetRoots())
            if (std::shared_ptr<hv::Widget> Found = Find(Root, Tag))
                return Found;
        return nullptr;
    }
    FZvkDesktopFrontEnd* StartDesktop()
    {
        std::string Error;
        Host = hv::UiViewportHost::Create(Error);
        EXPECT_TRUE(Host) << Error;
        if (!Host)
            return nullptr;
        StartGame();
        Game->Step(1, 0.016f);
        // Null if the pawn's slot holds some other front end; the tests assert on it before use.
        return dynamic_cast<FZvkDesktopFrontEnd*>(&Pawn->FrontEnd.Get());
    }
    std::unique_ptr<hv::UiViewportHost> Host;
};
}

TEST_F(FrontEndRecordBook, TheDesksIconOpensTheBookInItsDatabaseWindow)
{
    FZvkDesktopFrontEnd* FrontEnd = StartDesktop();
    ASSERT_TRUE(FrontEnd);
    Pawn->frontendpage("desktop");
    Game->Step(3, 0.016f);
    const auto Icon = std::dynamic_pointer_cast<hv::Button>(Find("DeskDatabase"));
    ASSERT_TRUE(Icon) << "the desk shows its icons";
    Icon->OnClicked.Execute();
    // Thirty frames of 0.016 s are about half a second for the window to finish opening.
    Game->Step(30, 0.016f);
    const std::shared_ptr<FZvkWindowManager> Windows = FrontEnd->GetDesktopWindows();
    ASSERT_TRUE(Windows);
    EXPECT_EQ(Windows->GetWindowState("Win.Database"), EZvkWindowState::Open);
    // The book lives in the window with the id Win.Database, and no second window may appear under
    // this other id.
    EXPECT_FALSE(Windows->HasWindow("Win.RecordBook"));
}

TEST_F(FrontEndRecordBook, ARacersInfoOpensTheBook)
{
    FZvkDesktopFrontEnd* FrontEnd = StartDesktop();
    ASSERT_TRUE(FrontEnd);
    // Starts with the front end closed, so the Menu overlay checked at the end must come from the
    // Info action.
    Pawn->SetFrontEndOpen(false, false);
    Pawn->RacerAction("Info", "BBBB-2222-CCCC-3333");
    Game->Step(30, 0.016f);
    const std::shared_ptr<FZvkWindowManager> Windows = FrontEnd->GetDesktopWindows();
    ASSERT_TRUE(Windows);
    EXPECT_EQ(Windows->GetWindowState("Win.Database"), EZvkWindowState::Open);
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "the front end opens for it";
}
