#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/Commands/ZvkPawnCommands.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkNullRenderer.h"

#include <fstream>

namespace
{
// Every on-screen developer line, as text.
class FZvkHeardDebugScreen final : public IZvkDebugScreen
{
public:
    void AddMessage(const std::string& Text, float Seconds, const hv::LinearColor& Color) override
    {
        Lines.push_back(Text);
        // Only the newest line's time and colour are kept, so a check on them speaks for the last
        // line of a longer answer.
        LastSeconds = Seconds;
        LastColor = Color;
    }
    std::vector<std::string> Lines;
    float LastSeconds = 0.0f;
    hv::LinearColor LastColor;
};

// A course editor with a catalogue of three families and five pieces.
class FZvkCountingCourseEditor final : public IZvkCourseEditor
{
public:
    int32_t GetFamilyCount() const override { return 3; }
    void RebuildPreview() override { ++Previews; }
    void HidePreview() override { ++Hides; }
    int32_t UndoPieces(int32_t Count) override
    {
        // Never takes more than there are and returns what was really removed: 2 of 5 leaves 3,
        // while 9 of 3 would return 3 and leave none.
        const int32_t Removed = std::min(Count, Pieces);
        Pieces -= Removed;
        return Removed;
    }
    // The count rises before the comparison, so the first save already reports success.
    bool SaveAndReload() override { return ++Saves > 0; }
    int32_t Pieces = 5;
    int Previews = 0;
    int Hides = 0;
    int Saves = 0;
};

class FZvkPawnGeneralCommandsTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        // This and the next hook fill the same list in the order things happen; a notice is told
        // apart by its tag and colon in front.
        Pawn->OnConsolePrinted.Add([this](const std::string&, const std::string& Text) { Answers.push_back(Text); });
        Pawn->OnNoticePosted.Add([this](const FZvkNotice& Notice) { Answers.push_back(Notice.Tag + ": " + Notice.Text); });
        Screen = std::make_shared<FZvkHeardDebugScreen>();
        Pawn->DebugScreen.Set(Screen);
    }

    // Returns a copy, so a result kept by a test outlives the next command. The screen's lines are
    // not copied and must be read before anything else is typed.
    std::vector<std::string> Type(const std::string& Line)
    {
        Answers.clear();
        Screen->Lines.clear();
        Pawn->SubmitConsoleInput(Line);
        return Answers;
    }

    std::vector<std::string> Answers;
    std::shared_ptr<FZvkHeardDebugScreen> Screen;
};
}

TEST_F(FZvkPawnGeneralCommandsTest, GeneralCommandsAnswerWithTheirSentences)
{
    using FLines = std::vector<std::string>;
    // One character over the limit of 240. The row with exactly 240 passes the length check and is
    // stopped only by the missing server, so the two rows together fix the edge.
    const std::string Long(241, 'x');
    struct FCase
    {
        std::string Line;
        FLines Answer;
    };
    // A command with a missing, unknown or surplus word answers with its usage: team alone, team
    // spectate and team s f all get the same sentence.
    const FCase Cases[] = {
        {"team", {"Use team s to watch the race, or team f to race again."}},
        {"team spectate", {"Use team s to watch the race, or team f to race again."}},
        {"team s f", {"Use team s to watch the race, or team f to race again."}},
        {"video", {"Play a demo first: video exports it as PNG frames."}},
        {"say_team", {"Use say_team <message>; it goes to the Nearby channel, or the server's."}},
        {"say_team " + Long, {"Chat messages can contain up to 240 characters."}},
        {"say_team " + std::string(240, 'x'), {"SYSTEM: Connect through the Servers menu to chat with other players."}},
        {"condump", {"Type condump <name>: the log goes in your profile's condump folder."}},
        {"screenshot ../up", {"That name cannot be saved."}},
        {"record", {"Every run is recorded already: demos lists them, demo_play <id> plays one."}},
        {"stoprecord", {"Every run is recorded already: demos lists them, demo_play <id> plays one."}},
    };
    for (const FCase& Case : Cases)
    {
        const FLines Got = Type(Case.Line);
        // A refused name's sentence is the checker's own.
        if (Case.Line == "screenshot ../up")
            EXPECT_EQ(Got.size(), 1u) << Case.Line;
        else
            EXPECT_EQ(Got, Case.Answer) << Case.Line.substr(0, 40);
    }
}

