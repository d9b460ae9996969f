// Browse... without a desktop chooser: the game's own browser opens at the
// pending folder and its answer reaches the pending copy.
#include "Game/Settings/Public/ZvkQ3FolderBrowse.h"

#include "Game/MainMenu/Public/ZvkMenuPending.h"
#include "ZvkCatalogFixture.h"

#include <cstdlib>

namespace
{
// Holds a menu's pending copy and a browse object whose own browser is replaced by a recorder. The
// recorder notes title and start folder and keeps the callback, so a test decides when and how the
// browser answers.
class FZvkQ3FolderBrowseTest : public FZvkCatalogTest
{
protected:
    void SetUp() override
    {
        FZvkCatalogTest::SetUp();
        // Copied into a string, because the pointer from getenv need not survive the setenv below.
        if (const char* Old = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            SavedBus = Old;
        // A bus nobody listens on: no chooser answers.
        setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + Profile.Path + "/no-bus").c_str(), 1);
        // Browse keeps a reference to the menu, so the menu is made first and, as the earlier
        // member, destroyed last.
        Menu = std::make_unique<FZvkMenuPending>(FZvkMenuPendingHooks{});
        Browse = std::make_unique<FZvkQ3FolderBrowse>(*Menu, [this](const std::string& Title, const std::string& Start,
                                                                     FZvkQ3FolderBrowse::FDone Done) {
            Titles.push_back(Title);
            Starts.push_back(Start);
            Answer = std::move(Done);
        });
    }

    void TearDown() override
    {
        // An empty saved value means the variable was not set, or was empty; both go back to unset
        // so later tests don't see the fake bus.
        if (SavedBus.empty())
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            setenv("DBUS_SESSION_BUS_ADDRESS", SavedBus.c_str(), 1);
        FZvkCatalogTest::TearDown();
    }

    std::string SavedBus;
    std::unique_ptr<FZvkMenuPending> Menu;
    std::unique_ptr<FZvkQ3FolderBrowse> Browse;
    std::vector<std::string> Titles;
    std::vector<std::string> Starts;
    // The answer callback of the latest opening; empty until the browser has been opened.
    FZvkQ3FolderBrowse::FDone Answer;
};
}

TEST_F(FZvkQ3FolderBrowseTest, TheOwnBrowserOpensAtThePendingFolderAndItsChoiceIsPending)
{
    Menu->PendingPreferences.q3Install = "/games/Q3";
    Browse->Begin();
    ASSERT_TRUE(Answer);
    EXPECT_EQ(Titles, (std::vector<std::string>{"Your Quake III folder (the one holding baseq3)"}));
    EXPECT_EQ(Starts, (std::vector<std::string>{"/games/Q3"}));
    EXPECT_TRUE(Browse->IsChoosing());
    // The first choice is still open, so this call returns before it opens anything.
    Browse->Begin();
    EXPECT_EQ(Titles.size(), 1u) << "one choice at a time";

    // The same folder in other letters changes nothing.
    const bool bDirtyBefore = Menu->bSettingsDirty;
    Answer(std::string("/GAMES/q3"));
    EXPECT_FALSE(Browse->IsChoosing());
    EXPECT_EQ(Menu->PendingPreferences.q3Install, "/games/Q3");
    EXPECT_EQ(Menu->bSettingsDirty, bDirtyBefore);

    // No folder means the player cancelled: the choice ends and the pending folder stays.
    Browse->Begin();
    Answer(std::nullopt);
    EXPECT_EQ(Menu->PendingPreferences.q3Install, "/games/Q3");

    Browse->Begin();
    Answer(std::string("/opt/quake3"));
    EXPECT_EQ(Menu->PendingPreferences.q3Install, "/opt/quake3");
    EXPECT_TRUE(Menu->bSettingsDirty);
}

TEST_F(FZvkQ3FolderBrowseTest, ABrowserThatAnswersLateReachesNothing)
{
    Browse->Begin();
    // A copy of the callback survives the browse object, as it would in a browser window that is
    // still open.
    FZvkQ3FolderBrowse::FDone Late = Answer;
    // The destructor clears the shared living flag, which the callback checks before it touches
    // the object.
    Browse.reset();
    Late(std::string("/late"));
    EXPECT_NE(Menu->PendingPreferences.q3Install, "/late");
}
