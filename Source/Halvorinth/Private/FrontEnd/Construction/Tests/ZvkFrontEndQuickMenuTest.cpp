/*
 * Tests the quick menu from two sides. The first test opens it over the race on a widget host,
 * turns its pages by console word and key, and closes it through the pawn. The second needs no
 * viewport: it calls the host interface that the menu asks its questions through, and checks that
 * the answers reach the pawn and the saved profile.
 */
#include "Game/FrontEnd/Construction/ZvkDesktopFrontEnd.h"
#include "Game/FrontEnd/Construction/ZvkFrontEndQuickMenu.h"
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/QuickMenu/Public/Slots/ZvkQuickMenuMaker.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"

// The desktop builds a fresh quick menu at each opening over the race, the
// quickpage word turns its pages, and closing the front end takes it down.
class FZvkFrontEndQuickMenuTest : public FZvkPawnLobbyTest
{
protected:
    void TearDown() override
    {
        Game.reset();
        Host.reset();
        FZvkPawnLobbyTest::TearDown();
    }
    std::shared_ptr<hv::Widget> Menu() const
    {
        for (const auto& Root : Host->GetApp().GetRoots())
            if (Root->Tag == "QuickMenu")
                return Root;
        return nullptr;
    }
    std::unique_ptr<hv::UiViewportHost> Host;
};

TEST_F(FZvkFrontEndQuickMenuTest, OpensOverTheRaceTurnsPagesByWordAndGoesWithTheFrontEnd)
{
    std::string Error;
    Host = hv::UiViewportHost::Create(Error);
    ASSERT_TRUE(Host) << Error;
    StartGame();
    JoinWelcomingPeer(R"("callvote")");
    Pawn->SetFrontEndOpen(false, false);
    IZvkMenus& Menus = Pawn->FrontEnd->GetMenus();
    EXPECT_FALSE(Menus.HasQuickMenu());

    Pawn->ExecuteConsoleLine("quickpage vote", EZvkCommandSource::Typed);
    ASSERT_TRUE(Menus.HasQuickMenu()) << "the word opens the menu first";
    const std::shared_ptr<hv::Widget> First = Menu();
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(Host->GetApp().GetFocusedWidget(), First);
    // The page number is not part of the IZvkMenus interface, so the test goes down to the
    // desktop's own class to read it.
    auto* Desktop = dynamic_cast<FZvkDesktopMenus*>(&Menus);
    ASSERT_NE(Desktop, nullptr);
    EXPECT_EQ(Desktop->QuickMenu->GetPage(), 6);
    EXPECT_FALSE(Menus.HasMainMenu());

    // The word is taken in capitals as well, and with a menu already open it only turns the page,
    // from 6 to 5.
    Pawn->ExecuteConsoleLine("quickpage EXTEND", EZvkCommandSource::Typed);
    EXPECT_EQ(Desktop->QuickMenu->GetPage(), 5);
    EXPECT_EQ(Menu(), First) << "an open menu keeps itself";
    Menus.QuickMenuKeyDown("Escape");
    // Escape on page 5 goes to page 2 and leaves the menu open.
    EXPECT_EQ(Desktop->QuickMenu->GetPage(), 2);

    Pawn->SetFrontEndOpen(false, false);
    EXPECT_FALSE(Menus.HasQuickMenu());
    EXPECT_EQ(Menu(), nullptr);
    Pawn->SetFrontEndOpen(true, true);
    ASSERT_NE(Menu(), nullptr);
    // First still holds the old widget, so a new one can't have been given the same address.
    EXPECT_NE(Menu(), First) << "each opening builds a new menu";
    EXPECT_EQ(Desktop->QuickMenu->GetPage(), 0);

    // The main menu takes the quick menu's place.
    Pawn->SetFrontEndOpen(true, false);
    EXPECT_EQ(Menu(), nullptr);
}

TEST_F(FZvkFrontEndQuickMenuTest, TheMenusQuestionsReachThePawnAndTheProfile)
{
    StartGame();
    const std::shared_ptr<IZvkQuickMenuHost> Quick = ZvkMakeQuickMenuHost(*Pawn);
    // Picks a style other than the current one, so the checks can't pass on a value that was
    // already there.
    const std::string Other = Quick->GetStyleName() == "CPM" ? "SLICK" : "CPM";
    Quick->ApplyMovementStyle(Other);
    EXPECT_EQ(Pawn->Run().GetStyleName(), Other);
    EXPECT_EQ(Quick->GetStyleName(), Other);
    if (Quick->AreMovementWeaponsSupported())
    {
        Quick->ApplyLoadout("RLHS");
        // The set is a sum of bits: 1 for the rocket and 8 for haste make 9, and "off" clears it
        // to 0.
        EXPECT_EQ(Quick->GetModifierSet(), 9u) << "rocket 1 and haste 8, as the profile keeps them";
        Quick->ApplyLoadout("off");
        EXPECT_EQ(Quick->GetModifierSet(), 0u);
    }

    FZvkPreferences Edited = Quick->GetStoredPreferences();
    Edited.lagometer = !Edited.lagometer;
    // The second argument decides whether the change is stored: true writes it to the profile,
    // while false, used further down, changes only the running game.
    Quick->ApplyPreferences(Edited, true);
    EXPECT_EQ(FZvkLocalProfile::Get().GetPreferences().lagometer, Edited.lagometer);

    // A slider being dragged reaches the game but not the profile.
    FZvkPreferences Held = Quick->GetStoredPreferences();
    const float Stored = Held.sensitivity;
    Held.sensitivity = Stored + 1.5f;
    Quick->ApplyPreferences(Held, false);
    EXPECT_FLOAT_EQ(Pawn->MouseSensitivity, Stored + 1.5f);
    EXPECT_FLOAT_EQ(FZvkLocalProfile::Get().GetPreferences().sensitivity, Stored);
}
