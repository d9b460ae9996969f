/*
 * Runs whole console lines through the fixture's console and checks what comes out: lines printed,
 * chat and commands sent, notices, and the profile read back from disk. A line is split into
 * commands, and its source (typed, key, alias, vstr or cfg) decides which of them may run, how
 * long they wait and how they answer. The recording host collects the output, and TakePrinted
 * hands over the printed lines and empties them, so a test that skips it sees older answers too.
 * Time moves only when a test advances the clock, and a waiting script goes on only when the test
 * ticks it.
 */
#include "Game/Console/Bindings/ZvkConsoleKeyNames.h"
#include "Game/Profile/Public/Binds/ZvkKeyMaps.h"
#include "ZvkConsoleTestFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
using FZvkConsoleExecuteTest = FZvkConsoleFixture;
}

TEST_F(FZvkConsoleExecuteTest, TypedChatTakesTheRestOfTheLineAndSlashesAreDropped)
{
    Run("/say hello");
    Run("//say hello");
    // Slashes with nothing behind them are an empty line: nothing is sent and no unknown command
    // is reported.
    Run("//");
    Run("say hi; echo x");
    // Typed, the semicolon belongs to the message. From a key the same line is two commands, so
    // "hi" goes out as scripted chat and the echo prints x.
    Run("say hi; echo x", S::Key);
    EXPECT_EQ(Host.Sent, (Lines{"typed: hello", "typed: hello", "typed: hi; echo x", "scripted: hi"}));
    EXPECT_EQ(TakePrinted(), (Lines{"x"}));
}

TEST_F(FZvkConsoleExecuteTest, SecretsAfterChatAndAdminAfterOtherCommandsAreHeldBack)
{
    // Typed chat would swallow the rest of the line and send the password to everyone as text. The
    // whole line is held back, so not even "hi" is sent.
    Run("say hi; login bob secret");
    // echo does not take the rest of the line, so it runs and prints a before the admin command
    // behind it is refused.
    Run("echo a; admin kick x");
    Run("admin kick x");
    EXPECT_EQ(TakePrinted(), (Lines{"Not sent: admin, a login or a password goes on a line of its own, never after chat.", "a",
                                    "admin goes alone, at the start of a line: nothing was sent."}));
    EXPECT_EQ(Host.Sent, (Lines{"admin kick x"}));
}

TEST_F(FZvkConsoleExecuteTest, LengthLimitsCountTheWholeCommand)
{
    const std::string Chat240(240, 'c');
    // Chat is measured without its command word: 240 characters after "say " still go out, one
    // more gets the answer for chat.
    Run("say " + Chat240);
    Run("say " + Chat240 + "c");
    // Here the word counts: "echo " is 5 characters, so 235 more make exactly 240 and 236 make
    // 241.
    Run("echo " + std::string(235, 'e'));
    Run("echo " + std::string(236, 'e'));
    // 1,100 characters pass the length check and meet the script text rule.
    Run("alias big " + std::string(1090, 'a'));
    // "alias big " is 10 characters, so this line has 1,101 and fails the length check before the
    // script text rule is reached.
    Run("alias big " + std::string(1091, 'a'));
    EXPECT_EQ(Host.Sent, (Lines{"typed: " + Chat240}));
    EXPECT_EQ(TakePrinted(), (Lines{"Chat messages can contain up to 240 characters.", std::string(235, 'e'), "Command is too long.",
                                    "A script holds at most 1024 characters.", "Command is too long."}));
}

TEST_F(FZvkConsoleExecuteTest, PrivateMessagesRunOnlyTypedUnderTheirOwnName)
{
    // The typed w goes out under its full name, msg. The two lines from a key get the same refusal
    // and send nothing.
    Run("w Bob hi");
    Run("w Bob hi", S::Key);
    Run("r back", S::Key);
    EXPECT_EQ(Host.Sent, (Lines{"/msg Bob hi (typed)"}));
    EXPECT_EQ(TakePrinted(), (Lines(2, "admin, msg, w, r and tell run only when typed.")));
}

