/*
 * Tests the boot screen without its host: the pages over time, the typed report, the progress bar
 * and the keys. The stage binds the screen's inputs to its own fields and logs each delegate call
 * in one list, so tests can check both what happened and in which order. Report, bar and status
 * line are also tested through free functions that take the time or progress as an argument and
 * need no frames.
 */
#include "Game/Desktop/Public/ZvkBootScreen.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A boot screen alone in the driver's viewport, with what its delegates did.
struct FBootStage
{
    hv::UiDriver Driver;
    std::shared_ptr<SZvkBootScreen> Screen;
    std::vector<std::string> Calls;
    // FullReport below is written for exactly these values, with the progress at 1 and the session
    // ready, so a change here needs one there.
    FZvkBootInfo Info{412, "Marrow", "1a2b3c4d", "Local session"};
    float Progress = 1.0f;
    bool bReady = true;

    explicit FBootStage(EZvkBootMode Mode)
    {
        SZvkBootScreen::FArguments Arguments;
        Arguments.Mode = Mode;
        // The bindings capture this and read the fields on demand, which lets a test change
        // Progress or bReady after the screen was made.
        Arguments.BootInfo = hv::Attribute<FZvkBootInfo>::Bind([this] { return Info; });
        Arguments.Progress = hv::Attribute<float>::Bind([this] { return Progress; });
        Arguments.IsReady = hv::Attribute<bool>::Bind([this] { return bReady; });
        Arguments.OnFinished = [this] { Calls.push_back("finished"); };
        Arguments.OnOpenSettings = [this] { Calls.push_back("settings"); };
        Arguments.OnToggleMute = [this] { Calls.push_back("mute"); };
        Arguments.OnArtworkShown = [this] { Calls.push_back("artwork"); };
        Screen = SZvkBootScreen::Make(std::move(Arguments));
        Driver.AddLayer(Screen, 150);
        // Key presses go to the focused widget, so without this the key tests would not reach the
        // screen.
        Driver.GetApp().SetKeyboardFocus(Screen);
    }
    // Frames of Step seconds until At seconds have passed since the start.
    void RunTo(double At, double Step = 0.05)
    {
        // The last frame is shortened to land on At: with steps of 0.05, a target of 0.12 takes
        // 0.05, 0.05 and 0.02. The small tolerance avoids one more, nearly empty frame when
        // rounding leaves the clock a hair short. The loop also stops at a finished screen, which
        // may end before At.
        while (Screen->GetElapsed() + 1e-9 < At && Screen->GetPhase() != EZvkBootPhase::Finished)
            Driver.Frame(float(std::min(Step, At - Screen->GetElapsed())));
    }
    int32_t Count(const std::string& Call) const { return int32_t(std::count(Calls.begin(), Calls.end(), Call)); }
};

// The report as the firmware page prints it, written out by hand.
const char* const FullReport = "Halvorinth Race Board\n"
                               "\n"
                               "Movement core .......... 1a2b3c4d\n"
                               "Movement styles ........ CPM  VQ3  HALV  SLICK\n"
                               "\n"
                               "Map catalog ............ 412 maps\n"
                               "Profile ................ Marrow\n"
                               "Network ................ Local session\n"
                               "\n"
                               "Loading ................ 100%\n"
                               "\n"
                               "Ready for your session";
}

TEST(BootScreen, PagesFollowTheClockInEachMode)
{
    // The cases stand on both sides of each switch. Full leaves the self-test at 4 seconds and
    // ends at 8, fast does so at 0.25 and 2. A session that is not ready holds the artwork page in
    // both modes, but no longer than 12 seconds.
    const struct
    {
        EZvkBootMode Mode;
        bool bReady;
        double At;
        EZvkBootPhase Phase;
    } Cases[] = {
        {EZvkBootMode::Full, true, 3.9, EZvkBootPhase::Post},     {EZvkBootMode::Full, true, 4.0, EZvkBootPhase::Artwork},
        {EZvkBootMode::Full, true, 7.9, EZvkBootPhase::Artwork},  {EZvkBootMode::Full, true, 8.0, EZvkBootPhase::Finished},
        {EZvkBootMode::Full, false, 11.9, EZvkBootPhase::Artwork}, {EZvkBootMode::Full, false, 12.0, EZvkBootPhase::Finished},
        {EZvkBootMode::Fast, true, 0.2, EZvkBootPhase::Post},     {EZvkBootMode::Fast, true, 0.25, EZvkBootPhase::Artwork},
        {EZvkBootMode::Fast, true, 1.95, EZvkBootPhase::Artwork}, {EZvkBootMode::Fast, true, 2.0, EZvkBootPhase::Finished},
        {EZvkBootMode::Fast, false, 11.9, EZvkBootPhase::Artwork}, {EZvkBootMode::Fast, false, 12.0, EZvkBootPhase::Finished},
    };
    for (const auto& Case : Cases)
    {
        FBootStage Stage(Case.Mode);
        // Set before the first frame, so the whole run sees the same value.
        Stage.bReady = Case.bReady;
        Stage.RunTo(Case.At);
        const std::string What = std::string(Case.Mode == EZvkBootMode::Fast ? "fast" : "full") + (Case.bReady ? " ready" : " waiting") + " at " +
                                 std::to_string(Case.At);
        EXPECT_EQ(Stage.Screen->GetPhase(), Case.Phase) << What;
        const bool bFinished = Case.Phase == EZvkBootPhase::Finished;
        EXPECT_EQ(Stage.Count("finished"), bFinished ? 1 : 0) << What;
        // Finished counts as one here because these runs all pass through the artwork page; a
        // screen skipped earlier would have none.
        EXPECT_EQ(Stage.Count("artwork"), Case.Phase == EZvkBootPhase::Post ? 0 : 1) << What;
        // What is shown is read after one more frame. That frame also moves the clock, so the
        // times before a switch keep some distance from it, such as 1.95 for the one at 2.0.
        Stage.Driver.Frame();
        EXPECT_EQ(Stage.Driver.IsShown("Boot.Post"), Case.Phase == EZvkBootPhase::Post) << What;
        EXPECT_EQ(Stage.Driver.IsShown("Boot.Artwork"), Case.Phase == EZvkBootPhase::Artwork && !bFinished) << What;
        EXPECT_EQ(Stage.Screen->GetVisibility(), bFinished ? hv::Visibility::Collapsed : hv::Visibility::Visible) << What;
    }
}

