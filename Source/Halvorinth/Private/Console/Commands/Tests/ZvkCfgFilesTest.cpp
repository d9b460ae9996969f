/*
 * Follows a cfg file through its whole life: checking its name and path, reading and decoding it,
 * splitting it into commands, sorting those of an imported file, summing up the result and writing
 * the game's own file. FZvkCfgRunner plays the console for the tests that run a file: it
 * classifies each command, carries out a few kinds on its own preferences and tallies the outcome
 * in an FZvkCfgImport, from which BuildSummary makes its lines. Replies and summaries are compared
 * word for word. The tests work in temporary folders and read one fixture from ZVK_GAME_TEST_DATA.
 */
#include "Game/Console/Bindings/ZvkBindCommands.h"
#include "Game/Console/Public/ZvkCfgFiles.h"
#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkQuakeCvars.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "ZvkBindsTestSupport.h"
#include "ZvkGameTestPaths.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using enum EZvkCfgLineClass;
// Inside FZvkCfgRunner the method Run hides the enumerator of that name, so the class needs a
// second name there.
constexpr EZvkCfgLineClass RunIt = EZvkCfgLineClass::Run;

std::string FixturePath(const std::string& Name)
{
    return std::string(ZVK_GAME_TEST_DATA) + "/cfg/" + Name;
}

// Encodes text as a file with a byte-order mark. For U+00E9 the two bytes are E9 00 in
// little-endian order and 00 E9 in big-endian order.
std::string Utf16(std::u16string_view Text, bool bBigEndian)
{
    std::string Bytes = bBigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t Unit : Text)
    {
        const char High = static_cast<char>(Unit >> 8), Low = static_cast<char>(Unit & 0xFF);
        // The braces build a string of exactly two characters, so a zero byte is kept and does not
        // end the text.
        Bytes += bBigEndian ? std::string{High, Low} : std::string{Low, High};
    }
    return Bytes;
}

// Runs a cfg text the way the console does: each command is sorted first,
// and only what the sorting lets through reaches the commands themselves.
struct FZvkCfgRunner
{
    // Starts from the default binds; a test may replace them before Run to see what a file
    // changes.
    FZvkPreferences Preferences = FZvkPreferences::MakeDefault();
    std::vector<FZvkNameValue> SessionVariables;
    FZvkCfgImport Import;
    // Every command that ran, as written in the file.
    std::vector<std::string> Ran;

    void Run(const std::string& FileName, const std::string& Text)
    {
        Import.FileName = FileName;
        // One test decides both flags: a text without the writeconfig header counts as imported,
        // and imported files are sorted more strictly.
        Import.bImported = Import.bForeign = !ZvkIsWriteconfigText(Text);
        const std::vector<FZvkCfgCommand> Commands = ZvkSplitCfgCommands(Text);
        // Collected from the whole file before anything runs, so that a bind to an alias defined
        // further down is not sorted out as an unknown command.
        Import.AliasNames = ZvkCfgAliasNames(Commands);
        for (const FZvkCfgCommand& Command : Commands)
        {
            // Rebuilt for every command, because one that has just run may have added a variable
            // that the next one names.
            FZvkNameSet Known = Import.AliasNames;
            for (const auto* List : {&Preferences.aliases, &Preferences.vars, &SessionVariables})
                for (const FZvkNameValue& Entry : *List)
                    Known.insert(hv::ZvkLowerAscii(Entry.Name));
            const FZvkCfgLineResult Result = ZvkClassifyCfgLine(Command.Text, Import.bImported, Known);
            // Counts as applied although nothing runs, so such a line adds to Applied but never
            // shows up in Ran.
            if (Result.Class == AlreadySo)
                ++Import.Applied;
            else if (Result.Class != RunIt)
                Import.AddResult(Result, Command.Line);
            else
                Execute(Command);
        }
    }

private:
    // True for a word that ZvkFindQ3Cvar resolves to a cvar or a command. A seta of such a name
    // sets something that exists already and must not create a variable.
    static bool MakesSetting(const std::string& Name)
    {
        const FZvkConsoleWordLookup Lookup = ZvkFindQ3Cvar(Name);
        return Lookup.Q3Cvar || Lookup.Command;
    }

