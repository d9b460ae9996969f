/*
 * Builds and paints the music player window from a soundtrack it reaches through a weak pointer.
 * Free functions turn the source's times, track numbers and samples into texts, levels and
 * heights, and the widgets call them whenever they are read or painted, so little state is kept
 * here: the last bar levels and whether the playlist is open. Control runs the other way, as
 * buttons and sliders send command strings or volume values to the source. Each path locks the
 * source first and falls back to a fixed readout, or does nothing, once it is gone.
 */
#include "Game/CoursePicker/MusicPlayer/ZvkMusicPlayer.h"

#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiSizedBox.h"
#include "Game/Kit/Public/ZvkUiSlider.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Platform/Ui/Draw/ZvkDrawList.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "Platform/Ui/Text/ZvkTextShaper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Display colours (sRGB), as the widget layer draws them.
constexpr hv::LinearColor Hex(uint32_t Rgb)
{
    // Takes 0xRRGGBB apart one byte at a time and scales each to 0..1, with full opacity.
    return {float((Rgb >> 16) & 0xFF) / 255.0f, float((Rgb >> 8) & 0xFF) / 255.0f, float(Rgb & 0xFF) / 255.0f, 1.0f};
}
constexpr hv::LinearColor DisplayDark = Hex(0x060A0C);
constexpr hv::LinearColor ClockInk = Hex(0x8ABED0);
constexpr hv::LinearColor BarLow = Hex(0x8ACFD7);
constexpr hv::LinearColor BarMid = Hex(0xA2C0D6);
constexpr hv::LinearColor BarHigh = Hex(0xD69FC3);

std::shared_ptr<hv::Border> Dark(std::shared_ptr<hv::Widget> Content, hv::UiMargin Padding)
{
    auto Panel = hv::MakeWidget<hv::Border>(std::move(Content));
    Panel->Background = hv::UiBrush::Color(DisplayDark);
    Panel->Padding = Padding;
    return Panel;
}

// Binds a value that is read from the source at each evaluation. Capturing the weak pointer means
// a widget never keeps the source alive; once it has expired, the binding yields Empty.
template <class Result, class Read>
hv::Attribute<Result> FromSource(const std::weak_ptr<IZvkMusicSource>& Weak, Result Empty, Read Reader)
{
    return hv::Attribute<Result>::Bind([Weak, Empty = std::move(Empty), Reader]() -> Result {
        const std::shared_ptr<IZvkMusicSource> Live = Weak.lock();
        return Live ? Result(Reader(*Live)) : Empty;
    });
}

// Multiplies channel by channel, alpha included, so a tint from the parent also fades what is
// painted here.
hv::LinearColor Times(const hv::LinearColor& A, const hv::LinearColor& B) { return {A.R * B.R, A.G * B.G, A.B * B.B, A.A * B.A}; }

hv::UiFontSpec MonoFont(float Pixels) { return ZvkToWidgetFont(FZvkUiStyle::MonoFont(Pixels, true)); }
}

// Can be zero or below when the source has no real track times, so callers guard before dividing
// by it or clamping to it.
double ZvkMusicDuration(const IZvkMusicSource& Source) { return Source.GetTrackEndTime() - Source.GetStartTime(); }

double ZvkMusicPlayedSeconds(const IZvkMusicSource& Source)
{
    // The pause time is a moment on the same clock as Now and the start time, not a length.
    // Started at 100 and paused at 130, the track has played 30 s however far Now moves on.
    const double PausedAt = Source.GetPausedAt();
    const double Played = (PausedAt >= 0.0 ? PausedAt : Source.GetNow()) - Source.GetStartTime();
    // std::clamp needs its upper bound not to be under the lower one, hence the max with 0 on the
    // duration.
    return std::clamp(Played, 0.0, std::max(ZvkMusicDuration(Source), 0.0));
}

std::string ZvkMusicClockText(double PlayedSeconds)
{
    // The cast cuts the fraction, so 59.999 stays 0:59. Minutes are not split into hours: 3600 s
    // reads 60:00.
    const int64_t Whole = PlayedSeconds > 0.0 ? int64_t(PlayedSeconds) : 0;
    char Text[32];
    std::snprintf(Text, sizeof Text, "%lld:%02lld", static_cast<long long>(Whole / 60), static_cast<long long>(Whole % 60));
    return Text;
}

