/*
 * Shows two windows over the desktop: a notice in the corner when a newer release is out, and a
 * dimmed screen when a server has asked for an update. The layer keeps little state of its own,
 * namely the last restart error and whether focus was given. The rest is read from the update
 * source through bindings as the widgets are shown, so a change there needs no rebuild. Each tick
 * polls the source, and buttons and keys act on it through the same few methods. Make must be used
 * to create the layer, because the widget tree is built after construction.
 */
#include "Game/Desktop/Public/ZvkUpdateLayer.h"

#include "Game/Desktop/Brand/ZvkBodyParts.h"
#include "Game/Desktop/Public/ZvkWindowChrome.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Online/Public/ZvkUpdateNotices.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace
{
using FWeakLayer = std::weak_ptr<SZvkUpdateLayer>;

// Binds visibility to a rule about the layer. The widgets belong to the layer, so a strong
// reference here would make a cycle and keep both alive; once the layer is gone, the widget counts
// as collapsed.
hv::Attribute<hv::Visibility> ShownWhen(const FWeakLayer& Weak, std::function<bool(const SZvkUpdateLayer&)> Rule)
{
    return ZvkBindWeak(Weak, hv::Visibility::Collapsed,
                 [Rule = std::move(Rule)](const SZvkUpdateLayer& Layer) { return Rule(Layer) ? hv::Visibility::Visible : hv::Visibility::Collapsed; });
}

std::shared_ptr<hv::TextBlock> Tagged(std::shared_ptr<hv::TextBlock> Block, std::string Tag)
{
    Block->Tag = std::move(Tag);
    return Block;
}

// Replaces the colour of the named style the text was made with, so the notice's lines are white
// on its dark surface.
std::shared_ptr<hv::TextBlock> White(std::shared_ptr<hv::TextBlock> Block)
{
    Block->ColorAndOpacity = hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f};
    return Block;
}

std::shared_ptr<hv::SizeBox> AtLeast(std::shared_ptr<hv::Widget> Content, float Width)
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->MinDesiredWidth = Width;
    return Box;
}
}

// Without a source the layer uses the game's shared one. It is kept as a plain pointer and not
// owned, so a source passed in must outlive the layer.
SZvkUpdateLayer::SZvkUpdateLayer(FArguments Arguments)
    : Source(Arguments.Source ? Arguments.Source : &ZvkGameUpdateSource()),
      OnQuit(std::move(Arguments.OnQuit)),
      GetServerName(std::move(Arguments.GetServerName)),
      CanShow(std::move(Arguments.CanShow))
{
    Tag = "UpdateLayer";
    VisibilityAttr = hv::Visibility::SelfHitTestInvisible;
}

// Building needs shared_from_this, which works only once a shared pointer owns the object. That is
// why it is a second step here and not part of the constructor.
std::shared_ptr<SZvkUpdateLayer> SZvkUpdateLayer::Make(FArguments Arguments)
{
    auto Layer = hv::MakeWidget<SZvkUpdateLayer>(std::move(Arguments));
    Layer->Build();
    return Layer;
}

bool SZvkUpdateLayer::Allowed() const
{
    // An unset CanShow means there is nothing to wait for. The source is tested first, so callers
    // that go on after a true result may use it without asking again.
    return Source && (!CanShow || CanShow());
}

bool SZvkUpdateLayer::CanRestart() const
{
    // Only the yes or no matters here; RestartText asks the same question for the words.
    std::string Ignored;
    return Source && Source->GetRestartText(Ignored);
}

std::string SZvkUpdateLayer::RestartText() const
{
    std::string Text;
    if (Source)
        Source->GetRestartText(Text);
    return Text;
}

bool SZvkUpdateLayer::ShowsNotice() const
{
    // Dismissal is tied to a version: after 1.3 is dismissed the notice stays away while 1.3 is
    // the latest and returns with 1.4. Letter case is ignored, so the same version written
    // differently doesn't count as new.
    return Allowed() && Source->GetReleaseState() == IZvkUpdateSource::ReleaseOlder &&
           !hv::ZvkEqualsIgnoreCase(Source->GetLatestVersion(), Source->GetDismissedVersion());
}

bool SZvkUpdateLayer::ShowsRequired() const
{
    return Allowed() && Source->IsUpdateRequired();
}

