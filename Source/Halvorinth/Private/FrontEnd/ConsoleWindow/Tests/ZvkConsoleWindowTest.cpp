/*
 * Drives the console window through simulated keys, drags and frames and checks what reaches the
 * pawn, what is drawn and what is saved. The fixture puts a real window on a UI driver and a fake
 * pawn, whose open flag and log stand in for the game; closing goes from the pawn through OnClose
 * back into the window. Time passes only when a test runs frames, so slides and the cursor's blink
 * can be checked at chosen moments. Settings, command line and clock belong to the whole process,
 * so scoped helpers change them and put them back.
 */
#include "Game/Console/Public/ZvkCommandSources.h"
#include "Game/Desktop/Public/Tests/ZvkScopedConfigHome.h"
#include "Game/Desktop/Public/ZvkUiMotion.h"
#include "Game/FrontEnd/ConsoleWindow/ZvkConsoleInputRules.h"
#include "Game/FrontEnd/ConsoleWindow/ZvkConsoleWidget.h"
#include "Game/FrontEnd/ConsoleWindow/ZvkConsoleWindowLayer.h"
#include "Game/Kit/Public/ZvkColoredName.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace
{
// The pawn as the window sees it: a log, the lines it was given, and an
// open flag that closing clears.
class FFakePawn final : public IZvkConsoleWindowPawn
{
public:
    bool IsConsoleOpen() const override { return bOpen; }
    const std::vector<FZvkChatLine>& GetChatLog() const override { return Log; }
    // Notes the line first and then closes from inside the call, as a real toggleconsole does, so
    // the window sees itself closed while it is still handling Enter.
    void SubmitConsoleInput(const std::string& Line) override
    {
        Submitted.push_back(Line);
        if (Line == "toggleconsole")
            CloseConsole();
    }
    void CloseConsole() override
    {
        // The flag is cleared before the callback, because the window's visibility function reads
        // it and must see a closed pawn once the slide out begins.
        bOpen = false;
        OnClose();
    }
    bool IsOnline() const override { return false; }
    std::string GetProfileDir() const override { return ProfileDir; }
    FZvkCompletionSources GetCompletionLists() const override { return {}; }
    // Echoes the line it was asked about, so a test can see exactly which text the window passed
    // on.
    std::string GetUsageHint(std::string_view Line) const override { return "usage of " + std::string(Line); }

    void Log_(EZvkChatLineKind Kind, std::string Name, std::string Text)
    {
        FZvkChatLine Line;
        Line.Kind = Kind;
        Line.Name = std::move(Name);
        Line.Text = std::move(Text);
        // Numbers run from 1 with the length of the log; after Log.clear() the next line is number
        // 1 again.
        Line.Sequence = Log.size() + 1;
        Log.push_back(std::move(Line));
    }

    bool bOpen = true;
    std::vector<FZvkChatLine> Log;
    std::vector<std::string> Submitted;
    std::string ProfileDir;
    // Does nothing until the fixture has a window to close, so a close before that is harmless.
    std::function<void()> OnClose = [] {};
};

// The process's ui.json values for one test, put back after it.
class FScopedUiSettings
{
public:
    explicit FScopedUiSettings(const std::function<void(FZvkUiSettingsData&)>& Change) : Before(FZvkUiSettings::Get().Current())
    {
        FZvkUiSettingsData Changed = Before;
        Change(Changed);
        FZvkUiSettings::Get().Replace(Changed);
    }
    ~FScopedUiSettings() { FZvkUiSettings::Get().Replace(Before); }
    // Begins from the current values, so changes by several calls add up. It is const because the
    // process's settings change, not this object; the destructor goes back to the values from
    // before the constructor.
    void Set(const std::function<void(FZvkUiSettingsData&)>& Change) const
    {
        FZvkUiSettingsData Changed = FZvkUiSettings::Get().Current();
        Change(Changed);
        FZvkUiSettings::Get().Replace(Changed);
    }

private:
    FZvkUiSettingsData Before;
};

class FScopedArguments
{
public:
    // Replaces the whole command line instead of adding to it, so switches given to the test
    // program do not count meanwhile. Scopes may be nested: the inner one puts back the arguments
    // of the outer.
    explicit FScopedArguments(std::vector<std::string> Arguments) : Before(hv::FZvkCommandLine::Arguments())
    {
        hv::FZvkCommandLine::SetArguments(std::move(Arguments));
    }
    ~FScopedArguments() { hv::FZvkCommandLine::SetArguments(Before); }

private:
    std::vector<std::string> Before;
};

// An open console on a 1920 x 1080 view, its pawn and profile folder.
class ConsoleWindow : public testing::Test
{
protected:
    void SetUp() override { Open(); }

    void Open(hv::UiVec View = {1920.0f, 1080.0f})
    {
        // The old window goes first, because it was built on the app of the driver that the next
        // line replaces.
        Window.reset();
        Driver = std::make_unique<hv::UiDriver>(View);
        Pawn = std::make_shared<FFakePawn>();
        Pawn->ProfileDir = Folder.Path;
        // While sliding out the console is still drawn but takes no clicks, and it collapses once
        // the slide has ended. Window is tested for null because this function can be asked while
        // the constructor runs, before the pointer is assigned.
        Window = std::make_unique<FZvkConsoleWindow>(Driver->GetApp(), Pawn, [this] {
            if (Pawn->bOpen)
                return hv::Visibility::Visible;
            return Window && Window->IsClosing() ? hv::Visibility::HitTestInvisible : hv::Visibility::Collapsed;
        });
        Pawn->OnClose = [this] { Window->BeginClose(); };
        Window->Open();
        // Longer than the 0.21 s slide, so each test begins with the console fully open.
        Driver->Advance(0.5);
    }

    SZvkConsole& Console() const { return Window->GetWidget(); }
    std::string EntryText() const { return Console().GetEntry()->GetText(); }
    void Enter(const std::string& Line)
    {
        Driver->Type(Line);
        Driver->PressKey("Enter");
    }
    void WriteUi(const std::string& Text) const { ZvkTestWriteFile(Folder / "ui.json", Text); }

    // The order of these members matters: ConfigHome takes its path from Folder, and destruction
    // runs backwards, so the window goes before the pawn and the driver it was built on.
    FZvkTestFolder Folder;
    // The machine's desktop settings must not still the console under test.
    FZvkScopedConfigHome ConfigHome{Folder.Path};
    std::unique_ptr<hv::UiDriver> Driver;
    std::shared_ptr<FFakePawn> Pawn;
    std::unique_ptr<FZvkConsoleWindow> Window;
};
}

