#include "Game/CoursePicker/MusicPlayer/Tests/ZvkMusicStandIn.h"
#include "Game/Desktop/Public/Tests/ZvkWidgetLabel.h"
#include "Platform/Audio/ZvkAudioMixer.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <gtest/gtest.h>

namespace
{
// A mono sine of Amplitude and 48 frames a period (1 kHz at 48 kHz),
// Frames long, mixed at Volume the way the game's sounds are.
inline std::vector<int16_t> ZvkMixedTone(double Amplitude, int32_t ToneFrames, int32_t RenderFrames, float Volume = 1.0f)
{
    // ToneFrames may differ from RenderFrames: a shorter tone leaves silence at the end of the
    // output, a longer one fills it to the last frame.
    std::vector<int16_t> Samples(static_cast<size_t>(ToneFrames));
    for (int32_t Frame = 0; Frame < ToneFrames; ++Frame)
        Samples[size_t(Frame)] = int16_t(std::lround(Amplitude * std::sin(2.0 * 3.14159265358979323846 * Frame / 48.0)));
    hv::AudioMixer Mixer(48000);
    hv::VoiceSettings Settings;
    Settings.Volume = Volume;
    Mixer.Play(std::make_shared<const hv::SoundPcm>(hv::SoundPcm{48000, 1, std::move(Samples)}), Settings);
    // Two samples a frame, since the mixer renders the mono sound to interleaved stereo.
    std::vector<int16_t> Out(2 * size_t(RenderFrames));
    Mixer.Render(Out.data(), RenderFrames);
    return Out;
}

// A player in a box that follows its window size, under a UI driver. The stage must stay where it
// was built, because the two size bindings hold its address.
struct FPlayerStage
{
    // The one strong owner of the source. The player keeps a weak pointer, so resetting this
    // member leaves the player without a soundtrack.
    std::shared_ptr<FZvkMusicStandIn> Music = std::make_shared<FZvkMusicStandIn>();
    std::shared_ptr<SZvkMusicPlayer> Player;
    hv::UiDriver Driver;

    FPlayerStage()
    {
        Player = SZvkMusicPlayer::Make(Music);
        auto Box = hv::MakeWidget<hv::SizeBox>(Player);
        Box->WidthOverride = hv::Attribute<float>::Bind([this] { return Player->GetWindowSize().X; });
        Box->HeightOverride = hv::Attribute<float>::Bind([this] { return Player->GetWindowSize().Y; });
        auto Place = hv::MakeWidget<hv::VerticalBox>();
        Place->AddSlot(Box).Align(hv::HAlign::Left, hv::VAlign::Top);
        Driver.AddLayer(Place);
        Driver.Frame();
    }
};
}

TEST(MusicPlayerWindow, TheClockCountsPlayedSecondsHeldByPauseAndKeptInTheTrack)
{
    const struct
    {
        const char* What;
        double Now;
        double PausedAt;
        const char* Clock;
    } Cases[] = {
        {"75.9 s in", 175.9, -1.0, "1:15"},
        {"paused 30 s in, the clock waits", 500.0, 130.0, "0:30"},
        {"before the start", 90.0, -1.0, "0:00"},
        {"past the end: the track's 200 s", 400.0, -1.0, "3:20"},
        {"59.999 s is still the 59th second", 159.999, -1.0, "0:59"},
    };
    for (const auto& Case : Cases)
    {
        FZvkMusicStandIn Music;
        Music.Current = 2;
        Music.Now = Case.Now;
        Music.PausedAt = Case.PausedAt;
        EXPECT_EQ(ZvkMusicClockText(ZvkMusicPlayedSeconds(Music)), Case.Clock) << Case.What;
    }
    EXPECT_EQ(ZvkMusicCounterText(2, 58), "TRACK 3 / 58");
    EXPECT_EQ(ZvkMusicCounterText(-1, 58), "TRACK 0 / 58");
}