std::string SZvkUpdateLayer::RequiredNote() const
{
    if (!Source)
        return {};
    // The latest version is named only if the check found this copy to be older. Otherwise the
    // string stays empty and the note speaks of a newer Halvorinth without a number.
    const std::string Required = Source->GetReleaseState() == IZvkUpdateSource::ReleaseOlder ? Source->GetLatestVersion() : std::string();
    return ZvkFormatUpdateRequiredNote(GetServerName ? GetServerName() : std::string(), Required, Source->GetInstalledVersion(),
                                       ErrorText.empty() ? RestartText() : ErrorText);
}

void SZvkUpdateLayer::CloseRequired()
{
    // Drops the error with the screen; otherwise a failed restart would still be shown by the
    // notice or by the next showing.
    ErrorText.clear();
    if (Source)
        Source->ClearUpdateRequired();
}

void SZvkUpdateLayer::Build()
{
    auto Layers = hv::MakeWidget<hv::Overlay>();
    Layers->AddSlot(MakeNotice()).Align(hv::HAlign::Right, hv::VAlign::Bottom).Pad({0.0f, 0.0f, 10.0f, 42.0f});
    // Added after the notice, so the dimmed screen lies over it when both are up.
    Layers->AddSlot(MakeRequired());
    SetContent(Layers);
}

std::shared_ptr<hv::Widget> SZvkUpdateLayer::MakeNotice()
{
    // The handlers below hold the layer weakly, as ShownWhen does, and lock it only while they
    // run.
    const FWeakLayer Self = std::static_pointer_cast<SZvkUpdateLayer>(shared_from_this());
    // Shared by the "Later" button and the window's caption button, so both ways of closing clear
    // the error and record the dismissed version.
    const auto Dismiss = [Self] {
        if (const auto Layer = Self.lock(); Layer && Layer->Source)
        {
            Layer->ErrorText.clear();
            Layer->Source->DismissNotice();
        }
    };

    auto Texts = hv::MakeWidget<hv::VerticalBox>();
    Texts->AddSlot(White(Tagged(ZvkMakeText(ZvkBindWeak(Self, std::string(),
                                                  [](const SZvkUpdateLayer& Layer) {
                                                      // The version comes from outside, so it goes through
                                                      // ZvkShownVersion, which strips control characters
                                                      // and limits its length before it reaches the title.
                                                      return "Halvorinth " + ZvkShownVersion(Layer.Source->GetLatestVersion()) + " is out";
                                                  }),
                                            16.0f, true, "Ink"),
                                "UpdateNoticeTitle")));
    Texts->AddSlot(White(Tagged(ZvkMakeText(ZvkBindWeak(Self, std::string(),
                                                  [](const SZvkUpdateLayer& Layer) {
                                                      return ZvkUpdateSizeLine(Layer.Source->GetInstalledVersion(), Layer.Source->GetDownloadSize());
                                                  }),
                                            16.0f, false, "Ink"),
                                "UpdateNoticeLine")));
    auto Hint = Tagged(ZvkMakeText(ZvkBindWeak(Self, std::string(),
                                         [](const SZvkUpdateLayer& Layer) { return Layer.ErrorText.empty() ? Layer.RestartText() : Layer.ErrorText; }),
                                   13.0f, false, "Muted"),
                       "UpdateNoticeHint");
    Hint->bAutoWrapText = true;
    // The hint has a place only when there is something to say: no restart is possible, or one was
    // tried and failed. With a launcher and no error it collapses and leaves no gap.
    Hint->VisibilityAttr = ShownWhen(Self, [](const SZvkUpdateLayer& Layer) { return !Layer.CanRestart() || !Layer.ErrorText.empty(); });
    Texts->AddSlot(Hint).Pad({0.0f, 4.0f, 0.0f, 0.0f});
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->AddSlot(SZvkIcon::Make("logo", 44.0f)).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({0.0f, 0.0f, 12.0f, 0.0f});
    Row->AddSlot(Texts).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center);
    auto Surface = hv::MakeWidget<hv::Border>(Row);
    Surface->Background = hv::UiBrush::Color(ZvkUiDisplayColor(FZvkUiStyle::GetColor("NameSurface")));
    Surface->Padding = hv::UiMargin{10.0f};
    Surface->Tag = "UpdateNoticeSurface";

    auto Buttons = hv::MakeWidget<hv::HorizontalBox>();
    // The label follows the launcher: with a restart on offer this button puts it off, without one
    // it only acknowledges the notice.
    Buttons->AddSlot(ZvkMakeTextButton("UpdateNoticeLater",
                                       ZvkBindWeak(Self, std::string(), [](const SZvkUpdateLayer& Layer) { return std::string(Layer.CanRestart() ? "Later" : "OK"); }),
                                       Dismiss, 2))
        .Pad({0.0f, 0.0f, 8.0f, 0.0f});
    auto Restart = hv::MakeWidget<hv::SizeBox>(ZvkMakeTextButton("UpdateNoticeRestart", std::string("Restart & update"),
                                                                 [Self] {
                                                                     if (const auto Layer = Self.lock())
                                                                         Layer->RestartAndUpdate();
                                                                 },
                                                                 1));
    // Bound rather than decided once, so the button comes and goes if the source's answer changes
    // while the window is up.
    Restart->VisibilityAttr = ShownWhen(Self, [](const SZvkUpdateLayer& Layer) { return Layer.CanRestart(); });
    Buttons->AddSlot(Restart);
    auto Body = hv::MakeWidget<hv::VerticalBox>();
    Body->AddSlot(Surface);
    Body->AddSlot(Buttons).Align(hv::HAlign::Right, hv::VAlign::Top).Pad({0.0f, 4.0f, 2.0f, 0.0f});

    SZvkWindow::FArguments Window;
    Window.WindowId = "Win.UpdateNotice";
    Window.Title = std::string("Halvorinth Update");
    Window.Icon = std::string("logo");
    Window.IsActive = true;
    Window.CanMove = false;
    Window.ShowMinimize = false;
    Window.ShowMaximize = false;
    Window.ShowSizeGrip = false;
    Window.OnClose = Dismiss;
    Window.Content = Body;
    auto Box = hv::MakeWidget<hv::SizeBox>(SZvkWindow::Make(std::move(Window)));
    Box->WidthOverride = 400.0f;
    Box->Tag = "UpdateNotice";
    // The whole window hangs on this one rule, so it is built once and merely collapses when there
    // is nothing to announce.
    Box->VisibilityAttr = ShownWhen(Self, [](const SZvkUpdateLayer& Layer) { return Layer.ShowsNotice(); });
    return Box;
}

