#include "Game/RecordBook/TransportWindow/ZvkDemoControls.h"

#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Draw/ZvkDrawList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
// A button's label: the first text read inside it.
std::string LabelOf(const hv::UiDriver& Driver, const std::string& Tag)
{
    std::string Found;
    // A std::function because the lambda passes itself on to the children by name.
    std::function<void(const std::shared_ptr<hv::Widget>&)> Visit = [&](const std::shared_ptr<hv::Widget>& At) {
        // Null covers a tag that was not found, which gives an empty label. A text once found ends
        // the search, so the button's own text comes before its children's.
        if (!At || !Found.empty())
            return;
        Found = At->GetReadableText();
        At->ForEachChild(Visit);
    };
    Visit(Driver.Find(Tag));
    return Found;
}

// A playback stand-in that keeps a log of what it was asked.
class FStandIn final : public IZvkDemoTransportSource
{
public:
    bool IsLive() const override { return bLive; }
    double GetTime() const override { return Time; }
    double GetDuration() const override { return Duration; }
    float GetRate() const override { return Rate; }
    bool IsPaused() const override { return bPaused; }
    bool IsThirdPerson() const override { return false; }
    bool IsWatchingPresentation() const override { return bWatching; }
    // Only logs; Time stays where the test put it. The transport's own formatter writes the
    // number, so a seek to 7 s reads "seek 00:07.000;".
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
    // With no chat or camera keys here, the key tests see only what the transport itself does with
    // a key.
    std::optional<std::string> ChatActionForKey(const std::string&) const override { return std::nullopt; }
    bool IsCameraKey(const std::string&) const override { return false; }
    // Watching counts as being in a presentation, so a test sets bWatching alone for a watcher and
    // bPresenting alone for a presenter.
    bool IsInPresentation() const override { return bPresenting || bWatching; }
    std::string GetPresentationStatus() const override { return Status; }
    bool IsFollowingPresenter() const override { return bFollowing; }
    bool IsPresentationEnded() const override { return bEnded; }
    void FollowPresenter() override { Log += "follow;"; }
    double GetRunStart() const override { return RunStart; }
    double GetRunFinish() const override { return RunFinish; }

    bool bLive = true;
    // A quarter of the way into the 48 s, so that 5 s back (7 s) and 5 s forward (17 s) both stay
    // inside the demo.
    double Time = 12.0;
    double Duration = 48.0;
    // Not 1, so the readout of the rate can be told from the fixed 1.00x shown when the source is
    // not live.
    float Rate = 0.5f;
    bool bPaused = false;
    bool bPresenting = false;
    bool bWatching = false;
    bool bFollowing = true;
    bool bEnded = false;
    // Negative stands for no run start or finish; the marks then draw neither label.
    double RunStart = -1.0;
    double RunFinish = -1.0;
    std::string Status;
    // Requests in the order they came, each closed by a semicolon, so one click that asks for two
    // things shows both and their order.
    std::string Log;
};

// The source is shared, so a test can change it after the transport is made. The presentation
// tests set bWatching or bPresenting before they call this.
std::shared_ptr<SZvkDemoControls> MakeControls(const std::shared_ptr<FStandIn>& Source, bool bStandalone, std::vector<double> Checkpoints = {})
{
    SZvkDemoControls::FArguments Arguments;
    Arguments.Source = Source;
    Arguments.bStandalone = bStandalone;
    Arguments.Title = std::string("demo title");
    Arguments.CheckpointTimes = std::move(Checkpoints);
    return SZvkDemoControls::Make(std::move(Arguments));
}

// The texts drawn with this content, left edges on screen.
std::vector<float> TextLefts(const hv::UiDriver& Driver, const std::string& Text)
{
    // Empty when the text was not drawn in the last frame. A text drawn twice gives two entries,
    // so comparing with a list of one also shows that it was drawn once.
    std::vector<float> Lefts;
    // The cast is there to reach GetApp from a const driver; the list is only read.
    for (const hv::DrawElement& Element : const_cast<hv::UiDriver&>(Driver).GetApp().GetDrawList().GetElements())
        if (Element.Kind == hv::DrawKind::Text && Element.Text == Text)
            Lefts.push_back(Element.Transform.Apply({Element.Rect.X, Element.Rect.Y}).X);
    // The lefts were passed through each element's transform, so they can be compared with
    // viewport pixels.
    return Lefts;
}
}  // namespace

