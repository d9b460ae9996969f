/*
 * Runs exec, writeconfig and cfglist on a real console with cfg files in a test profile folder,
 * then compares the printed lines, the preferences and the files left on disk. A test writes its
 * files with WriteCfg, runs a command and calls TakePrinted, which hands over what was printed
 * since the last call and empties it. A call left out therefore lets earlier answers run into the
 * next comparison. Files that open with the writeconfig header run as the game's own, while others
 * are imported, with some lines only reported, and the summary's wording shows which way was
 * taken.
 */
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "ZvkConsoleTestFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Every file of a test starts from one known key: space jumps, nothing else
// is bound.
class FZvkConsoleCfgExecTest : public FZvkConsoleFixture
{
protected:
    FZvkConsoleCfgExecTest()
    {
        Run("unbindall confirm");
        Run("bind space +moveup");
        // Drops the answers to the two commands above, so a test's first comparison sees only its
        // own output.
        TakePrinted();
    }

    // File is used as given, extension included, because tests also need names such as
    // "mine.cfg.bak", "notes.txt" and "ZZZZZ.CFG".
    std::string CfgPath(const std::string& File) const { return hv::ZvkJoinPath(hv::ZvkJoinPath(Folder.Path, "cfg"), File); }

    // Binary mode keeps "\r\n" and a byte order mark exactly as the test spells them. The stream
    // closes when the function returns, so the bytes are in the file before the console opens it.
    // An existing file is overwritten.
    void WriteCfg(const std::string& File, const std::string& Bytes) const
    {
        std::filesystem::create_directories(hv::ZvkJoinPath(Folder.Path, "cfg"));
        std::ofstream Out(CfgPath(File), std::ios::binary);
        Out << Bytes;
    }

    // A file that cannot be opened reads as an empty string, so an expected text that is not empty
    // also proves that the file exists.
    std::string ReadCfg(const std::string& File) const
    {
        std::ifstream In(CfgPath(File), std::ios::binary);
        return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    }

    // Gives one name per bind in table order, so a key bound twice would show up twice.
    std::vector<std::string> BoundKeys() const
    {
        std::vector<std::string> Keys;
        for (const FZvkCommandBind& Bind : Profile.GetPreferences().keyTable)
            Keys.push_back(Bind.Key.GetName());
        return Keys;
    }

    bool HasVariable(const std::string& Name) const { return ZvkFindNameIndex(Profile.GetPreferences().vars, Name) >= 0; }
};

const std::string CfgRefusal = "A cfg file sets settings and binds only; it never restarts, practises, chats or quits.";
// The count is part of the text, so this line suits only a file with exactly one unused line.
const std::string NotUsedHead = "  Not used: settings of another game, with no use in Halvorinth. (1)";
const std::string NoKeyHint = "    bind_defaults <action> puts its default key back; bind <key> <action> another.";
const std::string UnbindallLine = "  unbindall: the keys this file binds replace yours; your other keys stay.";
}

TEST_F(FZvkConsoleCfgExecTest, AnotherGamesUnbindallIsOnlyReportedWhileTheGamesOwnFileRunsIt)
{
    const std::string Lines12 = "seta myvar \"echo hi\"\r\nunbindall\r\n";
    WriteCfg("imp.cfg", Lines12);
    // The commands are the same as in imp.cfg; only the first line differs. The header must be
    // recognised behind a byte order mark and leading spaces, and it is not counted as an applied
    // line.
    WriteCfg("own.cfg", "\xEF\xBB\xBF  // Halvorinth config (writeconfig) 2025-12-31 10:00\r\n" + Lines12);

    Run("exec imp");
    // The unbindall counts as applied although no key is removed: an import only explains what the
    // command means for it.
    EXPECT_EQ(TakePrinted(), (Lines{"Imported imp.cfg: 1 applied, 1 not used.", UnbindallLine, NotUsedHead, "    line 1"}));
    EXPECT_EQ(BoundKeys(), (Lines{"SpaceBar"}));
    EXPECT_FALSE(HasVariable("myvar"));

    // The game's own file: its seta makes a variable, its unbindall takes
    // jump's only key.
    Run("exec own");
    EXPECT_EQ(TakePrinted(), (Lines{"exec own.cfg: 2 applied.", "  No key now: jump", NoKeyHint}));
    EXPECT_TRUE(BoundKeys().empty());
    EXPECT_TRUE(HasVariable("myvar"));
}

