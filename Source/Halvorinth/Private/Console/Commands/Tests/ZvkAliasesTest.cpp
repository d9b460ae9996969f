/*
 * Pins the rules for aliases and variables: which names and script texts may be kept, how lists
 * are read from and written to JSON, and how a whole FZvkPreferences is validated. It also covers
 * the search for a name inside a script and the wrapping of word lists to the console width. Most
 * refusals are compared with their full reply text, so rewording a message means changing it here
 * too.
 */
#include "Game/Console/Public/ZvkAliases.h"
#include "Game/Profile/Public/ZvkPreferences.h"

#include <gtest/gtest.h>

namespace
{
const char* const BadName = "A name takes 1 to 32 letters, digits or _.";
const char* const NeverKeptName = "That name is never kept: choose another.";
const char* const TakenName = "That name is a command or a setting already: choose another.";
const char* const PrefixName = "Names like cg_, r_ or cl_ are other games' settings: choose another.";
}

TEST(Aliases, NameRules)
{
    // A null reason means the name passes. The length limit sits between 32 and 33 letters, and an
    // accented letter counts as a bad character. A foreign prefix is refused only with something
    // after it: cg_fov fails, but cg_ alone passes.
    const std::pair<std::string, const char*> Cases[] = {
        {"flip", nullptr},
        {"Flip_2", nullptr},
        {std::string(32, 'a'), nullptr},
        {"cg_", nullptr},
        {std::string(33, 'a'), BadName},
        {"", BadName},
        {"a-b", BadName},
        {"caf\u00E9", BadName},
        {"rconpassword", NeverKeptName},
        {"MyPassword2", NeverKeptName},
        {"tell", NeverKeptName},
        {"bind", TakenName},
        {"sens", TakenName},
        {"strafebot", TakenName},
        {"cg_fov", PrefixName},
        {"cl_avidemo", PrefixName},
        {"r_mymode", PrefixName},
    };
    for (const auto& [Name, Reason] : Cases)
    {
        // Starts filled to show that a passing name also clears the reason.
        std::string Why = "stale";
        EXPECT_EQ(ZvkCheckScriptName(Name, Why), Reason == nullptr) << Name;
        EXPECT_EQ(Why, Reason ? Reason : "") << Name;
    }
}

TEST(Aliases, TextRules)
{
    // The length is taken after trimming: "say " and 1020 letters make exactly 1024 and pass in
    // spite of the blanks around them, while 1021 letters make 1025 and fail. Every command of a
    // script is looked at, so a forbidden one behind a harmless say still refuses the whole text.
    const std::pair<std::string, const char*> Cases[] = {
        {"cg_thirdperson !; say flip", nullptr},
        {"  say " + std::string(1020, 'a') + "  ", nullptr},
        {"say " + std::string(1021, 'a'), "A script holds at most 1024 characters."},
        {"", "Give it commands, in quotes: alias flip \"cg_thirdperson !; say flip\"."},
        {"   ", "Give it commands, in quotes: alias flip \"cg_thirdperson !; say flip\"."},
        {"say \"hi\"", "A script cannot hold quotes: Quake 3 has no way to nest them."},
        {"launchmissiles", "That is never kept: it names a command Halvorinth does not have (cmdlist lists them)."},
        {"say x; rcon status", "That is never kept: it may hold a password or a private message."},
        {"+attack", "Scripts never press movement, fire or weapons: bind a key to it alone (bind space +moveup)."},
        {"say x; weapon 5", "Scripts never press movement, fire or weapons: bind a key to it alone (bind space +moveup)."},
        {"say x; centerview", "Scripts never press movement, fire or weapons: bind a key to it alone (bind space +moveup)."},
    };
    for (const auto& [Text, Reason] : Cases)
    {
        std::string Why;
        EXPECT_EQ(ZvkCheckScriptText(Text, {}, Why), Reason == nullptr) << Text;
        EXPECT_EQ(Why, Reason ? Reason : "") << Text;
    }
    std::string Why;
    EXPECT_TRUE(ZvkCheckScriptText("launchmissiles; say go", FZvkNameSet{"launchmissiles"}, Why)) << "an alias counts as a command";
}

