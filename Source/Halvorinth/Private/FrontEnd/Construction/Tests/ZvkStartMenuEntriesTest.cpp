/*
 * Checks the list of start menu entries against a fake that writes down the actions it is asked
 * for. The entries are built once per test, and then the fake's state is changed under them, which
 * shows that enabling and the submenu are worked out when asked and not when built. The last test
 * drops the fake while the entries live on, so they must not own their actions.
 */
#include "Game/FrontEnd/Construction/ZvkStartMenuEntries.h"

#include <gtest/gtest.h>

namespace
{
// Records each action as a short text, so a test can compare what was called, in what order and
// how often. The two queries answer from the public fields below, which a test may change after
// the entries were built.
class FFakeActions final : public IZvkStartMenuActions
{
public:
    void ShowFrontEndPage(std::string_view Page) override { Calls.push_back("page " + std::string(Page)); }
    bool CanWatchPresentations() const override { return bServerOffersShows; }
    std::vector<std::pair<std::string, std::string>> ListPresentations() const override { return Shows; }
    void WatchPresentation(std::string_view ShowId) override { Calls.push_back("watch " + std::string(ShowId)); }
    void OpenFrontEndWindow(std::string_view Key) override { Calls.push_back("window " + std::string(Key)); }
    void OpenRecordBook() override { Calls.push_back("record book"); }
    void OpenModifierLegend() override { Calls.push_back("legend"); }
    void OpenAboutBox() override { Calls.push_back("about"); }
    void RequestQuit() override { Calls.push_back("quit?"); }

    bool bServerOffersShows = false;
    std::vector<std::pair<std::string, std::string>> Shows;
    std::vector<std::string> Calls;
};

// Returns a reference into Items, so the caller may compare addresses but must keep the list
// alive.
const FZvkStartMenuItem& Find(const std::vector<FZvkStartMenuItem>& Items, const std::string& Id)
{
    for (const FZvkStartMenuItem& Item : Items)
        if (Item.Id == Id)
            return Item;
    // Static because a reference to it is returned. A missing id is reported as a failure and the
    // test runs on with this blank entry.
    static const FZvkStartMenuItem None;
    ADD_FAILURE() << "no entry " << Id;
    return None;
}
}

TEST(StartMenuEntries, EveryEntryInOrderWithItsLabelIconAndAction)
{
    auto Actions = std::make_shared<FFakeActions>();
    const std::vector<FZvkStartMenuItem> Items = ZvkBuildStartMenuEntries(Actions);
    struct FRow
    {
        const char* Id;
        const char* Label;
        const char* Icon;
        // Null where a click must reach no action at all.
        const char* Call;
    };
    // Order is part of the check. "Start.Present" leads to the same demos page as "Start.Demos",
    // since a recording is chosen there.
    const FRow Rows[] = {
        {"Start.Play", "Play", "flag", "page play"},
        {"Start.Player", "Player", "person", "page player"},
        {"Start.Settings", "Settings", "gear", "page options"},
        {"Start.Demos", "My demos", "film", "page demos"},
        {"Start.Present", "Stream my run\xE2\x80\xA6", "film", "page demos"},
        {"Start.Watch", "Live streaming", "film", nullptr},
        {"Start.Music", "HalvAmp", "note", "window music"},
        {"Start.Servers", "Server list", "globe", "page servers"},
        {"Start.Database", "Record Book", "sdb_board", "record book"},
        {"Start.Legend", "Modifier legend", "help", "legend"},
        {"Start.About", "About Halvorinth", "logo", "about"},
        {"", "", "", nullptr},
        {"Start.Quit", "Quit game\xE2\x80\xA6", "quit", "quit?"},
    };
    // Stops here on a different count, as the loop indexes Rows by the position in Items.
    ASSERT_EQ(Items.size(), std::size(Rows));
    for (size_t Index = 0; Index < Items.size(); ++Index)
    {
        const FZvkStartMenuItem& Item = Items[Index];
        const FRow& Row = Rows[Index];
        SCOPED_TRACE(Row.Id);
        // Index 11 is the separator between About and Quit. Its row just holds the place, so the
        // remaining checks are skipped for it.
        EXPECT_EQ(Item.bSeparator, Index == 11);
        if (Item.bSeparator)
            continue;
        EXPECT_EQ(Item.Id, Row.Id);
        EXPECT_EQ(Item.Label, Row.Label);
        EXPECT_EQ(Item.Icon, Row.Icon);
        // Emptied before the click, so the comparison sees this entry's calls alone.
        Actions->Calls.clear();
        Item.OnClicked.Execute();
        EXPECT_EQ(Actions->Calls, Row.Call ? std::vector<std::string>{Row.Call} : std::vector<std::string>{});
    }
}