TEST_F(FZvkConsoleCfgExecTest, AnUnbindOfAnActionsOnlyKeyNamesItAndOtherKeylessActionsStayUnnamed)
{
    Run("bind f5 \"echo hi\"");
    TakePrinted();
    WriteCfg("k.cfg", "unbind space\nunbind f5\n");
    Run("exec k");
    // F5 held a command text and no action, so losing it names nothing. Actions that the fixture
    // had already left without a key are not named either; only jump lost its last key through
    // this file.
    EXPECT_EQ(TakePrinted(), (Lines{"Imported k.cfg: 2 applied.", "  No key now: jump", NoKeyHint}));
    EXPECT_TRUE(BoundKeys().empty());
}

TEST_F(FZvkConsoleCfgExecTest, LinesThatOnlyPrintRunUncapturedAndCountAsApplied)
{
    WriteCfg("q.cfg", "cvarlist\r\necho done\r\nfov\r\n");
    Run("exec q");
    const Lines Printed = TakePrinted();
    // The length of cvarlist's output is not fixed here, so the known lines are counted from the
    // end. Four is its first line, "done", the fov answer and the summary; with fewer lines,
    // end()[-3] could reach before the start.
    ASSERT_GE(Printed.size(), 4u);
    EXPECT_EQ(Printed.end()[-3], "done");
    EXPECT_TRUE(Printed.end()[-2].starts_with("First-person field of view: "));
    EXPECT_EQ(Printed.back(), "Imported q.cfg: 3 applied.");

    // A variable named alone shows its value, kept or for this session.
    Run("set sv \"echo s\"");
    Run("seta kv \"echo k\"");
    TakePrinted();
    WriteCfg("shows.cfg", "sv\nkv\n");
    Run("exec shows");
    EXPECT_EQ(TakePrinted(), (Lines{"sv \"echo s\"  \u00B7  vstr sv runs it", "kv \"echo k\"  \u00B7  vstr kv runs it",
                                    "Imported shows.cfg: 2 applied."}));
}

TEST_F(FZvkConsoleCfgExecTest, ALineThatChangesNothingAndPrintsIsRefusedWithItsFirstLine)
{
    WriteCfg("r.cfg", "kill\nfov 500\nkill\nfov 110\n");
    Run("exec r");
    // The accepted fov prints nothing: its answer went into the capture.
    EXPECT_EQ(TakePrinted(), (Lines{"Imported r.cfg: 1 applied, 3 refused.", "  Refused: " + CfgRefusal + " (2)", "    lines 1 3",
                                    "  Refused: First-person field of view takes a number from 70 to 140. (1)", "    line 2"}));
    EXPECT_EQ(Profile.GetPreferences().fov, 110.0f);
}

TEST_F(FZvkConsoleCfgExecTest, AnAliasOfTheFileCountsForItsBindsAndItsCommandsAreJudgedButNotCounted)
{
    // The bind names the alias before the file defines it.
    WriteCfg("a.cfg", "bind f5 go\nalias go kill\ngo\n");
    Run("exec a");
    // Three lines give four results: the call of go is applied as a line, and the kill inside it
    // is refused under the same line number.
    EXPECT_EQ(TakePrinted(), (Lines{"Imported a.cfg: 3 applied, 1 refused.", "  Refused: " + CfgRefusal + " (1)", "    line 3"}));
    EXPECT_EQ(BoundKeys(), (Lines{"SpaceBar", "F5"}));
}

TEST_F(FZvkConsoleCfgExecTest, KeysThatConnectRenameQuitWriteOrExecAreNamedOnce)
{
    WriteCfg("d.cfg", "bind f5 connect example.org\n"
                      "bind f6 \"echo bye; quit\"\n"
                      "bind f7 \"set name Bob\"\n"
                      "bind f8 \"exec other\"\n"
                      "bind f9 \"echo hi\"\n"
                      "bind f5 connect example.org\n");
    Run("exec d");
    // f5 is bound twice, so six lines are applied but the key is named once. f6 is found by the
    // quit after its ';', f7 by the name that set would change, and f9 stays out because echo does
    // none of these things.
    EXPECT_EQ(TakePrinted(),
              (Lines{"Imported d.cfg: 6 applied.",
                     "  Keys that connect, rename, quit or write files when pressed: f5=connect f6=quit f7=name f8=exec"}));
}