TEST(BootScreen, OffFinishesAtTheFirstFrameAndFinishesOnlyOnce)
{
    FBootStage Stage(EZvkBootMode::Off);
    // The phase is already Finished before a frame has run. Two frames follow to show that the
    // delegate is called once and not on each frame.
    EXPECT_EQ(Stage.Screen->GetPhase(), EZvkBootPhase::Finished);
    Stage.Driver.Frame();
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Calls, (std::vector<std::string>{"finished"}));
}

TEST(BootScreen, TheReportTypesItselfOutAtTheModesRate)
{
    FBootStage Full(EZvkBootMode::Full);
    Full.Driver.Frame(0.1f);
    const std::string Report = FullReport;
    // A tenth of a second at 950 characters a second reveals 95. Cutting by bytes is right here
    // because the report is plain ASCII.
    EXPECT_EQ(Full.Driver.TextOf("Boot.PostText"), Report.substr(0, 95)) << "950 characters a second";
    // The report has fewer than 300 characters, so it is complete after about a third of a second
    // and simply stays.
    Full.RunTo(1.0);
    EXPECT_EQ(Full.Driver.TextOf("Boot.PostText"), Report);
    EXPECT_EQ(Full.Driver.TextOf("Boot.Serial"), "ZVK-1a2b3c4d-HVOS");

    FBootStage Fast(EZvkBootMode::Fast);
    // Two frames are a thirtieth of a second, in which the full mode's rate would reveal only
    // about 31 characters.
    Fast.Driver.Frame(1.0f / 60.0f);
    Fast.Driver.Frame(1.0f / 60.0f);
    EXPECT_EQ(Fast.Driver.TextOf("Boot.PostText"), Report) << "the fast page prints it all within a few frames";
}

TEST(BootScreen, ReportLinesFollowTheInfo)
{
    // The four changing parts differ from FullReport: 0.125 is 12.5 percent and rounds up to 13,
    // an empty network name is shown as an ellipsis, and a session that is not ready changes the
    // last line.
    const std::string Waiting = ZvkBootPostText({3, "Ann", "00000000", ""}, 0.125f, false);
    EXPECT_EQ(Waiting, "Halvorinth Race Board\n\n"
                       "Movement core .......... 00000000\n"
                       "Movement styles ........ CPM  VQ3  HALV  SLICK\n\n"
                       "Map catalog ............ 3 maps\n"
                       "Profile ................ Ann\n"
                       "Network ................ \xE2\x80\xA6\n\n"
                       "Loading ................ 13%\n\n"
                       "Waiting for your session\xE2\x80\xA6");
    // Progress outside 0 to 1 is held to that range. The space before the number in the searched
    // text keeps "0%" from matching the end of "100%".
    EXPECT_NE(ZvkBootPostText({}, 1.7f, true).find("Loading ................ 100%"), std::string::npos);
    EXPECT_NE(ZvkBootPostText({}, -2.0f, true).find("Loading ................ 0%"), std::string::npos);
    // The ellipsis is one character: a reveal never cuts it in half.
    const std::string Text = "ab\xE2\x80\xA6" "c";
    // Text is written in two joined pieces because c is a hex digit and would otherwise be read as
    // part of the escape before it. The tiny extra time keeps rounding from turning three
    // characters into two.
    EXPECT_EQ(ZvkBootRevealedText(Text, EZvkBootMode::Full, 3.0 / 950.0 + 1e-9), "ab\xE2\x80\xA6");
    // Time for two and a half characters reveals two whole ones, so the count is rounded down.
    EXPECT_EQ(ZvkBootRevealedText(Text, EZvkBootMode::Full, 2.5 / 950.0), "ab");
    EXPECT_EQ(ZvkBootRevealedText(Text, EZvkBootMode::Full, 60.0), Text);
}