TEST(StartMenuEntries, ShowEntriesFollowWhatTheServerOffers)
{
    auto Actions = std::make_shared<FFakeActions>();
    const std::vector<FZvkStartMenuItem> Items = ZvkBuildStartMenuEntries(Actions);
    // Both refer to elements of Items, which lets the loop below tell the two show entries apart
    // by address.
    const FZvkStartMenuItem& Present = Find(Items, "Start.Present");
    const FZvkStartMenuItem& Watch = Find(Items, "Start.Watch");

    // Offline: only the two show entries are disabled.
    for (const FZvkStartMenuItem& Item : Items)
    {
        if (!Item.bSeparator)
        {
            EXPECT_EQ(Item.IsEnabled.Get(), &Item != &Present && &Item != &Watch) << Item.Id;
        }
    }
    EXPECT_EQ(Present.ToolTip, "Choose one of your recordings to present to this server.");

    // A server with shows but nobody presenting.
    Actions->bServerOffersShows = true;
    // Same entries as before, not rebuilt: the change in the fake has to come through the bound
    // attribute. Presenting needs a server with shows, while watching also needs at least one show
    // in the list.
    EXPECT_TRUE(Present.IsEnabled.Get());
    EXPECT_FALSE(Watch.IsEnabled.Get());
    EXPECT_TRUE(Watch.Submenu().empty());

    // Two shows: listed in the server's order; choosing one watches it.
    Actions->Shows = {{"s7", "Ana on Vector"}, {"s2", "Bo on Quarry"}};
    EXPECT_TRUE(Watch.IsEnabled.Get());
    // Asked a second time, the submenu now has the two shows, so it is made anew from the current
    // list.
    const std::vector<FZvkStartMenuItem> Shows = Watch.Submenu();
    ASSERT_EQ(Shows.size(), 2u);
    EXPECT_EQ(Shows[0].Id, "Start.Watch.s7");
    EXPECT_EQ(Shows[0].Label, "Ana on Vector");
    EXPECT_EQ(Shows[1].Id, "Start.Watch.s2");
    EXPECT_EQ(Shows[1].Icon, "film");
    Shows[1].OnClicked.Execute();
    // A single recorded call also proves that asking for the submenu triggers no action.
    EXPECT_EQ(Actions->Calls, std::vector<std::string>{"watch s2"});
}

TEST(StartMenuEntries, EntriesOutlivingTheGameDoNothing)
{
    auto Actions = std::make_shared<FFakeActions>();
    Actions->bServerOffersShows = true;
    Actions->Shows = {{"s1", "Show"}};
    const std::vector<FZvkStartMenuItem> Items = ZvkBuildStartMenuEntries(Actions);
    // Drops the test's own reference. Had an entry kept the actions alive, Start.Present would
    // still be enabled at the end, because the fake says that the server offers shows.
    Actions.reset();
    for (const FZvkStartMenuItem& Item : Items)
    {
        Item.OnClicked.Execute();
        // Entries without a submenu leave this function unset, so it is tested before the call.
        if (Item.Submenu)
        {
            EXPECT_TRUE(Item.Submenu().empty());
        }
    }
    EXPECT_FALSE(Find(Items, "Start.Present").IsEnabled.Get());
    EXPECT_FALSE(Find(Items, "Start.Watch").IsEnabled.Get());
}
