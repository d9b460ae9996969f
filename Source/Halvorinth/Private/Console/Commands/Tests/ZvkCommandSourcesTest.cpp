/*
 * Tests with tables of words and lines how console commands are judged on three questions: which
 * class a word falls into, from which sources that class may run, and whether a line may be stored
 * without giving away a secret. Ratings go from 0 for harmless, over 1 for a line with something
 * unknown in it, to 2 for a possible secret. Alias names reach the checks either as an argument or
 * through a process-wide set, and the tests that replace that set use the ScriptNames fixture to
 * put it back. Refusal texts are compared word for word, so rewording a message means changing its
 * expectation here.
 */
#include "Game/Console/Public/ZvkCommandSources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using enum EZvkCommandClass;
using enum EZvkCommandSource;

// Known is empty by default, so a word that is no command and no alias defined earlier in the same
// line rates 1: "pass x" gives 1, and 0 once "pass" is handed in.
uint8_t Rate(std::string_view Line, FZvkNameSet Known = {})
{
    return ZvkCheckKeptLine(Line, Known);
}

// Restores the process-wide alias names after a test that sets them.
class ScriptNames : public testing::Test
{
protected:
    // Saved holds a copy, so a test body can replace the set freely. Google Test runs TearDown
    // after a failed expectation too, which keeps one test's names out of the next.
    void SetUp() override { Saved = ZvkScriptNameSet(); }
    void TearDown() override { ZvkSetScriptNameSet(Saved); }
    FZvkNameSet Saved;
};
}

TEST(CommandSources, WordsFallIntoTheirClasses)
{
    struct FCase
    {
        const char* Word;
        EZvkCommandClass Class;
    };
    // Case does not matter ("GUN"), and a leading + does not settle the class: "+5" is a weapon
    // key, "+button12" is General. "rcon" is General as well, because its secrecy is judged by
    // other functions than its class.
    const FCase Cases[] = {
        {"set", SettingsAndBinds},   {"GUN", SettingsAndBinds},      {"chatbubbles", SettingsAndBinds},
        {"fov", SettingsAndBinds},   {"sens", SettingsAndBinds},     {"name", Identity},
        {"suit", Identity},          {"kill", RunState},             {"savepoint", RunState},
        {"restart", RunState},       {"loadpos", Practice},          {"undo_position", Practice},
        {"undoposition", Practice},  {"messagemode3", Chat},         {"say_team", Chat},
        {"admin", TypedOnly},        {"w", TypedOnly},               {"tell", TypedOnly},
        {"connect", Server},         {"disco", Server},              {"yes", Server},
        {"condump", WritesFiles},    {"writeconfig", WritesFiles},   {"exec", Exec},
        {"quit", Quit},              {"demo", DemoPlayback},         {"demo_seek", DemoPlayback},
        {"weapnext", MovementAndWeapons}, {"+attack", MovementAndWeapons}, {"-moveleft", MovementAndWeapons},
        {"+5", MovementAndWeapons},  {"+button12", General},         {"rcon", General},
        {"cg_fov", General},         {"help", General},              {"echo", General},
        {"nonsense", General},       {"players", General},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkClassifyCommand(Case.Word), Case.Class) << Case.Word;
}

