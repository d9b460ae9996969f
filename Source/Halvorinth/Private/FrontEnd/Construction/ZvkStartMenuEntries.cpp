/*
 * Builds the start menu as plain items whose clicks and enabled states call back into an actions
 * object. One helper makes the general item and the page entries are built on it. The fixed texts
 * are set here once, while the bound closures run later, when the menu is used, and lock the
 * actions anew each time.
 */
#include "Game/FrontEnd/Construction/ZvkStartMenuEntries.h"

#include <functional>

namespace
{
using FActions = std::weak_ptr<IZvkStartMenuActions>;

// A null Choose leaves the click unbound, as for the Watch entry, which acts through its submenu.
// The weak pointer is copied into the closure, so an item never keeps the actions alive.
FZvkStartMenuItem Entry(std::string Id, std::string Label, std::string Icon, std::function<void(IZvkStartMenuActions&)> Choose,
                        const FActions& Actions)
{
    FZvkStartMenuItem Item;
    Item.Id = std::move(Id);
    Item.Label = std::move(Label);
    Item.Icon = std::move(Icon);
    if (Choose)
        Item.OnClicked.Bind([Actions, Choose = std::move(Choose)] {
            // The lock keeps the actions alive until Choose returns, even if the click makes their
            // owner let go of them.
            if (const std::shared_ptr<IZvkStartMenuActions> Live = Actions.lock())
                Choose(*Live);
        });
    return Item;
}

FZvkStartMenuItem PageEntry(std::string Id, std::string Label, std::string Icon, std::string Page, const FActions& Actions)
{
    // The closure owns the page name, because ShowFrontEndPage takes only a view of it and the
    // click comes long after this call.
    return Entry(std::move(Id), std::move(Label), std::move(Icon),
                 [Page = std::move(Page)](IZvkStartMenuActions& Live) { Live.ShowFrontEndPage(Page); }, Actions);
}

hv::Attribute<bool> EnabledWhile(const FActions& Actions, std::function<bool(const IZvkStartMenuActions&)> Test)
{
    return hv::Attribute<bool>::Bind([Actions, Test = std::move(Test)] {
        const std::shared_ptr<IZvkStartMenuActions> Live = Actions.lock();
        // Test runs only on live actions; once they are gone the entry reads as disabled.
        return Live && Test(*Live);
    });
}
}

std::vector<FZvkStartMenuItem> ZvkBuildWatchSubmenu(const FActions& Actions)
{
    std::vector<FZvkStartMenuItem> Items;
    const std::shared_ptr<IZvkStartMenuActions> Live = Actions.lock();
    if (!Live)
        return Items;
    for (const std::pair<std::string, std::string>& Show : Live->ListPresentations())
    {
        // Copied because Show refers into a list that is freed when the loop ends, while the click
        // comes later. A show with the id "abc" gets the entry id "Start.Watch.abc", so entries
        // stay distinct as long as the show ids do.
        const std::string ShowId = Show.first;
        Items.push_back(Entry("Start.Watch." + ShowId, Show.second, "film",
                              [ShowId](IZvkStartMenuActions& Target) { Target.WatchPresentation(ShowId); }, Actions));
    }
    return Items;
}

std::vector<FZvkStartMenuItem> ZvkBuildStartMenuEntries(const FActions& Actions)
{
    std::vector<FZvkStartMenuItem> Items;
    Items.push_back(PageEntry("Start.Play", "Play", "flag", "play", Actions));
    Items.push_back(PageEntry("Start.Player", "Player", "person", "player", Actions));
    Items.push_back(PageEntry("Start.Settings", "Settings", "gear", "options", Actions));
    Items.push_back(PageEntry("Start.Demos", "My demos", "film", "demos", Actions));

    // Leads to the same page as "My demos" but has its own id, and is enabled only while the
    // server offers demo shows.
    FZvkStartMenuItem Present = PageEntry("Start.Present", "Stream my run\xE2\x80\xA6", "film", "demos", Actions);
    Present.IsEnabled = EnabledWhile(Actions, [](const IZvkStartMenuActions& Live) { return Live.CanWatchPresentations(); });
    Present.ToolTip = "Choose one of your recordings to present to this server.";
    Items.push_back(std::move(Present));

    FZvkStartMenuItem Watch = Entry("Start.Watch", "Live streaming", "film", nullptr, Actions);
    // This test and the submenu each ask for the list at their own moment, so a show that ends in
    // between can leave the opened submenu empty.
    Watch.IsEnabled = EnabledWhile(Actions, [](const IZvkStartMenuActions& Live) { return !Live.ListPresentations().empty(); });
    Watch.ToolTip = "Join a live demo show. Nobody listed means nobody is presenting. Watching ends your current run.";
    // Captures a copy of the weak pointer; the parameter itself is a reference that may not last
    // beyond this call.
    Watch.Submenu = [Actions] { return ZvkBuildWatchSubmenu(Actions); };
    Items.push_back(std::move(Watch));

    // Opens by window key rather than by main menu page, so it does not use PageEntry.
    Items.push_back(Entry("Start.Music", "HalvAmp", "note", [](IZvkStartMenuActions& Live) { Live.OpenFrontEndWindow("music"); }, Actions));
    Items.push_back(PageEntry("Start.Servers", "Server list", "globe", "servers", Actions));
    Items.push_back(Entry("Start.Database", "Record Book", "sdb_board", [](IZvkStartMenuActions& Live) { Live.OpenRecordBook(); }, Actions));
    Items.push_back(Entry("Start.Legend", "Modifier legend", "help", [](IZvkStartMenuActions& Live) { Live.OpenModifierLegend(); }, Actions));
    Items.push_back(Entry("Start.About", "About Halvorinth", "logo", [](IZvkStartMenuActions& Live) { Live.OpenAboutBox(); }, Actions));

    // Carries no id, label or click; the flag alone sets Quit apart from the entries above.
    FZvkStartMenuItem Separator;
    Separator.bSeparator = true;
    Items.push_back(std::move(Separator));

    Items.push_back(Entry("Start.Quit", "Quit game\xE2\x80\xA6", "quit", [](IZvkStartMenuActions& Live) { Live.RequestQuit(); }, Actions));
    return Items;
}