TEST_F(FZvkConsoleCfgExecTest, VideoValuesAreReportedOnlyWhenTheFileChangedWhatIsLatched)
{
    WriteCfg("v.cfg", "r_mode -1\nr_customwidth 1280\nr_customheight 720\n");
    Run("exec v");
    EXPECT_EQ(TakePrinted(),
              (Lines{"Imported v.cfg: 3 applied.",
                     "  Video: vid_restart applies the r_mode, r_customwidth, r_customheight and r_fullscreen it set."}));
    // The same values are latched already, so the second run changes nothing and prints no video
    // line.
    Run("exec v");
    EXPECT_EQ(TakePrinted(), (Lines{"Imported v.cfg: 3 applied."}));
    // vid_restart applies them: nothing is latched at the end, though the
    // values differ from the start.
    WriteCfg("apply.cfg", "vid_restart\n");
    Run("exec apply");
    EXPECT_EQ(TakePrinted(), (Lines{"Imported apply.cfg: 1 applied."}));
    EXPECT_EQ(Profile.GetPreferences().resolutionWidth, 1280);
}

TEST_F(FZvkConsoleCfgExecTest, TheGlobalCfgHintNeedsAGlobalCfgAndNoSensitivity)
{
    const std::string Hint = "  Its mouse, cl_yawspeed and com_maxfps are in eternaljk2mvglobal.cfg (JK2's base folder): exec that too.";
    struct FCase
    {
        const char* Text;
        bool bHint;
    };
    // The hint depends on values, not on names alone. " 0 " counts as off despite its blanks,
    // "seta sens" without a number does not count as a sensitivity, and "sens" with one does,
    // whichever line comes first.
    for (const FCase& Case : {FCase{"seta fs_globalcfg 1\n", true}, FCase{"seta fs_globalcfg \" 0 \"\n", false},
                              FCase{"seta fs_globalcfg 1\nsensitivity 2\n", false}, FCase{"fs_globalcfg 2\nseta sens\n", true},
                              FCase{"seta sens 2\nset fs_globalcfg 1\n", false}})
    {
        WriteCfg("g.cfg", Case.Text);
        Run("exec g");
        const Lines Printed = TakePrinted();
        ASSERT_FALSE(Printed.empty());
        EXPECT_EQ(Printed.back() == Hint, Case.bHint) << Case.Text;
        // The check above looks at the last line only; the count also rules out a second hint
        // further up.
        EXPECT_EQ(std::count(Printed.begin(), Printed.end(), Hint), Case.bHint ? 1 : 0) << Case.Text;
    }
}

TEST_F(FZvkConsoleCfgExecTest, AFileThatExecsItselfRunsFourLevels)
{
    WriteCfg("loop.cfg", "echo level\r\nexec loop\r\n");
    Run("exec loop");
    // The typed exec is level 1, so the echo runs at levels 1 to 4 and the exec on level 4 is
    // refused. Summaries come from the inside out, and the outer files count their exec as applied
    // although the file it ran had a refusal.
    EXPECT_EQ(TakePrinted(), (Lines{"level", "level", "level", "level", "Imported loop.cfg: 1 applied, 1 refused.",
                                    "  Refused: cfg files run other cfg files 4 deep at most: that one was not run. (1)", "    line 2",
                                    "Imported loop.cfg: 2 applied.", "Imported loop.cfg: 2 applied.", "Imported loop.cfg: 2 applied."}));
}

// Four execs of itself, then 5,000 echo lines: 425,000 lines over four
// levels without a budget. With one, each line counts once: the first three
// execs down to level 4 (3), four level-4 files of 4 refused execs and 5,000
// echoes each (20,016 were they whole) and the three execs of level 3 that
// start the later ones (3): 16,384 - 6 - 3 x 5,004 - 4 = 1,362 echoes of
// the fourth level-4 file run, 16,362 in all.
TEST_F(FZvkConsoleCfgExecTest, OneExecRunsABoundedNumberOfLinesAndSaysSoOnce)
{
    // The execs come before the echoes, so the run goes down to level 4 before the first "hit" is
    // printed. The arithmetic above depends on that order.
    std::string Text;
    for (int Index = 0; Index < 4; ++Index)
        Text += "exec flood\n";
    for (int Index = 0; Index < 5000; ++Index)
        Text += "echo hit\n";
    WriteCfg("flood.cfg", Text);
    Run("exec flood");
    const Lines Printed = TakePrinted();
    EXPECT_EQ(std::count(Printed.begin(), Printed.end(), "hit"), 16362);
    // The outer files still have lines left when the budget ends, so this also checks that they do
    // not repeat the message on the way out.
    EXPECT_EQ(std::count(Printed.begin(), Printed.end(), "An exec and the cfg files it runs ran 16384 lines: the rest was not run."), 1);

    // The next exec has a budget of its own.
    WriteCfg("small.cfg", "echo again\n");
    Run("exec small");
    EXPECT_EQ(TakePrinted(), (Lines{"again", "Imported small.cfg: 1 applied."}));
}

