// libFuzzer target: any bytes, typed as one console line: split into its
// commands, each into its word and arguments, and rated for secrets.
#include "Game/Console/Public/ZvkCommandSources.h"
#include "Game/Console/Public/ZvkConsoleCommandTable.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string Line(reinterpret_cast<const char*>(Data), Size);
    ZvkIsSecretAfterChat(Line);
    for (const bool bTyped : {true, false})
        for (const std::string& Command : ZvkSplitCommands(Line, bTyped))
        {
            std::string Word, Rest;
            ZvkSplitCommandWord(Command, Word, Rest);
            ZvkTokenizeArgs(Rest);
            FZvkNameSet Known;
            ZvkLineMayHoldSecret(Command, 0, Known, bTyped);
        }
    return 0;
}