namespace
{
// Knows the cursor by its exact size, 12 by 21, so another box of that size would be taken for it,
// and a changed cursor size has to be changed here as well.
bool CursorDrawn(hv::UiDriver& Driver)
{
    for (const hv::DrawElement& Element : Driver.GetApp().GetDrawList().GetElements())
        if (Element.Kind == hv::DrawKind::Box && Element.Rect.W == 12.0f && Element.Rect.H == 21.0f)
            return true;
    return false;
}

// Runs frames until the application's time lies in [From, To) of the blink's period.
void AdvanceToPhase(hv::UiDriver& Driver, double From, double To)
{
    // 400 frames of 0.01 s are 4 s, more than three blink periods, so a range wider than one frame
    // is met in time.
    for (int32_t Frame = 0; Frame < 400; ++Frame)
    {
        // At 2.5 s the phase is 2.5 - 2 * 1.06 = 0.38, which lies in the shown half.
        const double Phase = std::fmod(Driver.GetApp().GetTime(), 1.06);
        if (Phase >= From && Phase < To)
            return;
        Driver.Frame(0.01f);
    }
    ADD_FAILURE() << "the phase was never reached";
}
}

TEST_F(ConsoleWindow, EnterHandsTheTrimmedLineToThePawnAndEmptiesTheEntry)
{
    Enter("  kill  ");
    EXPECT_EQ(Pawn->Submitted, (std::vector<std::string>{"kill"}));
    EXPECT_EQ(EntryText(), "");
    EXPECT_EQ(Console().GetHistory(), (std::vector<std::string>{"kill"}));

    Driver->PressKey("Enter");
    EXPECT_EQ(Pawn->Submitted.size(), 1u) << "an empty Enter sends nothing";

    Driver->Type("a`b~c");
    EXPECT_EQ(EntryText(), "abc") << "the console keys are never typed";
    // The dump shows the cursor only in the lit half of its period, so the test waits for a phase
    // well inside it.
    AdvanceToPhase(*Driver, 0.1, 0.4);
    EXPECT_NE(Driver->Dump().find(" 12x21]"), std::string::npos) << "a terminal's block cursor";
}

TEST_F(ConsoleWindow, EscapeEmptiesTheLineAndClosesTheConsole)
{
    Driver->Type("map");
    Driver->PressKey("Escape");
    EXPECT_FALSE(Pawn->bOpen);
    EXPECT_EQ(EntryText(), "");
    // The pawn is closed at once, but the window stays in its closing state until the slide has
    // ended, which the half second below covers.
    EXPECT_TRUE(Console().IsClosing());
    Driver->Advance(0.5);
    EXPECT_FALSE(Console().IsClosing());
    EXPECT_FALSE(Driver->IsShown("GameConsole"));
}

TEST_F(ConsoleWindow, ALineThatClosesTheConsoleDoesNotReopenIt)
{
    // The pawn closes during the submit, in the middle of the window's own handling of Enter. What
    // the window does after that call must not open it again.
    Enter("toggleconsole");
    EXPECT_FALSE(Pawn->bOpen);
    Driver->Advance(0.5);
    EXPECT_FALSE(Driver->IsShown("GameConsole"));
    EXPECT_EQ(Console().GetShownAmount(), 0.0f);
}

TEST(ConsoleHistoryRules, WhatIsRemembered)
{
    // Makes "mine" a script's name, which the table expects not to be kept. The set stays in force
    // after the test, so it is emptied at the end.
    ZvkSetScriptNameSet({"mine"});
    struct FCase
    {
        const char* Line;
        bool bKept;
    } Cases[] = {
        {"move halv", true},       {"move sideways", false}, {"echo hello there", false}, {"fov 100", true},
        {"say hello", false},      {"nosuchword", false},    {"mine", false},             {"kill", true},
        {"loadout rlpg", true},    {"loadout rocket", false}, {"spectate 1", true},      {"gun none", true},
        {"savepoint set", true},   {"map vector", true},     {"kill; move cpm", true},    {"kill; say hi", false},
        {"set fov 90", true},      {"set myvar 1", true},    {"set kill 1", false},       {"admin kick bob", false},
        {"alias q kill", true},    {"login fox secret", false},
    };
    // In a line of several commands one that is not kept drops the whole: "kill; move cpm" stays,
    // "kill; say hi" does not. Arguments count as well, so "move halv" is kept and "move sideways"
    // is not, and a login line with its password is left out.
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkIsHistoryLine(Case.Line), Case.bKept) << Case.Line;
    ZvkSetScriptNameSet({});
}