    void Execute(const FZvkCfgCommand& Command)
    {
        std::string Word, Rest;
        ZvkSplitCommandWord(Command.Text, Word, Rest);
        const std::vector<std::string> Args = ZvkTokenizeArgs(Rest);
        // An imported unbindall is counted but not carried out, and returns before it reaches Ran:
        // the file's binds replace the player's on the same keys, and the other keys keep theirs.
        if (Word == "unbindall" && Import.bImported)
        {
            Import.bUnbindallMet = true;
            ++Import.Applied;
            return;
        }
        Ran.push_back(Command.Text);
        ++Import.Applied;
        // Here the file is the game's own, so the binds really are cleared and those that follow
        // fill an empty table.
        if (Word == "unbindall")
            Preferences.ClearCommandBinds();
        else if (Word == "alias" && Args.size() == 2)
            Preferences.aliases.push_back({Args[0], Args[1]});
        else if ((Word == "seta" || Word == "set") && Args.size() == 2 && !MakesSetting(Args[0]))
            (Word == "seta" ? Preferences.vars : SessionVariables).push_back({Args[0], Args[1]});
        else if (Word == "bind")
            Bind(Command, Rest);
    }

    void Bind(const FZvkCfgCommand& Command, const std::string& Rest)
    {
        std::string Message, Reply;
        // Set even when the bind is refused below.
        Import.bBindsTouched = true;
        if (!ZvkBindCommand(Rest, Preferences, Message, Reply))
        {
            // Execute has already counted the command as applied; taking that back keeps a refused
            // bind from being counted twice. Its text stays in Ran.
            --Import.Applied;
            Import.AddResult({Refused, Reply, "", EZvkCfgNameKind::LineOnly}, Command.Line);
            return;
        }
        const std::vector<std::string> Args = ZvkTokenizeArgs(Rest);
        // Only a bare quit or a command starting with connect is reported as a dangerous key here.
        if (Args.size() == 2 && (Args[1] == "quit" || Args[1].starts_with("connect")))
            Import.AddDangerousKey(Args[0], Args[1]);
    }
};
}

TEST(CfgFiles, FileNames)
{
    // The longest name allowed. The limit leaves out the extension, so the checked result has 68
    // characters.
    const std::string Long(64, 'a');
    // The extension matches in any case, and only one is taken off: x.cfg.cfg stays as it is.
    // Device names must match in full, so com10 and console pass. A null second value stands for
    // the name with .cfg added.
    const std::pair<std::string, const char*> Passing[] = {
        {"autoexec", "autoexec.cfg"}, {"autoexec.cfg", "autoexec.cfg"}, {"  autoexec.CFG ", "autoexec.cfg"},
        {"a.b.cfg", "a.b.cfg"},       {"x.cfg.cfg", "x.cfg.cfg"},     {"com10", "com10.cfg"},
        {"console", "console.cfg"},   {"my-binds_2", "my-binds_2.cfg"}, {Long, nullptr},
    };
    for (const auto& [Name, Checked] : Passing)
    {
        std::string Out, Reply;
        EXPECT_TRUE(ZvkCheckCfgFileName(Name, ".cfg", Out, Reply)) << Name << ": " << Reply;
        EXPECT_EQ(Out, Checked ? std::string(Checked) : Name + ".cfg");
        EXPECT_TRUE(Reply.empty());
    }

    const char* const Length = "A file name takes 1 to 64 letters, digits, _ . or -.";
    const char* const Characters = "A file name takes letters, digits, _ . and - only: no folders, drives or spaces.";
    const char* const Device = "That name belongs to a Windows device. Choose another.";
    // ".cfg" fails on length because nothing is left once the extension is off. A device is
    // recognised by the part before the first dot, as in nul.txt and aux.x.y, and in any case.
    const std::pair<std::string, const char*> Failing[] = {
        {Long + "a", Length},  {"", Length},            {".cfg", Length},        {".hidden", Characters}, {"name.", Characters},
        {"a..b", Characters},  {"a b", Characters},      {"../x", Characters},    {"c:x", Characters},     {"dir/x", Characters},
        {"a\\b", Characters},  {"CLOCK$", Characters},   {"con", Device},         {"Con.cfg", Device},     {"com1", Device},
        {"LPT9.cfg", Device},  {"nul.txt", Device},      {"aux.x.y", Device},
    };
    for (const auto& [Name, Reply] : Failing)
    {
        // Starts filled to show that a refused name leaves no usable one behind.
        std::string Out = "stale", Why;
        EXPECT_FALSE(ZvkCheckCfgFileName(Name, ".cfg", Out, Why)) << Name;
        EXPECT_EQ(Why, Reply) << Name;
        EXPECT_TRUE(Out.empty()) << Name;
    }

    std::string Out, Reply;
    EXPECT_TRUE(ZvkCheckCfgFileName("dump", ".txt", Out, Reply));
    EXPECT_EQ(Out, "dump.txt");
}

