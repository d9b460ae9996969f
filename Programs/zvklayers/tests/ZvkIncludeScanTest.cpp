/*
 * Checks how include lines are picked out of source text and how a module folder becomes a sorted
 * list of files, each with its includes. The text test hands a literal straight to QuotedIncludes,
 * while the folder tests build a small tree through FixtureTree and give a path to ScanModule. A
 * scan reports failure as text in its error field, which is empty on success.
 */
#include <gtest/gtest.h>

#include "ZvkFixtureTree.h"
#include "ZvkIncludeScan.h"

namespace zvklayers
{
namespace
{

using Paths = std::vector<std::string>;

TEST(QuotedIncludes, KeepsQuotedIncludesOnly)
{
    // The accepted lines vary the blanks around the hash, the text after the closing quote and the
    // line ending: the CRLF must leave no carriage return in zvk.h, and the last line counts
    // without a newline. The unclosed quote must yield nothing and must not swallow the line after
    // it.
    const char* text = "#include \"Game/Pawn/Public/ZvkPawn.h\"\n"
                       "  #  include\t\"Platform/Public/ZvkClock.h\" // trailing words\n"
                       "#include\"zvk.h\"\r\n"
                       "#include <vector>\n"
                       "// #include \"Game/Lobby/Client/ZvkCommented.h\"\n"
                       "    //#include \"Game/Lobby/Client/ZvkIndentedComment.h\"\n"
                       "#include_next \"Game/Lobby/Client/ZvkNotAnInclude.h\"\n"
                       " * include \"Game/Lobby/Public/ZvkDocComment.h\" from the face\n"
                       "#define ZVK_NAME \"Game/Lobby/Client/ZvkDefine.h\"\n"
                       "const char* text = \"#include \\\"Game/Lobby/Client/ZvkInString.h\\\"\";\n"
                       "#include \"Game/Unclosed.h\n"
                       "#include \"Game/Kit/Public/ZvkLast.h\"";
    EXPECT_EQ(QuotedIncludes(text),
              (Paths{"Game/Pawn/Public/ZvkPawn.h", "Platform/Public/ZvkClock.h", "zvk.h", "Game/Kit/Public/ZvkLast.h"}));
}

TEST(ScanModule, ReadsSourceFilesAtAnyDepthSortedByPath)
{
    FixtureTree tree;
    tree.Write("Pawn/Actor/ZvkPawn.cpp", "#include \"Game/Pawn/Public/ZvkPawn.h\"\n");
    tree.Write("Lobby/ZvkLobby.h", "");
    tree.Write("Lobby/Client/Deep/Deeper/ZvkDeep.inl", "#include \"a.h\"\n#include \"b.h\"\n");
    tree.Write("Lobby/ZvkLobby.hpp", "");
    tree.Write("Lobby/zvk_glue.c", "");
    // Both files hold a well-formed include, so just their names keep them out; the second ends in
    // .orig although .cpp comes before it.
    tree.Write("Lobby/Notes.txt", "#include \"Game/Online/Services/ZvkHidden.h\"\n");
    tree.Write("Lobby/ZvkLobby.cpp.orig", "#include \"Game/Online/Services/ZvkHidden.h\"\n");
    tree.Write("Lobby/CMakeLists.txt", "");

    const ModuleScan scan = ScanModule(tree.Root());
    ASSERT_EQ(scan.error, "");
    Paths paths;
    for (const ScannedFile& file : scan.files)
        paths.push_back(file.path);
    // Pawn was written first, so this order cannot come from creation. Capitals sort before small
    // letters, which puts zvk_glue.c last in Lobby.
    EXPECT_EQ(paths, (Paths{"Lobby/Client/Deep/Deeper/ZvkDeep.inl", "Lobby/ZvkLobby.h", "Lobby/ZvkLobby.hpp", "Lobby/zvk_glue.c",
                            "Pawn/Actor/ZvkPawn.cpp"}));
    EXPECT_EQ(scan.files[0].includes, (Paths{"a.h", "b.h"}));
    EXPECT_EQ(scan.files[4].includes, Paths{"Game/Pawn/Public/ZvkPawn.h"});
}

TEST(ScanModule, RefusesARootThatIsNoFolder)
{
    FixtureTree tree;
    const auto missing = tree.Root() / "Private";
    EXPECT_EQ(ScanModule(missing).error, "The module root '" + missing.string() + "' is not a readable folder.");
    // An existing path is not enough: a regular file is refused in the same words as a missing
    // folder.
    const auto file = tree.Write("Layers.txt", "subsystem Pawn\n");
    EXPECT_EQ(ScanModule(file).error, "The module root '" + file.string() + "' is not a readable folder.");
}

}
}
