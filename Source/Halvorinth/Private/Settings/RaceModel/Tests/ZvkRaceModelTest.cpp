// The Race setup page's style, modifier toggles and board lines.
#include "Game/Settings/Public/ZvkRaceModel.h"

#include "Game/MainMenu/Public/ZvkMenuCourses.h"
#include "Game/MainMenu/Public/ZvkMenuPending.h"
#include "Game/Pawn/Public/ZvkModule.h"
#include "Game/Profile/Public/ZvkFinishedRun.h"
#include "ZvkProfileStoreFixture.h"

namespace
{
// The model never reads the wording of a weapons note, only whether it is empty. The old library
// text is the exception in these tests: the last one compares it with what the course side
// returns, so a change of wording there must be made here too.
const char* const RogueNote = "A roguelite run keeps its own rules. Movement weapons apply on the courses.";
const char* const OldLibraryNote = "Movement weapons are unavailable: this build's physics library is out of date.";
const char* const OwnWeaponsNote =
    "Aperture hands out its own weapons, so it keeps its own leaderboards. Your choice applies on every other course.";
}

// An empty stored style stands for CPM, so choosing CPM over it counts as no change and must leave
// the empty string in place. Rewriting it would make a click on the style already chosen look like
// an edit.
TEST(ZvkRaceStyles, AnEmptyStyleIsCpmAndNamesCompareWithoutCase)
{
    FZvkPreferences Pending;
    Pending.movement = "";
    EXPECT_TRUE(ZvkIsStyleSelected(Pending, "CPM"));
    EXPECT_FALSE(ZvkSelectStyle(Pending, "CPM"));
    EXPECT_EQ(Pending.movement, "");
    EXPECT_TRUE(ZvkSelectStyle(Pending, "LEGACY"));
    EXPECT_EQ(Pending.movement, "LEGACY");
    Pending.movement = "cpm";
    EXPECT_TRUE(ZvkIsStyleSelected(Pending, "CPM"));
    EXPECT_FALSE(ZvkIsStyleSelected(Pending, "FLUX"));
    // The lookup goes by internal name and returns the row, whose display name can differ: FLUX is
    // shown as HALV. An unknown name gives null rather than a default row.
    ASSERT_NE(ZvkFindMovementStyle("flux"), nullptr);
    EXPECT_STREQ(ZvkFindMovementStyle("flux")->DisplayName, "HALV");
    EXPECT_EQ(ZvkFindMovementStyle("TURBO"), nullptr);
}

TEST(ZvkRaceModifiers, TogglesKeepCanonicalNames)
{
    // The steps below include Force Jump and Haste, which need a supported library and no rogue
    // run, and the two weapons, which need an empty note. So default-built facts have to mean that
    // nothing is blocked.
    const FZvkModifierFacts Free{};
    FZvkPreferences Pending;
    Pending.movementWeapons = "";
    // Each step works on the result of the one before. Haste is switched on before Force Jump, yet
    // the set reads RLPGFJHS, because the name comes from the mask and not from the order of
    // clicks.
    const struct
    {
        uint32_t Bit;
        const char* After;
    } Steps[] = {
        {ZvkModifierRocket, "RL"}, {ZvkModifierPlasma, "RLPG"}, {ZvkModifierHaste, "RLPGHS"}, {ZvkModifierForceJump, "RLPGFJHS"},
        {ZvkModifierRocket, "PGFJHS"}, {ZvkModifierHaste, "PGFJ"}, {ZvkModifierPlasma, "FJ"}, {ZvkModifierForceJump, ""},
    };
    for (const auto& Step : Steps)
    {
        EXPECT_TRUE(ZvkToggleModifier(Pending, Step.Bit, Free)) << Step.Bit;
        EXPECT_EQ(Pending.movementWeapons, Step.After) << Step.Bit;
    }
    // Not one of the sixteen names: no modifiers, and the toggle writes a real name.
    Pending.movementWeapons = "rl";
    // Set names are compared with case, unlike style names. So "rl" reads as mask 0, and toggling
    // plasma gives 0 ^ 2 = 2, stored as "PG": the unknown text is replaced, not added to.
    EXPECT_EQ(ZvkCanonicalModifierMask(Pending.movementWeapons), 0u);
    EXPECT_TRUE(ZvkToggleModifier(Pending, ZvkModifierPlasma, Free));
    EXPECT_EQ(Pending.movementWeapons, "PG");
}