// Rendering 3000 frames and showing the newest 2304 starts the bars at frame 696, 14.5 periods in.
// Each bar still covers one whole period, so its RMS does not depend on where the period begins.
TEST(MusicPlayerWindow, TheBarsReadTheLoudnessOfAToneMixedIntoTheOutput)
{
    // A sine of peak A has an RMS of A / sqrt 2 over each whole period; one
    // bar is one period, so each reads A / 32768 x 255, truncated:
    // 8192 gives 63.75, so 63.
    const struct
    {
        const char* What;
        std::vector<int16_t> Output;
        int32_t LoudBars;
        int32_t Level;
    } Cases[] = {
        {"a tone of peak 8192 over every bar", ZvkMixedTone(8192.0, 4000, 3000), 48, 63},
        {"peak 16384 at half volume is the same", ZvkMixedTone(16384.0, 4000, 3000, 0.5f), 48, 63},
        {"peak 24576: 191.25", ZvkMixedTone(24576.0, 4000, 3000), 48, 191},
        {"the tone ends halfway: the newest 24 bars are silent", ZvkMixedTone(8192.0, 24 * 48, 48 * 48), 24, 63},
        {"silence", ZvkMixedTone(0.0, 100, 3000), 0, 0},
    };
    for (const auto& Case : Cases)
    {
        // The half-length case renders 48 x 48 frames, just what the bars show, so the tone's 24
        // periods land on bars 0 to 23 and silence on the rest.
        const FZvkMusicBars Bars = ZvkMusicBarLevels(Case.Output);
        for (int32_t Bar = 0; Bar < ZvkMusicBarCount; ++Bar)
            EXPECT_EQ(Bars[size_t(Bar)], Bar < Case.LoudBars ? Case.Level : 0) << Case.What << ", bar " << Bar;
    }

    // Fewer frames than the bars show fill them from the right.
    const std::vector<int16_t> Short = ZvkMixedTone(8192.0, 96, 96);
    // 96 frames make two slices, which land on bars 46 and 47; bar 45 has no frames and stays 0.
    const FZvkMusicBars Bars = ZvkMusicBarLevels(Short);
    EXPECT_EQ(Bars[46], 63);
    EXPECT_EQ(Bars[47], 63);
    EXPECT_EQ(Bars[45], 0);

    // Heights in an 80 px visualiser: level / 255 x 72, at least 2.
    EXPECT_FLOAT_EQ(ZvkMusicBarHeight(255, 80.0f), 72.0f);
    // 51 / 255 is 0.2, and 0.2 x 72 is 14.4.
    EXPECT_FLOAT_EQ(ZvkMusicBarHeight(51, 80.0f), 14.4f);
    EXPECT_FLOAT_EQ(ZvkMusicBarHeight(0, 80.0f), 2.0f);
}

TEST(MusicPlayerWindow, TheControlsSendTheMusicCommands)
{
    FPlayerStage S;
    S.Music->Current = 4;
    S.Driver.Frame();
    // The tags are numbered from the left, so the clicks must record the commands in that same
    // order.
    for (int32_t Index = 0; Index < 4; ++Index)
        ASSERT_TRUE(S.Driver.Click("Music.Transport" + std::to_string(Index))) << Index;
    EXPECT_EQ(S.Music->Sent, (std::vector<std::string>{"previous", "resume", "pause", "next"}));
    EXPECT_EQ(ZvkLabelOf(S.Driver, "Music.Transport0"), "|\xE2\x97\x80");
    EXPECT_EQ(S.Driver.TextOf("Music.Counter"), "TRACK 5 / 58");

    EXPECT_FALSE(S.Driver.IsShown("Music.Playlist"));
    ASSERT_TRUE(S.Driver.Click("Music.List"));
    S.Driver.Frame();
    EXPECT_TRUE(S.Driver.IsShown("Music.Playlist"));
    EXPECT_EQ(S.Player->GetWindowSize().Y, 404.0f);
    // Tags count tracks from 0, labels and commands from 1: row 6 reads 07 and sends 7.
    EXPECT_EQ(ZvkLabelOf(S.Driver, "Music.Track6"), "07  Name 7");
    ASSERT_TRUE(S.Driver.Click("Music.Track6"));
    EXPECT_EQ(S.Music->Sent.back(), "7") << "a playlist row plays its 1-based track";
    ASSERT_TRUE(S.Driver.Click("Music.List"));
    S.Driver.Frame();
    EXPECT_EQ(S.Player->GetWindowSize().Y, 224.0f);
}

TEST(MusicPlayerWindow, TheTickerNamesTheTrackAndWhatWasSkipped)
{
    FPlayerStage S;
    S.Music->Current = 0;
    S.Driver.Frame();
    EXPECT_EQ(S.Driver.TextOf("Music.TickerText"), "1. Title 1  ***  ");
    S.Music->Skipped = {"Broken Tape"};
    // No frame is run between setting Skipped and this check, as the ticker builds its text anew
    // from the source each time it is asked.
    EXPECT_EQ(S.Driver.TextOf("Music.TickerText"), "1. Title 1  ***  \xE2\x80\x9C" "Broken Tape\xE2\x80\x9D could not be played and was skipped.  ***  ");
    S.Music->Skipped = {"A", "B"};
    EXPECT_EQ(ZvkMusicSkippedSentence(S.Music->Skipped), "2 tracks could not be played and were skipped.");

    // Without the soundtrack every readout falls back.
    S.Music.reset();
    S.Driver.Frame();
    EXPECT_EQ(S.Driver.TextOf("Music.TickerText"), "No soundtrack");
    EXPECT_EQ(S.Driver.TextOf("Music.ClockText"), "0:00");
    EXPECT_EQ(S.Driver.TextOf("Music.Counter"), "TRACK 0 / 58");
    // The button's handler still reaches the player, whose Send finds no source and drops the
    // command.
    EXPECT_TRUE(S.Driver.Click("Music.Transport1")) << "a click with nothing behind it is still taken";
}