TEST(CommandSources, EachClassRunsFromItsSources)
{
    // One word per class; the letters are the sources Typed, Key, Alias,
    // Vstr, Resumed, WrittenCfg, Autoexec, Cfg (y runs, n refused).
    struct FCase
    {
        const char* Word;
        const char* Allowed;
        const char* Refusal;
    };
    const FCase Cases[] = {
        {"echo", "yyyyyyyy", ""},
        {"bind", "yyyyyyyy", ""},
        {"demo_pause", "yyyyyyyy", ""},
        {"name", "yyyyynnn", "Identity: type name and suit yourself; a cfg file never changes them."},
        {"move", "yyyyynnn", "A cfg file sets settings and binds only; it never restarts, practises, chats or quits."},
        {"noclip", "yyyyynnn", "A cfg file sets settings and binds only; it never restarts, practises, chats or quits."},
        {"say", "yyyyynnn", "A cfg file sets settings and binds only; it never restarts, practises, chats or quits."},
        {"quit", "yyyyynnn", "A cfg file sets settings and binds only; it never restarts, practises, chats or quits."},
        {"msg", "ynnnnnnn", "admin, msg, w, r and tell run only when typed."},
        {"map", "yynnnnnn", "Server commands run only when typed or from a key."},
        {"screenshot", "yynnnnnn", "Commands that write files run only when typed or from a key."},
        {"exec", "yynnnyyy", "exec runs only when typed, from a key or from another cfg file."},
        {"+forward", "nynnnnnn", "Movement, fire and weapons run only from a key bound to them alone, never from a script."},
    };
    // The loop index is cast straight to the enum, so each letter's position must match the
    // enumerator's value. For "exec", "yynnnyyy" reads: typed and key run, alias, vstr and resumed
    // are refused, and the three cfg sources run. Reordering the enum would shift the meaning of
    // the strings.
    for (const FCase& Case : Cases)
        for (uint8_t Source = 0; Source < 8; ++Source)
        {
            // The old text proves that an allowed command clears Refusal instead of leaving what
            // the caller had in it.
            std::string Refusal = "stale";
            const bool bAllowed = ZvkCommandAllowedFrom(Case.Word, static_cast<EZvkCommandSource>(Source), Refusal);
            EXPECT_EQ(bAllowed, Case.Allowed[Source] == 'y') << Case.Word << " from source " << int(Source);
            std::string Expected = bAllowed ? "" : Case.Refusal;
            // Typed movement gets a text of its own that points to the key settings; the other
            // refused sources get the one about scripts.
            if (!bAllowed && Source == 0 && std::string(Case.Word) == "+forward")
                Expected = "Movement, fire and weapons work on keys: Settings > Controls, or bind <action> <key>.";
            EXPECT_EQ(Refusal, Expected) << Case.Word << " from source " << int(Source);
        }
}

// A mask carries one bit per source a command came through, and a single refusing source is enough
// to refuse it. "map" runs from Key alone but not from Key and Alias together.
TEST(CommandSources, MasksNeedEverySourceToAllow)
{
    std::string Refusal;
    EXPECT_TRUE(ZvkCommandAllowedFromSources("map", 0, Refusal)) << "no source counts as typed";
    EXPECT_FALSE(ZvkCommandAllowedFromSources("+attack", 0, Refusal));
    EXPECT_TRUE(ZvkCommandAllowedFromSources("map", ZvkSourceBit(Key), Refusal));
    EXPECT_FALSE(ZvkCommandAllowedFromSources("map", ZvkSourceBit(Key) | ZvkSourceBit(Alias), Refusal))
        << "a key running an alias is refused what aliases are";
    EXPECT_EQ(Refusal, "Server commands run only when typed or from a key.");
    EXPECT_FALSE(ZvkCommandAllowedFromSources("exec", ZvkSourceBit(Alias), Refusal));
    EXPECT_EQ(Refusal, "exec runs only when typed, from a key or from another cfg file.");
    EXPECT_TRUE(ZvkCommandAllowedFromSources("exec", ZvkSourceBit(Autoexec), Refusal));
    EXPECT_FALSE(ZvkCommandAllowedFromSources("name", ZvkSourceBit(Cfg), Refusal));
    EXPECT_EQ(Refusal, "Identity: type name and suit yourself; a cfg file never changes them.");
    EXPECT_FALSE(ZvkCommandAllowedFromSources("+attack", ZvkSourceBit(Cfg), Refusal));
    EXPECT_TRUE(ZvkCommandAllowedFromSources("+attack", ZvkSourceBit(Key), Refusal));
}

