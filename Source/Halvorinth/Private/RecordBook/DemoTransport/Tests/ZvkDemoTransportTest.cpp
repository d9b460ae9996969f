#include "Game/RecordBook/DemoTransport/ZvkDemoTransport.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(DemoTransportTexts, TimesRatesAndPadding)
{
    struct FTime
    {
        double Seconds;
        const char* Text;
    };
    // Halves round up: 0.0004 s is 0.4 ms and shows 0, 0.0005 s is 0.5 ms and shows 1. 59.9995 s
    // becomes 60000 ms before it is split, so the carry reaches the minutes instead of showing 60
    // seconds. Negative and NaN times show zero.
    const FTime Times[] = {
        {0.0, "00:00.000"},     {0.0004, "00:00.000"},  {0.0005, "00:00.001"},   {1.2345, "00:01.235"},
        {59.9995, "01:00.000"}, {125.5, "02:05.500"},   {6000.0, "100:00.000"}, {-3.0, "00:00.000"},
        {std::nan(""), "00:00.000"},
    };
    for (const FTime& Time : Times)
        EXPECT_EQ(ZvkDemoTransportTime(Time.Seconds), Time.Text) << Time.Seconds;

    EXPECT_EQ(ZvkDemoTransportRate(1.0f), "1.00x");
    EXPECT_EQ(ZvkDemoTransportRate(0.25f), "0.25x");

    struct FPadding
    {
        float Height, Bottom;
    };
    // The gap scales with the height, 540 * 166 / 1080 = 83, and is held between 64 and 166: a
    // height of 300 would give about 46 and is raised, 2160 would give 332 and is cut.
    const FPadding Paddings[] = {{540.0f, 83.0f}, {1080.0f, 166.0f}, {2160.0f, 166.0f}, {300.0f, 64.0f}, {0.0f, 64.0f}};
    for (const FPadding& Padding : Paddings)
        EXPECT_FLOAT_EQ(ZvkDemoTransportBottomPadding(Padding.Height), Padding.Bottom) << Padding.Height;

    struct FDots
    {
        float Rate;
        int32_t Slower, Faster;
    };
    // A rate lights dots on one side at most, and normal speed lights none.
    const FDots Dots[] = {{0.25f, 3, 0}, {0.5f, 2, 0}, {0.75f, 1, 0}, {1.0f, 0, 0}, {1.5f, 0, 1}, {2.0f, 0, 2}, {4.0f, 0, 3}};
    for (const FDots& Each : Dots)
    {
        EXPECT_EQ(ZvkDemoRateDots(false, Each.Rate), Each.Slower) << Each.Rate;
        EXPECT_EQ(ZvkDemoRateDots(true, Each.Rate), Each.Faster) << Each.Rate;
    }
}

// A 400 px bar over 10 s: 40 px a second. Skipped times keep their
// neighbours' numbers; labels need 36 px from the last label.
TEST(DemoTransportMarks, TicksAndUncrowdedLabels)
{
    // The times are deliberately unsorted and include ones to be skipped: -1, NaN and 11, which is
    // past the 10 s end. The 5.0 at index 6 must still be called CP7.
    const std::vector<double> Times = {1.0, -1.0, 3.0, std::nan(""), 11.0, 3.4, 5.0, 10.0, 0.0};
    struct FExpect
    {
        float X;
        const char* Label;
        float LabelX;
    };
    // 3.4 s sits at 136 px, 16 px after CP3's label, so it stays bare. 10 s would be at 400 and is
    // pulled in to 398; its label would start at 386 and is held at 400 - 35 = 365. The last tick,
    // at 2 px, lies left of the last label, so its distance is negative and it gets none.
    const std::vector<FExpect> Alone = {{40, "CP1", 28}, {120, "CP3", 108}, {136, "", 0}, {200, "CP7", 188}, {398, "CP8", 365}, {2, "", 0}};
    // A START mark at 3 s (120 px) silences labels within 48 px of it.
    const std::vector<FExpect> Started = {{40, "CP1", 28}, {120, "", 0}, {136, "", 0}, {200, "CP7", 188}, {398, "CP8", 365}, {2, "", 0}};
    // A run start of -1 switches the run mark off, so the first pass shows the crowding rule
    // alone.
    for (const auto& [RunStart, Expected] : {std::pair{-1.0, Alone}, std::pair{3.0, Started}})
    {
        const std::vector<FZvkDemoMark> Marks = ZvkLayoutDemoMarks(Times, 10.0, 400.0f, RunStart);
        ASSERT_EQ(Marks.size(), Expected.size()) << RunStart;
        for (size_t Index = 0; Index < Marks.size(); ++Index)
        {
            SCOPED_TRACE(testing::Message() << RunStart << " mark " << Index);
            EXPECT_FLOAT_EQ(Marks[Index].X, Expected[Index].X);
            EXPECT_EQ(Marks[Index].Label, Expected[Index].Label);
            // An empty expected label stands for an unlabelled mark; LabelX is then not compared.
            EXPECT_EQ(Marks[Index].bLabelled, *Expected[Index].Label != 0);
            if (Marks[Index].bLabelled)
            {
                EXPECT_FLOAT_EQ(Marks[Index].LabelX, Expected[Index].LabelX);
            }
        }
    }
    EXPECT_TRUE(ZvkLayoutDemoMarks(Times, 0.0, 400.0f).empty()) << "a one-frame demo draws no marks";
    // Below 4 px the 2 px margins at both ends would cross, so nothing is laid out.
    EXPECT_TRUE(ZvkLayoutDemoMarks(Times, 10.0, 3.0f).empty());
}

