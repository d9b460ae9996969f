// The folder browser the game draws itself when the desktop's chooser does
// not answer: walking, refusals and the choice.
#include "Game/Desktop/Public/Tests/ZvkWidgetLabel.h"
#include "Game/Desktop/Public/ZvkFolderBrowser.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "ZvkTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace
{
using FNames = std::vector<std::string>;

// games/{baseq3,Quake3,.hidden,zeta} and a file beside them.
struct FTree
{
    FTree()
    {
        // The folder alpha is made last but must be listed first, so a listing in order of
        // creation would fail the tests.
        for (const char* Sub : {"games/baseq3", "games/Quake3/baseq3", "games/.hidden", "games/zeta", "games/alpha"})
            std::filesystem::create_directories(Folder.Path + "/" + Sub);
        // The temporary stream closes at the end of the statement, so the file is on disk before
        // any walk begins.
        std::ofstream(Folder.Path + "/games/readme.txt") << "not a folder";
    }
    std::string Games() const { return Folder.Path + "/games"; }
    FZvkTestFolder Folder;
};

// HOME for one test, put back afterwards.
struct FHomeAt
{
    explicit FHomeAt(const std::string& Path)
    {
        if (const char* Old = std::getenv("HOME"))
            Saved = Old;
        setenv("HOME", Path.c_str(), 1);
    }
    ~FHomeAt() { setenv("HOME", Saved.c_str(), 1); }
    std::string Saved;
};
}

TEST(FolderWalk, ListsVisibleFoldersInOrderAndWalksUpAndDown)
{
    FTree Tree;
    FZvkFolderWalk Walk(Tree.Games() + "/");
    EXPECT_EQ(Walk.GetFolder(), Tree.Games());
    // Quake3 comes after baseq3, so case must not count: by plain byte order the capital Q would
    // come first. The hidden folder and the file are left out.
    EXPECT_EQ(Walk.GetSubfolders(), (FNames{"alpha", "baseq3", "Quake3", "zeta"}));
    EXPECT_TRUE(Walk.Enter("Quake3"));
    EXPECT_EQ(Walk.GetFolder(), Tree.Games() + "/Quake3");
    EXPECT_EQ(Walk.GetSubfolders(), (FNames{"baseq3"}));
    // The refused step must leave the walk in Quake3, or the GoUp after it would not end in games.
    EXPECT_FALSE(Walk.Enter("readme.txt"));
    EXPECT_TRUE(Walk.GoUp());
    EXPECT_EQ(Walk.GetFolder(), Tree.Games());

    FZvkFolderWalk Root("/");
    EXPECT_FALSE(Root.GoUp());
    EXPECT_EQ(Root.GetFolder(), "/");
}

TEST(FolderWalk, BadStartsAndTypedPathsStayPutAndSaySo)
{
    FTree Tree;
    // Has to live as long as the walks below, since HOME belongs to the whole process and is put
    // back when this goes.
    const FHomeAt Home(Tree.Games());
    // An empty start, a relative one, a file and a missing folder must all end in games, which is
    // HOME here.
    for (const std::string& Start : {std::string(), std::string("games"), Tree.Games() + "/readme.txt", Tree.Folder.Path + "/none"})
        EXPECT_EQ(FZvkFolderWalk(Start).GetFolder(), Tree.Games()) << Start;

    FZvkFolderWalk Walk(Tree.Games());
    EXPECT_FALSE(Walk.GoTo("games/zeta"));
    EXPECT_EQ(Walk.GetError(), "Give the folder as a full path, such as /home/you/quake3.");
    EXPECT_FALSE(Walk.GoTo(Tree.Games() + "/readme.txt"));
    EXPECT_EQ(Walk.GetError(), "There is no folder at " + Tree.Games() + "/readme.txt.");
    EXPECT_EQ(Walk.GetFolder(), Tree.Games());
    // The dots are resolved, so the folder is reported without them, and the success clears the
    // error left by the refusals above.
    EXPECT_TRUE(Walk.GoTo(Tree.Games() + "/zeta/../alpha"));
    EXPECT_EQ(Walk.GetFolder(), Tree.Games() + "/alpha");
    EXPECT_EQ(Walk.GetError(), "");
}

TEST(FolderBrowserBox, ClickingWalksTheFoldersAndChoosesTheOneShown)
{
    FTree Tree;
    std::vector<std::string> Chosen;
    int32_t Cancels = 0;
    SZvkFolderBrowserBox::FArguments Arguments;
    Arguments.Title = "Your Quake III folder (the one holding baseq3)";
    Arguments.StartFolder = Tree.Games();
    // The callbacks refer to locals of this test, so the box must not call them after the test
    // ends.
    Arguments.OnChosen = [&](const std::string& Folder) { Chosen.push_back(Folder); };
    Arguments.OnCancelled = [&] { ++Cancels; };
    auto Box = SZvkFolderBrowserBox::Make(std::move(Arguments));
    auto Window = hv::MakeWidget<hv::SizeBox>(Box);
    Window->WidthOverride = 600.0f;
    Window->HeightOverride = 400.0f;
    auto Place = hv::MakeWidget<hv::VerticalBox>();
    Place->AddSlot(Window).Align(hv::HAlign::Left, hv::VAlign::Top);
    hv::UiDriver Driver;
    Driver.AddLayer(Place);
    // A frame has to run before anything is looked up or clicked, and again after each step that
    // changes the list.
    Driver.Frame();

    EXPECT_EQ(Driver.TextOf("Folders.Title"), "Your Quake III folder (the one holding baseq3)");
    EXPECT_EQ(Driver.TextOf("Folders.Path"), Tree.Games());
    // Rows are numbered from 0 in listing order: alpha, baseq3, Quake3, zeta.
    EXPECT_EQ(ZvkLabelOf(Driver, "Folders.Item_2"), "Quake3");
    ASSERT_TRUE(Driver.Click("Folders.Item_2"));
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("Folders.Path"), Tree.Games() + "/Quake3");
    EXPECT_EQ(ZvkLabelOf(Driver, "Folders.Item_0"), "baseq3");
    EXPECT_FALSE(Driver.Find("Folders.Item_1"));

    ASSERT_TRUE(Driver.Click("Folders.Choose"));
    // Choosing gives the folder shown in the path, not a row of the list. The box goes on working
    // afterwards, as the clicks below rely on.
    EXPECT_EQ(Chosen, (FNames{Tree.Games() + "/Quake3"}));
    ASSERT_TRUE(Driver.Click("Folders.Up"));
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("Folders.Path"), Tree.Games());
    EXPECT_EQ(ZvkLabelOf(Driver, "Folders.Item_3"), "zeta");
    ASSERT_TRUE(Driver.Click("Folders.Cancel"));
    EXPECT_EQ(Cancels, 1);
    // Cancelling must not report a second choice.
    EXPECT_EQ(Chosen.size(), 1u);
}