TEST(CommandSources, NameOnlineRunsTypedOrFromAKey)
{
    std::string Refusal;
    // Both bits together stand for a key whose bound text runs an alias.
    const uint8_t KeyAlias = ZvkSourceBit(Key) | ZvkSourceBit(Alias);
    EXPECT_FALSE(ZvkNameAllowedFrom("Name", KeyAlias, true, Refusal));
    EXPECT_EQ(Refusal, "On a server, name runs only typed or from its own key: each change rejoins the server.");
    // The class table lets a resumed script run name; being on a server is what narrows it here.
    EXPECT_FALSE(ZvkNameAllowedFrom("name", ZvkSourceBit(Resumed), true, Refusal));
    EXPECT_TRUE(ZvkNameAllowedFrom("name", ZvkSourceBit(Key), true, Refusal));
    // The refused calls before left a text in Refusal, so the empty string shows that the allowed
    // call cleared it.
    EXPECT_EQ(Refusal, "");
    EXPECT_TRUE(ZvkNameAllowedFrom("name", KeyAlias, false, Refusal));
    // The rule for servers covers name alone: suit has the same class and still runs through an
    // alias.
    EXPECT_TRUE(ZvkNameAllowedFrom("suit", KeyAlias, true, Refusal));
}

// The two lists overlap without being equal: "tell" is both chat and secret, "say" is only chat,
// and "login" is tested only as secret. Words that contain "password" count as secret, but the
// shorter "pass" and "log" do not.
TEST(CommandSources, ChatAndSecretWords)
{
    for (const char* Word : {"say", "SAY_TEAM", "tell", "msg", "w", "r", "admin"})
        EXPECT_TRUE(ZvkIsChatCommandWord(Word)) << Word;
    EXPECT_FALSE(ZvkIsChatCommandWord("echo"));
    for (const char* Word : {"admin", "msg", "w", "r", "tell", "login", "AMLOGIN", "register", "rcon", "rconpassword", "password",
                             "g_password", "PASSWORD2"})
        EXPECT_TRUE(ZvkIsSecretCommandWord(Word)) << Word;
    for (const char* Word : {"say", "pass", "log", "echo"})
        EXPECT_FALSE(ZvkIsSecretCommandWord(Word)) << Word;
}

