/*
 * Runs rules text and a small source tree through parsing, scanning and layer checking, and
 * compares the messages that come out word for word. CheckTree joins the three steps for every
 * test here. The parameterised test writes one file with one line per row of its table, and the
 * two LayerReport tests look at whole trees and at the summary counts. The line numbers in the
 * expected messages depend on the length of kRules.
 */
#include <gtest/gtest.h>

#include "ZvkFixtureTree.h"
#include "ZvkIncludeScan.h"
#include "ZvkLayerCheck.h"
#include "ZvkLayerRules.h"

namespace zvklayers
{
namespace
{

using Lines = std::vector<std::string>;

constexpr const char* kRules = "subsystem Profile\n"
                               "subsystem Pawn\n"
                               "subsystem Lobby\n"
                               "subsystem Online\n"
                               "bare collision/\n";

// Gives the report for a tree under the given rules. EXPECT is used because gtest's ASSERT macros
// cannot stand in a function that returns a value; a failure here still fails the calling test.
LayerReport CheckTree(const FixtureTree& tree, const std::string& rulesText)
{
    const RulesReading reading = ParseLayerRules(rulesText, "Layers.txt");
    EXPECT_TRUE(reading.rules) << reading.error;
    const ModuleScan scan = ScanModule(tree.Root());
    EXPECT_EQ(scan.error, "");
    // EXPECT does not stop the function, so refused rules must leave here before they are
    // dereferenced below. The empty report could match a row without verdicts, but the failure
    // recorded above still counts.
    if (!reading.rules)
        return {};
    return CheckLayers(scan.files, *reading.rules);
}

// One row of the table: a tree of one file holding one line, the rules it is checked against, and
// the full report expected.
struct LayerCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold just
    // letters, digits and underscores, as gtest demands.
    const char* what;
    // Path below the module root; its first folder decides which subsystem the file belongs to.
    const char* file;
    const char* line; // the file's one line
    const char* pending; // an extra rules line, or empty
    // Whole messages in report order, so a change of wording or of sorting shows up here.
    Lines verdicts; // nothing when the include is allowed
};

// Carries no state, since each test builds its own tree; it exists to tie TEST_P to the table
// instantiated under the same name.
class LayerVerdict : public testing::TestWithParam<LayerCase>
{
};

// Comparing the whole list, not just looking for one message, also catches a second, unwanted
// verdict for the same include.
TEST_P(LayerVerdict, OfOneInclude)
{
    const LayerCase& c = GetParam();
    FixtureTree tree;
    tree.Write(c.file, std::string(c.line) + "\n");
    const LayerReport report = CheckTree(tree, std::string(kRules) + c.pending + "\n");
    EXPECT_EQ(report.violations, c.verdicts);
}

// A pending line excuses one exact pair: the file as a path below the module root, and the include
// as it is written in the source. Another file with the same include, or the same file with
// another include, is still a violation.
const char* const kPendingFrame = "pending Pawn/Actor/ZvkPawnFrame.cpp -> Game/Lobby/Public/ZvkLobby.h";
// Expected when the pair above matches nothing in the tree. A pending entry that has served its
// purpose is itself a violation, so the list can just shrink along with the code.
const char* const kStaleFrame =
    "Pawn/Actor/ZvkPawnFrame.cpp: pending include \"Game/Lobby/Public/ZvkLobby.h\" no longer present: remove it "
    "from the list (Layers.txt line 6).";

// Many rows are near misses: PublicParts is not Public, LoadTests is not Tests, and a file called
// Tests.cpp lies in no Tests folder. Others fix which verdict wins. A later subsystem's test
// helper is reported as a later face even from a test, and a file in an unlisted folder gets one
// message about its place and none about its include. Where two messages are expected they stand
// in text order: "ZvkPawnFrame.cpp" before "ZvkPawnHud.cpp", and "includes" before "pending" for
// the same file.
INSTANTIATE_TEST_SUITE_P(
    Rules, LayerVerdict,
    testing::Values(
        LayerCase{"own_inside", "Lobby/Client/ZvkLobbySession.cpp", "#include \"Game/Lobby/Server/ZvkLobbyServer.h\"", "", {}},
        LayerCase{"own_test_helper_from_non_test",
                  "Lobby/Client/ZvkLobbySession.cpp",
                  "#include \"Game/Lobby/Public/Tests/ZvkLobbyFixture.h\"",
                  "",
                  {}},
        LayerCase{"earlier_face", "Lobby/Client/ZvkLobbySession.cpp", "#include \"Game/Pawn/Public/ZvkPawn.h\"", "", {}},
        LayerCase{
            "planted_include_of_a_later_inside",
            "Lobby/Client/ZvkX.cpp",
            "#include \"Game/Online/Services/ZvkY.h\"",
            "",
            {"Lobby/Client/ZvkX.cpp: includes \"Game/Online/Services/ZvkY.h\", another subsystem's inside; include its face (Online/Public/) "
             "instead."}},
        LayerCase{
            "earlier_inside",
            "Lobby/Client/ZvkX.cpp",
            "#include \"Game/Pawn/Actor/ZvkPawnFrame.h\"",
            "",
            {"Lobby/Client/ZvkX.cpp: includes \"Game/Pawn/Actor/ZvkPawnFrame.h\", another subsystem's inside; include its face (Pawn/Public/) "
             "instead."}},
        LayerCase{"folder_named_like_the_face",
                  "Lobby/Client/ZvkX.cpp",
                  "#include \"Game/Pawn/PublicParts/ZvkPawnFrame.h\"",
                  "",
                  {"Lobby/Client/ZvkX.cpp: includes \"Game/Pawn/PublicParts/ZvkPawnFrame.h\", another subsystem's inside; include its face "
                   "(Pawn/Public/) instead."}},
        LayerCase{
            "later_face",
            "Pawn/Actor/ZvkZ.cpp",
            "#include \"Game/Lobby/Public/ZvkW.h\"",
            "",
            {"Pawn/Actor/ZvkZ.cpp: includes \"Game/Lobby/Public/ZvkW.h\", the face of Lobby, a later subsystem than Pawn; reach it through a "
             "slot (Lobby/Public/Slots/)."}},
        LayerCase{"later_slot", "Pawn/Actor/ZvkZ.cpp", "#include \"Game/Lobby/Public/Slots/ZvkLobbySlot.h\"", "", {}},
        LayerCase{"pending_pair", "Pawn/Actor/ZvkPawnFrame.cpp", "#include \"Game/Lobby/Public/ZvkLobby.h\"", kPendingFrame, {}},
        LayerCase{"pending_pair_of_another_file",
                  "Pawn/Actor/ZvkPawnHud.cpp",
                  "#include \"Game/Lobby/Public/ZvkLobby.h\"",
                  kPendingFrame,
                  {kStaleFrame,
                   "Pawn/Actor/ZvkPawnHud.cpp: includes \"Game/Lobby/Public/ZvkLobby.h\", the face of Lobby, a later subsystem than "
                   "Pawn; reach it through a slot (Lobby/Public/Slots/)."}},
        LayerCase{
            "pending_pair_of_another_include",
            "Pawn/Actor/ZvkPawnFrame.cpp",
            "#include \"Game/Lobby/Public/ZvkLobbyRoster.h\"",
            kPendingFrame,
            {"Pawn/Actor/ZvkPawnFrame.cpp: includes \"Game/Lobby/Public/ZvkLobbyRoster.h\", the face of Lobby, a later subsystem than Pawn; "
             "reach it through a slot (Lobby/Public/Slots/).",
             kStaleFrame}},
        LayerCase{"stale_pending", "Pawn/Actor/ZvkPawnFrame.cpp", "#include \"Game/Pawn/Public/ZvkPawn.h\"", kPendingFrame, {kStaleFrame}},
        LayerCase{"test_helper_from_test",
                  "Lobby/Client/Tests/ZvkLobbyTest.cpp",
                  "#include \"Game/Pawn/Public/Tests/ZvkPawnTestFixture.h\"",
                  "",
                  {}},
        LayerCase{"test_helper_from_picture_test",
                  "Lobby/Client/PictureTests/ZvkLobbyPictureTest.cpp",
                  "#include \"Game/Pawn/Public/Tests/ZvkPawnTestFixture.h\"",
                  "",
                  {}},
        LayerCase{
            "test_helper_from_non_test",
            "Lobby/Client/ZvkLobbySession.cpp",
            "#include \"Game/Pawn/Public/Tests/ZvkPawnTestFixture.h\"",
            "",
            {"Lobby/Client/ZvkLobbySession.cpp: includes \"Game/Pawn/Public/Tests/ZvkPawnTestFixture.h\", a test helper of Pawn, from a file "
             "that is no test; only files in a Tests/ or PictureTests/ folder may include Pawn/Public/Tests/."}},
        LayerCase{
            "test_helper_from_a_folder_merely_ending_in_tests",
            "Lobby/LoadTests/ZvkLobbyLoad.cpp",
            "#include \"Game/Pawn/Public/Tests/ZvkPawnTestFixture.h\"",
            "",
            {"Lobby/LoadTests/ZvkLobbyLoad.cpp: includes \"Game/Pawn/Public/Tests/ZvkPawnTestFixture.h\", a test helper of Pawn, from a file "
             "that is no test; only files in a Tests/ or PictureTests/ folder may include Pawn/Public/Tests/."}},
        LayerCase{
            "test_helper_from_a_file_named_tests",
            "Lobby/Client/Tests.cpp",
            "#include \"Game/Pawn/Public/Tests/ZvkPawnTestFixture.h\"",
            "",
            {"Lobby/Client/Tests.cpp: includes \"Game/Pawn/Public/Tests/ZvkPawnTestFixture.h\", a test helper of Pawn, from a file that is no "
             "test; only files in a Tests/ or PictureTests/ folder may include Pawn/Public/Tests/."}},
        LayerCase{
            "later_test_helper_from_test",
            "Pawn/Actor/Tests/ZvkPawnTest.cpp",
            "#include \"Game/Lobby/Public/Tests/ZvkLobbyFixture.h\"",
            "",
            {"Pawn/Actor/Tests/ZvkPawnTest.cpp: includes \"Game/Lobby/Public/Tests/ZvkLobbyFixture.h\", the face of Lobby, a later subsystem "
             "than Pawn; reach it through a slot (Lobby/Public/Slots/)."}},
        LayerCase{
            "unknown_subsystem",
            "Lobby/Client/ZvkX.cpp",
            "#include \"Game/Lobbby/Public/ZvkLobby.h\"",
            "",
            {"Lobby/Client/ZvkX.cpp: includes \"Game/Lobbby/Public/ZvkLobby.h\", but Lobbby is not a listed subsystem; correct the path or "
             "list Lobbby in Layers.txt."}},
        LayerCase{
            "no_subsystem_after_game",
            "Lobby/Client/ZvkX.cpp",
            "#include \"Game/ZvkLobby.h\"",
            "",
            {"Lobby/Client/ZvkX.cpp: includes \"Game/ZvkLobby.h\", which names no subsystem after Game/; name the subsystem the header "
             "belongs to."}},
        LayerCase{
            "no_layer_name",
            "Lobby/Client/ZvkX.cpp",
            "#include \"Online/Public/ZvkOnline.h\"",
            "",
            {"Lobby/Client/ZvkX.cpp: includes \"Online/Public/ZvkOnline.h\", which does not name its layer; start it with Game/ or Platform/, "
             "or allow its prefix with a bare line in Layers.txt."}},
        LayerCase{"bare_prefix", "Lobby/Client/ZvkX.cpp", "#include \"collision/cm_local.h\"", "", {}},
        LayerCase{"bare_prefix_deeper_in_the_path",
                  "Lobby/Client/ZvkX.cpp",
                  "#include \"lib/collision/cm_local.h\"",
                  "",
                  {"Lobby/Client/ZvkX.cpp: includes \"lib/collision/cm_local.h\", which does not name its layer; start it with Game/ or "
                   "Platform/, or allow its prefix with a bare line in Layers.txt."}},
        LayerCase{"platform", "Lobby/Client/ZvkX.cpp", "#include \"Platform/Public/ZvkClock.h\"", "", {}},
        LayerCase{"bare_name", "Lobby/Client/ZvkX.cpp", "#include \"zvk.h\"", "", {}},
        LayerCase{"commented_out", "Lobby/Client/ZvkX.cpp", "  // #include \"Game/Online/Services/ZvkY.h\"", "", {}},
        LayerCase{"angled", "Lobby/Client/ZvkX.cpp", "#include <Game/Online/Services/ZvkY.h>", "", {}},
        LayerCase{
            "file_of_an_unlisted_subsystem",
            "Chat/ZvkChat.cpp",
            "#include \"Game/Lobby/Public/ZvkLobby.h\"",
            "",
            {"Chat/ZvkChat.cpp: lies in Chat/, which is not a listed subsystem; list Chat in Layers.txt or move the file into a subsystem's "
             "folder."}},
        LayerCase{"file_outside_every_subsystem",
                  "ZvkLoose.cpp",
                  "#include \"Game/Lobby/Public/ZvkLobby.h\"",
                  "",
                  {"ZvkLoose.cpp: lies outside every subsystem's folder; move it into the folder of the subsystem it belongs to."}}),
    [](const testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.what); });