// Every button of the local transport, clicked as the player would, asks the
// playback for its own action; the readouts read the playback.
TEST(DemoControlsWindow, TheLocalTransportsButtonsAndReadouts)
{
    auto Source = std::make_shared<FStandIn>();
    hv::UiDriver Driver({1040.0f, 200.0f});
    const auto Controls = MakeControls(Source, false);
    Driver.AddLayer(Controls);
    Driver.Frame();

    EXPECT_EQ(Controls->Tag, "DemoTransport");
    EXPECT_TRUE(Controls->IsInDesktopWindow());
    EXPECT_FALSE(Controls->IsPresentationPanel());
    EXPECT_EQ(Driver.TextOf("DemoControlPosition"), "00:12.000");
    EXPECT_EQ(Driver.TextOf("DemoControlRate"), "0.50x");
    EXPECT_EQ(Driver.TextOf("DemoControlDuration"), "Duration 00:48.000");
    EXPECT_FALSE(Driver.IsShown("DemoPresentationStatus")) << "a local demo has no status line";
    EXPECT_EQ(LabelOf(Driver, "DemoControlNormal"), "1x");
    EXPECT_EQ(LabelOf(Driver, "DemoControlBack"), "-5s");
    EXPECT_EQ(Driver.Find("DemoControlPlayPause")->ToolTipText.Get(), "Play / pause - Space");
    // The LCDs are 240 and 140 wide, 50 high, beside each other 8 apart.
    EXPECT_EQ(Driver.GeometryOf("DemoControlPosition").H > 0.0f, true);

    struct FCase
    {
        const char* Tag;
        const char* Log;
    };
    // The seeks are 12 - 5 = 7 s and 12 + 5 = 17 s. Quit must stop the playback before it opens
    // the demos page, which the order within its text checks.
    const FCase Cases[] = {
        {"DemoControlStop", "stop;"},          {"DemoControlSlower", "step -1;"},       {"DemoControlPlayPause", "pause;"},
        {"DemoControlFaster", "step 1;"},      {"DemoControlNormal", "speed 1.00x;"},   {"DemoControlBack", "seek 00:07.000;"},
        {"DemoControlForward", "seek 00:17.000;"}, {"DemoControlExport", "export 60;"}, {"DemoControlQuit", "stop;page demos;"},
        {"DemoControlChat", "chat;"},          {"DemoControlHide", "close;"},
    };
    // Below any left edge in the viewport, so the first button passes even at 0. A button moved in
    // the row has to move in the table too.
    float LastLeft = -1.0f;
    for (const FCase& Case : Cases)
    {
        Source->Log.clear();
        ASSERT_TRUE(Driver.Click(Case.Tag)) << Case.Tag;
        EXPECT_EQ(Source->Log, Case.Log) << Case.Tag;
        // The row keeps the table's order from left to right.
        const float Left = Driver.GeometryOf(Case.Tag).X;
        EXPECT_GT(Left, LastLeft) << Case.Tag;
        LastLeft = Left;
    }

    // The readouts follow the playback at the next paint.
    Source->Time = 125.5;
    Source->Rate = 0.25f;
    Source->bPaused = true;
    Driver.Frame();
    // 125.5 s is 2 x 60 + 5.5, shown as 02:05.500.
    EXPECT_EQ(Driver.TextOf("DemoControlPosition"), "02:05.500");
    EXPECT_EQ(Driver.TextOf("DemoControlRate"), "0.25x");
    Source->Log.clear();
    // The same button now asks to resume, because the test set bPaused; the earlier click on it
    // only logged a pause.
    ASSERT_TRUE(Driver.Click("DemoControlPlayPause"));
    EXPECT_EQ(Source->Log, "resume;");

    // The slider's track clicked at three quarters seeks there.
    const hv::UiRect Track = Driver.GeometryOf("DemoControlSeek");
    Source->Log.clear();
    ASSERT_TRUE(Driver.ClickAt({Track.X + Track.W * 0.75f, Track.Y + Track.H * 0.5f}));
    // Has to hold before the text is cut up, since substr throws when it starts past the end. In
    // "seek 00:36.000;" the minutes stand at 5 and the seconds at 8.
    ASSERT_FALSE(Source->Log.empty());
    // The first seek of the click: "seek mm:ss.mmm;".
    const double Sought = std::stod(Source->Log.substr(5, 2)) * 60.0 + std::stod(Source->Log.substr(8, 6));
    // Three quarters of 48 s is 36 s. The second of slack is about 2% of the track.
    EXPECT_NEAR(Sought, 36.0, 1.0) << Source->Log;

    // The pawn goes: fixed readouts, clicks that do nothing.
    Source->bLive = false;
    Source->Log.clear();
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("DemoControlPosition"), "00:00.000");
    EXPECT_EQ(Driver.TextOf("DemoControlRate"), "1.00x");
    EXPECT_EQ(Driver.TextOf("DemoControlDuration"), "Duration 00:00.000");
    // The button still takes the click; it is the request to the playback that is dropped.
    EXPECT_TRUE(Driver.Click("DemoControlStop"));
    EXPECT_EQ(Source->Log, "");
}