TEST(CfgFiles, PathsStayInTheCfgFolder)
{
    std::string PathA, PathB, Checked, Reply;
    ASSERT_TRUE(ZvkResolveCfgPath("/profile", "autoexec", PathA, Checked, Reply));
    ASSERT_TRUE(ZvkResolveCfgPath("/profile", "autoexec.cfg", PathB, Checked, Reply));
    EXPECT_EQ(PathA, "/profile/cfg/autoexec.cfg");
    EXPECT_EQ(PathA, PathB);
    EXPECT_EQ(ZvkGetCfgDir("/profile"), "/profile/cfg");

    // PathA still holds the path from above, so the empty check proves that a refusal clears it.
    EXPECT_FALSE(ZvkResolveCfgPath("/profile", "../preferences.json", PathA, Checked, Reply));
    EXPECT_TRUE(PathA.empty());
    EXPECT_FALSE(ZvkResolveCfgPath("/profile", "nul", PathA, Checked, Reply));
    EXPECT_EQ(Reply, "That name belongs to a Windows device. Choose another.");
}

TEST(CfgFiles, ListingKeepsCfgFilesOnly)
{
    // Expected are names without their extension and with their case kept. The file named just cfg
    // has no extension, and d.cfg is a folder, so neither is listed.
    FZvkTestFolder Profile;
    for (const char* Name : {"b.cfg", "A.CFG", "c.txt", "cfg"})
        ZvkTestWriteFile(Profile / ("cfg/" + std::string(Name)), "kill\n");
    std::filesystem::create_directories(Profile / "cfg/d.cfg");
    EXPECT_EQ(ZvkListCfgFiles(Profile.Path), (std::vector<std::string>{"A", "b"}));
    EXPECT_TRUE(ZvkListCfgFiles(Profile / "missing").empty());
}

TEST(CfgFiles, ReadingRefusesMoreThan64KB)
{
    FZvkTestFolder Folder;
    std::string Text, Reply;
    // 64 KB is 64 * 1024 = 65536 bytes, and that size still passes; one byte more is refused.
    ZvkTestWriteFile(Folder / "full.cfg", std::string(65536, ' '));
    EXPECT_TRUE(ZvkReadCfgFile(Folder / "full.cfg", Text, Reply)) << Reply;
    EXPECT_EQ(Text.size(), 65536u);

    ZvkTestWriteFile(Folder / "over.cfg", std::string(65537, ' '));
    EXPECT_FALSE(ZvkReadCfgFile(Folder / "over.cfg", Text, Reply));
    EXPECT_EQ(Reply, "That cfg is larger than 64 KB: it was not run.");
    // Text held the full file from the read above; a refusal must empty it so that no caller runs
    // old content.
    EXPECT_TRUE(Text.empty());

    EXPECT_FALSE(ZvkReadCfgFile(Folder / "missing.cfg", Text, Reply));
    EXPECT_EQ(Reply, "No cfg by that name in your profile's cfg folder: cfglist lists them.");
    // A folder with a cfg name gets the same reply as a missing file.
    std::filesystem::create_directories(Folder / "folder.cfg");
    EXPECT_FALSE(ZvkReadCfgFile(Folder / "folder.cfg", Text, Reply));
    EXPECT_EQ(Reply, "No cfg by that name in your profile's cfg folder: cfglist lists them.");
}

TEST(CfgFiles, ByteOrderMarksDecideTheEncoding)
{
    FZvkTestFolder Folder;
    const std::u16string Lines = u"bind x \"say h\u00E9\"\r\nkill\r\n";
    const std::vector<FZvkCfgCommand> Expected = {{"bind x \"say h\u00E9\"", 1}, {"kill", 2}};
    // All four files hold the same two lines and must give the same commands. In the third the
    // byte-order mark is a literal of its own, because the b of bind would otherwise be read as
    // one more hex digit of \xBF.
    const std::pair<const char*, std::string> Files[] = {
        {"le.cfg", Utf16(Lines, false)},
        {"be.cfg", Utf16(Lines, true)},
        {"utf8bom.cfg", "\xEF\xBB\xBF" "bind x \"say h\xC3\xA9\"\r\nkill\r\n"},
        {"utf8.cfg", "bind x \"say h\xC3\xA9\"\r\nkill\r\n"},
    };
    for (const auto& [Name, Bytes] : Files)
    {
        ZvkTestWriteFile(Folder / Name, Bytes);
        std::string Text, Reply;
        ASSERT_TRUE(ZvkReadCfgFile(Folder / Name, Text, Reply)) << Name;
        EXPECT_EQ(ZvkSplitCfgCommands(Text), Expected) << Name;
    }

    // The header is looked for in the decoded text, so the game's own file is still known after an
    // editor saved it as UTF-16.
    ZvkTestWriteFile(Folder / "own.cfg", Utf16(u"// Halvorinth config (writeconfig) 2026-01-01 10:00\r\n", false));
    std::string Text, Reply;
    ASSERT_TRUE(ZvkReadCfgFile(Folder / "own.cfg", Text, Reply));
    EXPECT_TRUE(ZvkIsWriteconfigText(Text));
}