std::shared_ptr<hv::Widget> SZvkUpdateLayer::MakeRequired()
{
    const FWeakLayer Self = std::static_pointer_cast<SZvkUpdateLayer>(shared_from_this());
    // Goes through CloseRequired, which clears the error as well as the flag. The close button and
    // the caption button both use it.
    const auto Close = [Self] {
        if (const auto Layer = Self.lock())
            Layer->CloseRequired();
    };

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(ZvkMakeText(std::string("Update required to play online"), 15.0f, true, "Ink")).Pad({0.0f, 5.0f, 0.0f, 0.0f});
    auto Note = Tagged(ZvkMakeText(ZvkBindWeak(Self, std::string(), [](const SZvkUpdateLayer& Layer) { return Layer.RequiredNote(); }), 13.0f, false, "Muted"),
                       "UpdateRequiredNote");
    Note->bAutoWrapText = true;
    Column->AddSlot(Note).Pad({0.0f, 4.0f, 0.0f, 0.0f});
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->AddSlot(SZvkIcon::Make("logo", 40.0f)).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({0.0f, 0.0f, 14.0f, 0.0f});
    Row->AddSlot(Column).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Top);

    // The minimum width keeps this button and the close button alike, though "OK" is far shorter
    // than "Restart & update".
    auto Restart = AtLeast(ZvkMakeTextButton("UpdateRequiredRestart", std::string("Restart & update"),
                                             [Self] {
                                                 if (const auto Layer = Self.lock())
                                                     Layer->RestartAndUpdate();
                                             },
                                             1),
                           96.0f);
    Restart->VisibilityAttr = ShownWhen(Self, [](const SZvkUpdateLayer& Layer) { return Layer.CanRestart(); });
    auto Buttons = hv::MakeWidget<hv::HorizontalBox>();
    Buttons->AddSlot(Restart).Pad({0.0f, 0.0f, 8.0f, 0.0f});
    Buttons->AddSlot(AtLeast(ZvkMakeTextButton("UpdateRequiredClose",
                                               ZvkBindWeak(Self, std::string(),
                                                     [](const SZvkUpdateLayer& Layer) { return std::string(Layer.CanRestart() ? "Not now" : "OK"); }),
                                               Close, 0),
                             96.0f));
    auto Body = hv::MakeWidget<hv::VerticalBox>();
    Body->AddSlot(Row).Fill(1.0f).Pad({10.0f, 10.0f, 8.0f, 0.0f});
    Body->AddSlot(Buttons).Align(hv::HAlign::Right, hv::VAlign::Top).Pad({0.0f, 6.0f, 8.0f, 8.0f});

    SZvkWindow::FArguments Window;
    Window.WindowId = "Win.UpdateRequired";
    Window.Title = std::string("Update required");
    Window.Icon = std::string("logo");
    Window.CanMove = false;
    Window.ShowMinimize = false;
    Window.ShowMaximize = false;
    Window.ShowSizeGrip = false;
    Window.OnClose = Close;
    Window.Content = Body;
    auto Box = hv::MakeWidget<hv::SizeBox>(SZvkWindow::Make(std::move(Window)));
    Box->WidthOverride = 460.0f;
    Box->HeightOverride = 200.0f;
    auto Dim = hv::MakeWidget<hv::Border>(Box);
    // The colour is given in linear light. Near black the sRGB curve is a plain factor of 12.92,
    // so 0.002125 x 12.92 x 255 is about 7, and the other two come to 8 and 11: #07080b at 35 %
    // opacity.
    Dim->Background = hv::UiBrush::Color(ZvkUiDisplayColor({0.002125f, 0.002428f, 0.003347f, 0.35f}));
    Dim->HorizontalAlignment = hv::HAlign::Center;
    Dim->VerticalAlignment = hv::VAlign::Center;
    Dim->Tag = "UpdateRequired";
    // The rule sits on the dimming border, so the shade and the window in it come and go together.
    Dim->VisibilityAttr = ShownWhen(Self, [](const SZvkUpdateLayer& Layer) { return Layer.ShowsRequired(); });
    return Dim;
}