TEST_F(FZvkConsoleCfgExecTest, CfgFilesThatAreNoPlainFileInTheProfileAreNeitherRunNorWrittenThrough)
{
    const std::string NotRun = "That cfg is no plain file inside your profile: it was not run.";
    const std::string NotWritten = "That cfg is a link or no plain file inside your profile: nothing was written.";
    FZvkTestFolder Outside;
    ZvkTestWriteFile(Outside / "evil.cfg", "echo outside\n");
    WriteCfg("plain.cfg", "echo inside\n");
    ASSERT_EQ(symlink((Outside / "evil.cfg").c_str(), CfgPath("evil.cfg").c_str()), 0);
    ASSERT_EQ(symlink("/proc/self/environ", CfgPath("environ.cfg").c_str()), 0);
    // A relative target is resolved from the link's own folder, so this points to cfg/plain.cfg
    // and stays inside the profile.
    ASSERT_EQ(symlink("plain.cfg", CfgPath("inside.cfg").c_str()), 0);
    // Opening a pipe for reading normally waits for a writer. There is none here, so an exec that
    // simply opened it would hang the test.
    ASSERT_EQ(mkfifo(CfgPath("pipe.cfg").c_str(), 0644), 0);

    for (const char* Name : {"evil", "environ", "pipe"})
    {
        Run(std::string("exec ") + Name);
        EXPECT_EQ(TakePrinted(), (Lines{NotRun})) << Name;
    }
    // A link that stays in the profile is read, never written through.
    Run("exec inside");
    EXPECT_EQ(TakePrinted(), (Lines{"inside", "Imported inside.cfg: 1 applied."}));
    for (const char* Name : {"inside", "evil", "pipe"})
    {
        Run(std::string("writeconfig ") + Name);
        EXPECT_EQ(TakePrinted(), (Lines{NotWritten})) << Name;
    }
    EXPECT_EQ(ReadCfg("plain.cfg"), "echo inside\n");
    // The refusal has to come before the backup step too: no copy may be left beside the link.
    EXPECT_FALSE(hv::ZvkFileExists(CfgPath("inside.cfg.bak")));
    EXPECT_EQ(ZvkTestReadFile(Outside / "evil.cfg"), "echo outside\n");

    // The cfg folder itself a link out of the profile.
    std::filesystem::remove_all(hv::ZvkJoinPath(Folder.Path, "cfg"));
    ASSERT_EQ(symlink(Outside.Path.c_str(), hv::ZvkJoinPath(Folder.Path, "cfg").c_str()), 0);
    Run("writeconfig mine");
    EXPECT_EQ(TakePrinted(), (Lines{NotWritten}));
    EXPECT_FALSE(std::filesystem::exists(Outside / "mine.cfg"));
    // Seen through the linked folder, evil.cfg is a plain file; it is refused because the folder
    // leads out of the profile.
    Run("exec evil");
    EXPECT_EQ(TakePrinted(), (Lines{NotRun}));
}

TEST_F(FZvkConsoleCfgExecTest, RefusalsOfExecRunNothing)
{
    WriteCfg("a.cfg", "echo ran\n");
    const std::string Usage = "Type exec <file> [verbose]: a cfg file from your profile's cfg folder (cfglist lists them).";
    struct FCase
    {
        std::string Line;
        std::string Answer;
    };
    // The name of 65 letters is one past the limit, and con.cfg shows that an extension does not
    // free a device name. Since a.cfg exists, a wrongly accepted line would print "ran".
    for (const FCase& Case : {FCase{"exec", Usage}, FCase{"exec a b", Usage}, FCase{"exec a verbose x", Usage},
                              FCase{"exec " + std::string(65, 'a'), "A file name takes 1 to 64 letters, digits, _ . or -."},
                              FCase{"exec ../a", "A file name takes letters, digits, _ . and - only: no folders, drives or spaces."},
                              FCase{"exec con.cfg", "That name belongs to a Windows device. Choose another."},
                              FCase{"exec nothere", "No cfg by that name in your profile's cfg folder: cfglist lists them."}})
        {
            Run(Case.Line);
            EXPECT_EQ(TakePrinted(), (Lines{Case.Answer})) << Case.Line;
        }
    // Neither the extension nor the option depends on case, and the summary still gives the name
    // as a.cfg.
    Run("exec a.CFG VERBOSE");
    EXPECT_EQ(TakePrinted(), (Lines{"ran", "Imported a.cfg: 1 applied."}));
    // From an alias exec never runs.
    Run("alias runa \"exec a\"");
    Run("runa");
    // The first line answers the alias command, as nothing was taken between the two runs.
    EXPECT_EQ(TakePrinted(), (Lines{"Alias runa set.", "exec runs only when typed, from a key or from another cfg file."}));
}

