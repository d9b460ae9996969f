/*
 * Drives the real console window with simulated keys, drags and time, against a fake pawn that
 * records what it is given. The fixture opens a fresh window for each test; typed lines go from
 * the driver through the window to FFakePawn::Submitted, and closing comes back through OnClose.
 * Heights are read from and saved to ui.json in a temporary profile folder. The history rules are
 * also tested directly, without a window.
 */
#include "Console/ZvkCommandSources.h"
#include "ConsoleWindow/ZvkConsoleInputRules.h"
#include "ConsoleWindow/ZvkConsoleWindowLayer.h"
#include "Ui/Driver/ZvkUiDriver.h"
#include "ZvkJson.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
// The pawn as the window sees it: a log, the lines it was given, and an
// open flag that closing clears.
class FFakePawn final : public IZvkConsoleWindowPawn
{
public:
    bool IsConsoleOpen() const override { return bOpen; }
    const std::vector<FZvkChatLine>& GetChatLog() const override { return Log; }
    // Closes the console from inside the submit call, so the window is told to close while it is
    // still handling Enter.
    void SubmitConsoleInput(const std::string& Line) override
    {
        Submitted.push_back(Line);
        if (Line == "toggleconsole")
            CloseConsole();
    }
    // The flag is cleared before the callback because the window's visibility is worked out from
    // it.
    void CloseConsole() override
    {
        bOpen = false;
        OnClose();
    }
    bool IsOnline() const override { return false; }
    std::string GetProfileDir() const override { return ProfileDir; }
    FZvkCompletionSources GetCompletionLists() const override { return {}; }
    // Echoes the line it was asked about, so a test can see exactly what the window passed on.
    std::string GetUsageHint(std::string_view Line) const override { return "usage of " + std::string(Line); }

    void Log_(EZvkChatLineKind Kind, std::string Name, std::string Text)
    {
        FZvkChatLine Line;
        Line.Kind = Kind;
        Line.Name = std::move(Name);
        Line.Text = std::move(Text);
        // One more than the line's index: the first line gets 1, and the numbers keep rising
        // because the log only grows.
        Line.Sequence = Log.size() + 1;
        Log.push_back(std::move(Line));
    }

    bool bOpen = true;
    std::vector<FZvkChatLine> Log;
    std::vector<std::string> Submitted;
    std::string ProfileDir;
    // Does nothing until Open replaces it; calling an empty std::function would throw.
    std::function<void()> OnClose = [] {};
};

// An open console on a 1920 x 1080 view, its pawn and profile folder.
class ConsoleWindow : public testing::Test
{
protected:
    void SetUp() override { Open(); }

    // Can be called again within a test to start over with another view size or a changed ui.json;
    // the profile folder stays the same.
    void Open(hv::UiVec View = {1920.0f, 1080.0f})
    {
        // The old window goes first, since it was built on the app of the driver that the next
        // line replaces.
        Window.reset();
        Driver = std::make_unique<hv::UiDriver>(View);
        Pawn = std::make_shared<FFakePawn>();
        Pawn->ProfileDir = Folder.Path;
        // While closing, the window is still drawn but takes no clicks, and then it collapses.
        // Window is tested because it stays null until the constructor has returned.
        Window = std::make_unique<FZvkConsoleWindow>(Driver->GetApp(), Pawn, [this] {
            if (Pawn->bOpen)
                return hv::Visibility::Visible;
            return Window && Window->IsClosing() ? hv::Visibility::HitTestInvisible : hv::Visibility::Collapsed;
        });
        Pawn->OnClose = [this] { Window->BeginClose(); };
        Window->Open();
        // Longer than the 0.21 s slide, so each test starts with the console fully shown.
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

    // Members are destroyed in reverse order: the window before the pawn and driver it uses, the
    // folder last.
    FZvkTestFolder Folder;
    std::unique_ptr<hv::UiDriver> Driver;
    std::shared_ptr<FFakePawn> Pawn;
    std::unique_ptr<FZvkConsoleWindow> Window;
};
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
    EXPECT_NE(Driver->Dump().find(" 12x21]"), std::string::npos) << "a terminal's block cursor, on while typing";
}

TEST_F(ConsoleWindow, EscapeEmptiesTheLineAndClosesTheConsole)
{
    Driver->Type("map");
    Driver->PressKey("Escape");
    EXPECT_FALSE(Pawn->bOpen);
    EXPECT_EQ(EntryText(), "");
    // Right after the key the closing slide is still running; the window is gone only once it has
    // ended.
    EXPECT_TRUE(Console().IsClosing());
    Driver->Advance(0.5);
    EXPECT_FALSE(Console().IsClosing());
    EXPECT_FALSE(Driver->IsShown("GameConsole"));
}

TEST_F(ConsoleWindow, ALineThatClosesTheConsoleDoesNotReopenIt)
{
    Enter("toggleconsole");
    EXPECT_FALSE(Pawn->bOpen);
    Driver->Advance(0.5);
    EXPECT_FALSE(Driver->IsShown("GameConsole"));
    EXPECT_EQ(Console().GetShownAmount(), 0.0f);
}