TEST(CfgFiles, LinesAndCommands)
{
    EXPECT_EQ(ZvkSplitCfgCommands("a\r\nb\rc\nd"), (std::vector<FZvkCfgCommand>{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}));
    EXPECT_EQ(ZvkSplitCfgCommands("// only a comment\n\nsay hi // and a tail\n  /kill ; \\vid_restart;;  \n"),
              (std::vector<FZvkCfgCommand>{{"say hi", 3}, {"kill", 4}, {"vid_restart", 4}}));
    // Inside quotes neither ; nor // means anything; the semicolon after the closing quote splits
    // again.
    EXPECT_EQ(ZvkSplitCfgCommands("bind f \"say a; say b // c\"; kill"),
              (std::vector<FZvkCfgCommand>{{"bind f \"say a; say b // c\"", 1}, {"kill", 1}}));
    EXPECT_EQ(ZvkSplitCfgCommands("\xEF\xBB\xBFkill\n\xEF\xBB\xBFkill"),
              (std::vector<FZvkCfgCommand>{{"kill", 1}, {"\xEF\xBB\xBFkill", 2}}))
        << "only the first line loses a byte-order mark";
    EXPECT_TRUE(ZvkSplitCfgCommands("").empty());
}

TEST(CfgFiles, TheGamesOwnFilesAreKnownByTheirFirstLine)
{
    // Only blanks, line breaks and a byte-order mark may come before the header, whose case must
    // match. It has to lie within the first 256 characters: 222 blanks and its 34 characters end
    // exactly there, while 256 blanks push it out.
    const std::pair<std::string, bool> Cases[] = {
        {"// Halvorinth config (writeconfig) 2026-01-01 10:00\r\nunbindall", true},
        {"\xEF\xBB\xBF  \r\n\t// Halvorinth config (writeconfig)", true},
        {"// halvorinth config (writeconfig)", false},
        {"kill\n// Halvorinth config (writeconfig)", false},
        {std::string(256, ' ') + "// Halvorinth config (writeconfig)", false},
        {std::string(222, ' ') + "// Halvorinth config (writeconfig)", true},
        {"", false},
    };
    for (const auto& [Text, bOwn] : Cases)
        EXPECT_EQ(ZvkIsWriteconfigText(Text), bOwn) << Text.substr(0, 40);
}

