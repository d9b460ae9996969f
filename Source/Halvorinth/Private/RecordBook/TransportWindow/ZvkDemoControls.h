#pragma once

#include "Game/RecordBook/DemoTransport/ZvkDemoTransport.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game/Kit/Public/ZvkUiButtons.h"

namespace hv
{
class HorizontalBox;
class SizeBox;
class TextBlock;
}

// The run's timeline over the seek slider: the pre-run band, the START and
// FINISH marks and the checkpoint ticks with their uncrowded labels. It
// takes no clicks, so the slider under it keeps them.
class SDemoMarks : public hv::Widget
{
public:
    struct FArguments
    {
        // Bound: read again at every paint.
        hv::Attribute<std::vector<double>> CheckpointTimes;
        hv::Attribute<double> Duration{0.0};
        hv::Attribute<double> RunStart{-1.0};
        hv::Attribute<double> RunFinish{-1.0};
    };
    explicit SDemoMarks(FArguments InArguments);

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {1.0f, 36.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    void PaintMark(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer, double Time, double Duration,
                   const char* Label, const hv::LinearColor& Color) const;

    FArguments Arguments;
    std::vector<double> Cached;
};

enum class EZvkTransportGlyph : int32_t
{
    PlayPause = 0,
    Stop = 1,
    Slower = 2,
    Faster = 3,
};

// The glyph inside a transport button; Slower and Faster light the dots of
// how far the rate has gone their way.
class SDemoTransportMark : public hv::Widget
{
public:
    struct FArguments
    {
        EZvkTransportGlyph Kind = EZvkTransportGlyph::PlayPause;
        hv::Attribute<bool> IsPaused{false};
        hv::Attribute<float> Rate{1.0f};
    };
    explicit SDemoTransportMark(FArguments InArguments) : Arguments(std::move(InArguments)) {}

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override;
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    FArguments Arguments;
};

// The transport of a playing demo: position and rate readouts, the length,
// the seek slider under the run's marks, the buttons and the keys; or, for
// a presentation, the presenter's bar or the watcher's panel. Every value
// is read from the playback when drawn; nothing but the checkpoint times
// is kept here.
class SZvkDemoControls : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        std::shared_ptr<IZvkDemoTransportSource> Source;
        // Framed in its own window on the viewport, no desktop window around it.
        bool bStandalone = false;
        hv::Attribute<std::string> Title;
        std::vector<double> CheckpointTimes;
    };
    explicit SZvkDemoControls(FArguments InArguments);
    static std::shared_ptr<SZvkDemoControls> Make(FArguments Arguments);

    bool IsInDesktopWindow() const { return bInDesktopWindow; }
    // Which panel was built; fixed for the widget's life.
    bool IsPresentationPanel() const { return bPresentation; }
    const FZvkDemoTransport& GetTransport() const { return *Transport; }
    // The standalone frame's gap to the bottom of what it covers.
    hv::UiMargin GetBottomPadding() const;

    bool SupportsKeyboardFocus() const override { return true; }
    hv::Reply OnPreviewKeyDown(const hv::UiGeometry& Where, const hv::KeyEvent& Event) override;

private:
    std::shared_ptr<hv::Widget> BuildLocalTransport();
    std::shared_ptr<hv::Widget> BuildPresentationPanel();
    std::shared_ptr<hv::Widget> BuildWatcherPanel();
    std::shared_ptr<hv::Widget> BuildPresenterBar();
    std::shared_ptr<hv::Widget> MakeLcd(const std::string& Tag, float Width, float DigitPx, hv::Attribute<std::string> Text) const;
    std::shared_ptr<hv::Widget> MakeSeekBar(bool bRunMarks);
    void AddGlyphButton(hv::HorizontalBox& Row, const std::string& Tag, EZvkTransportGlyph Glyph, const std::string& Tip, uint8_t Kind);
    void AddTextButton(hv::HorizontalBox& Row, const std::string& Tag, const std::string& Label, uint8_t Kind);
    void AddPanelButton(hv::HorizontalBox& Row, const std::string& Tag, hv::Attribute<std::string> Label, uint8_t Kind, float Gap);
    std::shared_ptr<hv::Widget> FrameStandalone(std::shared_ptr<hv::Widget> Body, hv::Attribute<std::string> Title);

    std::shared_ptr<IZvkDemoTransportSource> SourceHeld;
    std::shared_ptr<FZvkDemoTransport> Transport;
    bool bInDesktopWindow = true;
    bool bPresentation = false;
};

// The presenter's and the watcher's texts.
std::string ZvkDemoQuitLabel(bool bLive, bool bWatching, bool bEnded);
bool ZvkShowsBackToStream(bool bLive, bool bWatching, bool bFollowing, bool bEnded);

// Scales its content down as a whole to fit, never up, keeping it centred
// across and at the bottom of its place.
std::shared_ptr<hv::Widget> ZvkShrinkToFit(std::shared_ptr<hv::Widget> Content);
// Pieces of the transport's panels.
std::shared_ptr<hv::SizeBox> ZvkDemoOfWidth(std::shared_ptr<hv::Widget> Content, float Width);
std::shared_ptr<hv::TextBlock> ZvkDemoDigitText(const std::string& Tag, float Px, hv::Attribute<std::string> Text);
// A click pressing the transport's button of that tag.
FZvkClick ZvkDemoPressing(std::weak_ptr<FZvkDemoTransport> Transport, std::string Tag, bool bPresentation);
