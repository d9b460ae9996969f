/*
 * Builds the demo transport's widget tree around one shared FZvkDemoTransport. Values flow out of
 * it through bound attributes, which lock a weak pointer and fall back to a neutral value once it
 * is gone; clicks, slider moves and keys flow back in through Press, PressPresentation,
 * OnSeekChanged and HandleKey. The constructor chooses the panel once, from the state of the
 * source at that moment. A button's tag doubles as the command it presses, so renaming one changes
 * what the transport is told.
 */
#include "Game/RecordBook/TransportWindow/ZvkDemoControls.h"

#include "Game/Desktop/Public/ZvkWindowChrome.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiSlider.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkScaleBox.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>


namespace
{
// Scales its content down as a whole to fit, never up: a bar wider than
// the viewport shrinks instead of being cut, and keeps to the bottom.
class FShrinkToFit final : public hv::ScaleBox
{
public:
    using hv::ScaleBox::ScaleBox;

    // The smaller of the two fits wins, capped at 1. Content of 1040 by 200 in a place of 780 by
    // 600 gets min(1, 0.75, 3) = 0.75, so it covers 780 by 150 and is offset by 0 across and 450
    // down.
    void ArrangeChildren(const hv::UiGeometry& Allotted, const hv::LayoutContext&, std::vector<hv::ArrangedChild>& Out) override
    {
        if (!Content || Content->GetVisibility() == hv::Visibility::Collapsed)
            return;
        const hv::UiVec Inner = Content->GetDesiredSize();
        float Scale = 1.0f;
        // Content that wants no width or no height keeps a scale of 1, which also avoids dividing
        // by zero.
        if (Inner.X > 0.0f && Inner.Y > 0.0f)
            Scale = std::min({1.0f, Allotted.Size.X / Inner.X, Allotted.Size.Y / Inner.Y});
        const hv::UiVec Offset{0.5f * (Allotted.Size.X - Inner.X * Scale), Allotted.Size.Y - Inner.Y * Scale};
        // The child keeps its full desired size and only the transform shrinks it, so its inner
        // layout is the same whatever the scale.
        Out.push_back({Content, {Inner, Allotted.ToScreen.Then(hv::UiAffine::Translation(Offset)).Then(hv::UiAffine::Scaling(Scale))}});
    }
};

}  // namespace

std::shared_ptr<hv::SizeBox> ZvkDemoOfWidth(std::shared_ptr<hv::Widget> Content, float Width)
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->WidthOverride = Width;
    return Box;
}

std::shared_ptr<hv::TextBlock> ZvkDemoDigitText(const std::string& Tag, float Px, hv::Attribute<std::string> Text)
{
    auto Block = hv::MakeWidget<hv::TextBlock>(std::move(Text));
    Block->Tag = Tag;
    Block->Font = ZvkToWidgetFont(FZvkUiStyle::DigitFont(Px));
    Block->ColorAndOpacity = ZvkUiDisplayColor(FZvkUiStyle::GetColor("LcdText"));
    return Block;
}

// The click holds the transport weakly, so a press after the transport has gone does nothing.
// bPresentation picks which of the two press entry points receives the tag.
FZvkClick ZvkDemoPressing(std::weak_ptr<FZvkDemoTransport> Transport, std::string Tag, bool bPresentation)
{
    return FZvkClick([Transport, Tag = std::move(Tag), bPresentation] {
        if (const auto Live = Transport.lock())
            bPresentation ? Live->PressPresentation(Tag) : Live->Press(Tag);
    });
}
std::shared_ptr<hv::Widget> ZvkShrinkToFit(std::shared_ptr<hv::Widget> Content)
{
    return hv::MakeWidget<FShrinkToFit>(std::move(Content));
}