TEST_F(FZvkConsoleExecuteTest, CooldownsCountFromTheLastRunAndRoundUp)
{
    Run("connect example.org:27000", S::Key);
    // Runs at 0 s, then asks at 0.5 s with 4.5 s left (told as 5), at 4.1 s with 0.9 s left (told
    // as 1), and runs again at 5.0 s. Had the refusal at 0.5 s restarted the cooldown, 1.4 s would
    // be left at 4.1 s and the answer would be 2.
    Clock.Advance(0.5);
    Run("connect example.org:27000", S::Key);
    Clock.Advance(3.6);
    Run("connect example.org:27000", S::Key);
    Clock.Advance(0.9);
    Run("connect example.org:27000", S::Key);
    // Typed server commands have no cooldown; screenshot has one from every source.
    Run("connect example.org");
    // The host of this test does not take screenshot, so it ends as an unknown command, yet the
    // attempt starts the cooldown that the next line meets.
    Run("screenshot");
    Run("screenshot");
    EXPECT_EQ(TakePrinted(), (Lines{"Joining example.org:27000...", "Wait 5 s before that again.", "Wait 1 s before that again.",
                                    "Joining example.org:27000...", "Joining example.org:27961...",
                                    "Unknown command. Type help for player commands.", "Wait 1 s before that again."}));
}

TEST_F(FZvkConsoleExecuteTest, ScriptedChatWaitsAndTellsTheKeyAtMostEvery2Seconds)
{
    // The lines come at 0, 0.25, 0.5, 0.75 and 1.0 s. The first three use up the limit. The last
    // two are refused and print one line each, but they are 0.25 s apart, so they share one
    // notice.
    for (int Line = 0; Line < 5; ++Line)
    {
        Run("say x" + std::to_string(Line), S::Key);
        Clock.Advance(0.25);
    }
    EXPECT_EQ(Host.Sent, (Lines{"scripted: x0", "scripted: x1", "scripted: x2"}));
    EXPECT_EQ(TakePrinted(), (Lines(2, "Chat from keys and scripts waits: 3 lines in 5 s, 12 a minute.")));
    EXPECT_EQ(Host.Notices, (Lines{"SYSTEM: Chat waits: 3 lines in 5 s from keys and scripts."}));
    // The clock now stands at 3.25 s. The line of 0 s is not yet 5 s old, so chat is still
    // refused, but the notice of 0.75 s is 2.5 s back and a second one may show.
    Clock.Advance(2.0);
    Run("say again", S::Key);
    EXPECT_EQ(Host.Notices.size(), 2u);
}

TEST_F(FZvkConsoleExecuteTest, ARefusedScriptedChatStopsTheRestOfTheScript)
{
    Run("alias spam \"say a; say b; say c; say d; echo after\"");
    // The alias name is typed, yet the lines inside it count as scripted chat. All four fall on
    // the same moment, so d is the fourth in 5 s; its refusal also drops the echo behind it.
    Run("spam");
    EXPECT_EQ(Host.Sent, (Lines{"scripted: a", "scripted: b", "scripted: c"}));
    EXPECT_EQ(TakePrinted(), (Lines{"Alias spam set.", "Chat from keys and scripts waits: 3 lines in 5 s, 12 a minute."}));
}

TEST_F(FZvkConsoleExecuteTest, SettingsAreSavedAndARefusalKeepsTheFile)
{
    Run("fov 110");
    Run("fov 30");
    Run("set showfps on");
    EXPECT_EQ(TakePrinted(), (Lines{"First-person field of view set to 110.", "First-person field of view takes a number from 70 to 140.",
                                    "Show FPS set to on."}));
    // Read back from disk, not from the console's memory. 110 also shows that the refused 30
    // changed nothing.
    const FZvkPreferences Saved = Reloaded();
    EXPECT_EQ(Saved.fov, 110.0f);
    EXPECT_TRUE(Saved.showFPS);

    // While the menu holds unapplied changes a setting is refused outright, so neither side can
    // overwrite the other's values.
    Host.bMenuPending = true;
    Run("fov 90");
    EXPECT_EQ(TakePrinted(), (Lines{"Apply or discard your settings changes in the menu first."}));
    EXPECT_EQ(Reloaded().fov, 110.0f);
}