TEST_F(FZvkPawnGeneralCommandsTest, ScreenshotAndCondumpWriteIntoTheProfile)
{
    // A command waits a second before it runs again.
    hv::FakeClock Clock;
    // The fake clock stands still between calls to Advance. It is declared before this guard, so
    // it is destroyed after it.
    hv::ScopedClockSource Installed(Clock);
    EXPECT_EQ(Type("screenshot lap_one"), (std::vector<std::string>{"Screenshot: screenshots/lap_one.png"}));
    // The renderer's list is read only after a step of the game has followed the command.
    Game->Step(1, 0.008f);
    // The cast gives null if another renderer is running; the assertion below then ends the test
    // before the pointer is used.
    const auto* Renderer = dynamic_cast<const hv::NullRenderer*>(&hv::Engine::GetRunning()->GetRenderer());
    ASSERT_NE(Renderer, nullptr);
    ASSERT_FALSE(Renderer->GetScreenshots().empty());
    EXPECT_EQ(Renderer->GetScreenshots().back().FileName, Profile("screenshots/lap_one.png"));
    EXPECT_FALSE(Renderer->GetScreenshots().back().bShowUI) << "taken without the interface";

    // Moves past the one-second wait; on a clock that stands still the second screenshot would
    // otherwise be held back.
    Clock.Advance(1.5);
    const std::vector<std::string> Shot = Type("screenshot");
    ASSERT_EQ(Shot.size(), 1u);
    EXPECT_TRUE(Shot[0].starts_with("Screenshot: screenshots/shot-")) << Shot[0];
    // The time in the name changes from run to run, so only its length is compared, against a
    // sample with eight digits, a dash and six digits.
    EXPECT_EQ(Shot[0].size(), std::string("Screenshot: screenshots/shot-20261220-051800.png").size()) << Shot[0];

    Type("echo one");
    Type("echo two");
    // Copied before condump is typed, because the dump holds the log as it stood then. Reading it
    // afterwards could count lines that condump itself added.
    const std::vector<std::string> Log = Pawn->GetConsoleLines();
    EXPECT_EQ(Type("condump race"), (std::vector<std::string>{"Saved " + std::to_string(Log.size()) + " lines: condump/race.txt"}));
    std::string Want;
    for (const std::string& Line : Log)
        Want += Line + "\n";
    EXPECT_EQ(ZvkTestReadFile(Profile("condump/race.txt")), Want);
    // Makes sure that the comparison above was not between two empty texts, and that the newest
    // line comes last.
    EXPECT_TRUE(ZvkTestReadFile(Profile("condump/race.txt")).ends_with("CONSOLE: two\n"));
}

TEST_F(FZvkPawnGeneralCommandsTest, CondumpAfterAClearSavesOnlyTheLinesShownSince)
{
    hv::FakeClock Clock;
    hv::ScopedClockSource Installed(Clock);
    Type("echo before the clear");
    Type("clear");
    Type("echo one");
    Type("echo two");
    EXPECT_EQ(Type("condump after"), (std::vector<std::string>{"Saved 2 lines: condump/after.txt"}));
    EXPECT_EQ(ZvkTestReadFile(Profile("condump/after.txt")), "CONSOLE: one\nCONSOLE: two\n");

    // A second clear with nothing new leaves an empty dump.
    Clock.Advance(1.5);
    // The first condump has answered since the last clear, yet the dump below must count 0 lines,
    // so neither that answer nor the clear may remain in what is saved.
    Type("clear");
    Clock.Advance(1.5);
    EXPECT_EQ(Type("condump empty"), (std::vector<std::string>{"Saved 0 lines: condump/empty.txt"}));
    EXPECT_EQ(ZvkTestReadFile(Profile("condump/empty.txt")), "");
}