SZvkDemoControls::SZvkDemoControls(FArguments InArguments)
    : SourceHeld(InArguments.Source), Transport(std::make_shared<FZvkDemoTransport>(InArguments.Source, InArguments.CheckpointTimes))
{
    Tag = "DemoTransport";
    bInDesktopWindow = !InArguments.bStandalone;
    // Tested once: a null source, or one that is not live or not in a presentation, leads to the
    // local transport, and later changes do not swap the panel.
    bPresentation = SourceHeld && SourceHeld->IsLive() && SourceHeld->IsInPresentation();
    if (bPresentation)
    {
        SetContent(BuildPresentationPanel());
        return;
    }
    std::shared_ptr<hv::Widget> Body = BuildLocalTransport();
    SetContent(InArguments.bStandalone ? FrameStandalone(std::move(Body), std::move(InArguments.Title)) : std::move(Body));
}

std::shared_ptr<SZvkDemoControls> SZvkDemoControls::Make(FArguments Arguments)
{
    return hv::MakeWidget<SZvkDemoControls>(std::move(Arguments));
}

// Uses the height of the last layout, so the gap follows a resized viewport on a later pass. A
// presentation gets 16 at the top and sides, the local transport 24.
hv::UiMargin SZvkDemoControls::GetBottomPadding() const
{
    const float Side = bPresentation ? 16.0f : 24.0f;
    return {Side, Side, Side, ZvkDemoTransportBottomPadding(GetLastGeometry().Size.Y)};
}

hv::Reply SZvkDemoControls::OnPreviewKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event)
{
    return Transport->HandleKey(Event) ? hv::Reply::Handled() : hv::Reply::Unhandled();
}

std::shared_ptr<hv::Widget> SZvkDemoControls::MakeLcd(const std::string& LcdTag, float Width, float DigitPx, hv::Attribute<std::string> Text) const
{
    auto Centre = hv::MakeWidget<hv::SingleChildWidget>(ZvkDemoDigitText(LcdTag, DigitPx, std::move(Text)));
    Centre->HorizontalAlignment = hv::HAlign::Center;
    Centre->VerticalAlignment = hv::VAlign::Center;
    SZvkBevelBox::FArguments Face;
    Face.Bevel = uint8_t{6};
    Face.Fill = FZvkFill::Gradient("Lcd");
    Face.Content = Centre;
    auto Box = hv::MakeWidget<hv::SizeBox>(SZvkBevelBox::Make(std::move(Face)));
    Box->WidthOverride = Width;
    Box->HeightOverride = 50.0f;
    return Box;
}

// The slider runs from 0 to 1 in steps of 0.001, not in seconds: it shows GetSeekFraction and
// hands its new value to OnSeekChanged. With the transport gone it rests at 0 and moving it does
// nothing.
std::shared_ptr<hv::Widget> SZvkDemoControls::MakeSeekBar(bool bRunMarks)
{
    const std::weak_ptr<FZvkDemoTransport> Weak = Transport;
    auto Slider = ZvkMakeSlider(
        "DemoControlSeek", hv::Attribute<float>::Bind([Weak] {
            const auto Live = Weak.lock();
            return Live ? static_cast<float>(Live->GetSeekFraction()) : 0.0f;
        }),
        hv::Delegate<void(float)>([Weak](float Value) {
            if (const auto Live = Weak.lock())
                Live->OnSeekChanged(Value);
        }),
        0.0f, 1.0f, 0.001f);

    SDemoMarks::FArguments Marks;
    Marks.CheckpointTimes = Transport->GetCheckpoints();
    Marks.Duration = hv::Attribute<double>::Bind([Weak] {
        const auto Live = Weak.lock();
        return Live ? Live->GetMarksDuration() : 0.0;
    });
    // Left unbound, both times keep their default of -1, the same value the bindings give when the
    // transport is gone.
    if (bRunMarks)
    {
        Marks.RunStart = hv::Attribute<double>::Bind([Weak] {
            const auto Live = Weak.lock();
            return Live ? Live->GetRunStart() : -1.0;
        });
        Marks.RunFinish = hv::Attribute<double>::Bind([Weak] {
            const auto Live = Weak.lock();
            return Live ? Live->GetRunFinish() : -1.0;
        });
    }
    auto Drawn = hv::MakeWidget<SDemoMarks>(std::move(Marks));
    Drawn->Tag = "DemoTimelineMarks";

    auto Bar = hv::MakeWidget<hv::Overlay>();
    Bar->AddSlot(Slider).Align(hv::HAlign::Fill, hv::VAlign::Bottom);
    Bar->AddSlot(Drawn);
    return Bar;
}