TEST_F(FZvkConsoleCfgExecTest, ACfgOf64KbRunsAndOneByteMoreIsRefused)
{
    // The "//" turns the filler into a comment, so only the echo counts as applied. Start is 12
    // bytes long, so 65,524 letters bring big.cfg to exactly 65,536 bytes, and huge.cfg gets one
    // more.
    const std::string Start = "echo big\r\n//";
    WriteCfg("big.cfg", Start + std::string(65536 - Start.size(), 'x'));
    WriteCfg("huge.cfg", Start + std::string(65537 - Start.size(), 'x'));
    Run("exec big");
    EXPECT_EQ(TakePrinted(), (Lines{"big", "Imported big.cfg: 1 applied."}));
    Run("exec huge");
    EXPECT_EQ(TakePrinted(), (Lines{"That cfg is larger than 64 KB: it was not run."}));
}

TEST_F(FZvkConsoleCfgExecTest, AStoppedCfgStillGivesItsSummary)
{
    WriteCfg("w.cfg", "echo one\nwait 100\necho two\n");
    Run("exec w");
    EXPECT_EQ(TakePrinted(), (Lines{"one"}));
    Run("stopscripts");
    // The echo and the wait make up the 2 applied; "echo two" was still pending. The stopped
    // file's summary comes before the answer of stopscripts.
    EXPECT_EQ(TakePrinted(), (Lines{"Imported w.cfg: 2 applied.", "1 waiting script stopped."}));
    // 120 frames are more than the wait of 100, so a script that had survived would have printed
    // "two" by now.
    for (int Frame = 0; Frame < 120; ++Frame)
        Console.TickConsoleScripts();
    EXPECT_TRUE(TakePrinted().empty());

    // Stopped by a line of another file: the stopped one's summary is not
    // that line's output. The line itself changed nothing and spoke.
    WriteCfg("stop.cfg", "stopscripts\n");
    Run("exec w");
    Run("exec stop");
    EXPECT_EQ(TakePrinted(), (Lines{"one", "Imported w.cfg: 2 applied.", "Imported stop.cfg: 0 applied, 1 refused.",
                                    "  Refused: 1 waiting script stopped. (1)", "    line 1"}));
}

TEST_F(FZvkConsoleCfgExecTest, AutoexecLinesAreNeverImportedButTheFilesItRunsMayBe)
{
    WriteCfg("autoexec.cfg", "seta keepme \"echo hi\"\nexec inner\n");
    WriteCfg("inner.cfg", "seta notme \"echo hi\"\n");
    Run("exec autoexec", S::Autoexec);
    // The seta in autoexec.cfg takes effect although the file has no writeconfig header. inner.cfg
    // has none either and is imported, so its variable is not made. It finishes first, which puts
    // its summary first.
    EXPECT_EQ(TakePrinted(), (Lines{"Imported inner.cfg: 0 applied, 1 not used.", NotUsedHead, "    line 1", "exec autoexec.cfg: 2 applied."}));
    EXPECT_TRUE(HasVariable("keepme"));
    EXPECT_FALSE(HasVariable("notme"));
}

TEST_F(FZvkConsoleCfgExecTest, AutoexecRunsAtMostOncePerProcess)
{
    // Whether or not an earlier console ran it, this call leaves it done.
    Console.RunAutoexec();
    // Written only after the first call, so "again" could come only from a later run. The second
    // console shows that the limit does not belong to one object.
    WriteCfg("autoexec.cfg", "echo again\n");
    TakePrinted();
    FZvkConsole Rebuilt(Host, Profile);
    Rebuilt.RunAutoexec();
    Console.RunAutoexec();
    EXPECT_TRUE(TakePrinted().empty());
}

