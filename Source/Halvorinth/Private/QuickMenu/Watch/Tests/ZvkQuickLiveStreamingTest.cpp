/*
 * Checks the live streaming page of the quick menu against a scripted lobby session and a fake
 * host. The host supplies the listed entries, the session's client supplies the show records, and
 * a row appears where the two ids meet. The UI driver then clicks by widget tag, and the host's
 * call log tells what was asked for.
 */
#include "Game/QuickMenu/Public/Tests/ZvkQuickMenuTestHost.h"
#include "ZvkLobbyScriptedSession.h"

#include <gtest/gtest.h>

namespace
{
FZvkLobbyShow Show(const std::string& Id, const std::string& Name)
{
    FZvkLobbyShow Made;
    Made.Id = Id;
    Made.Name = Name;
    return Made;
}
}

TEST(QuickLiveStreaming, ServerTextsAreCleanedAndCut)
{
    // Max counts characters, not bytes: the last text holds three two-byte characters, and a Max
    // of 2 keeps four bytes. The escape byte is dropped, the newline becomes a space, and colour
    // codes stay.
    const struct
    {
        std::string Text;
        int Max;
        std::string Shown;
    } Cases[] = {
        {"\x1b[31mRed\nName", 40, "[31mRed Name"},
        {"  spaced \t\t out  ", 40, "spaced out"},
        {std::string(300, 'A'), 40, std::string(40, 'A')},
        {"^1Col^7ours", 40, "^1Col^7ours"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkQuickShownText(Case.Text, Case.Max), Case.Shown) << Case.Text;
}

TEST(QuickLiveStreaming, EachListedShowWithARecordBecomesARowThatWatchesIt)
{
    FZvkScriptedLobbySession Session;
    ASSERT_TRUE(Session.bReady);
    auto Host = std::make_shared<FZvkQuickTestHost>();
    Host->Client = &Session.Client();
    Host->bOnline = true;
    Session.Client().Presentation.Shows = {Show("AB12", "^2Ann"), Show("cd34", "Bo")};
    Host->Shows = {{"ab12", "^2Ann \xE2\x80\x94 First Steps \xC2\xB7 CPM \xC2\xB7 0:07.250"},
                   {"gone", "Cy \xE2\x80\x94 x"},
                   {"cd34", "Bo \xE2\x80\x94 Second \xC2\xB7 VQ3 \xC2\xB7 1:02.003"}};
    hv::UiDriver Driver;
    auto Menu = SZvkQuickMenu::Make(Host);
    Driver.AddLayer(Menu, 60);
    Menu->ShowPage(EZvkQuickPage::LiveStreaming);
    Driver.Frame();
    EXPECT_TRUE(Driver.Find("QuickWatch.ab12")) << "ids match without regard to case";
    EXPECT_TRUE(Driver.Find("QuickWatch.cd34"));
    EXPECT_FALSE(Driver.Find("QuickWatch.gone")) << "a show the server no longer records";
    EXPECT_FALSE(Driver.Find("QuickWatchNone"));
    ASSERT_TRUE(Driver.Click("QuickWatch.cd34"));
    EXPECT_EQ(Host->Calls, std::vector<std::string>{"watch cd34"});

    // The list is a snapshot until Refresh reads it again.
    Host->Shows.clear();
    Driver.Frame();
    EXPECT_TRUE(Driver.Find("QuickWatch.ab12"));
    // Counted before the click, so that the rise by one proves that Refresh rebuilt the page once;
    // the frame drawn above must not have rebuilt it.
    const int32_t Built = Menu->GetBuildCount();
    ASSERT_TRUE(Driver.Click("QuickWatchRefresh"));
    Driver.Frame();
    EXPECT_EQ(Menu->GetBuildCount(), Built + 1);
    EXPECT_FALSE(Driver.Find("QuickWatch.ab12"));
    EXPECT_EQ(Driver.TextOf("QuickWatchNone"), "Nobody is presenting on this server.");
}