TEST(CfgFiles, EachLineOfAnImportedFileIsSorted)
{
    // One command with the full result expected for it. Name stays empty where the summary can
    // only point to a line number.
    struct FCase
    {
        const char* Command;
        EZvkCfgLineClass Class;
        const char* Reason;
        const char* Name;
        EZvkCfgNameKind Kind;
    };
    using enum EZvkCfgNameKind;
    const char* const OtherGame = "settings of another game, with no use in Halvorinth.";
    const char* const KeyActions = "binds to key actions Halvorinth does not have.";
    // This local hides the enumerator Secret, which is why the cases below spell out
    // EZvkCfgLineClass::Secret.
    const char* const Secret = "may hold a password or a private message: never kept, never shown.";
    const char* const Identity = "type name <name> yourself; a cfg file never changes name, model or colours.";
    const char* const Fixed = "fixed in Halvorinth (cvarlist shows each value).";
    // Secret lines come back without a name, so that nothing of them can be shown again, and the
    // script inside a bind is looked at like a line of its own. Incomplete commands such as a bare
    // seta are let through to run, and flip runs only because it is in the set of known names
    // passed below.
    const FCase Cases[] = {
        {"seta cg_drawteamoverlay 1", NotUsed, OtherGame, "cg_drawteamoverlay", OtherPrefix},
        {"r_somethingnew 1", NotUsed, OtherGame, "r_somethingnew", OtherPrefix},
        {"seta cg_drawFPS 1", RunIt, "", "", LineOnly},
        {"cl_yawspeed 140", RunIt, "", "", LineOnly},
        {"seta name Player", LeftToYou, Identity, "name", Listed},
        {"model kyle", LeftToYou, Identity, "model", Listed},
        {"rconpassword anything", EZvkCfgLineClass::Secret, Secret, "", LineOnly},
        {"seta rconpassword x", EZvkCfgLineClass::Secret, Secret, "", LineOnly},
        {"say /rcon x", EZvkCfgLineClass::Secret, Secret, "", LineOnly},
        {"bind tab +scores", AlreadySo, "already so in Halvorinth.", "", LineOnly},
        {"bind ~ \"toggleconsole\"", AlreadySo, "already so in Halvorinth.", "", LineOnly},
        {"bind mouse1 +attack", RunIt, "", "", LineOnly},
        {"bind jump space", RunIt, "", "", LineOnly},
        {"bind k \"rcon x\"", EZvkCfgLineClass::Secret, Secret, "", LineOnly},
        {"bind c +force_grip", NotUsed, KeyActions, "", LineOnly},
        {"bind h launchmissiles", NotUsed, "binds to commands Halvorinth does not have.", "", LineOnly},
        {"bind g \"cg_strafebot 1\"", Refused, "Nothing in Halvorinth steers your view or presses keys for you.", "cg_strafebot", Listed},
        {"bind k", RunIt, "", "", LineOnly},
        {"unbindall", RunIt, "", "", LineOnly},
        {"seta mycustom 1", NotUsed, OtherGame, "", LineOnly},
        {"set mycustom 1", RunIt, "", "", LineOnly},
        {"launchmissiles now", NotUsed, "commands Halvorinth does not have.", "", LineOnly},
        {"+strafe", NotUsed, KeyActions, "", LineOnly},
        {"weapon 5", NotUsed, KeyActions, "", LineOnly},
        {"g_speed 100", Refused, "That changes the race rules. Only move and loadout change them, each on its own boards.", "g_speed", Listed},
        {"cg_widescreen 1", NotUsed, "Not used: Halvorinth always draws for your screen's shape.", "cg_widescreen", Listed},
        {"seta m_yaw 0.022", NotUsed, Fixed, "m_yaw", Listed},
        {"savepos", RunIt, "", "", LineOnly},
        {"flip", RunIt, "", "", LineOnly},
        {"", RunIt, "", "", LineOnly},
        {"seta", RunIt, "", "", LineOnly},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkCfgLineResult Result = ZvkClassifyCfgLine(Case.Command, true, FZvkNameSet{"flip"});
        EXPECT_EQ(Result.Class, Case.Class) << Case.Command;
        EXPECT_EQ(Result.Reason, Case.Reason) << Case.Command;
        EXPECT_EQ(Result.Name, Case.Name) << Case.Command;
        EXPECT_EQ(Result.NameKind, Case.Kind) << Case.Command;
    }
    EXPECT_EQ(ZvkClassifyCfgLine("seta mycustom 1", false, {}).Class, RunIt) << "the game's own files make variables with seta";
}

