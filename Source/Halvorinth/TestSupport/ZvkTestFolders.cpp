#include "ZvkTestFolders.h"

#include "ZvkGameTestPaths.h"
#include "ZvkTestSupport.h"

std::string ZvkGameTestDataDir() { return ZVK_GAME_TEST_DATA; }

std::string ZvkSourceRootDir() { return ZVK_SOURCE_ROOT; }

FZvkTestFolder& ZvkGameTestProfile()
{
    static FZvkTestFolder Folder;
    return Folder;
}
