// libFuzzer target: any bytes, read as a cfg file of another game and sorted
// line by line as exec sorts them before they run.
#include "Game/Console/Public/ZvkCfgFiles.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size > static_cast<size_t>(ZvkMostCfgBytes))
        return 0;
    const std::string Text = ZvkDecodeCfgText(std::vector<uint8_t>(Data, Data + Size));
    const std::vector<FZvkCfgCommand> Commands = ZvkSplitCfgCommands(Text);
    const FZvkNameSet AliasNames = ZvkCfgAliasNames(Commands);
    const bool bImported = !ZvkIsWriteconfigText(Text);
    FZvkCfgImport Job;
    for (const FZvkCfgCommand& Command : Commands)
        Job.AddResult(ZvkClassifyCfgLine(Command.Text, bImported, AliasNames), Command.Line);
    Job.BuildSummary({}, false);
    return 0;
}
