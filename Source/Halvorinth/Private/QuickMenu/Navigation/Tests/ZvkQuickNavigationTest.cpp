/*
 * Checks the quick menu's navigation list from the outside: a scripted host records the calls it
 * receives, a UI driver clicks and runs frames, and entries are looked up by tag. A test fills in
 * the host first and then calls Open, because the host's online state at build time decides which
 * entries exist. Later host changes are seen after another Frame, since texts, colours, enabled
 * states and visibility are bound rather than stored.
 */
#include "Game/Desktop/Public/Tests/ZvkWidgetLabel.h"
#include "Game/Kit/Public/ZvkCssColor.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Game/QuickMenu/Public/Tests/ZvkQuickMenuTestHost.h"
#include "ZvkLobbyScriptedSession.h"

#include <gtest/gtest.h>

namespace
{
// Holds the strong pointer to the host while the menu refers to it weakly, so a test can reset
// Host to play out a host that has gone away.
struct FNavStage
{
    std::shared_ptr<FZvkQuickTestHost> Host = std::make_shared<FZvkQuickTestHost>();
    hv::UiDriver Driver;
    std::shared_ptr<SZvkQuickMenu> Menu;

    // Call it after the host is set up; Menu is null until then.
    void Open()
    {
        Menu = SZvkQuickMenu::Make(Host);
        Driver.AddLayer(Menu, 60);
        Driver.Frame();
    }
    // Absent, collapsed or shown.
    std::string StateOf(const std::string& Tag)
    {
        // Find comes first to tell an entry that was never built, such as QuickCallVote offline,
        // from one that was built and then collapsed, such as QuickHide offline.
        if (!Driver.Find(Tag))
            return "absent";
        return Driver.IsShown(Tag) ? "shown" : "collapsed";
    }
};

hv::FZvkJson RosterWelcome(const hv::FZvkJson& Features)
{
    hv::FZvkJson Made = ZvkTestWelcome(Features);
    Made["courses"] = hv::FZvkJson::array({"hv_first_steps"});
    return Made;
}
}

// The absent entries belong to the online branches of the list. QuickHide and QuickWatch are built
// either way and collapse while the host is offline.
TEST(QuickNavigation, OfflineTheListLeadsToTheDesktopButNotToTheServer)
{
    FNavStage Stage;
    Stage.Open();
    const struct
    {
        const char* Tag;
        const char* State;
    } Rows[] = {{"QuickBack", "shown"},     {"QuickChangeMap", "shown"}, {"QuickSelectMap", "absent"}, {"QuickCallVote", "absent"},
                {"QuickVote", "absent"},    {"QuickHide", "collapsed"}, {"QuickSpectate", "absent"}, {"QuickJoin", "absent"},
                {"QuickWatch", "collapsed"}, {"QuickDemos", "shown"},    {"QuickServers", "shown"},   {"QuickDatabase", "shown"},
                {"QuickMusic", "shown"},    {"QuickSettings", "shown"}, {"QuickPlayer", "shown"},    {"QuickConsole", "shown"}};
    for (const auto& Row : Rows)
        EXPECT_EQ(Stage.StateOf(Row.Tag), Row.State) << Row.Tag;
    EXPECT_EQ(ZvkLabelOf(Stage.Driver, "QuickSettings"), "Settings\xE2\x80\xA6");
    EXPECT_FALSE(Stage.Driver.Find("QuickBack")->SupportsKeyboardFocus()) << "the keys cover the keyboard path";
}

// The cases are the nine entries shown offline. Whole call lists are compared, so an extra call or
// a changed order fails too: QuickConsole has to close the menu before it opens the console.
TEST(QuickNavigation, EveryEntryReachesItsWindow)
{
    const struct
    {
        const char* Tag;
        std::vector<std::string> Calls;
    } Cases[] = {
        {"QuickChangeMap", {"window local"}}, {"QuickDemos", {"window demos"}},   {"QuickServers", {"window servers"}},
        {"QuickDatabase", {"record book"}},   {"QuickMusic", {"window music"}},   {"QuickSettings", {"window options"}},
        {"QuickPlayer", {"window player"}},   {"QuickConsole", {"close", "console"}}, {"QuickBack", {"close"}},
    };
    for (const auto& Case : Cases)
    {
        // A new stage per case starts with no recorded calls and with a menu that no earlier click
        // has closed.
        FNavStage Stage;
        Stage.Open();
        ASSERT_TRUE(Stage.Driver.Click(Case.Tag)) << Case.Tag;
        EXPECT_EQ(Stage.Host->Calls, Case.Calls) << Case.Tag;
    }
}

