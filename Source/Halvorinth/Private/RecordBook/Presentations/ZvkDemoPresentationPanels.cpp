// The transport's panels for a presentation: the watcher's box and the
// presenter's bar.
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/RecordBook/TransportWindow/ZvkDemoControls.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace
{
// Status line colour of the presenter bar while its "Back to stream" button shows; at other times
// the line is "Ink".
constexpr hv::LinearColor StreamOrange{1.0f, 0.4233f, 0.0999f, 1.0f};
}  // namespace

// Only a live watcher gets the watcher's words, and only there does bEnded matter: (true, false,
// true) still gives "End stream".
std::string ZvkDemoQuitLabel(bool bLive, bool bWatching, bool bEnded)
{
    if (bLive && bWatching)
        return bEnded ? "Return to session" : "Leave stream";
    return "End stream";
}

// True for one combination only: live, watching, not following, not ended. The presenter bar uses
// it for both the button and the status colour, so the two change together.
bool ZvkShowsBackToStream(bool bLive, bool bWatching, bool bFollowing, bool bEnded)
{
    return bLive && bWatching && !bFollowing && !bEnded;
}

// The choice between the two panels is made once, when this runs; a later change of
// IsWatchingPresentation does not swap a panel already built. Transport must be set, as it is used
// unchecked here.
std::shared_ptr<hv::Widget> SZvkDemoControls::BuildPresentationPanel()
{
    HorizontalAlignment = hv::HAlign::Center;
    VerticalAlignment = hv::VAlign::Bottom;
    if (Transport->IsWatchingPresentation())
    {
        Padding = hv::UiMargin{16.0f, 16.0f, 16.0f, 166.0f};
        return BuildWatcherPanel();
    }
    // Bound, so the bar follows GetBottomPadding as it changes, unlike the watcher's fixed 166.
    // The lambda holds a bare this, so the binding must not outlive the widget.
    Padding = hv::Attribute<hv::UiMargin>::Bind([this] { return GetBottomPadding(); });
    return BuildPresenterBar();
}

std::shared_ptr<hv::Widget> SZvkDemoControls::BuildWatcherPanel()
{
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(ZvkMakeText(std::string("Watching stream \xC2\xB7 playback controlled by presenter"), 14.0f, true, "Ink"))
        .Pad({0.0f, 0.0f, 0.0f, 8.0f});
    auto Buttons = hv::MakeWidget<hv::HorizontalBox>();
    // Both tags are also used by the presenter bar, where "DemoControlHide" reads "Hide controls";
    // code that looks a button up by tag must not assume its label.
    AddPanelButton(*Buttons, "DemoControlQuit", std::string("Leave stream"), 0, 8.0f);
    AddPanelButton(*Buttons, "DemoControlHide", std::string("Back to stream"), 0, 0.0f);
    Column->AddSlot(Buttons).Align(hv::HAlign::Right, hv::VAlign::Fill);

    SZvkBevelBox::FArguments Face;
    Face.Bevel = uint8_t{1};
    Face.Fill = FZvkFill::Gradient("Metal");
    Face.Padding = hv::UiMargin{12.0f, 8.0f, 12.0f, 8.0f};
    Face.Content = Column;
    auto Panel = SZvkBevelBox::Make(std::move(Face));
    Panel->Tag = "DemoViewerPanel";
    return Panel;
}