TEST(ZvkRaceModifiers, AvailabilityFollowsTheLibraryTheRogueRunAndTheCourse)
{
    struct FCase
    {
        const char* What;
        FZvkModifierFacts Facts;
        bool bWeapons; // rocket launcher and plasma gun
        bool bMoves;   // Force Jump and Haste
    };
    // A note on its own blocks only the rocket launcher and the plasma gun. Force Jump and Haste
    // look at the two flags instead, which is why the last case leaves them usable.
    const FCase Cases[] = {
        {"free", {true, false, ""}, true, true},
        {"old library", {false, false, OldLibraryNote}, false, false},
        {"rogue run", {true, true, RogueNote}, false, false},
        {"course with its own weapons", {true, false, OwnWeaponsNote}, false, true},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(ZvkIsModifierAvailable(ZvkModifierRocket, Case.Facts), Case.bWeapons) << Case.What;
        EXPECT_EQ(ZvkIsModifierAvailable(ZvkModifierPlasma, Case.Facts), Case.bWeapons) << Case.What;
        EXPECT_EQ(ZvkIsModifierAvailable(ZvkModifierForceJump, Case.Facts), Case.bMoves) << Case.What;
        EXPECT_EQ(ZvkIsModifierAvailable(ZvkModifierHaste, Case.Facts), Case.bMoves) << Case.What;

        // Every case starts from a fresh "PG", mask 2. An allowed rocket toggle gives 2 ^ 1 = 3,
        // "RLPG"; a refused one must leave the text as it was.
        FZvkPreferences Pending;
        Pending.movementWeapons = "PG";
        EXPECT_EQ(ZvkToggleModifier(Pending, ZvkModifierRocket, Case.Facts), Case.bWeapons) << Case.What;
        EXPECT_EQ(Pending.movementWeapons, Case.bWeapons ? "RLPG" : "PG") << Case.What;
        EXPECT_EQ(ZvkToggleModifier(Pending, ZvkModifierHaste, Case.Facts), Case.bMoves) << Case.What;
    }
}

TEST(ZvkBestTimeText, MinutesAndSeconds)
{
    EXPECT_EQ(ZvkFormatBestTime(75.5), "01:15.500");
    EXPECT_EQ(ZvkFormatBestTime(0.0), "00:00.000");
    // Minutes are not carried into hours, so 3600 s reads as 60 minutes.
    EXPECT_EQ(ZvkFormatBestTime(3600.0), "60:00.000");
    EXPECT_EQ(ZvkFormatBestTime(-1.0), "No time yet");
}

class FZvkBoardLinesTest : public FZvkProfileStoreTest
{
protected:
    // The rules hash is made from the same course, mode and loadout as the run, which is the key a
    // board line looks up. A failed ASSERT here leaves only this helper, and the calling test runs
    // on with the failure recorded.
    void AddRun(const char* Mode, const char* Loadout, double Seconds)
    {
        FZvkFinishedRun Run;
        Run.Course = "hv_aperture";
        Run.Mode = Mode;
        Run.MapHash = 0x1234;
        Run.RulesHash = ZvkCourseRulesHash("hv_aperture", Mode, Loadout);
        Run.PlayerName = "Ada";
        Run.Seconds = Seconds;
        Run.Loadout = Loadout;
        ASSERT_TRUE(Store.AddCompletedRun(Run)) << Store.GetLastError();
    }
};

