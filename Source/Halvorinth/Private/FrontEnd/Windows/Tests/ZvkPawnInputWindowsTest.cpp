/*
 * Checks which windows the pawn hands the keyboard to, and in what order, as its chat, Record Book
 * and scoreboard close, and what else is told when held input is let go. Recording doubles take
 * the place of the pawn's window, practice and weapon slots. Flags on the window double say which
 * windows are up, and its Heard list keeps the requests in call order, so a misplaced or extra
 * call shows when the list is compared.
 */
#include "ZvkPawnTestFixture.h"

namespace
{
// Windows that say which of them are up and write down what they are asked.
class FHeardInputWindows final : public IZvkInputWindows
{
public:
    void CloseOverlayChat() override { Heard.push_back("close overlay chat"); }
    void ApplyOverlayChatChannel(int32_t Channel) override { Heard.push_back("apply channel " + std::to_string(Channel)); }
    bool FocusDemoControls() override { return Take("demo controls", bDemoControls); }
    bool FocusMapVote() override { return Take("map vote", bMapVote); }
    bool FocusQuickMenu() override { return Take("quick menu", bQuickMenu); }
    bool FocusMainMenu() override { return Take("main menu", bMainMenu); }
    void FocusGameViewport() override { Heard.push_back("game viewport"); }
    void MinimizeRecordBook() override { Heard.push_back("minimize record book"); }
    void ReleaseScoreboardCursor() override { Heard.push_back("release board cursor"); }
    void ResyncOverlayChat() override { Heard.push_back("resync overlay chat"); }
    // Leaves no entry in Heard, so the expected lists don't depend on how often the pawn asks.
    bool IsTextInputBusy() const override { return bTyping; }

    bool bDemoControls = false;
    bool bMapVote = false;
    bool bQuickMenu = false;
    bool bMainMenu = false;
    bool bTyping = false;
    std::vector<std::string> Heard;

private:
    // A window that is down refuses without an entry. With the transport down and the vote up,
    // Heard gets "map vote" alone, whether or not the transport was asked before it.
    bool Take(const char* Window, bool bUp)
    {
        if (bUp)
            Heard.push_back(Window);
        return bUp;
    }
};

// Practice tools and weapons that say when held input lets them go.
class FHeardPracticeTools final : public FZvkNullPracticeTools
{
public:
    void ReleaseTasPause() override { ++Releases; }
    int Releases = 0;
};

// The interface is implemented in full, but CancelGunFire is the one call that leaves a trace.
class FHeardWeapons final : public IZvkWeapons
{
public:
    void HandleGunEvents(const zvk_usercmd&, const zvk_player_state&, uint64_t) override {}
    void HandleWeaponEvents(const zvk_player_state&) override {}
    bool ReloadGun(int32_t) override { return false; }
    void TickEffects(float) override {}
    void UpdateDisplay(float) override {}
    void UpdateView(float) override {}
    bool IsViewmodelShown() const override { return false; }
    void ResetForRestart() override {}
    void CancelGunFire() override { ++Cancels; }
    void DestroyViewmodels() override {}
    void LoadTrialWeapons() override {}
    int Cancels = 0;
};

class ZvkPawnInputWindows : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        // Put in after StartGame, so requests made during the start are not in Heard. The test
        // keeps a share of the double and can change its flags while the pawn uses it.
        Windows = std::make_shared<FHeardInputWindows>();
        Pawn->InputWindows.Set(Windows);
    }
    std::shared_ptr<FHeardInputWindows> Windows;
};

TEST_F(ZvkPawnInputWindows, ClosingTheChatGivesTheKeyboardToTheFirstWindowThatIsUpElseToTheGame)
{
    struct FCase
    {
        const char* Name;
        bool bDemoControls;
        bool bMapVote;
        std::vector<std::string> Heard;
    };
    // The first row has both windows up on purpose: that is what proves the transport goes before
    // the vote. With just one up, either order would pass.
    const FCase Cases[] = {
        {"the demo transport comes first", true, true, {"close overlay chat", "demo controls"}},
        {"then the end-of-race vote", false, true, {"close overlay chat", "map vote"}},
        {"otherwise the game", false, false, {"close overlay chat", "game viewport"}},
    };
    for (const FCase& Case : Cases)
    {
        // The cases share one double, so entries of the case before have to go first.
        Windows->Heard.clear();
        Windows->bDemoControls = Case.bDemoControls;
        Windows->bMapVote = Case.bMapVote;
        Pawn->OpenOverlay(EZvkPawnOverlay::Chat);
        // Held anew in each pass, because closing the chat is expected to let it go.
        Pawn->Input().SetHeld(EZvkHeldKey::Jump, true);
        Pawn->menu();
        EXPECT_FALSE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Chat)) << Case.Name;
        EXPECT_FALSE(Pawn->Input().IsHeld(EZvkHeldKey::Jump)) << Case.Name << ": what was held is let go";
        EXPECT_EQ(Windows->Heard, Case.Heard) << Case.Name;
    }
    Windows->Heard.clear();
    // The last case left the chat closed, so this call finds none to close. What else it asks of
    // the windows is left open; just the closing entry must be missing.
    Pawn->menu();
    EXPECT_TRUE(std::find(Windows->Heard.begin(), Windows->Heard.end(), "close overlay chat") == Windows->Heard.end())
        << "a chat that is not open is not closed again";
}

