// Every shader script, model and sound of Debian's OpenArena archives parses
// or is refused with a sentence.
#include "Game/Pawn/Public/ZvkRiffSound.h"
#include "Game/Quake3/Content/ZvkQ3Md3.h"
#include "Game/Quake3/Content/ZvkQ3Shaders.h"
#include "Game/Quake3/Public/ZvkPk3Archives.h"

#include "Game/Quake3/Content/Tests/ZvkContentTempFolder.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>

// Hands each shader, md3 and wav member of the installed archives to the parser its extension
// selects and tallies the outcomes by extension and refusal text. Without the installation the
// test is skipped, not failed. A refusal passes as long as its error ends in a full stop, so the
// minimums at the end are what fails a run in which a parser refuses nearly everything.
TEST(Q3OpenArena, EveryScriptModelAndSoundReadsOrIsRefusedWithASentence)
{
    if (!HasOpenArena())
        GTEST_SKIP() << "Debian's openarena-085-data is not installed (" << OpenArenaFolder << "): scripts/setup installs it.";
    std::map<std::string, int> Counts;
    size_t Shaders = 0;
    ForEachOpenArenaMember({"shader", "md3", "wav"}, [&](const std::string& Name, const FZvkPk3Member&, const std::vector<uint8_t>& Bytes) {
        const std::string Extension = Name.substr(Name.rfind('.') + 1);
        std::string Error;
        bool bRead = false;
        if (Extension == "shader")
        {
            std::vector<FZvkQ3Shader> Definitions;
            bRead = FZvkQ3ShaderScript::Parse(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Definitions, Error);
            // A refused script adds 0 here, because Parse leaves no definitions behind when it
            // fails.
            Shaders += Definitions.size();
        }
        else if (Extension == "md3")
        {
            FZvkMd3Model Model;
            bRead = FZvkMd3Model::Parse(Bytes, Model, Error);
        }
        else
        {
            FZvkPcmSound Sound;
            bRead = ZvkParseRiffSound(Bytes, Sound, Error);
        }
        EXPECT_TRUE(bRead || (!Error.empty() && Error.back() == '.')) << Name << ": " << Error;
        ++Counts[Extension + (bRead ? " read" : " refused: " + Error)];
    });
    // Indexing a missing key inserts it with 0, so a kind that was not read at all fails as 0 > 10
    // and still shows up in the printed tally.
    EXPECT_GT(Counts["shader read"], 10);
    EXPECT_GT(Counts["md3 read"], 10);
    EXPECT_GT(Counts["wav read"], 10);
    for (const auto& [What, Count] : Counts)
        std::cout << "[ OpenArena ] " << Count << " " << What << "\n";
    std::cout << "[ OpenArena ] " << Shaders << " shader definitions\n";
}