TEST_F(FZvkBoardLinesTest, SixteenLinesWithTheirBestTimes)
{
    Started();
    // Two runs on the same board: the line has to show the smaller time, 11.25, whichever was
    // added last.
    AddRun("CPM", "", 12.5);
    AddRun("CPM", "", 11.25);
    AddRun("CPM", "RLHS", 65.125);
    AddRun("FLUX", "", 9.0);
    // Another style's rules on the CPM board do not count.
    FZvkFinishedRun Stray;
    // At 5 s this run beats all the others, so it would show at once if the rules hash were
    // ignored. Its mode is CPM and its hash is FLUX's, and it must appear on neither style's PG
    // line.
    Stray.Course = "hv_aperture";
    Stray.Mode = "CPM";
    Stray.MapHash = 0x1234;
    Stray.RulesHash = ZvkCourseRulesHash("hv_aperture", "FLUX", "PG");
    Stray.PlayerName = "Ada";
    Stray.Seconds = 5.0;
    Stray.Loadout = "PG";
    ASSERT_TRUE(Store.AddCompletedRun(Stray));

    // The style is passed empty to cover the fallback to CPM inside the line builder.
    const std::vector<FZvkBoardLine> Lines = ZvkBuildBoardLines(Store, "", "hv_aperture");
    ASSERT_EQ(Lines.size(), 16u);
    const char* const Tags[] = {"Plain", "RL",   "PG",   "RLPG",   "FJ",   "RLFJ",   "PGFJ",   "RLPGFJ",
                                "HS",    "RLHS", "PGHS", "RLPGHS", "FJHS", "RLFJHS", "PGFJHS", "RLPGFJHS"};
    for (uint32_t Mask = 0; Mask < 16; ++Mask)
    {
        EXPECT_EQ(Lines[Mask].Mask, Mask);
        EXPECT_EQ(Lines[Mask].Tag, std::string("Board_") + Tags[Mask]);
        EXPECT_EQ(Lines[Mask].bHasTime, Mask == 0 || Mask == 9) << Mask;
        if (Mask != 0 && Mask != 9)
        {
            EXPECT_EQ(Lines[Mask].TimeText, "no time") << Mask;
        }
    }
    // The escaped bytes are a middle dot in UTF-8. Labels name Haste first, while tags put HS
    // last.
    EXPECT_EQ(Lines[0].Label, "CPM \xC2\xB7 Plain");
    // The profile's best passes through a float on its way here. 11.25 is exact in a float, so the
    // strict comparison holds.
    EXPECT_DOUBLE_EQ(Lines[0].BestSeconds, 11.25);
    EXPECT_EQ(Lines[0].TimeText, "0:11.250");
    EXPECT_EQ(Lines[9].Label, "CPM \xC2\xB7 Haste + Rocket");
    EXPECT_EQ(Lines[9].TimeText, "1:05.125");
    EXPECT_EQ(Lines[15].Label, "CPM \xC2\xB7 Haste + Rocket + Plasma + Force Jump");

    // The pending style relabels and re-times every line, named for display.
    const std::vector<FZvkBoardLine> Flux = ZvkBuildBoardLines(Store, "FLUX", "hv_aperture");
    EXPECT_EQ(Flux[0].Label, "HALV \xC2\xB7 Plain");
    EXPECT_EQ(Flux[0].TimeText, "0:09.000");
    EXPECT_FALSE(Flux[9].bHasTime);
    EXPECT_FALSE(Flux[2].bHasTime);
}

TEST_F(FZvkBoardLinesTest, WithoutAPawnTheFactsAreTheLibrarysAlone)
{
    FZvkMenuPending Menu{FZvkMenuPendingHooks{}};
    const FZvkMenuCourses Courses(Menu, FZvkMenuCoursesHooks{});
    // With no pawn there can be no rogue run, so the flags depend only on the library this test is
    // linked with. The expectations below follow that answer and hold for either library.
    const FZvkModifierFacts Facts = ZvkModifierFactsOf(Courses, nullptr);
    EXPECT_EQ(Facts.bWeaponsSupported, ZvkMovementWeaponsSupported());
    EXPECT_FALSE(Facts.bRogueRun);
    EXPECT_EQ(Facts.WeaponsNote, ZvkMovementWeaponsSupported() ? "" : OldLibraryNote);
    EXPECT_TRUE(ZvkStyleButtonsEnabled(nullptr));

    // Through the pending copy: a toggle marks it edited, a refused one does not.
    ASSERT_TRUE(ZvkToggleModifier(Menu, ZvkModifierHaste, Facts) == Facts.bWeaponsSupported);
    EXPECT_EQ(Menu.bSettingsDirty, Facts.bWeaponsSupported);
    // The refused rocket toggle must leave the set from the step before: "HS" if Haste was
    // accepted, otherwise still empty.
    EXPECT_FALSE(ZvkToggleModifier(Menu, ZvkModifierRocket, {true, true, RogueNote}));
    EXPECT_EQ(Menu.PendingPreferences.movementWeapons, Facts.bWeaponsSupported ? "HS" : "");
}