TEST(SecretLines, EveryKindOfSecretIsRatedTwo)
{
    struct FCase
    {
        const char* Line;
        uint8_t Level;
    };
    // The secret word may sit anywhere a command can hide: after a ';', in a bound text, in an
    // alias body, in a variable's value or behind a slash in chat. A quoted blank before the slash
    // does not hide it, and a word such as "mypassword" counts without an argument.
    const FCase Cases[] = {
        {"login fox hunter2", 2},                   // a login
        {"amlogin fox", 2},                         // another login
        {"register fox hunter2", 2},                // an account
        {"admin kick fox", 2},                      // an admin command
        {"rcon map x", 2},                          // remote console
        {"rconpassword secret", 2},
        {"PASSWORD2 x", 2},                         // any word holding password
        {"mypassword", 2},
        {"msg bob hi", 2},                          // private messages
        {"w bob hi", 2},
        {"r hi", 2},
        {"tell bob hi", 2},
        {"say /login me", 2},                       // a command sent as chat
        {"say \"/login me\"", 2},
        {"say_team \" \"/rcon x", 2},
        {"echo my rconpassword is", 2},             // an echo naming a secret
        {"echo \\login", 2},
        {"bind f1 login x", 2},                     // a bound text
        {"bind f1 \"say hi; rcon x\"", 2},
        {"alias a \"login x\"; a", 2},              // an alias
        {"set v \"rcon x\"", 2},                    // a variable for vstr
        {"set password x", 2},
        {"seta login x", 2},
        {"echo a; tell bob x", 2},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(Rate(Case.Line), Case.Level) << Case.Line;
}

TEST(SecretLines, HarmlessAndUnknownLines)
{
    struct FCase
    {
        const char* Line;
        uint8_t Level;
    };
    // A line takes the rating of its worst command: in "kill; frobnicate" kill gives 0 and the
    // unknown word 1, so the line gives 1. Echo is judged more narrowly than a command, since
    // "echo tell me" is 0 although tell is a secret word. In the row of five binds the outer bind
    // is level 0 and say is level 5, past the limit of four, so even harmless text rates 1.
    const FCase Cases[] = {
        {"say hello", 0},
        {"echo tell me", 0},
        {"bind jump space", 0},
        {"bind space +moveup", 0},
        {"bind mouse1 +attack", 0},
        {"set cg_fov 100", 0},
        {"seta sens 2", 0},
        {"set v", 0},
        {"alias b \"say hi\"; b", 0},
        {"cg_thirdperson !", 0},
        {"+button12", 0},
        {"savepos", 0},
        {"pass x", 1},
        {"kill; frobnicate", 1},
        {"bind x frobnicate", 1},
        {"bind a bind b bind c bind d bind e say x", 1},
        {"set v \"kill; frob\"", 1},
        {"", 0},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(Rate(Case.Line), Case.Level) << Case.Line;
    EXPECT_EQ(Rate("pass x", {"pass"}), 0) << "a known alias names something";
}

TEST(SecretLines, TypedChatTakesTheRestOfTheLine)
{
    FZvkNameSet Known;
    EXPECT_EQ(ZvkLineMayHoldSecret("say hi; frob", 0, Known, true), 0) << "the whole rest is the message";
    EXPECT_EQ(ZvkLineMayHoldSecret("say hi; frob", 0, Known, false), 1);
    EXPECT_EQ(ZvkLineMayHoldSecret("say hi; rcon x", 0, Known, true), 0);
    // A kept line is judged both split and as typed. A 2 from the split reading stands, while the
    // 1 that "frob" would give there yields to the 0 of the typed reading.
    EXPECT_EQ(ZvkCheckKeptLine("say hi; rcon x", Known), 2) << "split at every ';' it may hold a secret";
    EXPECT_EQ(ZvkCheckKeptLine("say hi; frob", Known), 0) << "as typed it is chat only";
    // Text too deep to be examined is rated unknown, not secret, even when it starts with login.
    EXPECT_EQ(ZvkLineMayHoldSecret("login x", 5, Known, false), 1) << "past four levels nothing is vouched for";
}

TEST(SecretLines, AliasesALineDefinesCountForItsLaterCommands)
{
    FZvkNameSet Known;
    // The alias name has to be added before the second command is rated, otherwise "go" would be
    // an unknown word and give 1.
    EXPECT_EQ(ZvkLineMayHoldSecret("alias go \"kill\"; go", 0, Known, false), 0);
    EXPECT_TRUE(Known.contains("go")) << "the call adds to the set it is given";
    const FZvkNameSet Outside = {"Stays"};
    EXPECT_EQ(ZvkCheckKeptLine("alias fresh kill; fresh", Outside), 0);
    EXPECT_EQ(Outside.size(), 1u) << "the kept-line check works on copies";
    EXPECT_EQ(ZvkCheckKeptCommands("alias fresh kill; fresh", Outside), 0);
    EXPECT_EQ(ZvkCheckKeptCommands("kill; unknownword", Outside), 1);
    EXPECT_EQ(ZvkCheckKeptCommands("kill; rcon x", Outside), 2);
}

// The first command must be chat, and then the later ones are searched for secrets, including the
// body of an alias they define.
TEST_F(ScriptNames, SecretsAfterChatAreRefused)
{
    ZvkSetScriptNameSet({"leak"});
    EXPECT_TRUE(ZvkIsSecretAfterChat("tell bob hi; rcon x"));
    EXPECT_TRUE(ZvkIsSecretAfterChat("say hi; login fox x"));
    EXPECT_TRUE(ZvkIsSecretAfterChat("/say hi; echo x; alias q \"login x\""));
    EXPECT_FALSE(ZvkIsSecretAfterChat("admin kick x; say hi")) << "admin goes alone and is told so";
    EXPECT_FALSE(ZvkIsSecretAfterChat("say hi; echo x"));
    EXPECT_FALSE(ZvkIsSecretAfterChat("say hi; leak")) << "a known alias is no secret by itself";
    EXPECT_FALSE(ZvkIsSecretAfterChat("echo x; rcon y")) << "only a line that starts with chat";
    EXPECT_FALSE(ZvkIsSecretAfterChat("say \"a; rcon x\"")) << "the ';' lies inside quotes";
}

TEST_F(ScriptNames, KeptLinesUseTheProcessWideAliasNames)
{
    // Other code in the process may have left names behind, so the set is emptied before "mine" is
    // expected to be unknown.
    ZvkSetScriptNameSet({});
    EXPECT_TRUE(ZvkLineMayNotBeKept("mine"));
    ZvkSetScriptNameSet({"mine"});
    EXPECT_FALSE(ZvkLineMayNotBeKept("mine"));
    EXPECT_TRUE(ZvkLineMayNotBeKept("mine; login x"));
    // "other" is not in the process-wide set at this point, so the line passes because of the set
    // given in the call.
    EXPECT_FALSE(ZvkLineMayNotBeKeptWith("other", {"other"}));
}

// A single word or nothing after the last ';' outside quotes is cut off together with that ';' and
// the spaces. Two or more words stay, as does a line whose only ';' is quoted.
TEST(SecretLines, TrailingWordIsDroppedAfterTheLastSemicolon)
{
    EXPECT_EQ(ZvkDropTrailingWord("login x; y"), "login x");
    EXPECT_EQ(ZvkDropTrailingWord("login x;   y"), "login x");
    EXPECT_EQ(ZvkDropTrailingWord("login x; "), "login x");
    EXPECT_EQ(ZvkDropTrailingWord("login x; y z"), "login x; y z");
    EXPECT_EQ(ZvkDropTrailingWord("say \"a; b\""), "say \"a; b\"");
    EXPECT_EQ(ZvkDropTrailingWord("a; say \"b; c"), "a; say \"b; c") << "unbalanced quotes";
    EXPECT_EQ(ZvkDropTrailingWord("just words"), "just words");
}

TEST(SecretLines, WalkReachesCommandsInsideBindsAliasesAndSets)
{
    // Returning false lets the walk go on to its end, so Seen records the full order: an outer
    // command comes before those inside it, and they come before the next command of the line.
    std::vector<std::string> Seen;
    auto Record = [&](const std::string& Word, const std::string&) {
        Seen.push_back(Word);
        return false;
    };
    EXPECT_FALSE(ZvkWalkCommands("alias a \"vstr b; echo c\"; seta v \"quit\"", 0, Record));
    EXPECT_EQ(Seen, (std::vector<std::string>{"alias", "vstr", "echo", "seta", "quit"}));

    auto FindsQuit = [](const std::string& Word, const std::string&) { return Word == "quit"; };
    EXPECT_TRUE(ZvkWalkCommands("bind q quit", 0, FindsQuit));
    // The outer bind is level 0, so quit is reached at level 4; one more bind puts it at level 5,
    // where the walk no longer looks.
    EXPECT_TRUE(ZvkWalkCommands("bind a bind b bind c bind d quit", 0, FindsQuit));
    EXPECT_FALSE(ZvkWalkCommands("bind a bind b bind c bind d bind e quit", 0, FindsQuit)) << "five levels at most";
    EXPECT_FALSE(ZvkWalkCommands("bind q", 0, FindsQuit));
}
