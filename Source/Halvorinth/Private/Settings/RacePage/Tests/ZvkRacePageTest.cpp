// The Race setup page driven by clicks on the headless widget host: the
// style buttons and modifier toggles edit the pending copy, and the sixteen
// board lines follow the pending style with the profile's best times.
#include "Game/Pawn/Public/ZvkModule.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkFinishedRun.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Settings/Public/Tests/ZvkSettingsMenuStage.h"
#include "Game/Settings/Public/ZvkRaceModel.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"

namespace
{
// A bundled course: runs count only on a course the catalogue knows.
const char* const BoardCourse = "hv_first_steps";

// Opens the Race page on a course that the catalogue knows and leaves it after one frame. The
// helpers click by widget tag and store runs on that same course, so the board lines have
// something to read.
class FZvkRacePageTest : public FZvkSettingsMenuStage
{
protected:
    void SetUp() override
    {
        FZvkSettingsMenuStage::SetUp();
        Menu->GetPending().SelectedCourseId = BoardCourse;
        Menu->SetPage(EZvkMenuPage::Race);
        Driver.Frame();
    }
    void Click(const std::string& Tag)
    {
        // Clicks go by tag, so renaming a widget's tag on the page fails here with the tag in the
        // message. The frame afterwards lets the page catch up before a test reads its text.
        ASSERT_TRUE(Driver.Click(Tag)) << Tag;
        Driver.Frame();
    }
    // Runs go into the shared profile, because the page's board lines read that one and not an
    // object a test could pass in.
    static void AddRun(const char* Mode, const char* Loadout, double Seconds)
    {
        FZvkFinishedRun Run;
        Run.Course = BoardCourse;
        Run.Mode = Mode;
        Run.MapHash = 0x77;
        // The board line computes the same hash from course, style and loadout; a run with any
        // other hash would not show.
        Run.RulesHash = ZvkCourseRulesHash(BoardCourse, Mode, Loadout);
        Run.PlayerName = "Ada";
        Run.Seconds = Seconds;
        Run.Loadout = Loadout;
        ASSERT_TRUE(FZvkLocalProfile::Get().AddCompletedRun(Run)) << FZvkLocalProfile::Get().GetLastError();
    }
};
}

TEST_F(FZvkRacePageTest, AStyleClickStoresItsNameOnceAndRelabelsTheBoards)
{
    // The stored style is the default, CPM (or empty, which stands for it).
    const std::string Stored = Pending().movement;
    // Later checks compare with the stored text itself, since it may be empty and a click must not
    // turn that into "CPM".
    ASSERT_TRUE(ZvkIsStyleSelected(Pending(), "CPM")) << Stored;
    EXPECT_EQ(TextOf("Board_Plain_Label"), "CPM \xC2\xB7 Plain");
    Click("RaceStyle_CPM");
    EXPECT_EQ(Pending().movement, Stored) << "the chosen style clicked again changes nothing";
    EXPECT_FALSE(Menu->IsSettingsDirty());

    Click("RaceStyle_FLUX");
    // The preferences take the internal name FLUX, while the labels show its display name, HALV.
    EXPECT_EQ(Pending().movement, "FLUX");
    EXPECT_TRUE(Menu->IsSettingsDirty());
    EXPECT_EQ(TextOf("Board_Plain_Label"), "HALV \xC2\xB7 Plain");
    EXPECT_EQ(TextOf("Board_RLHS_Label"), "HALV \xC2\xB7 Haste + Rocket");
    // With no modifiers chosen the summary shows the style alone, without the word "Plain" used on
    // the board line.
    EXPECT_EQ(TextOf("LoadoutBoardName"), "HALV");
}

TEST_F(FZvkRacePageTest, ModifierTogglesWriteCanonicalSetsAndTheBoardName)
{
    // Without library support the toggles are disabled and the summary counts no modifiers, so
    // none of the steps could pass.
    if (!ZvkMovementWeaponsSupported())
        GTEST_SKIP() << "this physics library applies no movement weapons";
    // These writes go straight to the preferences, past the model that marks an edit, so the test
    // marks the menu dirty itself.
    Pending().movement = "LEGACY";
    Pending().movementWeapons = "";
    Menu->MarkSettingsDirty();
    struct FStep
    {
        const char* Tag;
        const char* Set;
        const char* Name;
    };
    // The masks run 1, 3, 11 and 10: the last click switches the rocket off again and leaves
    // plasma and Haste.
    const FStep Steps[] = {
        {"MoveWeapon_RL", "RL", "VQ3 \xC2\xB7 Rocket"},
        {"MoveWeapon_PG", "RLPG", "VQ3 \xC2\xB7 Rocket + Plasma"},
        {"MoveModifier_HS", "RLPGHS", "VQ3 \xC2\xB7 Haste + Rocket + Plasma"},
        {"MoveWeapon_RL", "PGHS", "VQ3 \xC2\xB7 Haste + Plasma"},
    };
    for (const FStep& Step : Steps)
    {
        Click(Step.Tag);
        EXPECT_EQ(Pending().movementWeapons, Step.Set) << Step.Tag;
        EXPECT_EQ(TextOf("LoadoutBoardName"), Step.Name) << Step.Tag;
    }
    EXPECT_EQ(TextOf("MoveWeapon_PG_State"), "On");
    EXPECT_EQ(TextOf("MoveWeapon_RL_State"), "Off");
    // A key link is built only for a row with a key action, and Haste's action is empty. The tag
    // ends in the first two letters of the row's short label.
    EXPECT_TRUE(Driver.Find("RaceKey_RL")) << "the rocket row shows its key";
    EXPECT_FALSE(Driver.Find("RaceKey_HS")) << "Haste has no key";
}

TEST_F(FZvkRacePageTest, SixteenBoardLinesShowTheProfilesBestOnEach)
{
    AddRun("CPM", "", 12.5);
    AddRun("CPM", "", 11.25);
    AddRun("CPM", "RLHS", 65.125);
    Pending().movement = "CPM";
    Menu->MarkSettingsDirty();
    Driver.Frame();

    const char* const Names[] = {"Plain", "RL",   "PG",   "RLPG",   "FJ",   "RLFJ",   "PGFJ",   "RLPGFJ",
                                 "HS",    "RLHS", "PGHS", "RLPGHS", "FJHS", "RLFJHS", "PGFJHS", "RLPGFJHS"};
    for (const char* Name : Names)
        ASSERT_TRUE(Driver.Find(std::string("Board_") + Name)) << Name;
    // The best of two runs on the plain board; 65.125 s is 1 minute and 5.125 s.
    EXPECT_EQ(TextOf("Board_Plain_Time"), "0:11.250");
    EXPECT_EQ(TextOf("Board_RLHS_Time"), "1:05.125");
    // No run was stored with plasma alone, and the plain runs must not show up here.
    EXPECT_EQ(TextOf("Board_PG_Time"), "no time");
    EXPECT_EQ(TextOf("Board_RLPGFJHS_Label"), "CPM \xC2\xB7 Haste + Rocket + Plasma + Force Jump");
    EXPECT_TRUE(Driver.Find("BoardPlainTile"));

    // Another style's boards are its own.
    Click("RaceStyle_SLICK");
    // The stored runs have CPM as their mode and in their rules hash, so the same modifier set
    // under SLICK finds nothing.
    EXPECT_EQ(TextOf("Board_Plain_Time"), "no time");
    EXPECT_EQ(TextOf("Board_Plain_Label"), "SLICK \xC2\xB7 Plain");
}