// Keys reach the transport before the focused button does.
TEST(DemoControlsWindow, KeysGoToTheTransportFirst)
{
    auto Source = std::make_shared<FStandIn>();
    hv::UiDriver Driver({1040.0f, 200.0f});
    const auto Controls = MakeControls(Source, false);
    Driver.AddLayer(Controls);
    Driver.Frame();
    // Stop has the focus, so a Space that reached the button first would not log "pause;".
    Driver.GetApp().SetKeyboardFocus(Driver.Find("DemoControlStop"));
    struct FCase
    {
        const char* Key;
        const char* Log;
    };
    for (const FCase& Case : {FCase{"SpaceBar", "pause;"}, FCase{"Right", "seek 00:17.000;"}, FCase{"Left", "seek 00:07.000;"},
                              FCase{"Subtract", "step -1;"}, FCase{"Equals", "step 1;"}, FCase{"Escape", "close;"}})
    {
        Source->Log.clear();
        EXPECT_TRUE(Driver.PressKey(Case.Key)) << Case.Key;
        EXPECT_EQ(Source->Log, Case.Log) << Case.Key;
    }
    // Held Right seeks on every repeat.
    Source->Log.clear();
    for (int Repeat = 0; Repeat < 3; ++Repeat)
        EXPECT_TRUE(Controls->OnPreviewKeyDown(Controls->GetLastGeometry(), {"Right", {}, true}).IsHandled());
    EXPECT_EQ(Source->Log, "seek 00:17.000;seek 00:17.000;seek 00:17.000;");
}