// The face reads the pause state and the rate through the transport, so it changes without the
// button being rebuilt; with the transport gone it shows as not paused, at a rate of 1.
void SZvkDemoControls::AddGlyphButton(hv::HorizontalBox& Row, const std::string& ButtonTag, EZvkTransportGlyph Glyph, const std::string& Tip,
                                      uint8_t Kind)
{
    const std::weak_ptr<FZvkDemoTransport> Weak = Transport;
    SDemoTransportMark::FArguments Face;
    Face.Kind = Glyph;
    Face.IsPaused = hv::Attribute<bool>::Bind([Weak] {
        const auto Live = Weak.lock();
        return Live && Live->IsPaused();
    });
    Face.Rate = hv::Attribute<float>::Bind([Weak] {
        const auto Live = Weak.lock();
        return Live ? Live->GetRate() : 1.0f;
    });
    auto Button = ZvkMakeButton(ButtonTag, hv::MakeWidget<SDemoTransportMark>(std::move(Face)), ZvkDemoPressing(Transport, ButtonTag, false), Kind);
    Button->ToolTipText = Tip;
    Row.AddSlot(Button).Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({0.0f, 0.0f, 8.0f, 0.0f});
}

void SZvkDemoControls::AddTextButton(hv::HorizontalBox& Row, const std::string& ButtonTag, const std::string& Label, uint8_t Kind)
{
    Row.AddSlot(ZvkMakeTextButton(ButtonTag, Label, ZvkDemoPressing(Transport, ButtonTag, false), Kind))
        .Align(hv::HAlign::Fill, hv::VAlign::Center)
        .Pad({0.0f, 0.0f, 8.0f, 0.0f});
}

// Unlike the two helpers above, this sends the tag to PressPresentation, takes a label that may be
// bound and leaves the gap on the right to the caller.
void SZvkDemoControls::AddPanelButton(hv::HorizontalBox& Row, const std::string& ButtonTag, hv::Attribute<std::string> Label, uint8_t Kind, float Gap)
{
    Row.AddSlot(ZvkMakeTextButton(ButtonTag, std::move(Label), ZvkDemoPressing(Transport, ButtonTag, true), Kind))
        .Align(hv::HAlign::Fill, hv::VAlign::Center)
        .Pad({0.0f, 0.0f, Gap, 0.0f});
}