namespace
{
// A playback stand-in that keeps a log of what it was asked.
class FStandIn final : public IZvkDemoTransportSource
{
public:
    // Queries answer from the public fields below, while commands append to Log and change nothing
    // else. A Pause therefore does not make IsPaused true; a test sets the field itself.
    bool IsLive() const override { return bLive; }
    double GetTime() const override { return Time; }
    double GetDuration() const override { return Duration; }
    float GetRate() const override { return Rate; }
    bool IsPaused() const override { return bPaused; }
    bool IsThirdPerson() const override { return bThird; }
    bool IsWatchingPresentation() const override { return bWatching; }
    // The time goes through the transport's own formatter, so a seek to a negative time would be
    // logged as 00:00.000.
    void Seek(double Seconds) override { Log += "seek " + ZvkDemoTransportTime(Seconds) + ";"; }
    void Pause() override { Log += "pause;"; }
    void Resume() override { Log += "resume;"; }
    void StepRate(int32_t Direction) override { Log += "step " + std::to_string(Direction) + ";"; }
    void SetSpeed(float Value) override { Log += "speed " + ZvkDemoTransportRate(Value) + ";"; }
    void SetView(int32_t View) override { Log += "view " + std::to_string(View) + ";"; }
    void Stop() override { Log += "stop;"; }
    void StartFrameExport(int32_t Fps) override { Log += "export " + std::to_string(Fps) + ";"; }
    void CloseFrontEnd() override { Log += "close;"; }
    void OpenMenuPage(const std::string& Page) override { Log += "page " + Page + ";"; }
    void OpenChat() override { Log += "chat;"; }
    void OpenQuickChat() override { Log += "quickchat;"; }
    std::optional<std::string> ChatActionForKey(const std::string& Key) const override
    {
        // Hyphen is bound to chat on purpose: it is also a key for slowing down, which lets the
        // key test show which of the two wins.
        if (Key == "Hyphen")
            return std::string("Chat");
        if (Key == "Y")
            return std::string("QuickChat");
        return std::nullopt;
    }
    bool IsCameraKey(const std::string& Key) const override { return Key == "C"; }

    bool bLive = true;
    // 12 s of 48 s gives a seek fraction of 0.25 and leaves room for a 5 s jump either way: 7 s
    // and 17 s.
    double Time = 12.0;
    double Duration = 48.0;
    float Rate = 0.5f;
    bool bPaused = false;
    bool bThird = false;
    bool bWatching = false;
    std::string Log;
};
}  // namespace

TEST(DemoTransportControls, KeysInOrderOfPrecedence)
{
    struct FCase
    {
        const char* Key;
        bool bRepeat, bWatching, bPaused, bThird;
        bool bHandled;
        const char* Log;
    };
    // The log tells apart two cases that both count as handled: a key that acted, and a repeat
    // that was swallowed with an empty log. Escape is tried while watching, since it must still
    // work when the playback keys do not.
    const FCase Cases[] = {
        {"SpaceBar", false, false, false, false, true, "pause;"},
        {"SpaceBar", false, false, true, false, true, "resume;"},
        {"Left", true, false, false, false, true, "seek 00:07.000;"},
        {"Right", true, false, false, false, true, "seek 00:17.000;"},
        {"Subtract", false, false, false, false, true, "step -1;"},
        {"Add", false, false, false, false, true, "step 1;"},
        {"Equals", true, false, false, false, true, "step 1;"},
        // Bound to chat: chat wins over slowing down, and a repeat opens nothing.
        {"Hyphen", false, false, false, false, true, "chat;"},
        {"Hyphen", true, false, false, false, true, ""},
        {"Y", false, false, false, false, true, "quickchat;"},
        {"Escape", false, true, false, false, true, "close;"},
        {"C", false, false, false, false, true, "view 3;"},
        {"C", false, false, false, true, true, "view 1;"},
        {"C", true, false, false, false, true, ""},
        // A watcher's other keys go on to the default handling.
        {"SpaceBar", false, true, false, false, false, ""},
        {"Right", false, true, false, false, false, ""},
        {"F", false, false, false, false, false, ""},
    };
    for (const FCase& Case : Cases)
    {
        // This shared_ptr is the sole owner, as the transport keeps a weak_ptr; it has to live
        // until the log is read.
        auto Source = std::make_shared<FStandIn>();
        Source->bWatching = Case.bWatching;
        Source->bPaused = Case.bPaused;
        Source->bThird = Case.bThird;
        FZvkDemoTransport Transport(Source, {});
        EXPECT_EQ(Transport.HandleKey({Case.Key, {}, Case.bRepeat}), Case.bHandled) << Case.Key;
        EXPECT_EQ(Source->Log, Case.Log) << Case.Key << (Case.bRepeat ? " repeated" : "");
    }
}

