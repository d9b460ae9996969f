// A changed preferences value reaches the running game category by
// category: the console applies only what changed, the settings window
// everything, and a failed save applies nothing.
#include "ZvkPawnTestFixture.h"

#include "Game/Profile/Public/ZvkPreferencesChangeMask.h"
#include "Platform/Public/Services/ZvkFileLock.h"

#include <fstream>
#include <sstream>

namespace
{
class FZvkPawnApplyPreferencesTest : public FZvkGameTest
{
protected:
    // Returns the file's raw bytes. Binary mode keeps line ends as they are, so that a comparison
    // notices any rewriting that changes the content.
    std::string ReadProfileFile(const std::string& Name) const
    {
        std::ifstream File(Profile(Name), std::ios::binary);
        std::stringstream Bytes;
        Bytes << File.rdbuf();
        return Bytes.str();
    }
};
}

TEST_F(FZvkPawnApplyPreferencesTest, AConsoleSettingAppliesOnlyItsOwnCategory)
{
    StartGame();
    // Values the pawn holds apart from the stored ones show what a category
    // outside the change left alone.
    Pawn->MouseSensitivity = 7.0f;
    Pawn->bShowGhost = false;
    Pawn->ExecuteConsoleLine("volume 0.3", EZvkCommandSource::Typed);
    EXPECT_FLOAT_EQ(FZvkLocalProfile::Get().GetPreferences().volume, 0.3f);
    EXPECT_FLOAT_EQ(Pawn->MouseSensitivity, 7.0f) << "the look is not touched by a volume change";
    EXPECT_FALSE(Pawn->bShowGhost);
    // Now the look is the category that changed, so the 7 set by hand gives way, while the hidden
    // ghosts still stay as they are.
    Pawn->ExecuteConsoleLine("sensitivity 3", EZvkCommandSource::Typed);
    EXPECT_FLOAT_EQ(Pawn->MouseSensitivity, 3.0f);
    EXPECT_FALSE(Pawn->bShowGhost) << "nor the ghosts by a look change";
    Pawn->ExecuteConsoleLine("invert 1", EZvkCommandSource::Typed);
    EXPECT_TRUE(Pawn->bInvertMouseY);
}

TEST_F(FZvkPawnApplyPreferencesTest, TheSettingsWindowAppliesEveryCategory)
{
    StartGame();
    Pawn->MouseSensitivity = 7.0f;
    // Starting from the stored values leaves the sensitivity at 2. Applying all categories must
    // therefore overwrite the 7 set above, although the look did not change.
    FZvkPreferences Changed = FZvkLocalProfile::Get().GetPreferences();
    Changed.movement = "LEGACY";
    Changed.showGhost = false;
    Pawn->ApplyPreferences(Changed);
    EXPECT_EQ(FZvkLocalProfile::Get().GetPreferences().movement, "LEGACY");
    // The style is read from the run as well as from the profile, because storing the new movement
    // alone would not change how the racer moves.
    EXPECT_EQ(Pawn->Run().GetStyleName(), "LEGACY");
    EXPECT_FALSE(Pawn->bShowGhost);
    EXPECT_FLOAT_EQ(Pawn->MouseSensitivity, 2.0f) << "the unchanged look applied again";
}

TEST_F(FZvkPawnApplyPreferencesTest, AFailedSaveAppliesNothing)
{
    StartGame();
    hv::FZvkFileLock OtherInstance;
    // Holding the lock of the preferences file makes the save fail as if another process were
    // writing. It has to be held before the preferences are applied.
    ASSERT_TRUE(OtherInstance.TryAcquire(Profile("preferences.json.lock")));
    FZvkPreferences Changed = FZvkLocalProfile::Get().GetPreferences();
    Changed.sensitivity = 5.0f;
    Changed.movement = "LEGACY";
    // All categories are requested, so what stays unchanged below is due to the failed save and
    // not to a narrow mask.
    EXPECT_FALSE(Pawn->ApplyPreferencesCore(Changed, true, ZvkPreferenceCategory::All));
    EXPECT_FLOAT_EQ(Pawn->MouseSensitivity, 2.0f);
    EXPECT_EQ(Pawn->Run().GetStyleName(), "CPM");
    const std::vector<FZvkNotice> Notices = Pawn->GetNotices();
    ASSERT_FALSE(Notices.empty());
    EXPECT_EQ(Notices.back().Tag, "SYSTEM");
    // The player learns of the failure from a notice that names the profile folder, since nothing
    // else changes on screen.
    EXPECT_EQ(Notices.back().Text, "The profile is being saved by another process, or " + ProfileDir + " is not writable. Try again.");
}

TEST_F(FZvkPawnApplyPreferencesTest, TheStoredValueIsAppliedAtStartWithoutASave)
{
    FZvkPreferences Stored = FZvkLocalProfile::Get().GetPreferences();
    Stored.sensitivity = 4.5f;
    Stored.invertY = true;
    // The save comes before StartGame, so the pawn can only get these values by reading the
    // profile as it starts.
    ASSERT_TRUE(FZvkLocalProfile::Get().Save(Stored));
    // Taken after the test's own save and before the start, so a difference at the end could only
    // come from starting the game.
    const std::string Before = ReadProfileFile("preferences.json");
    StartGame();
    EXPECT_FLOAT_EQ(Pawn->MouseSensitivity, 4.5f);
    EXPECT_TRUE(Pawn->bInvertMouseY);
    EXPECT_EQ(ReadProfileFile("preferences.json"), Before) << "nothing was written";
}
