// The Record Book window as the desktop the pawn builds opens and hides it.
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/FrontEnd/Construction/ZvkDesktopFrontEnd.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/RecordBook/Public/Slots/ZvkRecordBookWindowMaker.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkPawnTestFixture.h"

namespace
{
class FrontEndRecordBook : public FZvkGameTest
{
protected:
    void TearDown() override
    {
        Game.reset();
        Host.reset();
        FZvkGameTest::TearDown();
    }
    std::unique_ptr<hv::UiViewportHost> Host;
};
}

TEST_F(FrontEndRecordBook, OpeningShowsTheOneWindowAndHidingOnlyMinimisesIt)
{
    std::string Error;
    Host = hv::UiViewportHost::Create(Error);
    ASSERT_TRUE(Host) << Error;
    StartGame();
    Game->Step(1, 0.016f);
    auto* FrontEnd = dynamic_cast<FZvkDesktopFrontEnd*>(&Pawn->FrontEnd.Get());
    ASSERT_TRUE(FrontEnd);
    const std::shared_ptr<FZvkWindowManager> Windows = FrontEnd->GetDesktopWindows();
    ASSERT_TRUE(Windows);
    EXPECT_FALSE(Windows->HasWindow(ZvkRecordBookWindowId)) << "made when first opened";

    FrontEnd->OpenRecordBook();
    Game->Step(2, 0.016f);
    ASSERT_EQ(Windows->GetWindowState(ZvkRecordBookWindowId), EZvkWindowState::Open);
    const FZvkWindowRecord* Record = Windows->FindWindowRecord(ZvkRecordBookWindowId);
    ASSERT_TRUE(Record && Record->Spec.Content);
    const std::shared_ptr<hv::Widget> Content = Record->Spec.Content;
    EXPECT_EQ(Record->Spec.Title.Get(), "Record Book");
    EXPECT_EQ(Record->Spec.Icon, "sdb_board");
    ASSERT_EQ(Record->Spec.Menus.size(), 2u);
    EXPECT_EQ(Record->Spec.Menus[0].Title, "Records");
    EXPECT_TRUE(Host->GetApp().IsOnFocusPath(*Content)) << "the content takes the keyboard";

    // Close, Escape and the caption's close button all leave the window minimised.
    Pawn->HideRecordBook();
    Game->Step(30, 0.016f);
    EXPECT_EQ(Windows->GetWindowState(ZvkRecordBookWindowId), EZvkWindowState::Minimized);
    FrontEnd->OpenRecordBook();
    Game->Step(30, 0.016f);
    EXPECT_EQ(Windows->GetWindowState(ZvkRecordBookWindowId), EZvkWindowState::Open);
    EXPECT_EQ(Windows->FindWindowRecord(ZvkRecordBookWindowId)->Spec.Content, Content) << "the same book, with its view and history";
    EXPECT_FALSE(Windows->CloseWindow(ZvkRecordBookWindowId, false, false));
    Game->Step(30, 0.016f);
    EXPECT_TRUE(Windows->HasWindow(ZvkRecordBookWindowId));
    EXPECT_EQ(Windows->GetWindowState(ZvkRecordBookWindowId), EZvkWindowState::Minimized);
    const std::vector<std::string> Ids = Windows->GetWindowIds();
    EXPECT_EQ(std::count(Ids.begin(), Ids.end(), std::string(ZvkRecordBookWindowId)), 1);
}