// A 400 px bar over 10 s: the checkpoint ticks at 40 px a second, labels
// only where they do not crowd; skipped times keep their neighbours' numbers.
TEST(DemoControlsWindow, TheMarksOverTheSeekBar)
{
    auto Source = std::make_shared<FStandIn>();
    Source->Duration = 10.0;
    SDemoMarks::FArguments Arguments;
    // Numbers come from the place in this list: 3.4 is the sixth time and so CP6. Of the skipped
    // ones, -1 lies before the demo, NaN is no time and 11 is past its 10 s.
    Arguments.CheckpointTimes = std::vector<double>{1.0, -1.0, 3.0, std::nan(""), 11.0, 3.4, 5.0};
    // Bound rather than copied, so a change to the source shows at the next frame without making
    // the marks again.
    Arguments.Duration = hv::Attribute<double>::Bind([Source] { return Source->Duration; });
    Arguments.RunStart = hv::Attribute<double>::Bind([Source] { return Source->RunStart; });
    Arguments.RunFinish = hv::Attribute<double>::Bind([Source] { return Source->RunFinish; });
    auto Marks = hv::MakeWidget<SDemoMarks>(std::move(Arguments));
    hv::UiDriver Driver({400.0f, 36.0f});
    Driver.AddLayer(Marks);
    Driver.Frame();
    // Labels sit 12 px left of their ticks: CP1 at 40, CP3 at 120, CP7 at 200.
    EXPECT_EQ(TextLefts(Driver, "CP1"), std::vector<float>{28.0f});
    EXPECT_EQ(TextLefts(Driver, "CP3"), std::vector<float>{108.0f});
    // 3.4 s is 136 px, only 16 px from CP3 at 120, so the later of the two loses its label. CP7 at
    // 200 px is 80 px on and keeps its own.
    EXPECT_TRUE(TextLefts(Driver, "CP6").empty()) << "16 px after CP3";
    EXPECT_EQ(TextLefts(Driver, "CP7"), std::vector<float>{188.0f});
    EXPECT_TRUE(TextLefts(Driver, "CP2").empty() && TextLefts(Driver, "CP4").empty() && TextLefts(Driver, "CP5").empty());
    // Both run times are still -1 here, so there is no band and no start label.
    EXPECT_TRUE(TextLefts(Driver, "START").empty() && TextLefts(Driver, "PRE-RUN").empty());

    // With the run's start at 2.5 s (100 px): the band and its word, START
    // 20 px left of its tick, and no checkpoint label within 48 px of it.
    Source->RunStart = 2.5;
    Source->RunFinish = 9.5;
    // The same widget draws the new run times, since its attributes read the source again.
    Driver.Frame();
    EXPECT_EQ(TextLefts(Driver, "PRE-RUN"), std::vector<float>{4.0f});
    EXPECT_EQ(TextLefts(Driver, "START"), std::vector<float>{80.0f});
    // FINISH at 380 px: its label kept inside, at 400 - 48.
    EXPECT_EQ(TextLefts(Driver, "FINISH"), std::vector<float>{352.0f});
    // START takes precedence over a checkpoint: CP3 at 120 px had its label before the start at
    // 100 px came.
    EXPECT_TRUE(TextLefts(Driver, "CP3").empty()) << "20 px from START";
    EXPECT_EQ(TextLefts(Driver, "CP1"), std::vector<float>{28.0f}) << "60 px from START";
    // A start short of 2 s leaves the band too narrow for its word.
    Source->RunStart = 1.5;
    Driver.Frame();
    // The band is now 1.5 x 40 = 60 px wide, against 100 px when its word was drawn.
    EXPECT_TRUE(TextLefts(Driver, "PRE-RUN").empty());

    // No length: nothing at all.
    Source->Duration = 0.0;
    Driver.Frame();
    // A time's place is a share of the length, which does not exist for a length of 0.
    EXPECT_TRUE(TextLefts(Driver, "CP1").empty() && TextLefts(Driver, "START").empty());
}

// The standalone transport keeps its gap to the bottom of the viewport, and
// a viewport narrower than the window shrinks it instead of cutting it.
TEST(DemoControlsWindow, TheStandaloneWindowSitsAboveTheBottomEdge)
{
    struct FCase
    {
        float Height;
        float Gap;
    };
    // The gap is 166/1080 of the height, kept between 64 and 166: 540 gives 83, 2160 would give
    // 332 and is held at 166, and 300 would give 46 and is raised to 64.
    for (const FCase& Case : {FCase{540.0f, 83.0f}, FCase{1080.0f, 166.0f}, FCase{2160.0f, 166.0f}, FCase{300.0f, 64.0f}})
    {
        auto Source = std::make_shared<FStandIn>();
        hv::UiDriver Driver({1920.0f, Case.Height});
        const auto Controls = MakeControls(Source, true);
        Driver.AddLayer(Controls);
        Driver.Frame();
        Driver.Frame();
        EXPECT_FALSE(Controls->IsInDesktopWindow());
        const hv::UiRect Frame = Driver.GeometryOf("DemoTransportFrame");
        EXPECT_NEAR(Frame.Y + Frame.H, Case.Height - Case.Gap, 0.01f) << Case.Height;
        // The width does not follow the height, even at 300; only a narrow viewport shrinks the
        // window.
        EXPECT_NEAR(Frame.W, 1040.0f, 0.01f);
        EXPECT_NEAR(Frame.X, (1920.0f - 1040.0f) / 2.0f, 0.01f) << "centred";
    }
    // 640 wide less 24 on each side leaves 592 of the 1040: everything at 592/1040.
    const auto WidthsAt = [](float Width) {
        auto Source = std::make_shared<FStandIn>();
        hv::UiDriver Driver({Width, 1080.0f});
        Driver.AddLayer(MakeControls(Source, true));
        Driver.Frame();
        // Returned as plain rectangles, because the driver and its widgets end with this call.
        return std::pair{Driver.GeometryOf("DemoTransportFrame"), Driver.GeometryOf("DemoControlStop")};
    };
    const auto [WideFrame, WideStop] = WidthsAt(1920.0f);
    const auto [NarrowFrame, NarrowStop] = WidthsAt(640.0f);
    EXPECT_NEAR(NarrowFrame.W, 592.0f, 0.01f);
    EXPECT_NEAR(NarrowFrame.X, 24.0f, 0.01f);
    // The Stop button's height is compared too, since a frame that only got narrower would leave
    // it unchanged. Both ratios should be 592/1040 = 0.569.
    EXPECT_NEAR(NarrowStop.H / WideStop.H, 592.0f / 1040.0f, 0.001f) << "scaled as a whole";
    EXPECT_NEAR(NarrowFrame.H / WideFrame.H, 592.0f / 1040.0f, 0.001f);
    // The gap is not scaled with the window: the bottom stays at 1080 - 166 = 914.
    EXPECT_NEAR(NarrowFrame.Y + NarrowFrame.H, 1080.0f - 166.0f, 0.01f) << "still on its gap";
}