std::shared_ptr<hv::Widget> SZvkDemoControls::BuildLocalTransport()
{
    const std::weak_ptr<FZvkDemoTransport> Weak = Transport;
    // Turns a getter of the transport into a bound text. The getter is called when the attribute
    // is read, and a transport that has gone reads as an empty string.
    const auto Read = [Weak](std::string (FZvkDemoTransport::*Getter)() const) {
        return hv::Attribute<std::string>::Bind([Weak, Getter] {
            const auto Live = Weak.lock();
            return Live ? ((*Live).*Getter)() : std::string();
        });
    };

    auto Readouts = hv::MakeWidget<hv::HorizontalBox>();
    Readouts->AddSlot(MakeLcd("DemoControlPosition", 240.0f, 32.0f, Read(&FZvkDemoTransport::GetPositionText))).Pad({0.0f, 0.0f, 8.0f, 0.0f});
    Readouts->AddSlot(MakeLcd("DemoControlRate", 140.0f, 28.0f, Read(&FZvkDemoTransport::GetRateText))).Pad({0.0f, 0.0f, 8.0f, 0.0f});
    auto Seek = hv::MakeWidget<hv::VerticalBox>();
    auto Length = ZvkMakeText(Read(&FZvkDemoTransport::GetDurationLabel), 13.0f, false, "Muted");
    Length->Tag = "DemoControlDuration";
    Seek->AddSlot(Length).Align(hv::HAlign::Right, hv::VAlign::Fill).Pad({0.0f, 0.0f, 0.0f, 8.0f});
    Seek->AddSlot(MakeSeekBar(false));
    // The seek column takes the width the readouts leave: in a body 1040 wide, 24 of padding and
    // 240 + 8 + 140 + 8 for the readouts leave 620.
    Readouts->AddSlot(Seek).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center);

    auto Status = hv::MakeWidget<hv::TextBlock>(Read(&FZvkDemoTransport::GetStatusText));
    Status->Tag = "DemoPresentationStatus";
    Status->Font = ZvkUiWidgetFont(13.0f, true);
    Status->ColorAndOpacity = ZvkUiDisplayColor(FZvkUiStyle::GetColor("Ink"));
    // The panel is chosen only at construction, so this row is how a presentation entered later
    // shows on the local transport. Outside one it collapses, and when visible it takes no clicks.
    Status->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Weak] {
        const auto Live = Weak.lock();
        return Live && Live->IsInPresentation() ? hv::Visibility::HitTestInvisible : hv::Visibility::Collapsed;
    });

    auto Buttons = hv::MakeWidget<hv::HorizontalBox>();
    AddGlyphButton(*Buttons, "DemoControlStop", EZvkTransportGlyph::Stop, "Stop playback", 3);
    AddGlyphButton(*Buttons, "DemoControlSlower", EZvkTransportGlyph::Slower, "Slow motion - press again for a slower rate", 3);
    AddGlyphButton(*Buttons, "DemoControlPlayPause", EZvkTransportGlyph::PlayPause, "Play / pause - Space", 8);
    AddGlyphButton(*Buttons, "DemoControlFaster", EZvkTransportGlyph::Faster, "Fast forward - press again for a faster rate", 3);
    AddTextButton(*Buttons, "DemoControlNormal", "1x", 2);
    AddTextButton(*Buttons, "DemoControlBack", "-5s", 2);
    AddTextButton(*Buttons, "DemoControlForward", "+5s", 2);
    // An empty box that takes the spare width, pushing the four buttons after it to the right end.
    Buttons->AddSlot(hv::MakeWidget<hv::SizeBox>()).Fill(1.0f);
    AddTextButton(*Buttons, "DemoControlExport", "Export frames", 2);
    AddTextButton(*Buttons, "DemoControlQuit", "Quit", 2);
    AddTextButton(*Buttons, "DemoControlChat", "Chat", 2);
    AddTextButton(*Buttons, "DemoControlHide", "Hide controls", 2);

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(Readouts);
    Column->AddSlot(Status).Pad({0.0f, 6.0f, 0.0f, 0.0f});
    Column->AddSlot(Buttons).Pad({0.0f, 16.0f, 0.0f, 0.0f});
    auto Content = hv::MakeWidget<hv::SingleChildWidget>(Column);
    Content->Padding = hv::UiMargin{12.0f, 8.0f, 12.0f, 8.0f};
    return Content;
}

std::shared_ptr<hv::Widget> SZvkDemoControls::FrameStandalone(std::shared_ptr<hv::Widget> Body, hv::Attribute<std::string> Title)
{
    SZvkWindow::FArguments Frame;
    Frame.WindowId = "Win.DemoTransport";
    Frame.Title = std::move(Title);
    Frame.Icon = std::string("film");
    Frame.CanMove = false;
    Frame.ShowMinimize = Frame.ShowMaximize = Frame.ShowClose = false;
    Frame.ShowSizeGrip = Frame.ShowShadow = Frame.ShowCaption = false;
    Frame.OnClose = ZvkDemoPressing(Transport, "DemoControlHide", false);
    Frame.Content = std::move(Body);
    auto Window = SZvkWindow::Make(std::move(Frame));
    Window->Tag = "DemoTransportFrame";
    // The frame is laid out 1040 wide and then shrunk as one. A viewport 800 wide less 24 on both
    // sides leaves 752, so the scale is at most 752 / 1040, about 0.72.
    auto Scale = ZvkShrinkToFit(ZvkDemoOfWidth(Window, 1040.0f));
    HorizontalAlignment = hv::HAlign::Center;
    VerticalAlignment = hv::VAlign::Bottom;
    // This runs inside the constructor, where no shared pointer to the widget exists yet, so the
    // binding captures this. It is held by the same widget's Padding.
    Padding = hv::Attribute<hv::UiMargin>::Bind([this] { return GetBottomPadding(); });
    return Scale;
}

