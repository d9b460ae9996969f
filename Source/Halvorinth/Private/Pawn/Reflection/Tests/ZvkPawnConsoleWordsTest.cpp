#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// The pawn's commands spelled as words of the player console are those words
// for scripts and the engine console, and take their spelling from the
// word's row. A row renamed alone would leave its command behind; a command
// that took a console word's spelling unawares would hide behind the word.
TEST(ZvkPawnConsoleWords, EveryCommandSpelledAsAConsoleWordIsSpelledByItsRow)
{
    std::string Error;
    ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
    const std::set<std::string> ConsoleWords = {"chatbubbles", "follow", "ghost", "gun",   "kill",   "loadout", "map",
                                                "maps",        "move",   "music", "noclip", "racers", "sens",    "spectate"};
    std::set<std::string> Spelled;
    for (const hv::FunctionInfo& Function : AZvkPawn::StaticClass()->GetOwnFunctions())
    {
        if (Function.Kind != hv::FunctionKind::Exec)
            continue;
        const FZvkConsoleCommandInfo* Row = ZvkFindConsoleCommand(Function.Name);
        if (!Row)
            continue;
        EXPECT_TRUE(Function.Name == Row->Name || (Row->Alias && Function.Name == Row->Alias))
            << Function.Name << " is spelled otherwise than its row";
        Spelled.insert(Function.Name);
    }
    EXPECT_EQ(Spelled, ConsoleWords);
}