TEST(CfgFiles, AnImportedFileIsSortedAndSummarisedAndItsSortedLinesNeverRun)
{
    std::string Text, Reply;
    ASSERT_TRUE(ZvkReadCfgFile(FixturePath("jk2_import.cfg"), Text, Reply)) << Reply;
    FZvkCfgRunner Runner;
    Runner.Run("jk2_import.cfg", Text);

    EXPECT_TRUE(Runner.Import.bImported);
    EXPECT_TRUE(Runner.Import.bUnbindallMet);
    // The commands keep the spelling of the file, quotes and capitals included.
    EXPECT_EQ(Runner.Ran, (std::vector<std::string>{"bind MOUSE1 \"+attack\"", "bind w \"+forward\"", "bind x \"+button12\"",
                                                    "seta cg_drawFPS \"1\"", "set mysession \"say hi\"",
                                                    "alias flip \"cg_thirdperson !; say flip\"", "vid_restart", "bind k flip",
                                                    "bind F10 \"quit\""}))
        << "unbindall and every sorted-out line stay unrun";
    // The file says +button12, but the bind is stored under the game's own command for it.
    EXPECT_EQ(Runner.Preferences.FindCommandBind(hv::FZvkKey("X"))->Command, "+hook");
    EXPECT_EQ(Runner.Preferences.FindCommandBind(hv::FZvkKey("K"))->Command, "flip");
    // F9 still has the command it started with.
    EXPECT_EQ(Runner.Preferences.FindCommandBind(hv::FZvkKey("F9"))->Command, "+tas_step") << "the rcon bind never reached the key";
    // The scoreboard line for Tab was already so, and thus made no bind.
    EXPECT_EQ(Runner.Preferences.FindCommandBind(hv::FZvkKey("Tab")), nullptr);
    EXPECT_TRUE(Runner.Preferences.vars.empty()) << "an imported seta of an unknown name makes no variable";

    // The 11 applied are the nine commands in Ran, the unbindall that was only counted and one
    // line that was already so. The group counts add up to the heading: 1 + 1 + 2 + 1 + 1 = 6 not
    // used, 1 + 1 + 2 = 4 refused, and name and snd are the two left to the player.
    EXPECT_EQ(Runner.Import.BuildSummary({}, false), (std::vector<std::string>{
        "Imported jk2_import.cfg: 11 applied, 6 not used, 4 refused, 2 left to you.",
        "  unbindall: the keys this file binds replace yours; your other keys stay.",
        "  Not used: binds to key actions Halvorinth does not have. (1)",
        "    line 7",
        "  Not used: binds to commands Halvorinth does not have. (1)",
        "    line 10",
        "  Not used: settings of another game, with no use in Halvorinth. (2)",
        "    1 named cg_, r_, cl_...: exec jk2_import verbose lists them.",
        "    line 17",
        "  Not used: m_yaw -- fixed in Halvorinth (cvarlist shows each value).",
        "  Not used: cg_widescreen -- Halvorinth always draws for your screen's shape.",
        "  Refused: cg_strafebot -- Nothing in Halvorinth steers your view or presses keys for you.",
        "  Refused: That changes the race rules. Only move and loadout change them, each on its own boards. (1)",
        "    g_speed",
        "  Refused: may hold a password or a private message: never kept, never shown. (2)",
        "    lines 6 14",
        "  Identity: name snd -- type name <name> yourself; a cfg file never changes name, model or colours.",
        "  Keys that connect, rename, quit or write files when pressed: f10=quit",
        "  In all: 11 applied, 6 not used, 4 refused, 2 left to you.",
    }));

    // Verbose changes only how the summary is built, so the same import can be summed up again.
    // The eighth line, which gave just the number of prefixed names, now gives the name itself.
    Runner.Import.bVerbose = true;
    const std::vector<std::string> Verbose = Runner.Import.BuildSummary({}, false);
    ASSERT_GT(Verbose.size(), 7u);
    EXPECT_EQ(Verbose[7], "    cg_drawteamoverlay");
}

TEST(CfgFiles, SummaryListsStayWithinTheConsoleWidth)
{
    FZvkCfgImport Import;
    Import.FileName = "mine.cfg";
    // Without the imported flag the heading says exec, and classes with no entries are left out.
    EXPECT_EQ(Import.BuildSummary({}, false), std::vector<std::string>{"exec mine.cfg: 0 applied."});

    // Twenty line numbers, of which the summary shows 16 and then "and 4 more".
    for (int32_t Line = 1; Line <= 20; ++Line)
        Import.AddResult({EZvkCfgLineClass::Secret, "may hold a password or a private message: never kept, never shown.", "",
                          EZvkCfgNameKind::LineOnly},
                         Line);
    for (int Index = 0; Index < 30; ++Index)
        Import.AddResult({NotUsed, "Not used: SOMETHING ELSE.", "cg_name" + std::to_string(Index), EZvkCfgNameKind::Listed}, 40 + Index);
    // Joins the group above although its reason and name differ in case. The group therefore
    // counts 31 entries but lists 30 names, each in the spelling met first.
    Import.AddResult({NotUsed, "not used: something else.", "CG_NAME3", EZvkCfgNameKind::Listed}, 99);
    Import.bGlobalCfg = true;
    const std::vector<std::string> Lines = Import.BuildSummary({"Forward", "Jump"}, true);

    // Not used comes before Refused, although the refused lines were added first. A reason that
    // already begins with "Not used:" does not get those words twice.
    EXPECT_EQ(Lines, (std::vector<std::string>{
        "exec mine.cfg: 0 applied, 31 not used, 20 refused.",
        "  Not used: SOMETHING ELSE. (31)",
        "    cg_name0 cg_name1 cg_name2 cg_name3 cg_name4 cg_name5 cg_name6 cg_name7 cg_name8 cg_name9 cg_name10",
        "    cg_name11 cg_name12 cg_name13 cg_name14 cg_name15 cg_name16 cg_name17 cg_name18 cg_name19 cg_name20",
        "    cg_name21 cg_name22 cg_name23 cg_name24 cg_name25 cg_name26 cg_name27 cg_name28 cg_name29",
        "  Refused: may hold a password or a private message: never kept, never shown. (20)",
        "    lines 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 and 4 more",
        "  No key now: Forward Jump",
        "    bind_defaults <action> puts its default key back; bind <key> <action> another.",
        "  Video: vid_restart applies the r_mode, r_customwidth, r_customheight and r_fullscreen it set.",
        "  Its mouse, cl_yawspeed and com_maxfps are in eternaljk2mvglobal.cfg (JK2's base folder): exec that too.",
    })) << "eleven lines: no total";
    for (const std::string& Line : Lines)
        EXPECT_LE(ZvkConsoleTextLength(Line), 106u) << Line;
}

