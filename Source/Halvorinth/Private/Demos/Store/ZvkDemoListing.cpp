/*
 * Turns a list of demos into printable lines, a heading with the count and folder and then one
 * line a demo, and offers them as the console word "demos".
 */
#include "Game/Demos/Public/ZvkDemoStore.h"

#include "Game/Console/Public/ZvkConsoleExecute.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Text/ZvkNumberText.h"

std::vector<std::string> ZvkDemoListingLines(const std::vector<FZvkDemoInfo>& Demos, const std::string& Folder)
{
    std::vector<std::string> Lines;
    Lines.push_back(std::to_string(Demos.size()) + " local demos \xC2\xB7 " + Folder);
    // A personal best that is not eligible ends in both marks, as in "12.345 PB practice".
    for (const FZvkDemoInfo& Info : Demos)
        Lines.push_back(Info.Meta.Id + "  " + ZvkCourseDisplayName(Info.Meta.Course) + " (" + ZvkReplaceStyleNamesForDisplay(Info.Meta.Mode) + ") " +
                        hv::ZvkFormatNumberFixed(Info.Meta.Seconds, 3) + (Info.Meta.bPersonalBest ? " PB" : "") + (Info.Meta.bEligible ? "" : " practice"));
    return Lines;
}

namespace
{
void RunDemos(FZvkConsole& Console, const FZvkConsoleCall&)
{
    const std::string Folder = ZvkGetDemoFolder();
    Console.PrintLines(ZvkDemoListingLines(ZvkListBestDemos(Folder), Folder));
}

// Constructing this namespace-scope object registers the word, so no other code here has to call
// RunDemos.
const FZvkConsoleHandlerRegistrar DemosWord("demos", &RunDemos);
}