TEST_F(ConsoleWindow, HistoryStepsBetweenRememberedLinesAndGivesTheUnsentLineBack)
{
    Driver->PressKey("Up");
    EXPECT_EQ(EntryText(), "") << "nothing to step through yet";
    Driver->Type("map");
    Driver->PressKey("Up");
    EXPECT_EQ(EntryText(), "map") << "an empty history leaves the line";
    Driver->PressKey("Escape");
    // Escape has closed the console, so it is opened again by hand, flag first, since the
    // visibility function reads the flag.
    Pawn->bOpen = true;
    Window->Open();
    Driver->Frame();

    // Five lines leave two entries: the repeats of "kill" fold into one, whatever their case, and
    // the echo line is not remembered.
    for (const char* Line : {"kill", "kill", "KILL", "timescale 0.5", "echo not kept"})
        Enter(Line);
    EXPECT_EQ(Console().GetHistory(), (std::vector<std::string>{"kill", "timescale 0.5"}));

    Driver->Type("map");
    // Up stops at the oldest entry and repeats it. Down past the newest brings back "map", the
    // line typed but not sent, and a further Down leaves it there.
    const char* Steps[][2] = {{"Up", "timescale 0.5"}, {"Up", "kill"}, {"Up", "kill"}, {"Down", "timescale 0.5"}, {"Down", "map"}, {"Down", "map"}};
    for (const auto& Step : Steps)
    {
        Driver->PressKey(Step[0]);
        EXPECT_EQ(EntryText(), Step[1]) << Step[0];
    }
}

TEST_F(ConsoleWindow, TheSixtyFifthLineDropsTheFirst)
{
    for (int32_t Index = 1; Index <= 65; ++Index)
        Enter("fov " + std::to_string(Index));
    ASSERT_EQ(Console().GetHistory().size(), 64u);
    EXPECT_EQ(Console().GetHistory().front(), "fov 2");
    EXPECT_EQ(Console().GetHistory().back(), "fov 65");
}

TEST_F(ConsoleWindow, TabCompletesTheCommandBeingTyped)
{
    // Several matches extend the word to what they share, so "cv" becomes "cvar"; a single match
    // is completed with a space after it. In "kill;  /fo" the second command is completed and
    // loses its blanks and slash. In the quoted case the semicolon belongs to the text, so no new
    // command begins there.
    struct FCase
    {
        const char* Typed;
        const char* Line;
        const char* Row;
    } Cases[] = {
        {"cv", "cvar", "cvarlist   cvar_reset   cvar_restart"},
        {"/togglecon", "/toggleconsole ", "usage of toggleconsole"},
        {"kill;  /fo", "kill;fo", "follow   fov   fov3"},
        {"kill \"a;b", "kill \"a;b", "usage of kill \"a;b"},
        {"zzz", "zzz", "No command starts with that. Type help for the list."},
    };
    for (const FCase& Case : Cases)
    {
        // Typing adds to what the entry holds, and Tab leaves its result in it, so each case
        // begins with an empty one.
        Console().ResetEntry();
        Driver->Type(Case.Typed);
        Driver->PressKey("Tab");
        EXPECT_EQ(EntryText(), Case.Line) << Case.Typed;
        EXPECT_EQ(Console().GetCompletionRowText(), Case.Row) << Case.Typed;
    }
    // The entry still holds "zzz" from the last case, which is why the hint speaks of four
    // letters.
    Driver->Type("z");
    EXPECT_EQ(Console().GetCompletionRowText(), "usage of zzzz") << "typing brings the hint back";
}

TEST_F(ConsoleWindow, ArgumentsCompleteFromTheCommandsValues)
{
    Driver->Type("spectate ");
    // The values 0 and 1 share no beginning, so Tab lists them and leaves the line alone. With the
    // 1 typed a single match is left, and Tab adds the space.
    Driver->PressKey("Tab");
    EXPECT_EQ(EntryText(), "spectate ");
    EXPECT_EQ(Console().GetCompletionRowText(), "0   1");
    Driver->Type("1");
    Driver->PressKey("Tab");
    EXPECT_EQ(EntryText(), "spectate 1 ");
}

TEST_F(ConsoleWindow, APasswordLineIsMaskedNeverCompletedNorRemembered)
{
    Driver->Type("login");
    // The command word by itself gives nothing away; the line turns private once something follows
    // it.
    EXPECT_FALSE(Console().IsEntryPrivate()) << "the bare command word";
    Driver->Type(" fox secret");
    EXPECT_TRUE(Console().IsEntryPrivate());
    EXPECT_TRUE(Console().GetEntry()->bIsPassword);
    EXPECT_EQ(Console().GetCountText(), "PRIVATE INPUT");
    Driver->PressKey("Tab");
    EXPECT_EQ(EntryText(), "login fox secret");
    Driver->PressKey("Enter");
    // Masking changes what is shown and remembered, not what is sent: the pawn gets the full line.
    EXPECT_EQ(Pawn->Submitted, (std::vector<std::string>{"login fox secret"}));
    EXPECT_TRUE(Console().GetHistory().empty());
}

