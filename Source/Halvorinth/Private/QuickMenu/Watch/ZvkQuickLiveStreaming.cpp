/*
 * Builds the quick menu page that lists the running presentations, one button for each show that
 * can be watched. The host's entries are matched by id with the lobby client's show records, and
 * an entry without a record gets no row. The page is a snapshot: neither list is read again until
 * the page is rebuilt, which the Refresh button does by showing the same page. Clicks go back
 * through weak pointers to the menu and its host.
 */
#include "Game/QuickMenu/Public/ZvkQuickMenu.h"

#include "Game/Kit/Public/ZvkColoredName.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>

namespace
{
// Server texts stay on one line of the list.
constexpr int PresenterChars = 40;
constexpr int ShowTextChars = 120;
}

std::string ZvkQuickShownText(std::string_view Text, int MaxChars)
{
    return ZvkCleanFieldText(Text, MaxChars);
}

// Name and rest are cleaned and cut apart, to 40 and 120 characters, so a long name cannot use up
// the room of the text behind it.
std::shared_ptr<hv::Widget> ZvkMakeWatchRow(const std::string& Id, const std::string& Presenter, const std::string& Rest, std::function<void()> OnClick)
{
    FZvkColoredNameArgs Args;
    Args.Name = ZvkQuickShownText(Presenter, PresenterChars);
    Args.Suffix = ZvkQuickShownText(Rest, ShowTextChars);
    Args.Font = ZvkUiWidgetFont(14.0f, false);
    return ZvkMakeButton("QuickWatch." + Id, SZvkColoredName::Make(std::move(Args)), [OnClick] { OnClick(); });
}

std::shared_ptr<hv::Widget> SZvkQuickMenu::BuildLiveStreamingPage()
{
    // The buttons' callbacks can outlive this call. A strong pointer in them could keep the menu
    // alive through its own page.
    const std::weak_ptr<SZvkQuickMenu> Self = std::static_pointer_cast<SZvkQuickMenu>(shared_from_this());
    auto List = hv::MakeWidget<hv::VerticalBox>();
    const auto Live = Host.lock();
    const std::vector<std::pair<std::string, std::string>> Entries = Live ? Live->ListPresentations() : std::vector<std::pair<std::string, std::string>>();
    const FZvkLobbyClient* Client = Live ? Live->GetLobbyClient() : nullptr;
    int32_t Rows = 0;
    for (const auto& Entry : Entries)
    {
        const std::string& Id = Entry.first;
        const std::string& Text = Entry.second;
        // Without a client no entry can have a record, so the loop ends and the page falls through
        // to the line for an empty list.
        if (!Client)
            break;
        const auto Record = std::find_if(Client->Presentation.Shows.begin(), Client->Presentation.Shows.end(),
                                         [&Id](const FZvkLobbyShow& Show) { return hv::ZvkEqualsIgnoreCase(Show.Id, Id); });
        if (Record == Client->Presentation.Shows.end())
            continue;
        // The entry's text begins with the presenter's name; the row colours the name itself.
        const std::string Rest = Text.size() >= Record->Name.size() ? Text.substr(Record->Name.size()) : std::string();
        // The callback needs a copy of its own: Id refers into Entries, which is gone once the
        // page is built.
        const std::string ShowId = Id;
        List->AddSlot(ZvkMakeWatchRow(ShowId, Record->Name, Rest,
                                      [Self, ShowId] {
                                          const auto Menu = Self.lock();
                                          if (const auto Held = Menu ? Menu->Host.lock() : nullptr)
                                              Held->WatchPresentation(ShowId);
                                      }))
            .Pad({0.0f, 0.0f, 0.0f, 8.0f});
        ++Rows;
    }
    // Rows counts the rows made, not the entries, so the line also shows when entries exist but
    // none of them has a record.
    if (Rows == 0)
    {
        auto None = ZvkMakeText(std::string("Nobody is presenting on this server."), 14.0f, false, "Ink");
        None->Tag = "QuickWatchNone";
        List->AddSlot(None);
    }
    List->AddSlot(ZvkMakeTextButton("QuickWatchRefresh", std::string("Refresh"),
                                    [Self] {
                                        if (const auto Menu = Self.lock())
                                            Menu->ShowPage(EZvkQuickPage::LiveStreaming);
                                    }))
        .Align(hv::HAlign::Left, hv::VAlign::Top)
        .Pad({0.0f, 12.0f, 0.0f, 0.0f});
    auto Scroll = hv::MakeWidget<hv::ScrollBox>();
    Scroll->AddSlot(List);
    return Scroll;
}