TEST_F(FZvkConsoleCfgExecTest, WriteconfigKeepsTheFileBeforeAsBak)
{
    Run("set s \"echo b\"");
    Run("seta v \"echo a\"");
    Run("alias hi \"echo hello\"");
    TakePrinted();
    WriteCfg("mine.cfg", "older\r\n");
    Run("writeconfig mine.cfg");
    EXPECT_EQ(TakePrinted(), (Lines{"Wrote cfg/mine.cfg: 1 binds, 1 aliases, 2 variables. exec mine runs it."}));
    EXPECT_EQ(ReadCfg("mine.cfg.bak"), "older\r\n");
    // The time in the header is a literal, so the comparison holds only while the fixture gives
    // the console this fixed clock. unbindall stands before the binds because the other way round
    // it would take away the keys just bound.
    const std::string Written = "// Halvorinth config (writeconfig) 2026-01-01 00:00\r\n"
                                "// Your binds, aliases and variables; your settings live in your profile. exec <name> runs it.\r\n"
                                "// Never written: a name, a password, a private message.\r\n"
                                "alias hi \"echo hello\"\r\n"
                                "seta v \"echo a\"\r\n"
                                "set s \"echo b\"\r\n"
                                "unbindall\r\n"
                                "bind space \"+moveup\"\r\n";
    EXPECT_EQ(ReadCfg("mine.cfg"), Written);
    // A second save replaces the older copy with the file it overwrites.
    Run("writeconfig mine");
    TakePrinted();
    EXPECT_EQ(ReadCfg("mine.cfg.bak"), Written);
    // The backup lies in the same folder but is not listed as a cfg file.
    EXPECT_EQ(ZvkListCfgFiles(Folder.Path), (Lines{"mine"}));
    // The two entries are mine.cfg and its .bak, so saving twice left no further file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(hv::ZvkJoinPath(Folder.Path, "cfg")), {}), 2);
}

TEST_F(FZvkConsoleCfgExecTest, WriteconfigRefusalsAndAFailedSaveLeaveNoFile)
{
    const std::string Usage = "Type writeconfig <file>: your binds, aliases and variables, into your profile's cfg folder.";
    for (const char* Line : {"writeconfig", "writeconfig a b"})
    {
        Run(Line);
        EXPECT_EQ(TakePrinted(), (Lines{Usage})) << Line;
    }
    Run("writeconfig lpt1");
    EXPECT_EQ(TakePrinted(), (Lines{"That name belongs to a Windows device. Choose another."}));
    Run("writeconfig sub/x");
    EXPECT_EQ(TakePrinted(), (Lines{"A file name takes letters, digits, _ . and - only: no folders, drives or spaces."}));

    // A folder in the file's place is no plain file: it is not replaced.
    std::filesystem::create_directories(CfgPath("taken.cfg"));
    Run("writeconfig taken");
    EXPECT_EQ(TakePrinted(), (Lines{"That cfg is a link or no plain file inside your profile: nothing was written."}));
    // The one entry is the folder itself, so the refused save left neither a backup nor a partial
    // file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(hv::ZvkJoinPath(Folder.Path, "cfg")), {}), 1);
    EXPECT_TRUE(std::filesystem::is_directory(CfgPath("taken.cfg")));
}

TEST_F(FZvkConsoleCfgExecTest, CfglistWrapsAt104Characters)
{
    const std::string CountLine =
        " cfg files in your profile's cfg folder  \u00B7  exec <file> runs one, writeconfig <file> writes one";
    Run("cfglist");
    EXPECT_EQ(TakePrinted(), (Lines{"0" + CountLine}));

    std::string First;
    for (int Index = 1; Index <= 10; ++Index)
    {
        // Index - 1 stays a single digit from 0 to 9, which keeps each name at 8 characters. With
        // two blanks after each, ten names take 100, and "zzzz" fills the line to 104.
        const std::string Name = "cfg0000" + std::to_string(Index - 1);
        WriteCfg(Name + ".cfg", "");
        First += Name + "  ";
    }
    // Ten names of 8 and one of 4 make exactly 104 characters.
    First += "zzzz";
    WriteCfg("zzzz.cfg", "");
    WriteCfg("ZZZZZ.CFG", "");
    WriteCfg("notes.txt", "");
    std::filesystem::create_directories(CfgPath("folder.cfg"));
    ASSERT_EQ(First.size(), 104u);
    Run("cfglist x");
    // "zzzz" comes before "ZZZZZ" and both follow the cfg names, so the order ignores case; by
    // bytes the capitals would lead. The 12 are ten names and these two: notes.txt has another
    // extension and folder.cfg is a folder. The extra "x" in the command changes nothing.
    EXPECT_EQ(TakePrinted(), (Lines{First, "ZZZZZ", "12" + CountLine}));
}