TEST_F(ConsoleWindow, RowsShowTheLogAndClearHidesWhatCameBefore)
{
    EXPECT_EQ(Console().GetCountText(), "0 lines");
    EXPECT_TRUE(Console().GetPlainLines().empty());
    Pawn->Log_(EZvkChatLineKind::Notice, "CONSOLE", "hello");
    Pawn->Log_(EZvkChatLineKind::System, "", "Connect first.");
    // Lines put straight into the fake log are not announced to the window, so the test has it
    // read the log again.
    Console().RefreshLines();
    // The tag is filled up to nine characters, and a line without a name goes on straight with its
    // text.
    EXPECT_EQ(Console().GetPlainLines(), (std::vector<std::string>{"LOCAL    CONSOLE: hello", "SYSTEM   Connect first."}));
    EXPECT_EQ(Console().GetCountText(), "2 lines");
    Driver->Frame();
    const hv::UiRect Chip = Driver->GeometryOf("ConsoleNameChip");
    const hv::UiRect Input = Driver->GeometryOf("ConsoleInputRow");
    EXPECT_TRUE(Driver->IsShown("ConsoleNameChip"));
    EXPECT_GT(Chip.W, 0.0f);
    EXPECT_LT(Chip.Bottom(), Input.Y) << "rows sit above the input line";
    EXPECT_GT(Chip.Bottom(), Input.Y - 100.0f) << "at the bottom of the screen, as in a terminal";

    // Clearing hides lines in the window while the pawn's log keeps them. The next line is number
    // 3 in the log but the first one shown.
    Window->ClearLines();
    EXPECT_TRUE(Console().GetPlainLines().empty());
    EXPECT_EQ(Console().GetCountText(), "0 lines");
    Pawn->Log_(EZvkChatLineKind::Chat, "Kim", "gg");
    Console().RefreshLines();
    EXPECT_EQ(Console().GetPlainLines(), (std::vector<std::string>{"CHAT     Kim: gg"}));
}

TEST_F(ConsoleWindow, HeightComesFromUiJsonWithinItsLimits)
{
    // The share of the view is held between 0.25 and 0.9: 2 gives 0.9 * 1080 = 972, and 0.1 gives
    // 0.25 * 1080 = 270. On a view 300 high pixel limits apply as well: 0.9 would be 270 but 260
    // is expected, and 0.25 would be 75 but 160 is expected. Without a file it is 16/27 of 1080,
    // or 640.
    struct FCase
    {
        const char* Json;
        hv::UiVec View;
        float Pixels;
    } Cases[] = {
        {nullptr, {1920.0f, 1080.0f}, 640.0f},
        {R"({"consoleHeight": 2})", {1920.0f, 1080.0f}, 972.0f},
        {R"({"consoleHeight": 0.1})", {1920.0f, 1080.0f}, 270.0f},
        {R"({"consoleHeight": 0.9})", {800.0f, 300.0f}, 260.0f},
        {R"({"consoleHeight": 0.25})", {800.0f, 300.0f}, 160.0f},
    };
    for (const FCase& Case : Cases)
    {
        // Written before Open, so that the new window finds it. The file stays for the later
        // cases, so the case without one has to come first.
        if (Case.Json)
            WriteUi(Case.Json);
        Open(Case.View);
        EXPECT_NEAR(Driver->GeometryOf("ConsoleSlideHost").H, Case.Pixels, 0.01f) << (Case.Json ? Case.Json : "no ui.json");
    }
}

TEST_F(ConsoleWindow, DraggingTheEdgeSavesTheHeightAndADamagedFileIsKept)
{
    const hv::UiRect Edge = Driver->GeometryOf("ConsoleResizeEdge");
    // A point 4 units inside the edge, so that the press lands on the edge itself.
    const hv::UiVec Grip{Edge.X + 200.0f, Edge.Y + 4.0f};
    Driver->Drag(Grip, {Grip.X, Grip.Y + 108.0f});
    hv::FZvkJson Saved;
    ASSERT_TRUE(hv::ZvkParseJson(ZvkTestReadFile(Folder / "ui.json"), Saved));
    // 108 of 1080 units are a tenth of the view, added to the default share of 16/27.
    EXPECT_NEAR(Saved["consoleHeight"].get<double>(), 16.0 / 27.0 + 0.1, 1e-5);
    EXPECT_EQ(Console().GetStateText(), "Local");

    // The target lies far above the view, so the height comes to its lower limit rather than to
    // the pointer.
    Driver->Drag({Grip.X, Grip.Y + 108.0f}, {Grip.X, -500.0f});
    ASSERT_TRUE(hv::ZvkParseJson(ZvkTestReadFile(Folder / "ui.json"), Saved));
    EXPECT_NEAR(Saved["consoleHeight"].get<double>(), 0.25, 1e-6) << "the drag stops at a quarter";

    // A file that can't be parsed is left as it is, since writing the height would wipe out
    // whatever else it holds. The state text tells the player instead.
    WriteUi("{damaged");
    // Read afresh, because the drags before have moved the edge.
    const hv::UiRect Now = Driver->GeometryOf("ConsoleResizeEdge");
    Driver->Drag({Now.X + 200.0f, Now.Y + 4.0f}, {Now.X + 200.0f, Now.Y + 300.0f});
    EXPECT_EQ(ZvkTestReadFile(Folder / "ui.json"), "{damaged");
    EXPECT_EQ(Console().GetStateText(), "Height not saved");
}