TEST(LayerReport, CountsFilesIncludesViolationsAndPendingOfASmallTree)
{
    FixtureTree tree;
    // The Pawn include is the file's own subsystem and the Platform one is no subsystem, so
    // neither counts as crossing. Profile is earlier and allowed; Lobby is later and excused by
    // the pending line.
    tree.Write("Pawn/Actor/ZvkPawnFrame.cpp", "#include \"Game/Pawn/Public/ZvkPawn.h\"\n"
                                              "#include \"Game/Profile/Public/ZvkProfile.h\"\n"
                                              "#include \"Game/Lobby/Public/ZvkLobby.h\"\n"
                                              "#include \"Platform/Public/ZvkClock.h\"\n");
    // Written with Online before Lobbby, the reverse of the order expected in the report.
    tree.Write("Lobby/Client/ZvkLobbySession.cpp", "#include \"Game/Online/Services/ZvkY.h\"\n"
                                                   "#include \"Game/Lobbby/Public/ZvkX.h\"\n"
                                                   "#include \"zvk.h\"\n");
    // Online comes after Lobby, so this include is allowed; it raises the count of crossings but
    // not of violations.
    tree.Write("Online/Services/ZvkY.h", "#include \"Game/Lobby/Public/ZvkLobby.h\"\n");
    tree.Write("Profile/Public/ZvkProfile.h", "");
    // Not a source file, so neither it nor its include of Online's inside may appear in the
    // counts.
    tree.Write("Profile/Notes.md", "#include \"Game/Online/Services/ZvkY.h\"\n");

    const LayerReport report =
        CheckTree(tree, std::string(kRules) + kPendingFrame + "\n" + "pending Pawn/Actor/ZvkGone.cpp -> Game/Lobby/Public/ZvkLobby.h\n");
    // Sorted by text across both sources of violations, the includes and the stale pending lines.
    // Lobbby precedes Online although the file has them the other way round.
    EXPECT_EQ(
        report.violations,
        (Lines{
            "Lobby/Client/ZvkLobbySession.cpp: includes \"Game/Lobbby/Public/ZvkX.h\", but Lobbby is not a listed subsystem; correct the "
            "path or list Lobbby in Layers.txt.",
            "Lobby/Client/ZvkLobbySession.cpp: includes \"Game/Online/Services/ZvkY.h\", another subsystem's inside; include its face "
            "(Online/Public/) instead.",
            "Pawn/Actor/ZvkGone.cpp: pending include \"Game/Lobby/Public/ZvkLobby.h\" no longer present: remove it from the list "
            "(Layers.txt line 7)."}));
    // Four crossings are Pawn to Profile, Pawn to Lobby, Lobby to Online and Online to Lobby; the
    // misspelt Lobbby is a violation but no crossing. The one pending is the excused include,
    // while the stale line is counted among the three violations.
    EXPECT_EQ(SummaryLine(report), "layers: 4 files, 4 includes between subsystems, 3 violations, 1 pending.");
}

TEST(LayerReport, CleanTreeHasNoViolations)
{
    FixtureTree tree;
    // The second include stays within Online, so one of the two is counted as a crossing.
    tree.Write("Online/Services/ZvkY.cpp", "#include \"Game/Lobby/Public/ZvkLobby.h\"\n#include \"Game/Online/Services/ZvkY.h\"\n");
    const LayerReport report = CheckTree(tree, kRules);
    EXPECT_TRUE(report.violations.empty());
    // The nouns keep their plural form for a count of one.
    EXPECT_EQ(SummaryLine(report), "layers: 1 files, 1 includes between subsystems, 0 violations, 0 pending.");
}

}
}