TEST(BootScreen, BarFillsOverTheArtworkPageNeverAheadOfProgress)
{
    // The lit cells are the smaller of two shares of 34, rounded down: time spent on the artwork
    // page, and progress. Full at 5.0 is a quarter of the way from 4 to 8, 8.5 cells, so 8. At 6.0
    // time would allow 17, but a progress of 0.2 allows 6. Fast at 1.125 is halfway from 0.25 to
    // 2, so 17. Progress above 1 still gives 34.
    const struct
    {
        EZvkBootMode Mode;
        double At;
        float Progress;
        int32_t Lit;
    } Cases[] = {
        {EZvkBootMode::Full, 3.9, 1.0f, 0},  {EZvkBootMode::Full, 5.0, 1.0f, 8},  {EZvkBootMode::Full, 9.0, 0.5f, 17},
        {EZvkBootMode::Full, 8.0, 1.0f, 34}, {EZvkBootMode::Full, 6.0, 0.2f, 6},  {EZvkBootMode::Fast, 0.25, 1.0f, 0},
        {EZvkBootMode::Fast, 1.125, 1.0f, 17}, {EZvkBootMode::Fast, 2.0, 1.0f, 34}, {EZvkBootMode::Fast, 2.0, 1.5f, 34},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkBootLitCells(Case.Mode, Case.At, Case.Progress), Case.Lit) << Case.At << " s, progress " << Case.Progress;

    // The waiting text needs both full progress and a session that is not ready; with either one
    // missing the other text stays.
    EXPECT_EQ(ZvkBootStatusText(1.0f, false), "Waiting for your session\xE2\x80\xA6");
    EXPECT_EQ(ZvkBootStatusText(0.9f, false), "Finding your rhythm\xE2\x80\xA6");
    EXPECT_EQ(ZvkBootStatusText(1.0f, true), "Finding your rhythm\xE2\x80\xA6");
}

TEST(BootScreen, KeysAndClicksEndItExceptMute)
{
    FBootStage Muted(EZvkBootMode::Full);
    Muted.RunTo(0.5);
    // Mute is handled without ending the screen, so a second press still arrives and is logged
    // too.
    EXPECT_TRUE(Muted.Driver.PressKey("M"));
    EXPECT_TRUE(Muted.Driver.PressKey("M"));
    EXPECT_EQ(Muted.Screen->GetPhase(), EZvkBootPhase::Post);
    EXPECT_EQ(Muted.Calls, (std::vector<std::string>{"mute", "mute"}));

    FBootStage Settings(EZvkBootMode::Full);
    // At 5 seconds the artwork page has been reached, which is why "artwork" leads the list here
    // and is absent from the skipped runs below.
    Settings.RunTo(5.0);
    EXPECT_TRUE(Settings.Driver.PressKey("F2"));
    EXPECT_EQ(Settings.Calls, (std::vector<std::string>{"artwork", "finished", "settings"})) << "signed in first, then the settings page";
    EXPECT_EQ(Settings.Driver.GetApp().GetFocusedWidget(), nullptr) << "the finished screen lets the focus go";
    // The focus is put back by hand so that Escape really goes to the finished screen; otherwise
    // the key would be refused merely because nothing had the focus.
    Settings.Driver.GetApp().SetKeyboardFocus(Settings.Screen);
    EXPECT_FALSE(Settings.Driver.PressKey("Escape")) << "a finished screen takes no more keys";
    EXPECT_EQ(Settings.Count("finished"), 1);

    FBootStage Skipped(EZvkBootMode::Full);
    Skipped.RunTo(0.5);
    EXPECT_TRUE(Skipped.Driver.PressKey("SpaceBar"));
    EXPECT_EQ(Skipped.Calls, (std::vector<std::string>{"finished"}));

    FBootStage Clicked(EZvkBootMode::Full);
    Clicked.RunTo(1.0);
    // The right button ends the screen too, not just the left one.
    EXPECT_TRUE(Clicked.Driver.ClickAt({960.0f, 540.0f}, "RightMouseButton"));
    EXPECT_EQ(Clicked.Screen->GetPhase(), EZvkBootPhase::Finished);
    EXPECT_EQ(Clicked.Calls, (std::vector<std::string>{"finished"})) << "the artwork page was never seen";
    // Thirteen more seconds pass every time limit, so a clock still running after the click would
    // show up as a second "finished".
    Clicked.Driver.Advance(13.0);
    EXPECT_EQ(Clicked.Count("finished"), 1);
}