std::shared_ptr<hv::Widget> SZvkDemoControls::BuildPresenterBar()
{
    // The bindings below live as long as the bar's widgets. Holding the transport weakly keeps
    // them from prolonging its life, and each one locks it anew on every read.
    const std::weak_ptr<FZvkDemoTransport> Weak = Transport;
    // Turns a const string getter into a bound text, so status, rate, position and duration share
    // one lock check and go empty once the transport is gone.
    const auto Read = [Weak](std::string (FZvkDemoTransport::*Getter)() const) {
        return hv::Attribute<std::string>::Bind([Weak, Getter] {
            const auto Live = Weak.lock();
            return Live ? ((*Live).*Getter)() : std::string();
        });
    };
    // bLive is passed as true, so the transport's other three flags decide; an expired transport
    // gives false.
    const auto BackToStream = [Weak] {
        const auto Live = Weak.lock();
        return Live && ZvkShowsBackToStream(true, Live->IsWatchingPresentation(), Live->IsFollowingPresenter(), Live->IsPresentationEnded());
    };

    auto StatusRow = hv::MakeWidget<hv::HorizontalBox>();
    auto Status = hv::MakeWidget<hv::TextBlock>(Read(&FZvkDemoTransport::GetStatusText));
    Status->Tag = "DemoPresentationStatus";
    Status->Font = ZvkUiWidgetFont(14.0f, true);
    ZvkBindTextColor(*Status, [BackToStream] { return BackToStream() ? StreamOrange : FZvkUiStyle::GetColor("Ink"); });
    StatusRow->AddSlot(Status).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center);
    StatusRow->AddSlot(ZvkDemoDigitText("DemoControlRate", 16.0f, Read(&FZvkDemoTransport::GetRateText))).Pad({8.0f, 0.0f, 0.0f, 0.0f});

    auto SeekRow = hv::MakeWidget<hv::HorizontalBox>();
    // Position and duration get equal 104 columns, so changing digits do not move the seek bar. At
    // full width it keeps 980 - 2 * 12 - 2 * (104 + 10) = 728, less anything the bevel takes.
    SeekRow->AddSlot(ZvkDemoOfWidth(ZvkDemoDigitText("DemoControlPosition", 15.0f, Read(&FZvkDemoTransport::GetPositionText)), 104.0f))
        .Align(hv::HAlign::Fill, hv::VAlign::Bottom)
        .Pad({0.0f, 0.0f, 10.0f, 1.0f});
    SeekRow->AddSlot(MakeSeekBar(true)).Fill(1.0f);
    auto Length = ZvkMakeText(Read(&FZvkDemoTransport::GetDurationText), 13.0f, false, "Muted");
    Length->Tag = "DemoControlDuration";
    SeekRow->AddSlot(ZvkDemoOfWidth(Length, 104.0f)).Align(hv::HAlign::Fill, hv::VAlign::Bottom).Pad({10.0f, 0.0f, 0.0f, 1.0f});

    auto Buttons = hv::MakeWidget<hv::HorizontalBox>();
    // The label names what a click would do, not the current state. With the transport gone it
    // falls to "Pause".
    AddPanelButton(*Buttons, "DemoControlPlayPause", hv::Attribute<std::string>::Bind([Weak] {
                       const auto Live = Weak.lock();
                       return std::string(Live && Live->IsPaused() ? "Play" : "Pause");
                   }),
                   2, 6.0f);
    // The literal is split because a hex escape takes every hex digit that follows: joined,
    // "\x925s" would read the 5 as part of the escape.
    AddPanelButton(*Buttons, "DemoControlBack", std::string("\xE2\x88\x92" "5s"), 2, 6.0f);
    AddPanelButton(*Buttons, "DemoControlForward", std::string("+5s"), 2, 6.0f);
    AddPanelButton(*Buttons, "DemoControlSlower", std::string("Slower"), 2, 6.0f);
    AddPanelButton(*Buttons, "DemoControlFaster", std::string("Faster"), 2, 6.0f);
    AddPanelButton(*Buttons, "DemoControlNormal", std::string("1\xC3\x97"), 2, 6.0f);
    // An empty filling slot takes the spare width and pushes the buttons after it to the right
    // edge.
    Buttons->AddSlot(hv::MakeWidget<hv::SizeBox>()).Fill(1.0f);
    AddPanelButton(*Buttons, "DemoControlLive", std::string("Back to stream"), 1, 6.0f);
    // Reaches the button through the last slot, so this must directly follow the call that adds
    // "DemoControlLive"; a button added between them would be hidden instead. Collapsed leaves no
    // gap in the row.
    Buttons->GetSlot(Buttons->GetSlotCount() - 1).Child->VisibilityAttr =
        hv::Attribute<hv::Visibility>::Bind([BackToStream] { return BackToStream() ? hv::Visibility::Visible : hv::Visibility::Collapsed; });
    AddPanelButton(*Buttons, "DemoControlQuit", hv::Attribute<std::string>::Bind([Weak] {
                       const auto Live = Weak.lock();
                       // Guards the two reads below: bLive is false for an expired transport, so
                       // Live is not dereferenced and the label becomes "End stream".
                       const bool bLive = Live && Live->IsLive();
                       return ZvkDemoQuitLabel(bLive, bLive && Live->IsWatchingPresentation(), bLive && Live->IsPresentationEnded());
                   }),
                   2, 6.0f);
    AddPanelButton(*Buttons, "DemoControlHide", std::string("Hide controls"), 2, 6.0f);

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(StatusRow);
    Column->AddSlot(SeekRow).Pad({0.0f, 7.0f, 0.0f, 7.0f});
    Column->AddSlot(Buttons);
    auto Inner = hv::MakeWidget<hv::SingleChildWidget>(Column);
    Inner->Padding = hv::UiMargin{12.0f, 8.0f, 12.0f, 8.0f};
    SZvkBevelBox::FArguments Face;
    Face.Bevel = uint8_t{1};
    Face.Fill = FZvkFill::Gradient("Metal");
    Face.Content = Inner;
    auto Bar = SZvkBevelBox::Make(std::move(Face));
    Bar->Tag = "DemoPresenterBar";
    return ZvkShrinkToFit(ZvkDemoOfWidth(Bar, 980.0f));
}