TEST(CfgFiles, WriteconfigLeavesOutWhatCouldNotBeKept)
{
    ZvkEnsureBothSidesKeys();
    // Four entries cannot be written: the bind of K and the alias quoted hold quotes, Two Words is
    // no key name a bind line could carry, and the alias secret runs rcon.
    FZvkPreferences Value = ZvkTestWithBinds({{"W", "+forward"}, {"F", "say hi; echo x"}, {"Shift", "+speed"}, {"K", "say \"q\""},
                                              {"Two Words", "kill"}});
    Value.aliases = {{"flip", "cg_thirdperson !; say flip"}, {"quoted", "say \"x\""}, {"secret", "rcon status"}};
    Value.vars = {{"v1", "flip"}};
    // Starts at -1 so that a count that was never written would show.
    int32_t Skipped = -1;
    const std::string Text = ZvkWriteConfig(Value, {{"s1", "say hi"}}, "2026-01-02 03:04", Skipped);
    // unbindall has to stand ahead of the binds, since running it later would wipe those the file
    // has just made.
    EXPECT_EQ(Text, "// Halvorinth config (writeconfig) 2026-01-02 03:04\r\n"
                    "// Your binds, aliases and variables; your settings live in your profile. exec <name> runs it.\r\n"
                    "// Never written: a name, a password, a private message.\r\n"
                    "alias flip \"cg_thirdperson !; say flip\"\r\n"
                    "seta v1 \"flip\"\r\n"
                    "set s1 \"say hi\"\r\n"
                    "unbindall\r\n"
                    "bind w \"+forward\"\r\n"
                    "bind f \"say hi; echo x\"\r\n"
                    "bind shift \"+speed\"\r\n");
    EXPECT_EQ(Skipped, 4);
    EXPECT_TRUE(ZvkIsWriteconfigText(Text));

    // Even a profile without binds writes unbindall, so running its file empties the key table.
    // Skipped is set anew by each call and goes from 4 back to 0.
    const std::string Empty = ZvkWriteConfig(ZvkTestWithBinds({}), {}, "now", Skipped);
    EXPECT_TRUE(Empty.ends_with("\r\nunbindall\r\n"));
    EXPECT_EQ(Skipped, 0);
}