std::string ZvkMusicCounterText(int32_t Current, int32_t Count)
{
    char Text[48];
    // Tracks count from 0 in the source and from 1 on screen; 0 stands for no current track.
    std::snprintf(Text, sizeof Text, "TRACK %d / %d", Current >= 0 ? Current + 1 : 0, Count);
    return Text;
}

FZvkMusicBars ZvkMusicBarLevels(const std::vector<int16_t>& Stereo)
{
    // Zeroed at the start, so a bar the loop passes over reads 0.
    FZvkMusicBars Levels{};
    // Counts whole left and right pairs; an odd last sample is ignored, which keeps the index 2 *
    // Frame + 1 within the vector.
    const int64_t Frames = int64_t(Stereo.size() / 2);
    // The newest frames fill the bars from the right.
    const int64_t FirstFrame = Frames - ZvkMusicShownFrames;
    for (int32_t Bar = 0; Bar < ZvkMusicBarCount; ++Bar)
    {
        double Sum = 0.0;
        int32_t Count = 0;
        for (int32_t At = 0; At < ZvkMusicBarFrames; ++At)
        {
            // With fewer than 2304 frames FirstFrame is negative. For 96 frames it is -2208, so
            // bar 46 begins at -2208 + 46 x 48 = 0 and the bars before it lie wholly below zero.
            const int64_t Frame = FirstFrame + int64_t(Bar) * ZvkMusicBarFrames + At;
            if (Frame < 0)
                continue;
            // The mean of both sides: equal sides keep their level, while opposite ones cancel to
            // silence.
            const double Mid = 0.5 * (double(Stereo[size_t(2 * Frame)]) + double(Stereo[size_t(2 * Frame + 1)]));
            Sum += Mid * Mid;
            ++Count;
        }
        // A slice that is partly covered is averaged over the frames it has; one with none must
        // leave here, before the division by Count.
        if (Count == 0)
            continue;
        // The mean square of a sine of peak A is A x A / 2, so doubling it before the root gives A
        // back. A tone of peak 8192 gives 8192 / 32768 x 255 = 63.75, stored as 63.
        const double Peak = std::sqrt(2.0 * Sum / Count);
        // A signal fuller than a sine can pass 255: a square wave at full scale comes to about
        // 360. The cap must come before the cast to uint8_t, which could not hold that value.
        Levels[size_t(Bar)] = uint8_t(std::min(255.0, std::floor(Peak / 32768.0 * 255.0)));
    }
    return Levels;
}

std::string ZvkMusicSkippedSentence(const std::vector<std::string>& Names)
{
    if (Names.empty())
        return {};
    // A single track is named, in quotes; from two on the sentence gives just their number, which
    // keeps the ticker short.
    if (Names.size() == 1)
        return "\xE2\x80\x9C" + Names[0] + "\xE2\x80\x9D could not be played and was skipped.";
    return std::to_string(Names.size()) + " tracks could not be played and were skipped.";
}

// Leaves 8 px free above a full bar: 255 in 80 px gives 72. The floor of 2 also covers an H under
// 8, where the product would be zero or negative.
float ZvkMusicBarHeight(uint8_t Level, float H) { return std::max(2.0f, float(Level) / 255.0f * (H - 8.0f)); }