TEST_F(FZvkConsoleExecuteTest, TheNameIsToldUnderTheNewName)
{
    // The colour code is left out of the answer. "runner" matches the default name in any case, so
    // it is accepted with the hint to pick another.
    Run("name ^2Ada");
    Run("name runner");
    Run("name");
    EXPECT_EQ(Host.ChatLines, (Lines{"Ada is your name now.", "runner is your name now. Pick your own name to post times online.",
                                     "runner is your name."}));
    EXPECT_EQ(Reloaded().player, "runner");
}

TEST_F(FZvkConsoleExecuteTest, OnlineARenameFromAKeyRejoinsAndCoolsDown)
{
    Host.bOnline = true;
    Run("name Eve", S::Key);
    EXPECT_EQ(Host.ChatLines, (Lines{"Eve is your name now. Rejoining the server with it."}));
    EXPECT_EQ(Host.Notices, (Lines{"SYSTEM: Your new name rejoins the server."}));
    // At 9.5 s half a second of the 10 is left, told as 1 s. At 10.0 s the rename goes through, so
    // a single refusal is printed.
    Clock.Advance(9.5);
    Run("name Zed", S::Key);
    Clock.Advance(0.5);
    Run("name Zed", S::Key);
    EXPECT_EQ(TakePrinted(), (Lines{"Wait 1 s before that again."}));
    EXPECT_EQ(Reloaded().player, "Zed");
}

TEST_F(FZvkConsoleExecuteTest, SetNameObeysTheRulesOfName)
{
    const std::string Refusal = "On a server, name runs only typed or from its own key: each change rejoins the server.";
    Host.bOnline = true;
    Run("alias rn \"set name Eve\"");
    // An alias, a direct alias source and a vstr get the same refusal, whether the word is set or
    // sets. A cfg file has an answer of its own, because it may not change the identity at all.
    Run("rn");
    Run("set name Eve", S::Alias);
    Run("sets name Eve", S::Vstr);
    Run("seta name Eve", S::Cfg);
    EXPECT_EQ(TakePrinted(),
              (Lines{"Alias rn set.", Refusal, Refusal, Refusal, "Identity: type name and suit yourself; a cfg file never changes them."}));
    EXPECT_EQ(Reloaded().player, "Runner");

    // From a key it renames, and shares the cooldown of name.
    Run("set name Eve", S::Key);
    Run("name Zed", S::Key);
    // The refusals above started no cooldown, or the rename from the key would have had to wait.
    // The rename itself did, and set, seta and name all count against it: the clock has not moved,
    // so the full 10 s are left.
    Run("seta name Zed", S::Key);
    EXPECT_EQ(Host.ChatLines, (Lines{"Eve is your name now. Rejoining the server with it."}));
    EXPECT_EQ(TakePrinted(), (Lines(2, "Wait 10 s before that again.")));

    // Offline nothing rejoins: an alias may rename.
    Host.bOnline = false;
    Run("rn");
    EXPECT_TRUE(Host.Printed.empty());
    EXPECT_EQ(Reloaded().player, "Eve");
}

TEST_F(FZvkConsoleExecuteTest, AWaitDefersTheRestOfTheLineToLaterFrames)
{
    Run("echo a; wait 2; echo b");
    EXPECT_EQ(TakePrinted(), (Lines{"a"}));
    // "wait 2" takes two ticks: the first passes with nothing printed, the second runs the rest of
    // the line.
    Console.TickConsoleScripts();
    EXPECT_TRUE(Host.Printed.empty());
    Console.TickConsoleScripts();
    EXPECT_EQ(TakePrinted(), (Lines{"b"}));
    // The count must be a whole number from 1 to 1000; zero and fractions get the same answer.
    Run("wait 0");
    Run("wait 2.5");
    EXPECT_EQ(TakePrinted(), (Lines(2, "wait takes 1 to 1000 frames.")));
}