TEST(QuickNavigation, HintsCountWhatThereIs)
{
    FNavStage Stage;
    // One minute and 2.003 seconds, hence "PB 1:02.003" below.
    Stage.Host->Best = 62.003;
    Stage.Host->ServersOnline = 7;
    Stage.Open();
    EXPECT_EQ(Stage.Driver.TextOf("QuickDemosHint"), "PB 1:02.003");
    EXPECT_EQ(Stage.Driver.TextOf("QuickServersHint"), "7 online");
    EXPECT_EQ(Stage.Driver.TextOf("QuickBackHint"), "Esc");
    EXPECT_EQ(Stage.Driver.TextOf("QuickConsoleHint"), "~");
    // Zero empties these two hints, whereas the live count keeps its number and reads "0 live".
    // The menu is not rebuilt, so this also shows that hints are reread from the host.
    Stage.Host->Best = 0.0;
    Stage.Host->ServersOnline = 0;
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Driver.TextOf("QuickDemosHint"), "") << "no best of this board yet";
    EXPECT_EQ(Stage.Driver.TextOf("QuickServersHint"), "");
    EXPECT_EQ(Stage.Menu->GetLiveCountText(), "0 live");
    EXPECT_EQ(Stage.Menu->GetHideStatusText(), "OFF");
    EXPECT_EQ(Stage.Menu->GetHideToolTip(), "Connect to a server to use Hide.");
}

TEST(QuickNavigation, OnlineTheWatchEntriesFollowSpectatingAndHideWaitsForTheServer)
{
    // Declared before Stage and so destroyed after it, because the host gets a plain pointer to
    // this session's client.
    FZvkScriptedLobbySession Session(RosterWelcome(hv::FZvkJson::array({"callvote", "roster", "live_hide"})));
    ASSERT_TRUE(Session.bReady);
    FNavStage Stage;
    Stage.Host->Client = &Session.Client();
    Stage.Host->bOnline = true;
    FZvkLobbyPlayer Racer;
    Racer.Id = "a";
    FZvkLobbyPlayer Watcher;
    Watcher.Id = "b";
    Watcher.bSpectating = true;
    // Three entries with one spectating give "2 racing"; the repeated Id is counted twice.
    Session.Client().Players = {Racer, Watcher, Racer};
    Stage.Host->Shows = {{"s1", "Ann \xE2\x80\x94 x"}, {"s2", "Bo \xE2\x80\x94 y"}};
    Stage.Open();

    EXPECT_EQ(Stage.StateOf("QuickCallVote"), "shown");
    EXPECT_EQ(Stage.StateOf("QuickChangeMap"), "absent");
    EXPECT_EQ(Stage.StateOf("QuickSpectate"), "shown");
    EXPECT_EQ(Stage.StateOf("QuickJoin"), "collapsed");
    EXPECT_EQ(Stage.Driver.TextOf("QuickSpectateHint"), "2 racing");
    EXPECT_EQ(Stage.Driver.TextOf("QuickWatchHint"), "2 live");
    EXPECT_EQ(Stage.Driver.TextOf("QuickHideHint"), "OFF");
    ASSERT_TRUE(Stage.Driver.Find("QuickHide")->IsEnabled());

    // The pending state is checked before Pump runs the session. While it lasts the button is
    // disabled, so a second click cannot send another request.
    ASSERT_TRUE(Stage.Driver.Click("QuickHide"));
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Driver.TextOf("QuickHideHint"), "\xE2\x80\xA6") << "between the request and the answer";
    EXPECT_FALSE(Stage.Driver.Find("QuickHide")->IsEnabled());
    Session.Pump();
    EXPECT_EQ(Session.Heard("live_hide").size(), 1u);

    ASSERT_TRUE(Stage.Driver.Click("QuickSpectate"));
    EXPECT_EQ(Stage.Host->Calls, (std::vector<std::string>{"spectate", "close"}));
    // Cleared so that the join click is compared on its own. The spectating flag is then set by
    // hand, and the next frame swaps the two entries.
    Stage.Host->Calls.clear();
    Stage.Host->bSpectating = true;
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.StateOf("QuickSpectate"), "collapsed");
    EXPECT_EQ(Stage.StateOf("QuickJoin"), "shown");
    ASSERT_TRUE(Stage.Driver.Click("QuickJoin"));
    EXPECT_EQ(Stage.Host->Calls, (std::vector<std::string>{"join", "close"}));

    // Leaving the server hides the online entries at once.
    Stage.Host->bOnline = false;
    // The host still has its client here, so the two entries must go by IsOnline and not by the
    // client pointer.
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.StateOf("QuickHide"), "collapsed");
    EXPECT_EQ(Stage.StateOf("QuickWatch"), "collapsed");
}