TEST(ConsoleHistoryRules, WhatIsRemembered)
{
    // "mine" becomes a known script name, which the table below expects not to be remembered.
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
    // One part that is not kept drops the whole line, as in "kill; say hi". "set myvar 1" is kept,
    // while "set kill 1", which names a command, is not.
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkIsHistoryLine(Case.Line), Case.bKept) << Case.Line;
    // The set is shared beyond this test, so it is emptied again for the others.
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
    // Escape cleared the flag, and the visibility follows it, so it is set by hand before the
    // window reopens.
    Pawn->bOpen = true;
    Window->Open();
    Driver->Frame();

    // Five lines leave two: a repeat of the last one is dropped even in other letter case, and
    // echo is not remembered.
    for (const char* Line : {"kill", "kill", "KILL", "timescale 0.5", "echo not kept"})
        Enter(Line);
    EXPECT_EQ(Console().GetHistory(), (std::vector<std::string>{"kill", "timescale 0.5"}));

    Driver->Type("map");
    // Up stops at the oldest line, so the third press still shows "kill". Down past the newest
    // returns the unsent "map" and stays there.
    const char* Steps[][2] = {{"Up", "timescale 0.5"}, {"Up", "kill"}, {"Up", "kill"}, {"Down", "timescale 0.5"}, {"Down", "map"}, {"Down", "map"}};
    for (const auto& Step : Steps)
    {
        Driver->PressKey(Step[0]);
        EXPECT_EQ(EntryText(), Step[1]) << Step[0];
    }
}

TEST_F(ConsoleWindow, TheSixtyFifthLineDropsTheFirst)
{
    // Each line differs, because a repeated one would not be stored again and the limit of 64
    // would not be reached.
    for (int32_t Index = 1; Index <= 65; ++Index)
        Enter("fov " + std::to_string(Index));
    ASSERT_EQ(Console().GetHistory().size(), 64u);
    EXPECT_EQ(Console().GetHistory().front(), "fov 2");
    EXPECT_EQ(Console().GetHistory().back(), "fov 65");
}

TEST_F(ConsoleWindow, TabCompletesTheCommandBeingTyped)
{
    // Several matches complete to their common start, so "cv" grows to "cvar" and the row lists
    // all three. A single match also gets a blank after it. Only the part behind the last
    // semicolon is completed, but a semicolon inside quotes does not split the line.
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
        Console().ResetEntry();
        Driver->Type(Case.Typed);
        Driver->PressKey("Tab");
        EXPECT_EQ(EntryText(), Case.Line) << Case.Typed;
        EXPECT_EQ(Console().GetCompletionRowText(), Case.Row) << Case.Typed;
    }
    // Adds to the "zzz" left by the last case, hence the four letters in the hint.
    Driver->Type("z");
    EXPECT_EQ(Console().GetCompletionRowText(), "usage of zzzz") << "typing brings the hint back";
}

TEST_F(ConsoleWindow, ArgumentsCompleteFromTheCommandsValues)
{
    // The values 0 and 1 share no start, so Tab only lists them. Once "1" is typed, a single match
    // is left and gets its blank.
    Driver->Type("spectate ");
    Driver->PressKey("Tab");
    EXPECT_EQ(EntryText(), "spectate ");
    EXPECT_EQ(Console().GetCompletionRowText(), "0   1");
    Driver->Type("1");
    Driver->PressKey("Tab");
    EXPECT_EQ(EntryText(), "spectate 1 ");
}

TEST_F(ConsoleWindow, APasswordLineIsMaskedNeverCompletedNorRemembered)
{
    // The line turns private only when something follows the command word, before any of the
    // secret could be shown.
    Driver->Type("login");
    EXPECT_FALSE(Console().IsEntryPrivate()) << "the bare command word";
    Driver->Type(" fox secret");
    EXPECT_TRUE(Console().IsEntryPrivate());
    EXPECT_TRUE(Console().GetEntry()->bIsPassword);
    EXPECT_EQ(Console().GetCountText(), "PRIVATE INPUT");
    Driver->PressKey("Tab");
    EXPECT_EQ(EntryText(), "login fox secret");
    // Masking affects the display only: the pawn still receives the line as typed.
    Driver->PressKey("Enter");
    EXPECT_EQ(Pawn->Submitted, (std::vector<std::string>{"login fox secret"}));
    EXPECT_TRUE(Console().GetHistory().empty());
}

