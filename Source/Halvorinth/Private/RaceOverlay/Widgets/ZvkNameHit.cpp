/*
 * Makes a racer's name clickable: a left double-click opens a private conversation, and a
 * right-click opens a menu of racer actions at the cursor. ZvkMakeNameHit wraps the content and
 * fills the widget's hooks with lambdas that ask HostOf for the host at each use, so a null host
 * gives a disabled name or an empty menu. The widget itself knows nothing of racers:
 * ZvkNameMenuItems builds the entries, and OnMouseButtonUp shows them. Both gestures resolve the
 * name through RacerOf, which gives an empty text for the player's own name, and then nothing
 * opens.
 */
#include "Game/RaceOverlay/Public/ZvkNameHit.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include "Platform/Ui/Core/ZvkUiApp.h"

namespace
{
constexpr float MenuMinWidth = 230.0f;
constexpr const char* RightButton = "RightMouseButton";
constexpr const char* LeftButton = "LeftMouseButton";
}

hv::Reply SZvkNameHit::OnMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent& Event)
{
    // Taken only so that the release comes here.
    if (Event.Button != RightButton || !Enabled.Get() || !MenuBuilder)
        return hv::Reply::Unhandled();
    return hv::Reply::Handled();
}

hv::Reply SZvkNameHit::OnMouseButtonUp(const hv::UiGeometry&, const hv::PointerEvent& Event)
{
    // Asked again rather than remembered from the press, as Enabled can change in between.
    if (Event.Button != RightButton || !Enabled.Get() || !MenuBuilder)
        return hv::Reply::Unhandled();
    std::vector<FZvkMenuItem> Items = MenuBuilder();
    hv::UiApp* App = GetApp();
    // An empty menu still consumes the click but opens nothing.
    if (Items.empty() || !App)
        return hv::Reply::Handled();
    // Every choice first takes the menu down, then does its own work.
    const std::shared_ptr<uint64_t> Shown = std::make_shared<uint64_t>(0);
    // The actions must be bound before the items go into the popup, yet its id is known only once
    // OpenPopup returns. The shared cell bridges this: it is filled after opening and read at the
    // click.
    for (FZvkMenuItem& Item : Items)
    {
        hv::Delegate<void()> Own = std::move(Item.OnClicked);
        Item.OnClicked.Bind([App, Shown, Own] {
            App->ClosePopup(*Shown);
            Own.Execute();
        });
    }
    hv::UiApp::PopupOptions Options;
    Options.Owner = weak_from_this();
    *Shown = App->OpenPopup(ZvkMakeMenuContent(Items, MenuMinWidth), Event.ScreenPosition, std::move(Options));
    OpenMenu = *Shown;
    return hv::Reply::Handled();
}

hv::Reply SZvkNameHit::OnMouseDoubleClick(const hv::UiGeometry&, const hv::PointerEvent& Event)
{
    if (Event.Button != LeftButton || !Enabled.Get() || !OnDoubleClick)
        return hv::Reply::Unhandled();
    OnDoubleClick();
    return hv::Reply::Handled();
}

namespace
{
// The racer a name stands for; empty for an unknown name and for the player's own.
std::string RacerOf(const IZvkNameHitHost& Host, const std::string& Fingerprint, const std::string& Name)
{
    // A given fingerprint wins; the name is looked up only without one.
    const std::string Print = !Fingerprint.empty() ? Fingerprint : Host.FindRacerFingerprint(Name);
    const std::string Own = Host.GetOwnFingerprint();
    // While the player has no fingerprint, no name can be recognised as the player's own.
    return !Own.empty() && hv::ZvkEqualsIgnoreCase(Own, Print) ? std::string() : Print;
}
}

std::vector<FZvkMenuItem> ZvkNameMenuItems(IZvkNameHitHost& Host, const std::string& Fingerprint, const std::string& Name)
{
    std::vector<FZvkMenuItem> Items;
    const std::string Print = RacerOf(Host, Fingerprint, Name);
    if (Print.empty() || !Host.HasPrivateMessages())
        return Items;
    // The actions keep this plain pointer, so the host must outlive the returned items.
    IZvkNameHitHost* Where = &Host;
    const auto Add = [&](const char* Tag, std::string Label, std::function<void()> Act)
    {
        FZvkMenuItem Item;
        Item.Tag = Tag;
        Item.Label = std::move(Label);
        Item.OnClicked.Bind(std::move(Act));
        Items.push_back(std::move(Item));
    };
    Add("NameMenu.Message", "Send message", [Where, Print, Name] { Where->OpenConversation(Print, Name); });
    Add("NameMenu.Info", "Info", [Where, Print] { Where->ShowRacerInfo(Print); });
    // Read once, while the menu is built, so a click does what its label said even if the state
    // has changed since.
    const bool bBlocked = Host.IsBlocked(Print);
    Add("NameMenu.Block", bBlocked ? "Unblock" : "Block",
        [Where, Print, bBlocked]
        {
            std::string Error;
            if (!Where->SetBlocked(Print, !bBlocked, Error) && !Error.empty())
                Where->PostNotice("SYSTEM", Error);
        });
    return Items;
}

std::shared_ptr<SZvkNameHit> ZvkMakeNameHit(std::function<IZvkNameHitHost*()> HostOf, const std::string& Fingerprint,
                                            const std::string& Name, std::shared_ptr<hv::Widget> Content)
{
    auto Hit = hv::MakeWidget<SZvkNameHit>(std::move(Content));
    Hit->Enabled = hv::Attribute<bool>::Bind(
        [HostOf]
        {
            const IZvkNameHitHost* Host = HostOf ? HostOf() : nullptr;
            return Host && Host->HasPrivateMessages();
        });
    Hit->OnDoubleClick = [HostOf, Fingerprint, Name]
    {
        IZvkNameHitHost* Host = HostOf ? HostOf() : nullptr;
        if (!Host)
            return;
        if (const std::string Print = RacerOf(*Host, Fingerprint, Name); !Print.empty())
            Host->OpenConversation(Print, Name);
    };
    Hit->MenuBuilder = [HostOf, Fingerprint, Name]
    {
        IZvkNameHitHost* Host = HostOf ? HostOf() : nullptr;
        return Host ? ZvkNameMenuItems(*Host, Fingerprint, Name) : std::vector<FZvkMenuItem>();
    };
    return Hit;
}