TEST(QuickNavigation, EntryTextsFollowTheButtonsStateAndAGoneHostDisablesAllButTheWayBack)
{
    FNavStage Stage;
    Stage.Open();
    const auto ColourOf = [&](const std::string& Tag) {
        // A missing tag, or one that is not a text block, yields a default colour that is then
        // compared like any other.
        const auto Block = std::dynamic_pointer_cast<hv::TextBlock>(Stage.Driver.Find(Tag));
        return Block ? Block->ColorAndOpacity.Get() : hv::LinearColor{};
    };
    // Compares red, green and blue to within 0.0001 and leaves alpha out.
    const auto Same = [](const hv::LinearColor& A, const hv::LinearColor& B) {
        return std::abs(A.R - B.R) < 1e-4f && std::abs(A.G - B.G) < 1e-4f && std::abs(A.B - B.B) < 1e-4f;
    };
    EXPECT_TRUE(Same(ColourOf("QuickConsoleLabel"), ZvkUiDisplayColor(FZvkUiStyle::GetColor("ButtonText"))));
    EXPECT_TRUE(Same(ColourOf("QuickConsoleHint"), ZvkUiDisplayColor(ZvkCachedCssColor("#a9b1bf"))));
    Stage.Driver.Hover("QuickConsole");
    Stage.Driver.Frame();
    EXPECT_TRUE(Same(ColourOf("QuickConsoleLabel"), ZvkUiDisplayColor(hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f})));
    EXPECT_TRUE(Same(ColourOf("QuickConsoleHint"), ZvkUiDisplayColor(ZvkCachedCssColor("#e8eef6"))));

    // QuickBack has no enabled test that asks for the host, so it stays usable; the entries in the
    // loop need a live one. The pointer was left on QuickConsole, so its label also shows that the
    // disabled colour wins over the hover colour.
    Stage.Host.reset();
    Stage.Driver.Frame();
    EXPECT_TRUE(Stage.Driver.Find("QuickBack")->IsEnabled());
    for (const char* Tag : {"QuickChangeMap", "QuickDemos", "QuickServers", "QuickDatabase", "QuickMusic", "QuickSettings", "QuickPlayer", "QuickConsole"})
        EXPECT_FALSE(Stage.Driver.Find(Tag)->IsEnabled()) << Tag;
    EXPECT_TRUE(Same(ColourOf("QuickConsoleLabel"), ZvkUiDisplayColor(FZvkUiStyle::GetColor("ButtonTextDisabled"))));
    EXPECT_EQ(Stage.Menu->GetHideToolTip(), "Connect to a server to use Hide.");
    EXPECT_EQ(Stage.Menu->GetLiveCountText(), "0 live");
    EXPECT_EQ(Stage.Menu->GetRaceItemLabel(), "Back to race");
}