TEST_F(FZvkConsoleExecuteTest, OwnCommandsAnswerTheirArguments)
{
    Run("move");
    Run("move quajk");
    Run("move HALV");
    Run("move nope");
    // Three entries for four move lines: a bare move shows the current mode without asking the
    // host to parse anything. quajk and HALV both reach the host as flux, while an unknown word is
    // passed on as it stands.
    EXPECT_EQ(Host.ParsedStyles, (Lines{"flux", "flux", "nope"}));
    EXPECT_EQ(Host.Notices, (Lines(2, "MOVEMENT: CPM · restarted at spawn")));
    Run("savepoint Clear");
    Run("spectate 2");
    // Demo numbers are sign, digits and one point, so the exponent form is refused before anything
    // is sent. -2.5 is sent on with six decimals.
    Run("demo_seek 1e3");
    Run("demo_seek -2.5");
    Run("hide on");
    Run("chatbubbles maybe");
    Run("help nosuch");
    Run("unbindall");
    EXPECT_EQ(TakePrinted(),
              (Lines{"Movement: CPM  ·  move cpm|vq3|halv|slick; each mode races its own boards",
                     "Use /move cpm, /move vq3, /move halv or /move slick.", "No save point to remove.",
                     "Use spectate to watch, or spectate 0 to join the game.", "Enter a number after the command.",
                     "This server does not support Hide yet.", "Use chatbubbles on or chatbubbles off.",
                     "No command by that name. Type help for the list.",
                     "unbindall confirm takes every bind off: no key moves you until you bind keys again. bind_defaults puts the "
                     "default keys back."}));
    EXPECT_EQ(Host.Sent, (Lines{"seek -2.500000"}));
}

TEST_F(FZvkConsoleExecuteTest, BindsAreStoredAndTakenOffAsTheSourceAllows)
{
    const std::string Confirm = "unbindall confirm takes every bind off: no key moves you until you bind keys again. bind_defaults "
                                "puts the default keys back.";
    const std::string AllOff = "Every bind is off: no key moves you. bind_defaults puts the default keys back.";
    Run("bind f \"echo from f\"");
    const hv::FZvkKey F = ZvkParseKeyName("f", true);
    // Bound is looked up in Saved, so the reloaded profile stays in a local for as long as the
    // pointer is used.
    const FZvkPreferences Saved = Reloaded();
    const FZvkCommandBind* Bound = Saved.FindCommandBind(F);
    ASSERT_NE(Bound, nullptr);
    EXPECT_EQ(Bound->Command, "echo from f");

    TakePrinted();
    Run("unbindall");
    EXPECT_EQ(TakePrinted(), (Lines{Confirm}));
    EXPECT_FALSE(Reloaded().keyTable.empty());
    // A typed unbindall only asks for confirm and leaves the table alone. From a cfg file it runs
    // at once, as a script has nobody to ask.
    Run("unbindall", S::Cfg);
    EXPECT_EQ(TakePrinted(), (Lines{AllOff}));
    EXPECT_TRUE(Reloaded().keyTable.empty());

    Run("bind_defaults nonsense");
    Run("bind_defaults");
    EXPECT_EQ(TakePrinted(), (Lines{"bind_defaults takes an action (bind_defaults jump), or nothing for every key.",
                                    "Every key is back on its default."}));
    EXPECT_EQ(Reloaded().keyTable, ZvkDefaultCommandBinds());
}