TEST(DemoTransportControls, ButtonsSliderAndAGonePawn)
{
    struct FCase
    {
        const char* Tag;
        const char* Log;
    };
    // Rows follow the order of ZvkDemoTransportButtons, because the loop compares by index as well
    // as pressing the tag. A new button needs its row at the same place.
    const FCase Cases[] = {
        {"DemoControlStop", "stop;"},
        {"DemoControlSlower", "step -1;"},
        {"DemoControlPlayPause", "pause;"},
        {"DemoControlFaster", "step 1;"},
        {"DemoControlNormal", "speed 1.00x;"},
        {"DemoControlBack", "seek 00:07.000;"},
        {"DemoControlForward", "seek 00:17.000;"},
        {"DemoControlExport", "export 60;"},
        {"DemoControlQuit", "stop;page demos;"},
        {"DemoControlChat", "chat;"},
        {"DemoControlHide", "close;"},
    };
    // An ASSERT, so that a mismatch ends the test before the loop indexes past the shorter list.
    ASSERT_EQ(ZvkDemoTransportButtons().size(), std::size(Cases));
    for (size_t Index = 0; Index < std::size(Cases); ++Index)
    {
        EXPECT_EQ(ZvkDemoTransportButtons()[Index], Cases[Index].Tag);
        auto Source = std::make_shared<FStandIn>();
        FZvkDemoTransport Transport(Source, {});
        EXPECT_TRUE(Transport.Press(Cases[Index].Tag));
        EXPECT_EQ(Source->Log, Cases[Index].Log) << Cases[Index].Tag;
    }

    auto Source = std::make_shared<FStandIn>();
    FZvkDemoTransport Transport(Source, {2.0, 4.0});
    EXPECT_EQ(Transport.GetPositionText(), "00:12.000");
    EXPECT_EQ(Transport.GetDurationLabel(), "Duration 00:48.000");
    EXPECT_EQ(Transport.GetRateText(), "0.50x");
    EXPECT_DOUBLE_EQ(Transport.GetSeekFraction(), 0.25);
    // 0.75 * 48 s = 36 s.
    Transport.OnSeekChanged(0.75);
    EXPECT_EQ(Source->Log, "seek 00:36.000;");
    // With no length there is nothing to divide by, and the fraction must be 0 instead of NaN or
    // infinity.
    Source->Duration = 0.0;
    EXPECT_DOUBLE_EQ(Transport.GetSeekFraction(), 0.0) << "a one-frame demo";

    // The pawn goes: fixed readouts, clicks handled but doing nothing, keys left alone.
    Source->Duration = 48.0;
    // The source object still exists here but says it is not live. The fields keep their real
    // values, so a readout that skipped the check would show 12 s.
    Source->bLive = false;
    Source->Log.clear();
    EXPECT_EQ(Transport.GetPositionText(), "00:00.000");
    EXPECT_EQ(Transport.GetDurationLabel(), "Duration 00:00.000");
    EXPECT_EQ(Transport.GetRateText(), "1.00x");
    EXPECT_DOUBLE_EQ(Transport.GetSeekFraction(), 0.0);
    EXPECT_DOUBLE_EQ(Transport.GetMarksDuration(), 0.0);
    EXPECT_FALSE(Transport.IsPaused());
    EXPECT_TRUE(Transport.Press("DemoControlStop"));
    EXPECT_FALSE(Transport.HandleKey({"SpaceBar", {}, false}));
    Transport.OnSeekChanged(0.5);
    // One check covers the press, the key and the slider above: none of them reached the source.
    EXPECT_EQ(Source->Log, "");
    // Now the object itself is destroyed and the transport's weak_ptr expires, which must look the
    // same as a source that is not live.
    Source.reset();
    EXPECT_EQ(Transport.GetPositionText(), "00:00.000");
    EXPECT_FALSE(Transport.HandleKey({"Escape", {}, false}));
}