TEST_F(ConsoleWindow, OpeningSlidesInWithAnEasedCurveAndAHalfSlideTakesHalfTheTime)
{
    Pawn->bOpen = false;
    // SetUp leaves the console open, so it is first closed completely to make the slide start from
    // nothing.
    Window->BeginClose();
    Driver->Advance(0.5);
    Pawn->bOpen = true;
    Window->Open();
    // A frame of no length lets the slide begin without moving the clock, so Start is the very
    // time it counts from.
    Driver->Frame(0.0f);
    const double Start = Driver->GetApp().GetTime();
    Driver->Advance(0.07);
    // Ease-out cubic over 0.21 s.
    const double Left = 1.0 - (Driver->GetApp().GetTime() - Start) / 0.21;
    // About a third of the way, Left is 2/3 and the shown part 1 - 8/27, about 0.70. The time is
    // read back from the app, so the result does not depend on how Advance splits it into frames.
    EXPECT_NEAR(Console().GetShownAmount(), 1.0 - Left * Left * Left, 1e-5);
    Driver->Advance(0.2);
    EXPECT_EQ(Console().GetShownAmount(), 1.0f);
    EXPECT_EQ(Driver->GeometryOf("ConsoleSlideHost").Y, 0.0f);

    // Closing stopped part way: opening again runs from there, for its share of the time.
    Pawn->bOpen = false;
    Window->BeginClose();
    Driver->Frame(0.0f);
    Driver->Advance(0.05);
    const float Part = Console().GetShownAmount();
    ASSERT_GT(Part, 0.0f);
    ASSERT_LT(Part, 1.0f);
    Pawn->bOpen = true;
    Window->Open();
    Driver->Frame(0.0f);
    // Turning round must not jump: the first frame of the new slide shows the same part as the
    // last one of the old.
    EXPECT_EQ(Console().GetShownAmount(), Part);
    // The slide takes its share of the full time: with 0.4 still shown, 0.6 * 0.21 = 0.126 s. It
    // must still be moving 0.04 s before that and be done 0.01 s after it.
    const double Share = (1.0 - Part) * 0.21;
    Driver->Advance(Share - 0.04);
    EXPECT_LT(Console().GetShownAmount(), 1.0f);
    Driver->Advance(0.05);
    EXPECT_EQ(Console().GetShownAmount(), 1.0f);
}