TEST_F(FZvkConsoleExecuteTest, ABindCommandMayBe300CharactersLong)
{
    // The text around the b's is 14 characters: 13 up to and including the space after echo, and
    // the closing quote.
    const std::string Bound = "bind f \"echo " + std::string(300 - 14, 'b') + "\"";
    ASSERT_EQ(Bound.size(), 300u);
    Run(Bound);
    Run("bind f \"echo " + std::string(301 - 14, 'b') + "\"");
    const Lines Printed = TakePrinted();
    ASSERT_FALSE(Printed.empty());
    // The first line may say anything but this: the test is about length, and 300 characters must
    // get past that check.
    EXPECT_NE(Printed.front(), "Command is too long.");
    EXPECT_EQ(Printed.back(), "Command is too long.");
}

TEST_F(FZvkConsoleExecuteTest, QuotesKeepASemicolonAndACommentEndsTheLine)
{
    Run("bind g \"echo a; echo b\"");
    const FZvkPreferences Saved = Reloaded();
    const FZvkCommandBind* Bound = Saved.FindCommandBind(ZvkParseKeyName("g", true));
    ASSERT_NE(Bound, nullptr);
    EXPECT_EQ(Bound->Command, "echo a; echo b");
    TakePrinted();
    // The comment swallows the second command too, since // is found before the semicolon behind
    // it could split the line.
    Run("echo a // b; echo c");
    EXPECT_EQ(TakePrinted(), (Lines{"a"}));
}

TEST_F(FZvkConsoleExecuteTest, PendingPreferencesAreCommittedBeforeACommandThatNeedsThem)
{
    // The profile on disk as each connect sees it.
    std::vector<float> FovAtConnect;
    // The hook reads the file while connect is running. A save that came after the connect would
    // leave the old value here, even if the file were right by the end of the line.
    Host.OnConnect = [&] { FovAtConnect.push_back(Reloaded().fov); };
    Run("fov 120; echo still pending; connect example.org");
    EXPECT_EQ(FovAtConnect, (std::vector<float>{120.0f}));
    EXPECT_EQ(TakePrinted(), (Lines{"First-person field of view set to 120.", "still pending", "Joining example.org:27961..."}));
}

// A typed setting answers only once it is saved, so each is saved as it runs.
TEST_F(FZvkConsoleExecuteTest, EachTypedSettingIsSavedBeforeItAnswers)
{
    Run("fov 120; fov 110; echo x");
    // Two settings on one line make two saves. Gathering them into one would leave 1 here.
    EXPECT_EQ(Host.Applied, 2);
    EXPECT_EQ(Reloaded().fov, 110.0f);
    Run("fov 105");
    EXPECT_EQ(Host.Applied, 3);
}