TEST_F(ZvkPawnInputWindows, HidingTheRecordBookAndTheBoardHandsFocusBackAsTheFrontEndStands)
{
    struct FCase
    {
        const char* Name;
        bool bFrontEndOpen;
        bool bQuickMenu;
        bool bTyping;
        std::vector<std::string> RecordBook;
        std::vector<std::string> Board;
    };
    // The board gives focus to the game viewport in the first row alone: typing stops it in the
    // second, an open front end in the last two. The Record Book asks for a menu's focus just when
    // the front end is open.
    const FCase Cases[] = {
        {"in the race", false, false, false, {"minimize record book"}, {"release board cursor", "resync overlay chat", "game viewport"}},
        {"in the race while typing", false, false, true, {"minimize record book"}, {"release board cursor", "resync overlay chat"}},
        {"over the quick menu", true, true, false, {"minimize record book", "quick menu"}, {"release board cursor", "resync overlay chat"}},
        {"over the main menu", true, false, false, {"minimize record book", "main menu"}, {"release board cursor", "resync overlay chat"}},
    };
    for (const FCase& Case : Cases)
    {
        // Set both ways for each case, since the pawn carries its overlays over from the one
        // before.
        Case.bFrontEndOpen ? Pawn->OpenOverlay(EZvkPawnOverlay::Menu) : Pawn->CloseOverlay(EZvkPawnOverlay::Menu);
        Windows->bQuickMenu = Case.bQuickMenu;
        // Up in all the cases, so the quick menu row also shows that the quick menu is asked
        // first, and the race rows that a main menu able to take focus is not asked.
        Windows->bMainMenu = true;
        Windows->bTyping = Case.bTyping;
        Windows->Heard.clear();
        Pawn->HideRecordBook();
        EXPECT_EQ(Windows->Heard, Case.RecordBook) << Case.Name;
        // Emptied between the two calls, so each list holds the requests of one of them.
        Windows->Heard.clear();
        Pawn->HideScoreboard();
        EXPECT_EQ(Windows->Heard, Case.Board) << Case.Name;
    }
}

TEST_F(ZvkPawnInputWindows, LettingHeldInputGoReleasesTheTasKeysAndTheGunsFire)
{
    const auto Practice = std::make_shared<FHeardPracticeTools>();
    const auto Weapons = std::make_shared<FHeardWeapons>();
    Pawn->PracticeTools.Set(Practice);
    Pawn->Weapons.Set(Weapons);
    // Gives the release something to let go; the two counters start at 0 and must stand at exactly
    // 1 after one call.
    Pawn->Input().SetHeld(EZvkHeldKey::Fire, true);
    Pawn->Input().ReleaseHeldInput();
    EXPECT_FALSE(Pawn->Input().IsHeld(EZvkHeldKey::Fire));
    EXPECT_EQ(Practice->Releases, 1) << "a held step or rewind never hears its key come up";
    EXPECT_EQ(Weapons->Cancels, 1) << "the gun fires no more once the keyboard is elsewhere";
}

TEST_F(ZvkPawnInputWindows, ClosingTheChatPutsASavedChannelBackOnce)
{
    // Chatting on the map's channel; a quick line on the server's saves it.
    Pawn->Chat().Channels().bGlobal = false;
    Pawn->Chat().Channels().bMap = true;
    // Must come before bMap is cleared: it saves the current channel, which is the map's just
    // while bMap is set.
    Pawn->Chat().Channels().SaveForTemporary(Pawn->Chat().Channels().GetCurrent());
    Pawn->Chat().Channels().bMap = false;
    Pawn->OpenOverlay(EZvkPawnOverlay::Chat);
    Pawn->menu();
    // The saved channel is applied before the overlay chat closes; the map's channel goes out as
    // 2.
    EXPECT_EQ(Windows->Heard, (std::vector<std::string>{"apply channel 2", "close overlay chat", "game viewport"}));
    EXPECT_TRUE(Pawn->Chat().Channels().bMap);
    EXPECT_FALSE(Pawn->Chat().Channels().bGlobal);
    // With the save used up, the second closing below has nothing to put back.
    EXPECT_EQ(Pawn->Chat().Channels().GetSaved(), FZvkChatChannels::None);

    Windows->Heard.clear();
    Pawn->OpenOverlay(EZvkPawnOverlay::Chat);
    Pawn->menu();
    EXPECT_EQ(Windows->Heard, (std::vector<std::string>{"close overlay chat", "game viewport"})) << "nothing saved, nothing applied";
}
}