TEST(Aliases, ListsReadFromJsonKeepTheFirstOfAName)
{
    // A later name that differs only in case is dropped, not merged: "Flip" keeps "say a". Texts
    // are trimmed, and entries with a bad name, a text that is no string or a third element are
    // left out without failing the list.
    const hv::FZvkJson Array = hv::FZvkJson::parse(R"([["Flip", "say a"], ["flip", "say b"], ["x", "  say x  "], ["bad-name", "say c"],
                                               ["y", 5], ["z", "+attack"], ["u", "flip"], ["w", "say w"], ["v", "say v", "extra"], "v"])");
    EXPECT_EQ(ZvkReadNameValueList(Array, {}), (std::vector<FZvkNameValue>{{"Flip", "say a"}, {"x", "say x"}}));
    // Only names passed in count as commands. The list's own Flip entry does not make "flip"
    // known, so u survives here but not in the read above.
    EXPECT_EQ(ZvkReadNameValueList(Array, FZvkNameSet{"flip"}),
              (std::vector<FZvkNameValue>{{"Flip", "say a"}, {"x", "say x"}, {"u", "flip"}}));
    EXPECT_TRUE(ZvkReadNameValueList(hv::FZvkJson::object(), {}).empty());

    // Reading stops at 256 entries and keeps the first ones, n0 to n255.
    hv::FZvkJson Many = hv::FZvkJson::array();
    for (int Index = 0; Index < 300; ++Index)
        Many.push_back(hv::FZvkJson::array({"n" + std::to_string(Index), "say hi"}));
    const std::vector<FZvkNameValue> Read = ZvkReadNameValueList(Many, {});
    ASSERT_EQ(Read.size(), 256u);
    EXPECT_EQ(Read.back().Name, "n255");

    EXPECT_EQ(ZvkNameValueListToJson({{"flip", "cg_thirdperson !; say flip"}}).dump(), R"([["flip","cg_thirdperson !; say flip"]])");
    EXPECT_EQ(ZvkMakeNameValueMap({{"Flip", "a"}, {"GO", "b"}}), (FZvkNameSet{"flip", "go"}));
}

TEST(Aliases, ValidationNamesTheFirstEntryThatCannotBeKept)
{
    FZvkPreferences Value;
    // Aliases and variables may run each other: go runs flip, and v1 runs go.
    Value.aliases = {{"flip", "cg_thirdperson !"}, {"go", "flip; say go"}};
    Value.vars = {{"v1", "go"}};
    std::string Error;
    EXPECT_TRUE(Value.ValidateAliasesAndVars(Error)) << Error;

    Value.aliases.push_back({"Flip", "say twice"});
    EXPECT_FALSE(Value.ValidateAliasesAndVars(Error));
    EXPECT_TRUE(Error.starts_with("An alias or a variable cannot be kept: ")) << Error;

    Value.aliases = {{"flip", "say \"x\""}};
    EXPECT_FALSE(Value.ValidateAliasesAndVars(Error));
    EXPECT_EQ(Error, "An alias or a variable cannot be kept: A script cannot hold quotes: Quake 3 has no way to nest them.");

    Value.aliases = {};
    Value.vars = {{"bind", "say x"}};
    EXPECT_FALSE(Value.ValidateAliasesAndVars(Error));
    EXPECT_EQ(Error, std::string("An alias or a variable cannot be kept: ") + TakenName);

    // All 257 entries share one name, yet the reply is about the count: the limit is reported
    // ahead of the duplicates.
    Value.vars.assign(257, {"v", "say x"});
    EXPECT_FALSE(Value.ValidateAliasesAndVars(Error));
    EXPECT_EQ(Error, "At most 256 aliases and 256 variables.");
}

TEST(Aliases, TextRunsName)
{
    // A name counts where it would run as a command, in any case, and also inside the text that a
    // bind, seta or alias would store.
    EXPECT_TRUE(ZvkTextRunsName("say hi; FLIP", "flip"));
    EXPECT_TRUE(ZvkTextRunsName("bind k flip", "flip"));
    EXPECT_TRUE(ZvkTextRunsName("seta v flip", "flip"));
    EXPECT_FALSE(ZvkTextRunsName("say flip", "flip")) << "an argument is no command";
    EXPECT_TRUE(ZvkTextRunsName("alias a alias b alias c alias d flip", "flip")) << "four levels down";
    EXPECT_FALSE(ZvkTextRunsName("alias a alias b alias c alias d alias e flip", "flip")) << "five is too deep";

    EXPECT_TRUE(ZvkNamesEqual("", ""));
    EXPECT_TRUE(ZvkNamesEqual("Flip", "fLIP"));
    EXPECT_FALSE(ZvkNamesEqual("flip", "flips"));
}

TEST(Aliases, WrappedListsCloseALineBefore107Characters)
{
    // Without words there is no line at all, not even the heading.
    EXPECT_TRUE(ZvkWrapWords("  No key now:", {}, "    ").empty());

    const std::string W30(30, 'w');
    // The heading and three words take 2 + 3 * 31 = 95 characters; a fourth would make 126, so it
    // opens a new line. An indent that ends in a blank gets no further one, while "-" below
    // becomes "- ".
    EXPECT_EQ(ZvkWrapWords("P:", {W30, W30, W30, W30}, "    "),
              (std::vector<std::string>{"P: " + W30 + " " + W30 + " " + W30, "    " + W30}));

    // "X", a blank, 50 letters, a blank and 53 letters make 1 + 1 + 50 + 1 + 53 = 106.
    const std::string A(50, 'a'), B53(53, 'b'), B54(54, 'b');
    EXPECT_EQ(ZvkWrapWords("X", {A, B53}, "-"), std::vector<std::string>{"X " + A + " " + B53}) << "106 characters fit";
    EXPECT_EQ(ZvkWrapWords("X", {A, B54}, "-"), (std::vector<std::string>{"X " + A, "- " + B54})) << "107 do not";

    // A word too long for any line is cut to 100 characters and the rest is dropped, not carried
    // over.
    const std::string Long(150, 'l');
    EXPECT_EQ(ZvkWrapWords("    ", {Long}, "    "), std::vector<std::string>{"    " + std::string(100, 'l')});
}