// A secret typed into the console goes to the service that needs it and
// nowhere else: not to the console's own lines, notices or chat, and not into
// any file of the profile, even after the profile is saved.
TEST_F(FZvkConsoleExecuteTest, SecretLinesAreNeverEchoedOrStored)
{
    const char* const Secret = "hunter2";
    // Covers server and account logins, passwords given through set or by their own name, and a
    // secret hidden inside an alias. Each line runs typed and from a key, as the two are treated
    // differently.
    const char* const SecretLines[] = {
        "login bob hunter2", "register bob hunter2", "rconpassword hunter2", "rcon hunter2 status",
        "password hunter2",  "set password hunter2", "g_password hunter2",   "admin login hunter2",
        "alias go \"login bob hunter2\"",
    };
    for (const char* Line : SecretLines)
    {
        Run(Line);
        Run(Line, S::Key);
    }
    Run("set cg_fov 110"); // a change that saves the profile
    for (const auto& Text : Host.Printed)
        EXPECT_EQ(Text.find(Secret), std::string::npos) << Text;
    for (const auto& Text : Host.Notices)
        EXPECT_EQ(Text.find(Secret), std::string::npos) << Text;
    for (const auto& Text : Host.ChatLines)
        EXPECT_EQ(Text.find(Secret), std::string::npos) << Text;
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder.Path))
    {
        if (!Entry.is_regular_file())
            continue;
        // Opened as binary so that the search sees the bytes as they lie on disk. The folder is
        // walked recursively, so a new file under the profile is searched without a change here.
        std::ifstream File(Entry.path(), std::ios::binary);
        const std::string Text((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
        EXPECT_EQ(Text.find(Secret), std::string::npos) << Entry.path();
    }
}

TEST_F(FZvkConsoleExecuteTest, EchoNeverRepeatsWhatMayHoldAPassword)
{
    const std::string Refusal = "echo never repeats what may hold a password.";
    // "password" is refused anywhere in a word and in any case. login, admin and rcon count as
    // whole words, with or without a slash in front, so "rconish logins" is printed. Spaces
    // outside quotes shrink to one; inside quotes they stay and the quotes go.
    const struct
    {
        const char* Line;
        S Source;
        std::string Printed;
    } Cases[] = {
        {"echo rconpassword", S::Typed, Refusal},
        {"echo my rconpassword is", S::Typed, Refusal},
        {"echo MyPassWord2", S::Typed, Refusal},
        {"echo \\login", S::Typed, Refusal},
        {"echo /admin kick", S::Typed, Refusal},
        {"echo rcon", S::Key, Refusal},
        {"echo tell me", S::Typed, "tell me"},
        {"echo rconish logins", S::Typed, "rconish logins"},
        {"echo hello   world", S::Typed, "hello world"},
        {"echo \"two  spaces\" kept", S::Key, "two  spaces kept"},
    };
    for (const auto& Case : Cases)
    {
        Run(Case.Line, Case.Source);
        EXPECT_EQ(TakePrinted(), (Lines{Case.Printed})) << Case.Line;
    }
}

// Quake III names that are no saved setting keep their value in the session
// (draw 2D, the video values vid_restart applies) or in ui.json.
TEST_F(FZvkConsoleExecuteTest, DisplayValuesLastTheSessionOrLiveInUiJson)
{
    Run("cg_draw2D 0");
    Run("cg_draw2D");
    Run("cg_fovAspectAdjust 0");
    EXPECT_EQ(TakePrinted(), (Lines{"HUD hidden for this session, for shots and video: cg_draw2D 1 shows it.", "cg_draw2D: 0  ·  cg_draw2D 0|1",
                                    "cg_fovAspectAdjust set to 0: cg_fov and cg_zoomfov are degrees across your screen."}));

    // A console of its own on the same folder: a new session, the same ui.json.
    FRecordingHost OtherHost;
    FZvkConsole Other(OtherHost, Profile);
    Other.ExecuteConsoleLine("cg_draw2D", S::Typed);
    Other.ExecuteConsoleLine("cg_fovAspectAdjust", S::Typed);
    // The hidden HUD is back at 1, as that value died with the first console, while the 0 of
    // cg_fovAspectAdjust was read from the shared file.
    EXPECT_EQ(OtherHost.Printed, (Lines{"cg_draw2D: 1  ·  cg_draw2D 0|1", "cg_fovAspectAdjust: 0  ·  cg_fovAspectAdjust 0|1; Halvorinth's fov is 100"}));
}

TEST_F(FZvkConsoleExecuteTest, ADamagedUiJsonIsLeftAsItIs)
{
    const std::filesystem::path Path = std::filesystem::path(Folder.Path) / "ui.json";
    {
        // The inner block closes the stream, so the text is on disk before a command reads the
        // file. It lacks its closing brace and cannot be parsed.
        std::ofstream File(Path, std::ios::binary);
        File << "{\"consoleHeight\": 0.5,";
    }
    Run("con_height 0.3");
    Run("s_muteWhenUnfocused 1");
    const Lines Printed = TakePrinted();
    // Two lines per command: the entries at 0 and 2 are the refusals of two different settings
    // that share the file.
    ASSERT_EQ(Printed.size(), 4u);
    EXPECT_EQ(Printed[0], "Not saved: ui.json is damaged, so it was left as it is.");
    EXPECT_EQ(Printed[2], "Not saved: ui.json is damaged, so it was left as it is.");
    std::ifstream File(Path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>()), "{\"consoleHeight\": 0.5,");
}