// A presentation builds its own panel: the watcher's box or the presenter's bar.
TEST(DemoControlsWindow, ThePresentationPanels)
{
    auto Watcher = std::make_shared<FStandIn>();
    Watcher->bWatching = true;
    {
        hv::UiDriver Driver({1280.0f, 720.0f});
        // Made without bStandalone, yet the panel places itself on the viewport: the source's
        // watching flag decides the layout.
        const auto Controls = MakeControls(Watcher, false);
        Driver.AddLayer(Controls);
        Driver.Frame();
        EXPECT_TRUE(Controls->IsPresentationPanel());
        EXPECT_TRUE(Driver.IsShown("DemoViewerPanel"));
        EXPECT_EQ(Driver.Find("DemoControlPosition"), nullptr) << "no readouts for a watcher";
        EXPECT_EQ(Driver.Find("DemoControlSeek"), nullptr);
        const hv::UiRect Panel = Driver.GeometryOf("DemoViewerPanel");
        // The bottom lies at 554. The presenter's bar has a scaled gap instead, 110.7 px at the
        // same height of 720.
        EXPECT_FLOAT_EQ(Panel.Y + Panel.H, 720.0f - 166.0f) << "a fixed gap whatever the height";
        EXPECT_NEAR(Panel.X + Panel.W / 2.0f, 640.0f, 0.5f);
        EXPECT_EQ(LabelOf(Driver, "DemoControlQuit"), "Leave stream");
        EXPECT_EQ(LabelOf(Driver, "DemoControlHide"), "Back to stream");
        // Leaving a stream only stops it; unlike the local transport's Quit, no demos page is
        // opened.
        for (const auto& [Tag, Log] : {std::pair{"DemoControlQuit", "stop;"}, std::pair{"DemoControlHide", "close;"}})
        {
            Watcher->Log.clear();
            EXPECT_TRUE(Driver.Click(Tag));
            EXPECT_EQ(Watcher->Log, Log) << Tag;
        }
        // With the focus on the transport itself, the keys below do reach it, and it has to turn
        // them down.
        Driver.GetApp().SetKeyboardFocus(Controls);
        Watcher->Log.clear();
        EXPECT_FALSE(Driver.PressKey("SpaceBar")) << "the presenter controls playback";
        EXPECT_FALSE(Driver.PressKey("Right"));
        EXPECT_EQ(Watcher->Log, "");
    }

    auto Presenter = std::make_shared<FStandIn>();
    Presenter->bPresenting = true;
    // The escapes are the UTF-8 bytes of a middle dot.
    Presenter->Status = "Presenting \xC2\xB7 3 watching \xC2\xB7 2 ready";
    Presenter->bPaused = true;
    // The same scaled gap as the standalone window: 416 x 166/1080 = 63.9, just under the lowest
    // gap of 64.
    for (const auto& [Height, Gap] : {std::pair{1080.0f, 166.0f}, std::pair{720.0f, 720.0f * 166.0f / 1080.0f}, std::pair{416.0f, 64.0f}})
    {
        hv::UiDriver Driver({1920.0f, Height});
        const auto Controls = MakeControls(Presenter, false, {4.0, 8.0});
        Driver.AddLayer(Controls);
        Driver.Frame();
        Driver.Frame();
        ASSERT_TRUE(Controls->IsPresentationPanel());
        const hv::UiRect Bar = Driver.GeometryOf("DemoPresenterBar");
        EXPECT_NEAR(Bar.Y + Bar.H, Height - Gap, 0.01f) << Height;
        EXPECT_NEAR(Bar.W, 980.0f, 0.01f);
    }
    hv::UiDriver Driver({1920.0f, 1080.0f});
    const auto Controls = MakeControls(Presenter, false, {4.0, 8.0});
    Driver.AddLayer(Controls);
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("DemoPresentationStatus"), Presenter->Status);
    EXPECT_EQ(LabelOf(Driver, "DemoControlPlayPause"), "Play");
    // A minus sign in UTF-8, not the hyphen of the local transport's label. The literal is split
    // because 5 is also a hex digit and would be read as part of the last escape.
    EXPECT_EQ(LabelOf(Driver, "DemoControlBack"), "\xE2\x88\x92" "5s");
    EXPECT_EQ(LabelOf(Driver, "DemoControlNormal"), "1\xC3\x97");
    EXPECT_EQ(LabelOf(Driver, "DemoControlQuit"), "End stream");
    // The bare time, without the word Duration that the local transport puts before it.
    EXPECT_EQ(Driver.TextOf("DemoControlDuration"), "00:48.000");
    EXPECT_FALSE(Driver.IsShown("DemoControlLive")) << "the presenter never sees Back to stream";
    EXPECT_TRUE(Driver.Find("DemoTimelineMarks") != nullptr);
    struct FCase
    {
        const char* Tag;
        const char* Log;
    };
    // Play asks to resume in this table because the presenter's source is paused, and Quit again
    // stops without opening a page.
    for (const FCase& Case : {FCase{"DemoControlPlayPause", "resume;"}, FCase{"DemoControlBack", "seek 00:07.000;"}, FCase{"DemoControlForward", "seek 00:17.000;"},
                              FCase{"DemoControlSlower", "step -1;"}, FCase{"DemoControlFaster", "step 1;"}, FCase{"DemoControlNormal", "speed 1.00x;"},
                              FCase{"DemoControlQuit", "stop;"}, FCase{"DemoControlHide", "close;"}})
    {
        Presenter->Log.clear();
        EXPECT_TRUE(Driver.Click(Case.Tag)) << Case.Tag;
        EXPECT_EQ(Presenter->Log, Case.Log) << Case.Tag;
    }
    Driver.GetApp().SetKeyboardFocus(Controls);
    Presenter->Log.clear();
    // A presenter's Space does what the Play button does, where the watcher's was refused.
    EXPECT_TRUE(Driver.PressKey("SpaceBar")) << "the presenter keeps every key";
    EXPECT_EQ(Presenter->Log, "resume;");
}

// Checks the two rules behind the presentation buttons as plain functions, with no widgets or
// driver.
TEST(DemoControlsWindow, QuitLabelsAndBackToStream)
{
    struct FCase
    {
        // The order is that of the arguments of ZvkShowsBackToStream; ZvkDemoQuitLabel takes the
        // same flags without bFollowing.
        bool bLive, bWatching, bFollowing, bEnded;
        const char* Quit;
        bool bBack;
    };
    // Back to stream shows only in the first row: live, watching, not following and not ended. In
    // the last row the source is not live, which outweighs watching and gives the presenter's
    // label.
    const FCase Cases[] = {
        {true, true, false, false, "Leave stream", true},      {true, true, true, false, "Leave stream", false},
        {true, true, false, true, "Return to session", false}, {true, false, false, false, "End stream", false},
        {false, true, false, false, "End stream", false},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(ZvkDemoQuitLabel(Case.bLive, Case.bWatching, Case.bEnded), Case.Quit);
        EXPECT_EQ(ZvkShowsBackToStream(Case.bLive, Case.bWatching, Case.bFollowing, Case.bEnded), Case.bBack);
    }
}