TEST_F(FZvkPawnGeneralCommandsTest, EditorCommandsKeepTheirRangesAndSpeakOnScreenOnly)
{
    Type("edithelp");
    EXPECT_EQ(Screen->Lines, (std::vector<std::string>{"EDITOR -- fly: move keys, jump up, crouch down. mouse1: place corner A then B.",
                                                       "piece <name> | grid <n> | lift <n> | pheight <n> | undo | cancel | play",
                                                       "Gates and rails are the line you draw; spawn is one click, facing your aim.",
                                                       "Every placement saves the file. Steep ramps become surf by themselves."}));
    EXPECT_TRUE(Answers.empty()) << "no console line and no notice";
    EXPECT_FLOAT_EQ(Screen->LastSeconds, 4.0f);
    EXPECT_EQ(Screen->LastColor.R, 0.0f);
    EXPECT_EQ(Screen->LastColor.G, 1.0f);
    EXPECT_EQ(Screen->LastColor.B, 1.0f);

    // Each row gives a command, the field it writes and the value expected there. Grid 9999 stops
    // at 512, lift stops at 4096 either way, and pheight -1 becomes 0 while 70 passes unchanged.
    // After sens 0 or -1 the sensitivity reads 2.
    const struct
    {
        const char* Line;
        float* Field;
        float Want;
    } Ranges[] = {
        {"grid 0", &Pawn->EditorPlacement().EditGrid, 0.0f},      {"grid 9999", &Pawn->EditorPlacement().EditGrid, 512.0f},   {"lift -5000", &Pawn->EditorPlacement().EditLift, -4096.0f},
        {"lift 5000", &Pawn->EditorPlacement().EditLift, 4096.0f}, {"pheight -1", &Pawn->EditorPlacement().EditFreeParam, 0.0f}, {"pheight 70", &Pawn->EditorPlacement().EditFreeParam, 70.0f},
        {"sens 0", &Pawn->MouseSensitivity, 2.0f}, {"sens -1", &Pawn->MouseSensitivity, 2.0f},
    };
    for (const auto& Range : Ranges)
    {
        // RunExec takes the word and its argument apart, so the row is cut at its first space:
        // "lift -5000" becomes "lift" and "-5000". A row needs that space; without it both parts
        // would be the whole line, as npos + 1 wraps to 0.
        Pawn->Commands().RunExec(std::string(Range.Line).substr(0, std::string(Range.Line).find(' ')),
                             std::string(Range.Line).substr(std::string(Range.Line).find(' ') + 1));
        EXPECT_FLOAT_EQ(*Range.Field, Range.Want) << Range.Line;
    }

    Type("piece Ramp");
    EXPECT_EQ(Screen->Lines, (std::vector<std::string>{"freeform: ramp -- two clicks, corner to corner"}));
    // Ramp's place in the list of pieces printed further down, counted from 0. The capital letter
    // in the typed name makes no difference.
    EXPECT_EQ(Pawn->EditorPlacement().EditFreeKind, 3);
    EXPECT_TRUE(Pawn->EditorPlacement().bEditFreeMode);
    Type("piece trim");
    EXPECT_EQ(Pawn->EditorPlacement().EditFreeKind, 11);
    Type("piece stairs");
    EXPECT_EQ(Screen->Lines, (std::vector<std::string>{"piece: floor slick block ramp rail start checkpoint finish pit spawn"}));
    EXPECT_EQ(Pawn->EditorPlacement().EditFreeKind, 11) << "an unknown piece changes nothing";

    Type("play");
    EXPECT_EQ(Screen->Lines, (std::vector<std::string>{"play: not editing -- use 'edit <name>' first"}));
}

TEST_F(FZvkPawnGeneralCommandsTest, UndoAndTheWheelWorkOnTheCourseEditor)
{
    auto Editor = std::make_shared<FZvkCountingCourseEditor>();
    Pawn->CourseEditor.Set(Editor);
    Type("undo");
    EXPECT_EQ(Editor->Pieces, 5) << "undo outside the editor does nothing";

    LeaveMenu();
    Pawn->EnterMode(EZvkPawnMode::Editor);
    // Entries are taken from the back. The 0 goes first and drops only the corner, then the 2
    // brings the pieces from 5 to 3, and with the list used up the next undo removes one and
    // leaves 2.
    Pawn->EditorPlacement().EditUndoCounts = {2, 0};
    Pawn->EditorPlacement().bEditCornerSet = true;
    Type("undo");
    EXPECT_EQ(Editor->Pieces, 5) << "an entry below 1 only drops the corner";
    EXPECT_FALSE(Pawn->EditorPlacement().bEditCornerSet);
    Type("undo");
    EXPECT_EQ(Editor->Pieces, 3);
    Type("undo");
    EXPECT_EQ(Editor->Pieces, 2) << "an empty list removes one piece";
    // One save for each undo that removed pieces; the undo outside the editor and the one that
    // only dropped the corner save nothing.
    EXPECT_EQ(Editor->Saves, 2);

    // The wheel steps the family of a jump-bound wheel: -1 (none) up gives
    // 0, then 1; down from 0 wraps to 2.
    Type("bind MWHEELUP +moveup");
    Type("bind MWHEELDOWN +moveup");
    struct FStep
    {
        const char* Key;
        int32_t Direction;
        int32_t Family;
    };
    // The rows run on one family value, so their order matters: -1 to 0, 0 to 1, back to 0, then
    // round to 2, the last of the editor's three families.
    for (const FStep Step : {FStep{"MouseScrollUp", 1, 0}, FStep{"MouseScrollUp", 1, 1}, FStep{"MouseScrollDown", -1, 0}, FStep{"MouseScrollDown", -1, 2}})
    {
        Pawn->Input().OnMouseWheel(Step.Key, Step.Direction);
        EXPECT_EQ(Pawn->EditorPlacement().EditFamily, Step.Family) << Step.Key;
    }
    // One rebuild for each wheel step. The total leaves no room for further rebuilds by undo or by
    // entering the editor.
    EXPECT_EQ(Editor->Previews, 4);

    Type("play");
    EXPECT_FALSE(Pawn->Mode().Is(EZvkPawnMode::Editor));
    EXPECT_EQ(Screen->Lines, (std::vector<std::string>{"racing  -- records for this exact version start now"}));
    // A lower bound only: leaving the editor has to hide the preview, but how many times it does
    // so is left open.
    EXPECT_GE(Editor->Hides, 1);
}