void SZvkUpdateLayer::RestartAndUpdate()
{
    if (!Source)
        return;
    std::string Error;
    // The launcher must have started before anything quits. On failure the game stays open and the
    // error appears in the notice's hint and the required note, both of which read ErrorText.
    if (!Source->RestartToUpdate(Error))
    {
        ErrorText = Error;
        return;
    }
    ErrorText.clear();
    // The source may quit in its own way; the layer's callback runs only if it declines. Swapping
    // the order would quit through the callback even where the source has its own way.
    if (!Source->QuitForUpdate() && OnQuit)
        OnQuit();
}

hv::Reply SZvkUpdateLayer::OnKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event)
{
    // With no update required, keys are left unhandled so that they go on to the menu below.
    if (!Source || !Source->IsUpdateRequired())
        return hv::Reply::Unhandled();
    if (Event.Key == "Escape")
    {
        CloseRequired();
        return hv::Reply::Handled();
    }
    if (Event.Key == "Enter")
    {
        // Enter does what the main button would: it restarts if that is possible, and otherwise
        // closes the screen. The key counts as handled either way, also when the restart fails and
        // the screen stays up.
        if (CanRestart())
            RestartAndUpdate();
        else
            Source->ClearUpdateRequired();
        return hv::Reply::Handled();
    }
    return hv::Reply::Unhandled();
}

void SZvkUpdateLayer::Tick(const hv::UiGeometry&, double, float)
{
    if (!Source)
        return;
    // Polled before the checks below, so the layer already sees an answer that arrives in this
    // tick. It also runs while CanShow says no, so the check goes on behind a busy menu.
    Source->Poll(true);
    if (!ShowsRequired())
    {
        // Ends the current showing, so the next one takes focus again.
        bFocusGiven = false;
        return;
    }
    // Focus is needed for Escape and Enter to reach OnKeyDown. It is given once per showing and
    // not in each tick, so focus that moves elsewhere isn't pulled back.
    if (!bFocusGiven)
        if (hv::UiApp* App = GetApp())
            App->SetKeyboardFocus(shared_from_this(), hv::FocusCause::SetDirectly);
    bFocusGiven = true;
}