// Draws each bar as a stack of 2 px segments, 4 px apart, from the bottom up. The levels are
// refreshed here, on painting, and not by a timer; while the track is paused the stored ones are
// drawn again.
int32_t SZvkMusicHalv::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const std::shared_ptr<IZvkMusicSource> Live = Source.lock();
    if (!Live || Live->GetCurrentTrack() < 0 || Live->GetCurrentTrack() >= Live->GetTrackCount())
        return Layer;
    // Paused, the picture stands still.
    if (Live->GetPausedAt() < 0.0)
        Bars = ZvkMusicBarLevels(Live->GetRecentOutput(ZvkMusicShownFrames));
    // With reduced motion each bar shrinks to its lowest segment and stays there, whatever its
    // level.
    const bool bStill = Live->IsMotionReduced();
    const float W = Geometry.Size.X;
    const float H = Geometry.Size.Y;
    const float Step = W / float(ZvkMusicBarCount);
    const hv::UiBrush White = hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
    for (int32_t Bar = 0; Bar < ZvkMusicBarCount; ++Bar)
    {
        const float Height = bStill ? 2.0f : ZvkMusicBarHeight(Bars[size_t(Bar)], H);
        // M is a segment's distance from the bottom. A height of 72 gives M = 0, 4, ... 68, so 18
        // segments; the least height of 2 still gives the one at 0.
        for (float M = 0.0f; M < Height; M += 4.0f)
        {
            const float Relative = M / std::max(H, 1.0f);
            // The shade depends on the segment's place in the widget, not on the bar's level. At H
            // 80, M 52 is 0.65 and takes BarLow, while M 68 is 0.85 and takes BarMid.
            const hv::LinearColor& Color = Relative < 0.7f ? BarLow : Relative < 0.9f ? BarMid : BarHigh;
            // Y grows downwards, so the lowest segment of an 80 px widget starts at 76. One pixel
            // is left free on either side of a bar: a step of 5.79 gives a box 3.79 wide.
            Context.Out.AddBox(Layer, Geometry.Child({float(Bar) * Step + 1.0f, H - M - 4.0f}, {Step - 2.0f, 2.0f}), Clip, White,
                               Times(Color, Context.Tint));
        }
    }
    return Layer;
}

// The trailing stars belong to the text on purpose: OnPaint sets copies end to end, and they part
// the end of one from the start of the next.
std::string SZvkMusicTicker::GetText() const
{
    const std::shared_ptr<IZvkMusicSource> Live = Source.lock();
    if (!Live)
        return "No soundtrack";
    const int32_t Current = Live->GetCurrentTrack();
    char Number[16];
    std::snprintf(Number, sizeof Number, "%d. ", Current >= 0 ? Current + 1 : 0);
    std::string Text = Number + (Current >= 0 ? Live->GetTrackTitle() : std::string()) + "  ***  ";
    const std::string Skipped = ZvkMusicSkippedSentence(Live->GetSkippedTracks());
    if (!Skipped.empty())
        Text += Skipped + "  ***  ";
    return Text;
}

// Paints as many copies of the text as the widget's width takes, shifted left by the played time.
// Since the shift comes from the track's clock, it holds during a pause and jumps with a seek.
int32_t SZvkMusicTicker::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const std::shared_ptr<IZvkMusicSource> Live = Source.lock();
    const std::string Text = GetText();
    const hv::UiFontSpec Font = MonoFont(15.0f);
    // At least 1, because Width is both the divisor of fmod and the step of the loop below, which
    // would not end with a step of 0.
    const float Width = std::max(1.0f, Context.Shaper.Width(Text, Font));
    const float Height = Context.Shaper.LineHeight(Font);
    float Offset = 0.0f;
    // Wrapping at one text width hides the restart, as the next copy then stands just where the
    // first began. A text 300 px wide, 20 s in, has run 440 px and is drawn from -140.
    if (Live && !Live->IsMotionReduced())
        Offset = float(std::fmod(ZvkMusicPlayedSeconds(*Live) * 22.0, double(Width)));
    const float Top = (Geometry.Size.Y - Height) * 0.5f;
    // With Width 300, Offset 140 and a widget 430 px wide, copies start at -140 and 160; the next,
    // at 460, would be out of view.
    for (float X = -Offset; X < Geometry.Size.X; X += Width)
        Context.Out.AddText(Layer, Geometry, Clip, {X, Top, Width, Height}, Text, Font, Times(BarLow, Context.Tint));
    return Layer;
}

// Two steps, because Construct calls shared_from_this, which works only once a shared_ptr owns the
// player and so cannot run in the constructor.
std::shared_ptr<SZvkMusicPlayer> SZvkMusicPlayer::Make(std::weak_ptr<IZvkMusicSource> Source)
{
    auto Player = hv::MakeWidget<SZvkMusicPlayer>(std::move(Source));
    Player->Construct();
    return Player;
}

std::string SZvkMusicPlayer::GetClockText() const
{
    const std::shared_ptr<IZvkMusicSource> Live = Source.lock();
    return Live ? ZvkMusicClockText(ZvkMusicPlayedSeconds(*Live)) : std::string("0:00");
}

std::string SZvkMusicPlayer::GetCounterText() const
{
    const std::shared_ptr<IZvkMusicSource> Live = Source.lock();
    return Live ? ZvkMusicCounterText(Live->GetCurrentTrack(), Live->GetTrackCount()) : ZvkMusicCounterText(-1, 58);
}

