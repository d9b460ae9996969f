/*
 * Checks the reading of the rules text: what a good text yields, and the exact message for each
 * kind of bad line. ParseLayerRules takes the text together with the name to quote in messages,
 * while ReadLayerRules takes a path and quotes the file name for a faulty line. A reading holds
 * either rules or an error, so the tests look at the rules first and print the error when they are
 * absent.
 */
#include <gtest/gtest.h>

#include "ZvkFixtureTree.h"
#include "ZvkLayerRules.h"

namespace zvklayers
{
namespace
{

TEST(LayerRules, ReadsSubsystemsInOrderWithBarePrefixesAndPendingIncludes)
{
    // Mixes CRLF and LF endings, a tab after the keyword, leading blanks, an indented comment and
    // an empty line, none of which may end up in a name.
    const RulesReading reading = ParseLayerRules("# the module's layers\r\n"
                                                 "subsystem Profile\r\n"
                                                 "\n"
                                                 "   subsystem\tPawn\n"
                                                 "  # an indented comment\n"
                                                 "subsystem Lobby\n"
                                                 "bare collision/\n"
                                                 "pending Pawn/Actor/ZvkPawnFrame.cpp -> Game/Lobby/Public/ZvkLobby.h\n",
                                                 "Layers.txt");
    // Must stop the test on failure, because the next line dereferences the rules.
    ASSERT_TRUE(reading.rules) << reading.error;
    const LayerRules& rules = *reading.rules;
    EXPECT_EQ(rules.subsystems, (std::vector<std::string>{"Profile", "Pawn", "Lobby"}));
    // Positions count from 0: Profile is 0, Pawn 1 and Lobby 2.
    EXPECT_EQ(rules.OrderOf("Lobby"), 2u);
    // A name that is not listed gives a result that tests as false.
    EXPECT_FALSE(rules.OrderOf("Online"));
    EXPECT_EQ(rules.barePrefixes, std::vector<std::string>{"collision/"});
    // Asserted, not just expected, since the lines below index the first entry.
    ASSERT_EQ(rules.pending.size(), 1u);
    EXPECT_EQ(rules.pending[0].file, "Pawn/Actor/ZvkPawnFrame.cpp");
    EXPECT_EQ(rules.pending[0].include, "Game/Lobby/Public/ZvkLobby.h");
    EXPECT_EQ(rules.pending[0].line, 8);
}

// One row of the refusal table: a whole rules text and the single message it must produce.
struct RefusedRules
{
    // Ends the test's name, so it must be unique and made of letters, digits and underscores.
    const char* what;
    const char* text;
    // Compared in full. A repeated entry names both its own line and the first one; the text
    // without any subsystem names no line, because no single line is at fault.
    const char* error;
};

// Holds nothing of its own; the name links the test below with its table.
class LayerRulesRefusal : public testing::TestWithParam<RefusedRules>
{
};

TEST_P(LayerRulesRefusal, NamesTheLine)
{
    const RulesReading reading = ParseLayerRules(GetParam().text, "Layers.txt");
    // One bad line refuses the whole text: the good subsystems before it are not handed out as
    // partial rules.
    EXPECT_FALSE(reading.rules);
    EXPECT_EQ(reading.error, GetParam().error);
}

// Line numbers count comments and blank lines, so the editor's line is the one named.
INSTANTIATE_TEST_SUITE_P(
    Lines, LayerRulesRefusal,
    testing::Values(
        RefusedRules{"misspelt_word", "# order\nsubsystem Profile\n\nsubsystem Pawn\n# more\nsubsystem Lobby\nsubsytem Online\n",
                     "Layers.txt line 7: unknown word 'subsytem'."},
        RefusedRules{"duplicate_subsystem", "subsystem Profile\nsubsystem Pawn\n# again\nsubsystem Profile\n",
                     "Layers.txt line 4: subsystem 'Profile' is listed twice (first on line 1)."},
        RefusedRules{"subsystem_without_name", "subsystem Profile\nsubsystem\n",
                     "Layers.txt line 2: 'subsystem' takes one name, as in 'subsystem Pawn'."},
        RefusedRules{"subsystem_with_two_names", "subsystem Profile Pawn\n",
                     "Layers.txt line 1: 'subsystem' takes one name, as in 'subsystem Pawn'."},
        RefusedRules{"subsystem_with_a_folder", "subsystem Pawn/Actor\n",
                     "Layers.txt line 1: the subsystem name 'Pawn/Actor' holds a slash, but a subsystem is one folder of the "
                     "module root."},
        RefusedRules{"bare_without_prefix", "subsystem Profile\nbare\n",
                     "Layers.txt line 2: 'bare' takes one include prefix, as in 'bare collision/'."},
        RefusedRules{"pending_with_another_arrow", "subsystem Pawn\npending Pawn/ZvkA.cpp => Game/Lobby/Public/ZvkB.h\n",
                     "Layers.txt line 2: a pending line reads 'pending FILE -> INCLUDE'."},
        RefusedRules{"pending_without_include", "subsystem Pawn\npending Pawn/ZvkA.cpp ->\n",
                     "Layers.txt line 2: a pending line reads 'pending FILE -> INCLUDE'."},
        RefusedRules{"duplicate_pending",
                     "subsystem Pawn\npending Pawn/ZvkA.cpp -> Game/Lobby/Public/ZvkB.h\n"
                     "pending Pawn/ZvkA.cpp -> Game/Lobby/Public/ZvkB.h\n",
                     "Layers.txt line 3: pending include 'Pawn/ZvkA.cpp -> Game/Lobby/Public/ZvkB.h' is listed twice (first on line 2)."},
        RefusedRules{"no_subsystem", "# nothing yet\nbare collision/\n",
                     "Layers.txt lists no subsystem; add one 'subsystem NAME' line per subsystem, earliest first."}),
    [](const testing::TestParamInfo<RefusedRules>& info) { return std::string(info.param.what); });

TEST(LayerRules, ReadsAFileAndNamesItByItsFileName)
{
    FixtureTree tree;
    // The good lines come first, so the number in the message shows that reading went on to the
    // third line.
    const auto file = tree.Write("Layers.txt", "subsystem Profile\nsubsystem Pawn\nsubsystme Lobby\n");
    const RulesReading reading = ReadLayerRules(file);
    // Just the file name is quoted here, not the fixture's folder; a file that cannot be read at
    // all is named by its full path instead, as the next test shows.
    EXPECT_EQ(reading.error, "Layers.txt line 3: unknown word 'subsystme'.");
}

TEST(LayerRules, RefusesAMissingFileOrAFolder)
{
    FixtureTree tree;
    const auto missing = tree.Root() / "Layers.txt";
    EXPECT_EQ(ReadLayerRules(missing).error, "Cannot read the rules file '" + missing.string() + "'.");
    // The folder exists, so a check for mere existence would not be enough to refuse it.
    EXPECT_EQ(ReadLayerRules(tree.Root()).error, "Cannot read the rules file '" + tree.Root().string() + "'.");
}

}
}