TEST_F(ConsoleWindow, RowsShowTheLogAndClearHidesWhatCameBefore)
{
    EXPECT_EQ(Console().GetCountText(), "0 lines");
    EXPECT_TRUE(Console().GetPlainLines().empty());
    Pawn->Log_(EZvkChatLineKind::Notice, "CONSOLE", "hello");
    Pawn->Log_(EZvkChatLineKind::System, "", "Connect first.");
    Console().RefreshLines();
    // The tag is padded to nine characters: LOCAL takes four blanks, SYSTEM three and CHAT five.
    EXPECT_EQ(Console().GetPlainLines(), (std::vector<std::string>{"LOCAL    CONSOLE: hello", "SYSTEM   Connect first."}));
    EXPECT_EQ(Console().GetCountText(), "2 lines");
    Driver->Frame();
    const hv::UiRect Chip = Driver->GeometryOf("ConsoleNameChip");
    const hv::UiRect Input = Driver->GeometryOf("ConsoleInputRow");
    EXPECT_TRUE(Driver->IsShown("ConsoleNameChip"));
    EXPECT_GT(Chip.W, 0.0f);
    EXPECT_LT(Chip.Bottom(), Input.Y) << "rows sit above the input line";
    EXPECT_GT(Chip.Bottom(), Input.Y - 100.0f) << "at the bottom of the screen, as in a terminal";

    // Hides the lines in the window only; the pawn's log keeps them, and those logged later still
    // appear.
    Window->ClearLines();
    EXPECT_TRUE(Console().GetPlainLines().empty());
    EXPECT_EQ(Console().GetCountText(), "0 lines");
    Pawn->Log_(EZvkChatLineKind::Chat, "Kim", "gg");
    Console().RefreshLines();
    EXPECT_EQ(Console().GetPlainLines(), (std::vector<std::string>{"CHAT     Kim: gg"}));
}

TEST_F(ConsoleWindow, HeightComesFromUiJsonWithinItsLimits)
{
    // Without a file the height is 16/27 of 1080 = 640. Shares are held between 0.25 and 0.9,
    // giving 270 and 972. In a view 300 high, 0.9 would be 270 but 40 pixels must stay free,
    // leaving 260; 0.25 would be 75 but is raised to 160.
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
        // The case without a file has to come first, since a ui.json written by a later case stays
        // in the folder.
        if (Case.Json)
            WriteUi(Case.Json);
        Open(Case.View);
        EXPECT_NEAR(Driver->GeometryOf("ConsoleSlideHost").H, Case.Pixels, 0.01f) << (Case.Json ? Case.Json : "no ui.json");
    }
}

TEST_F(ConsoleWindow, DraggingTheEdgeSavesTheHeightAndADamagedFileIsKept)
{
    const hv::UiRect Edge = Driver->GeometryOf("ConsoleResizeEdge");
    const hv::UiVec Grip{Edge.X + 200.0f, Edge.Y + 4.0f};
    // 108 of 1080 pixels is a tenth of the view, which is the 0.1 added to the saved share below.
    Driver->Drag(Grip, {Grip.X, Grip.Y + 108.0f});
    FZvkJson Saved;
    ASSERT_TRUE(ZvkParseJson(ZvkTestReadFile(Folder / "ui.json"), Saved));
    EXPECT_NEAR(Saved["consoleHeight"].get<double>(), 16.0 / 27.0 + 0.1, 1e-5);
    EXPECT_EQ(Console().GetStateText(), "Local");

    Driver->Drag({Grip.X, Grip.Y + 108.0f}, {Grip.X, -500.0f});
    ASSERT_TRUE(ZvkParseJson(ZvkTestReadFile(Folder / "ui.json"), Saved));
    EXPECT_NEAR(Saved["consoleHeight"].get<double>(), 0.25, 1e-6) << "the drag stops at a quarter";

    WriteUi("{damaged");
    // Measured again because the drags above moved the edge.
    const hv::UiRect Now = Driver->GeometryOf("ConsoleResizeEdge");
    Driver->Drag({Now.X + 200.0f, Now.Y + 4.0f}, {Now.X + 200.0f, Now.Y + 300.0f});
    // The text must survive unchanged: saving over a file that cannot be parsed would lose
    // whatever else the player had in it.
    EXPECT_EQ(ZvkTestReadFile(Folder / "ui.json"), "{damaged");
    EXPECT_EQ(Console().GetStateText(), "Height not saved");
}

TEST_F(ConsoleWindow, OpeningSlidesInWithAnEasedCurveAndAHalfSlideTakesHalfTheTime)
{
    // Closes completely first, so that the slide measured below starts from nothing.
    Pawn->bOpen = false;
    Window->BeginClose();
    Driver->Advance(0.5);
    Pawn->bOpen = true;
    Window->Open();
    // A frame of no length starts the slide without moving the clock, so Start is its true
    // beginning.
    Driver->Frame(0.0f);
    const double Start = Driver->GetApp().GetTime();
    Driver->Advance(0.07);
    // Ease-out cubic over 0.21 s.
    const double Left = 1.0 - (Driver->GetApp().GetTime() - Start) / 0.21;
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
    EXPECT_EQ(Console().GetShownAmount(), Part);
    // The time for the missing part only: with 0.4 shown, 0.6 * 0.21 = 0.126 s. The console must
    // be unfinished 0.04 s before that and finished 0.01 s after it.
    const double Share = (1.0 - Part) * 0.21;
    Driver->Advance(Share - 0.04);
    EXPECT_LT(Console().GetShownAmount(), 1.0f);
    Driver->Advance(0.05);
    EXPECT_EQ(Console().GetShownAmount(), 1.0f);
}
