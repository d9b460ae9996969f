/*
 * Lists the demo files of a folder whose info cannot be read, each by its bare file name with the
 * reader's error.
 */
#include "Game/Demos/Public/ZvkDemoDamaged.h"

#include "Game/Demos/Public/ZvkDemoStore.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"

std::vector<FZvkDamagedDemo> ZvkListDamagedDemoFiles(const std::string& Folder)
{
    const std::string Listed = Folder.empty() ? ZvkGetDemoFolder() : Folder;
    std::vector<std::string> Names;
    std::vector<FZvkDamagedDemo> Damaged;
    // A folder that cannot be listed gives the same empty result as one without damaged demos.
    if (!hv::ZvkListFiles(Listed, ".hvdemo", Names))
        return Damaged;
    for (const std::string& Name : Names)
    {
        FZvkDemoInfo Info;
        std::string Error;
        if (!ZvkReadDemoInfo(hv::ZvkJoinPath(Listed, Name), Info, Error))
            Damaged.push_back({Name, Error});
    }
    return Damaged;
}
