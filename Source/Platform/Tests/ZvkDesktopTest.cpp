#include "Platform/Public/Services/ZvkDesktop.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

TEST(ZvkDesktop, TheFolderGoesToTheDesktopsOpener)
{
    const FZvkTestFolderOpener Opener(true);
    std::string Error;
    ASSERT_TRUE(hv::ZvkShowFolderOnDesktop("/tmp/a folder/demos", Error)) << Error;
    // The blank in the path would split it if it were passed on as unquoted command text.
    EXPECT_EQ(Opener.WaitForOpened(), "/tmp/a folder/demos") << "one argument, spaces and all";
}

TEST(ZvkDesktop, WithoutAnOpenerItSaysSo)
{
    const FZvkTestFolderOpener Opener(false);
    std::string Error;
    EXPECT_FALSE(hv::ZvkShowFolderOnDesktop("/tmp/demos", Error));
    EXPECT_EQ(Error, "no file browser could be started (xdg-open is not installed)");
}