// Ticks of 100 ns from 0001-01-01 to 2026-01-01 (739,251 days), then the
// hours, minutes and seconds of the day.
TEST(ConsoleRowTime, TheTimeIsTheLocalClockLessTheLinesAge)
{
    constexpr int64_t NewYear = 739'251LL * 86'400 * 10'000'000;
    constexpr int64_t Second = 10'000'000;
    // An age of 90 s takes 13:05:09 back to 13:03:39, and 00:00:30 back over midnight to 23:59:00.
    // Fractions are cut off, so an age of 1.5 s gives 13:05:07. An arrival later than now counts
    // as age 0 and not as a time still to come.
    const struct
    {
        int64_t LocalNow;
        double MonotonicNow, Arrival;
        const char* Time;
    } Cases[] = {
        {NewYear + (13 * 3600 + 5 * 60 + 9) * Second, 500.0, 410.0, "13:03:39"},
        {NewYear + (13 * 3600 + 5 * 60 + 9) * Second, 500.0, 498.5, "13:05:07"},
        {NewYear + (13 * 3600 + 5 * 60 + 9) * Second, 500.0, 505.0, "13:05:09"},
        {NewYear + 30 * Second, 1000.0, 910.0, "23:59:00"},
        {NewYear + 30 * Second + 4 * Second / 10, 1000.0, 999.6, "00:00:30"},
        {NewYear + 23 * 3600 * Second + 59 * 60 * Second + 59 * Second, 7.0, 7.0, "23:59:59"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkConsoleLineTime(Case.LocalNow, Case.MonotonicNow, Case.Arrival), Case.Time) << Case.Arrival;
}

TEST_F(ConsoleWindow, TimestampsShowWhenEachLineArrivedAndTheSettingRebuildsTheRows)
{
    // 2026-01-01 00:00:00 UTC, one hour ahead locally: 01:00:00.
    hv::FakeClock Clock;
    Clock.OffsetSeconds = 3600;
    // Both the wall clock and the monotonic time come from this clock, so it has to be installed
    // before the line's arrival time is worked out.
    const hv::ScopedClockSource Installed(Clock);
    const FScopedUiSettings Settings([](FZvkUiSettingsData& Data) { Data.bConsoleTimestamps = false; });
    FZvkChatLine Line;
    Line.Kind = EZvkChatLineKind::Notice;
    Line.Name = "CONSOLE";
    Line.Text = "hello";
    // 90 s before 01:00:00 is 00:58:30, the time expected below.
    Line.Time = hv::MonotonicSeconds() - 90.0;
    Line.Sequence = 1;
    Pawn->Log.push_back(Line);
    Console().RefreshLines();
    Driver->Frame();
    EXPECT_EQ(Driver->Find("ConsoleLineTime"), nullptr);
    // The left edge of the name chip before the time column exists; the column has to push it to
    // the right by its full width.
    const float TagLeftWithout = Driver->GeometryOf("ConsoleNameChip").X;

    Settings.Set([](FZvkUiSettingsData& Data) { Data.bConsoleTimestamps = true; });
    Driver->Frame();
    Driver->Frame();
    EXPECT_EQ(Driver->TextOf("ConsoleLineTime"), "00:58:30");
    EXPECT_NEAR(Driver->GeometryOf("ConsoleNameChip").X - TagLeftWithout, 120.0f, 0.5f) << "the time column is 120 wide";
    // The plain lines are compared while times are shown, so this holds with the setting on, not
    // merely with it off.
    EXPECT_EQ(Console().GetPlainLines(), (std::vector<std::string>{"LOCAL    CONSOLE: hello"})) << "condump leaves times out";

    Settings.Set([](FZvkUiSettingsData& Data) { Data.bConsoleTimestamps = false; });
    Driver->Frame();
    EXPECT_EQ(Driver->Find("ConsoleLineTime"), nullptr);
}

namespace
{
// Collects the text runs of the first widget with this tag, looking inside a border when there is
// one. The result is empty when the tag is missing or belongs to another kind of widget, so a line
// without a name chip compares equal to an empty list.
std::vector<hv::RichRun> RunsOfFirst(const hv::UiDriver& Driver, const std::string& Tag)
{
    std::vector<hv::RichRun> Runs;
    std::shared_ptr<hv::Widget> Found = Driver.Find(Tag);
    if (const auto Chip = std::dynamic_pointer_cast<hv::Border>(Found))
        Found = Chip->Content;
    if (const auto Name = std::dynamic_pointer_cast<SZvkColoredName>(Found))
        for (const hv::RichLine& Line : Name->GetTextBlock()->GetLines())
            Runs.insert(Runs.end(), Line.Runs.begin(), Line.Runs.end());
    return Runs;
}
}

// Colours as the widget layer draws them: ^1 is #FF0000, ^2 #00FF00.
TEST_F(ConsoleWindow, ChatReadsColourCodesTheGamesOwnLinesShowThemAsWritten)
{
    // A chat line breaks into a run per colour and drops the codes, with ": " as a run of its own
    // in front. When the name is already part of the text, no ": " is added and the codes stay
    // visible, as they do in notice and system lines.
    const struct
    {
        EZvkChatLineKind Kind;
        const char* Name;
        const char* Text;
        std::vector<std::string> NameRuns;
        std::vector<std::string> TextRuns;
        bool bNameInText = false;
    } Cases[] = {
        {EZvkChatLineKind::Chat, "^1Kim^7!", "^2gg", {"Kim", "!"}, {": ", "gg"}},
        {EZvkChatLineKind::Chat, "Kim", " says ^2hi", {"Kim"}, {" says ^2hi"}, true},
        {EZvkChatLineKind::Notice, "CONSOLE", "set ^2 to green", {"CONSOLE"}, {": set ^2 to green"}},
        {EZvkChatLineKind::System, "", "^1plain", {}, {"^1plain"}},
    };
    for (const auto& Case : Cases)
    {
        Pawn->Log.clear();
        Pawn->Log_(Case.Kind, Case.Name, Case.Text);
        // Log_ fills in kind, name and text alone, so the flag is set on the stored line before
        // the window reads it.
        Pawn->Log.back().bNameInText = Case.bNameInText;
        Console().RefreshLines();
        Driver->Frame();
        Driver->Frame();
        std::vector<std::string> NameRuns, TextRuns;
        for (const hv::RichRun& Run : RunsOfFirst(*Driver, "ConsoleNameChip"))
            NameRuns.push_back(Run.Text);
        const std::vector<hv::RichRun> Message = RunsOfFirst(*Driver, "ConsoleLineText");
        for (const hv::RichRun& Run : Message)
            TextRuns.push_back(Run.Text);
        EXPECT_EQ(NameRuns, Case.NameRuns) << Case.Text;
        EXPECT_EQ(TextRuns, Case.TextRuns) << Case.Text;
        // Of the cases above only the first has two runs; its second is "gg", which must come out
        // green.
        if (Case.Kind == EZvkChatLineKind::Chat && TextRuns.size() == 2)
        {
            EXPECT_NEAR(Message[1].Style.Color.G, 1.0f, 1e-5f);
            EXPECT_NEAR(Message[1].Style.Color.R, 0.0f, 1e-5f);
        }
    }
}

// Each line's message starts from the line's own colour; the chip keeps the
// console's text colour. Expected colours are the sRGB forms of the linear
// values: #5CE884, #B9A8E8, #E6E8EC, white and the ^2 green.
TEST_F(ConsoleWindow, EachMessageIsDrawnInItsLinesOwnColour)
{
    using hv::LinearColor;
    const LinearColor White{1.0f, 1.0f, 1.0f, 1.0f};
    // The line carries linear values and the widget draws sRGB ones, hence the pairs: a linear red
    // of 0.1070 is shown as 0x5C / 255, about 0.361.
    const LinearColor Gain{0.1070f, 0.8070f, 0.2307f, 1.0f};
    const LinearColor GainShown{0x5C / 255.0f, 0xE8 / 255.0f, 0x84 / 255.0f, 1.0f};
    const LinearColor Lilac{0.4851f, 0.3916f, 0.8070f, 1.0f};
    const LinearColor LilacShown{0xB9 / 255.0f, 0xA8 / 255.0f, 0xE8 / 255.0f, 1.0f};
    const LinearColor ChipShown{0xE6 / 255.0f, 0xE8 / 255.0f, 0xEC / 255.0f, 1.0f};
    const LinearColor Green{0.0f, 1.0f, 0.0f, 1.0f};
    const struct
    {
        const char* Case;
        EZvkChatLineKind Kind;
        const char* Text;
        std::optional<LinearColor> TextColor;
        std::vector<LinearColor> RunColors;
    } Cases[] = {
        {"a line of no colour of its own is white", EZvkChatLineKind::Notice, "hello", std::nullopt, {White}},
        {"a notice in its colour", EZvkChatLineKind::Notice, "hello", Gain, {GainShown}},
        {"codes of a chat line start from it", EZvkChatLineKind::Chat, "^2gg", Lilac, {LilacShown, Green}},
        {"a code in a game line shows in it as written", EZvkChatLineKind::System, "^2plain", Gain, {GainShown}},
    };
    // The tolerance of 0.003 is below one step of an 8-bit channel, 1/255 or about 0.0039, so a
    // neighbouring shade does not pass.
    const auto Near = [](const LinearColor& A, const LinearColor& B) {
        return std::fabs(A.R - B.R) < 0.003f && std::fabs(A.G - B.G) < 0.003f && std::fabs(A.B - B.B) < 0.003f &&
               std::fabs(A.A - B.A) < 1e-5f;
    };
    for (const auto& Case : Cases)
    {
        Pawn->Log.clear();
        Pawn->Log_(Case.Kind, "Kim", Case.Text);
        if (Case.TextColor)
            Pawn->Log.back().TextColor = *Case.TextColor;
        Console().RefreshLines();
        Driver->Frame();
        Driver->Frame();
        const std::vector<hv::RichRun> Message = RunsOfFirst(*Driver, "ConsoleLineText");
        // Stops the test on a wrong count, because the loop below uses the index of a run to read
        // RunColors.
        ASSERT_EQ(Message.size(), Case.RunColors.size()) << Case.Case;
        for (size_t Index = 0; Index < Message.size(); ++Index)
            EXPECT_TRUE(Near(Message[Index].Style.Color, Case.RunColors[Index]))
                << Case.Case << ", run " << Index << " \"" << Message[Index].Text << "\"";
        for (const hv::RichRun& Run : RunsOfFirst(*Driver, "ConsoleNameChip"))
            EXPECT_TRUE(Near(Run.Style.Color, ChipShown)) << Case.Case << ": the chip keeps the console's colour";
    }
}

TEST_F(ConsoleWindow, RecordLinesCarryTheirPodiumBadgeInTheChip)
{
    // A badge needs both a record line and a place on the podium: place 0 has none, and a chat
    // line has none even with place 2.
    const struct
    {
        EZvkChatLineKind Kind;
        int32_t Place;
        const char* Badge;
    } Cases[] = {
        {EZvkChatLineKind::Record, 1, "PodiumBadge1"},
        {EZvkChatLineKind::Record, 3, "PodiumBadge3"},
        {EZvkChatLineKind::Record, 0, nullptr},
        {EZvkChatLineKind::Chat, 2, nullptr},
    };
    for (const auto& Case : Cases)
    {
        Pawn->Log.clear();
        Pawn->Log_(Case.Kind, "Kim", "took the lead");
        Pawn->Log.back().Place = Case.Place;
        Console().RefreshLines();
        Driver->Frame();
        // All three tags are looked for in each case, so a wrong badge fails as well as a missing
        // one.
        for (const char* Tag : {"PodiumBadge1", "PodiumBadge2", "PodiumBadge3"})
            EXPECT_EQ(Driver->IsShown(Tag), Case.Badge && std::string(Case.Badge) == Tag) << Tag << " for place " << Case.Place;
    }
}

TEST(ConsoleCursor, TheBlockCursorBlinksOnlyWhileTheInterfaceMoves)
{
    // The period is 1.06 s with the cursor shown in the first 0.53 s: 0.52 is shown and 0.54
    // hidden, and 1.60 is hidden because its phase is 0.54. A time below zero counts as shown,
    // though wrapping -0.3 would give 0.76. Without motion the cursor stays on at any time.
    const struct
    {
        double Time;
        bool bMotion;
        bool bShown;
    } Cases[] = {
        {0.0, true, true},  {0.52, true, true},  {0.54, true, false}, {1.05, true, false}, {1.07, true, true},
        {1.58, true, true}, {1.60, true, false}, {-0.3, true, true},  {0.8, false, true},  {1.6, false, true},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkConsoleCursorShown(Case.Time, Case.bMotion), Case.bShown) << Case.Time << " motion " << Case.bMotion;
}


TEST_F(ConsoleWindow, TheCursorIsDrawnInTheFirstHalfOfItsPeriodAndSteadyWithoutMotion)
{
    Driver->Type("map");
    AdvanceToPhase(*Driver, 0.1, 0.4);
    EXPECT_TRUE(CursorDrawn(*Driver));
    AdvanceToPhase(*Driver, 0.65, 0.95);
    EXPECT_FALSE(CursorDrawn(*Driver));
    {
        // The clock still stands in the hidden half, as the frame below has no length, so the
        // cursor can be back only through the setting. The block ends the setting before the blink
        // is needed again.
        const FScopedUiSettings Still([](FZvkUiSettingsData& Data) { Data.bReduceMotion = true; });
        Driver->Frame(0.0f);
        EXPECT_TRUE(CursorDrawn(*Driver)) << "reduced motion: a steady cursor";
    }
    // Shift and Home select the typed word. The phase is then brought into the shown half, so that
    // the selection and not the blink explains the missing cursor.
    Driver->PressKey("Home", {.bShift = true});
    AdvanceToPhase(*Driver, 0.1, 0.4);
    EXPECT_FALSE(CursorDrawn(*Driver)) << "no cursor over a selection";
}

TEST(UiMotion, AnyOfItsSourcesStopsTheInterfacesMotion)
{
    // Each case changes one source and leaves the others at their defaults, so it proves that this
    // one is enough to stop the motion.
    const struct
    {
        const char* Case;
        FZvkUiMotionSources Sources;
        bool bAllowed;
    } Cases[] = {
        {"defaults", {}, true},
        {"unattended", {.bUnattended = true}, false},
        {"-ZvkNoUiMotion", {.bNoMotionSwitch = true}, false},
        {"animateWindows false", {.bAnimateWindows = false}, false},
        {"reduceMotion true", {.bReduceMotion = true}, false},
        {"the system's setting", {.bSystemReducesMotion = true}, false},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkUiMotionAllowed(Case.Sources), Case.bAllowed) << Case.Case;
}

TEST(UiMotion, TheSwitchAndUiJsonAreReadOnEveryCall)
{
    // An empty folder takes the place of the user's settings folder, so the machine's own desktop
    // choice can't decide the result.
    const FZvkTestFolder NoDesktopSettings;
    const FZvkScopedConfigHome ConfigHome(NoDesktopSettings.Path);
    EXPECT_FALSE(ZvkSystemReducesMotion()) << "no desktop setting says otherwise";
    const FScopedUiSettings Settings([](FZvkUiSettingsData& Data) {
        Data.bAnimateWindows = true;
        Data.bReduceMotion = false;
    });
    {
        // An empty command line for this block, so that the change seen inside it comes from the
        // setting alone. Animation is switched on again at the end, because the loop below expects
        // motion without a switch.
        const FScopedArguments Arguments({});
        EXPECT_TRUE(ZvkIsUiMotionEnabled());
        Settings.Set([](FZvkUiSettingsData& Data) { Data.bAnimateWindows = false; });
        EXPECT_FALSE(ZvkIsUiMotionEnabled());
        Settings.Set([](FZvkUiSettingsData& Data) { Data.bAnimateWindows = true; });
    }
    // The lower-case spelling is there because switches count whatever their case.
    for (const char* Switch : {"-ZvkNoUiMotion", "-zvknouimotion", "-unattended"})
    {
        {
            const FScopedArguments Arguments({Switch});
            EXPECT_FALSE(ZvkIsUiMotionEnabled()) << Switch;
            // Asked twice, because an answer that held just for the first call would go unnoticed
            // otherwise.
            EXPECT_FALSE(ZvkIsUiMotionEnabled()) << Switch << ", asked again";
        }
        // The arguments handed over again without it: the motion is back.
        const FScopedArguments Without({"-ZvkNoBoot"});
        EXPECT_TRUE(ZvkIsUiMotionEnabled()) << "after " << Switch;
        EXPECT_EQ(ZvkCurrentUiMotionSources().bUnattended, false) << "after " << Switch;
        EXPECT_EQ(ZvkCurrentUiMotionSources().bNoMotionSwitch, false) << "after " << Switch;
    }
    const FScopedArguments Both({"-unattended", "-ZvkNoUiMotion"});
    EXPECT_TRUE(ZvkCurrentUiMotionSources().bUnattended);
    EXPECT_TRUE(ZvkCurrentUiMotionSources().bNoMotionSwitch);
}

TEST_F(ConsoleWindow, WithoutMotionTheConsoleOpensAndClosesAtOnce)
{
    const FScopedArguments Arguments({"-ZvkNoUiMotion"});
    Pawn->bOpen = false;
    Window->BeginClose();
    // No time passes in this frame, so the console can be fully gone only if the slide is left
    // out, not if it is merely quick.
    Driver->Frame(0.0f);
    EXPECT_EQ(Console().GetShownAmount(), 0.0f);
    EXPECT_FALSE(Console().IsClosing());
    Pawn->bOpen = true;
    Window->Open();
    Driver->Frame(0.0f);
    Driver->Frame(0.0f);
    EXPECT_EQ(Console().GetShownAmount(), 1.0f);
}