TEST(CfgFiles, WriteconfigReadsBackToTheSameBindsAliasesAndVariables)
{
    FZvkTestFolder Profile;
    FZvkPreferences Value = FZvkPreferences::MakeDefault();
    Value.aliases = {{"flip", "cg_thirdperson !; say flip"}, {"go", "flip; say go"}};
    Value.vars = {{"v1", "go"}};
    std::string Message, Reply;
    // Binding through the command stores the keys and texts in the form the console would give
    // them.
    ASSERT_TRUE(ZvkBindCommand("f \"say hi; echo x\"", Value, Message, Reply)) << Reply;
    ASSERT_TRUE(ZvkBindCommand("shift +speed", Value, Message, Reply)) << Reply;
    ASSERT_TRUE(ZvkBindCommand("g go", Value, Message, Reply)) << Reply;
    ASSERT_TRUE(ZvkBindCommand("kp_5 \"say five; flip\"", Value, Message, Reply)) << Reply;
    const std::vector<FZvkNameValue> Session = {{"s1", "say hi"}};

    int32_t Skipped = -1;
    std::string Path, Checked;
    ASSERT_TRUE(ZvkResolveCfgPath(Profile.Path, "mine", Path, Checked, Reply));
    ZvkTestWriteFile(Path, ZvkWriteConfig(Value, Session, "2026-01-02 03:04", Skipped));
    EXPECT_EQ(Skipped, 0);
    EXPECT_EQ(ZvkListCfgFiles(Profile.Path), std::vector<std::string>{"mine"});

    std::string Text;
    ASSERT_TRUE(ZvkReadCfgFile(Path, Text, Reply)) << Reply;
    FZvkCfgRunner Runner;
    // The old bind on T must be gone after the run. If unbindall were only counted, as for an
    // imported file, T would remain and the comparison of the binds would fail.
    Runner.Preferences = ZvkTestWithBinds({{"T", "say old"}});
    Runner.Run(Checked, Text);
    EXPECT_FALSE(Runner.Import.bImported);
    EXPECT_TRUE(Runner.Import.Groups.empty()) << "nothing of the game's own file is sorted out";
    EXPECT_EQ(ZvkTestBindPairs(Runner.Preferences), ZvkTestBindPairs(Value));
    EXPECT_EQ(Runner.Preferences.aliases, Value.aliases);
    EXPECT_EQ(Runner.Preferences.vars, Value.vars);
    EXPECT_EQ(Runner.SessionVariables, Session);
    EXPECT_EQ(Runner.Preferences.FindCommandBind(hv::FZvkKey("F"))->Command, "say hi; echo x") << "one command, not two";
    // The number depends on how many default binds were written, so it is taken from the tally and
    // not spelled out.
    EXPECT_EQ(Runner.Import.BuildSummary({}, false)[0], "exec mine.cfg: " + std::to_string(Runner.Import.Applied) + " applied.");
}

TEST(CfgFiles, WordTests)
{
    // A plus or minus needs a letter after it, so + and +1 are no key actions. The weapon words
    // and centerview count without a sign, in any case.
    for (const char* Word : {"+a", "-X", "weapon", "WEAPNEXT", "weapprev", "centerview"})
        EXPECT_TRUE(ZvkIsKeyActionWord(Word)) << Word;
    for (const char* Word : {"+", "+1", "attack", "-", ""})
        EXPECT_FALSE(ZvkIsKeyActionWord(Word)) << Word;
    // Only the word that starts a command matters, with or without a leading slash; +attack as an
    // argument of say presses nothing.
    EXPECT_TRUE(ZvkScriptPressesKeys("say x; +attack"));
    EXPECT_TRUE(ZvkScriptPressesKeys("/weapon 5"));
    EXPECT_FALSE(ZvkScriptPressesKeys("say +attack"));

    EXPECT_TRUE(ZvkIsIdentityName("Team_HeadModel"));
    EXPECT_TRUE(ZvkIsIdentityName("char_color_blue"));
    EXPECT_FALSE(ZvkIsIdentityName("colour"));

    const std::string Fits(106, 'x');
    EXPECT_EQ(ZvkCutLine(Fits), Fits);
    // The cut text is 105 characters and the ellipsis, 106 again.
    EXPECT_EQ(ZvkCutLine(Fits + "y"), std::string(105, 'x') + "\u2026");
    // In UTF-8 this is 100 + 6 * 2 = 112 bytes but only 106 characters, so it stays whole.
    const std::string Accents = std::string(100, 'x') + "\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9";
    EXPECT_EQ(ZvkCutLine(Accents), Accents) << "characters count, not bytes";

    const std::vector<FZvkNameValue> List = {{"Flip", "a"}, {"go", "b"}};
    EXPECT_EQ(ZvkFindNameIndex(List, "flip"), 0);
    EXPECT_EQ(ZvkFindNameIndex(List, "GO"), 1);
    EXPECT_EQ(ZvkFindNameIndex(List, "none"), -1);

    // Only the first two lines define an alias: bad-name breaks the name rules, lonely has no
    // script, and the last line is a say. The word alias counts in any case, the script needs no
    // quotes, and the names come back in lower case.
    const std::vector<FZvkCfgCommand> Commands = {
        {"alias flip \"say x\"", 1}, {"ALIAS Go say hi", 2}, {"alias bad-name say", 3}, {"alias lonely", 4}, {"say alias z y", 5}};
    EXPECT_EQ(ZvkCfgAliasNames(Commands), (FZvkNameSet{"flip", "go"}));
}