float SZvkMusicPlayer::GetSeekValue() const
{
    const std::shared_ptr<IZvkMusicSource> Live = Source.lock();
    if (!Live)
        return 0.0f;
    // The played share of the track, 0 to 1, the range the seek slider's handler multiplies back
    // into seconds. A track without length reads 0 and avoids a division by zero.
    const double Duration = ZvkMusicDuration(*Live);
    return Duration > 0.0 ? float(ZvkMusicPlayedSeconds(*Live) / Duration) : 0.0f;
}

void SZvkMusicPlayer::Send(const std::string& Command) const
{
    if (const std::shared_ptr<IZvkMusicSource> Live = Source.lock())
        Live->Command(Command);
}

void SZvkMusicPlayer::Construct()
{
    // The closures below end up inside widgets the player owns. A strong pointer here would form a
    // cycle and the player would never be freed.
    const std::weak_ptr<SZvkMusicPlayer> Self = std::static_pointer_cast<SZvkMusicPlayer>(shared_from_this());
    const std::weak_ptr<IZvkMusicSource> Weak = Source;
    auto Column = hv::MakeWidget<hv::VerticalBox>();

    // The display: clock and counter, then the bars.
    auto Display = hv::MakeWidget<hv::HorizontalBox>();
    auto Readout = hv::MakeWidget<hv::VerticalBox>();
    auto Clock = hv::MakeWidget<hv::TextBlock>(hv::Attribute<std::string>::Bind([Self] {
        const auto Live = Self.lock();
        return Live ? Live->GetClockText() : std::string("0:00");
    }));
    Clock->Font = MonoFont(40.0f);
    Clock->ColorAndOpacity = ClockInk;
    Clock->Tag = "Music.ClockText";
    Readout->AddSlot(Clock);
    auto Counter = ZvkMakeText(hv::Attribute<std::string>::Bind([Self] {
                                   const auto Live = Self.lock();
                                   return Live ? Live->GetCounterText() : ZvkMusicCounterText(-1, 58);
                               }),
                               12.0f, false, "Ink");
    Counter->Tag = "Music.Counter";
    Readout->AddSlot(Counter);
    // 146 px and the 6 px of padding put the visualiser at x 152, which leaves it 278 of the
    // window's 430 px.
    Display->AddSlot(ZvkSizedBox(Dark(Readout, {5.0f, 5.0f, 5.0f, 5.0f}), 146.0f, -1.0f, "Music.Clock"))
        .AutoSize()
        .Pad({0.0f, 0.0f, 6.0f, 0.0f});
    auto Bars = hv::MakeWidget<SZvkMusicHalv>(Weak);
    Bars->Tag = "Music.Visualizer";
    Display->AddSlot(Dark(Bars, {0.0f, 0.0f, 0.0f, 0.0f})).Fill(1.0f);
    Column->AddSlot(ZvkSizedBox(Display, -1.0f, 80.0f));

    auto Ticker = hv::MakeWidget<SZvkMusicTicker>(Weak);
    Ticker->Tag = "Music.TickerText";
    Column->AddSlot(ZvkSizedBox(Dark(Ticker, {2.0f, 0.0f, 2.0f, 0.0f}), -1.0f, 24.0f, "Music.Ticker")).Pad({0.0f, 6.0f, 0.0f, 0.0f});

    // Transport, volume and the playlist toggle.
    auto Controls = hv::MakeWidget<hv::HorizontalBox>();
    // The row's order matters: the index goes into each button's tag, Music.Transport0 to
    // Music.Transport3, so moving an entry changes which command a tag sends.
    const struct
    {
        const char* Label;
        const char* Command;
    } Transport[] = {{"|\xE2\x97\x80", "previous"}, {"\xE2\x96\xB6", "resume"}, {"\xE2\x85\xA1", "pause"}, {"\xE2\x96\xB6|", "next"}};
    for (int32_t Index = 0; Index < 4; ++Index)
    {
        const std::string Command = Transport[Index].Command;
        auto Button = ZvkMakeTextButton("Music.Transport" + std::to_string(Index), std::string(Transport[Index].Label),
                                        FZvkClick([Self, Command] {
                                            if (const auto Live = Self.lock())
                                                Live->Send(Command);
                                        }),
                                        2);
        Controls->AddSlot(ZvkSizedBox(Button, 42.0f, 30.0f)).AutoSize().Pad({0.0f, 0.0f, 4.0f, 0.0f});
    }
    Controls->AddSlot(ZvkMakeText(std::string("Volume"), 12.0f, false, "Ink")).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center).Pad({4.0f, 0.0f, 4.0f, 0.0f});
    // The slider takes its value from the source, so a change of volume made elsewhere shows here
    // too. Setting the volume and storing it are separate calls to the source.
    auto Volume = ZvkMakeSlider(
        "Music.Volume", FromSource(Weak, 0.0f, [](const IZvkMusicSource& Live) { return Live.GetVolume(); }),
        hv::Delegate<void(float)>([Weak](float Value) {
            if (const auto Live = Weak.lock())
                Live->SetVolume(Value);
        }),
        0.0f, 1.0f, 0.01f, hv::Delegate<void()>([Weak] {
            if (const auto Live = Weak.lock())
                Live->StoreVolume();
        }));
    Controls->AddSlot(Volume).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center);
    Controls->AddSlot(ZvkMakeTextButton("Music.List", std::string("Playlist"), FZvkClick([Self] {
                                            if (const auto Live = Self.lock())
                                                Live->TogglePlaylist();
                                        }),
                                        2))
        .AutoSize()
        .Pad({4.0f, 0.0f, 0.0f, 0.0f});
    Column->AddSlot(Controls).Pad({0.0f, 8.0f, 0.0f, 0.0f});

    auto Seek = ZvkMakeSlider("Music.Seek", hv::Attribute<float>::Bind([Self] {
                                  const auto Live = Self.lock();
                                  return Live ? Live->GetSeekValue() : 0.0f;
                              }),
                              hv::Delegate<void(float)>([Weak](float Value) {
                                  const auto Live = Weak.lock();
                                  if (!Live)
                                      return;
                                  char Command[48];
                                  // Turns the slider's share into seconds from the track's start:
                                  // 0.25 of a 200 s track sends "seek 50.000".
                                  std::snprintf(Command, sizeof Command, "seek %.3f", ZvkMusicDuration(*Live) * double(Value));
                                  Live->Command(Command);
                              }));
    Column->AddSlot(ZvkSizedBox(Seek, -1.0f, 22.0f)).Pad({0.0f, 4.0f, 0.0f, 0.0f});

    // One row per track; the one that plays shows pressed.
    auto Tracks = hv::MakeWidget<hv::VerticalBox>();
    // The rows are made once, here, so the source must be alive when Make is called; without it
    // the playlist has no rows. Live stays locked through the loop, as each row asks it for a
    // name.
    const std::shared_ptr<IZvkMusicSource> Live = Weak.lock();
    const int32_t Count = Live ? Live->GetTrackCount() : 0;
    for (int32_t Track = 0; Track < Count; ++Track)
    {
        char Label[160];
        // snprintf ends the label at 159 bytes, so a very long track name is cut rather than
        // written past the buffer.
        std::snprintf(Label, sizeof Label, "%02d  %s", Track + 1, Live->GetTrackName(Track).c_str());
        const std::string Number = std::to_string(Track + 1);
        // A bare number is the command that plays a track and counts from 1, while the comparison
        // with GetCurrentTrack counts from 0: row 6 sends "7" and shows pressed while the current
        // track is 6.
        Tracks->AddSlot(ZvkMakeTextButton("Music.Track" + std::to_string(Track), std::string(Label), FZvkClick([Weak, Number] {
                                              if (const auto Source = Weak.lock())
                                                  Source->Command(Number);
                                          }),
                                          2, FromSource(Weak, false, [Track](const IZvkMusicSource& Source) { return Source.GetCurrentTrack() == Track; })));
    }
    auto Scroll = hv::MakeWidget<hv::ScrollBox>();
    Scroll->AddSlot(Tracks);
    auto List = hv::MakeWidget<hv::SizeBox>(Scroll);
    List->Tag = "Music.Playlist";
    // Reads the same flag as GetWindowSize, so the list appears together with the 180 px the
    // window grows by.
    List->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Self] {
        const auto Player = Self.lock();
        return Player && Player->IsPlaylistShown() ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });
    Column->AddSlot(List).Fill(1.0f);
    SetContent(Column);
}
