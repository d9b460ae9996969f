// The Graphics page's resolution choices and the keep-or-revert prompt.
#include "Game/Settings/Public/ZvkGraphicsModel.h"

#include "ZvkTestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace
{
using FSizes = std::vector<FZvkResolution>;

// The fields not set here keep their defaults, so tests built on it vary the size alone.
FZvkPreferences PendingAt(int32_t Width, int32_t Height)
{
    FZvkPreferences Pending;
    Pending.resolutionWidth = Width;
    Pending.resolutionHeight = Height;
    return Pending;
}

// Turns a list into its shown texts, so one comparison checks order, count and label format
// together.
std::vector<std::string> Labels(const FSizes& List)
{
    std::vector<std::string> Out;
    for (const FZvkResolution& Size : List)
        Out.push_back(ZvkResolutionLabel(Size));
    return Out;
}
}

TEST(ZvkResolutionList, CommonSizesJoinTheDisplaysOnceEach)
{
    // Both display sizes are also common ones, and so is the pending size. The two stay single and
    // the three common sizes not yet there join them, which makes five entries.
    const FSizes List = ZvkBuildResolutionList({{1920, 1080}, {2560, 1440}}, PendingAt(1920, 1080));
    EXPECT_EQ(Labels(List), (std::vector<std::string>{"1280 \xC3\x97 720", "1600 \xC3\x97 900", "1920 \xC3\x97 1080",
                                                      "2560 \xC3\x97 1440", "3840 \xC3\x97 2160"}));
    // Equal widths sort by height; the display's odd sizes take their place.
    const FSizes Mixed = ZvkBuildResolutionList({{1280, 1024}, {800, 600}, {1280, 800}, {640, 480}}, PendingAt(1920, 1080));
    // Four display sizes plus the five common ones make nine; the pending 1920 x 1080 is a
    // duplicate and adds none. At width 1280 the heights 720, 800 and 1024 decide the order.
    EXPECT_EQ(Mixed, (FSizes{{640, 480}, {800, 600}, {1280, 720}, {1280, 800}, {1280, 1024}, {1600, 900}, {1920, 1080},
                             {2560, 1440}, {3840, 2160}}));
}

TEST(ZvkResolutionList, TheBoundsAreInclusive)
{
    // One pending size, and whether it may appear in the list.
    struct FCase
    {
        FZvkResolution Pending;
        bool bListed;
    };
    // The first two are the largest and smallest sizes allowed. The other four each step one pixel
    // past a single limit, so a wrong comparison on one side shows up alone.
    const FCase Cases[] = {
        {{7680, 4320}, true}, {{640, 480}, true},  {{7681, 4320}, false},
        {{640, 479}, false},  {{639, 480}, false}, {{7680, 4321}, false},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkPreferences Pending = PendingAt(Case.Pending.Width, Case.Pending.Height);
        // Both display sizes lie outside the limits and drop out. That leaves the five common
        // sizes, with the pending one as a sixth if it is within bounds.
        const FSizes List = ZvkBuildResolutionList({{320, 200}, {8192, 4608}}, Pending);
        EXPECT_EQ(List.size(), Case.bListed ? 6u : 5u) << ZvkResolutionLabel(Case.Pending);
        // A pending size that was filtered out has no entry, so its index is -1.
        EXPECT_EQ(ZvkResolutionIndex(List, Pending) >= 0, Case.bListed) << ZvkResolutionLabel(Case.Pending);
    }
}

TEST(ZvkResolutionList, ChoosingAnEntryWritesItOnceAndIgnoresBadIndices)
{
    // One pixel too wide, so the pending size starts outside its own list and any successful
    // choice is a real change.
    FZvkPreferences Pending = PendingAt(7681, 4320);
    const FSizes List = ZvkBuildResolutionList({}, Pending);
    EXPECT_EQ(ZvkResolutionIndex(List, Pending), -1);
    // With no display sizes the list holds the five common ones, so 5 is the first index past the
    // end.
    for (int32_t Bad : {-1, 5, 99})
        EXPECT_FALSE(ZvkSetResolutionIndex(Pending, List, Bad)) << Bad;
    // The refused indices must leave the pending size untouched, even though it is not a listed
    // one.
    EXPECT_EQ(Pending.resolutionWidth, 7681);
    EXPECT_TRUE(ZvkSetResolutionIndex(Pending, List, 0));
    EXPECT_EQ(Pending.resolutionWidth, 1280);
    EXPECT_EQ(Pending.resolutionHeight, 720);
    EXPECT_EQ(ZvkResolutionIndex(List, Pending), 0);
    // False here means "nothing changed", which keeps a repeated pick from counting as an edit.
    EXPECT_FALSE(ZvkSetResolutionIndex(Pending, List, 0)) << "the pending size again";
}

TEST(ZvkKeepDisplay, OnlyASizeOrModeChangeAsks)
{
    // The fields are size, fullscreen and vsync, in that order.
    const FZvkDisplayChoice Before{{1920, 1080}, true, false};
    EXPECT_FALSE(ZvkDisplayChangeNeedsConfirm(Before, Before));
    // Vsync alone differs, and that change needs no prompt.
    EXPECT_FALSE(ZvkDisplayChangeNeedsConfirm(Before, {{1920, 1080}, true, true}));
    EXPECT_TRUE(ZvkDisplayChangeNeedsConfirm(Before, {{1280, 720}, true, false}));
    EXPECT_TRUE(ZvkDisplayChangeNeedsConfirm(Before, {{1920, 1080}, false, false}));
}

TEST(ZvkKeepDisplay, TheCountdownRoundsUpAndRevertsOnceWhenItRunsOut)
{
    const FZvkDisplayChoice Before{{1920, 1080}, true, false};
    FZvkKeepDisplayCountdown Countdown;
    // A countdown that was not started has nothing to revert, however late the clock is.
    EXPECT_EQ(Countdown.Tick(1000.0), FZvkKeepDisplayCountdown::EOutcome::None);
    Countdown.Start(Before, 100.0);
    ASSERT_TRUE(Countdown.IsActive());
    // Started at 100 with 15 s: the deadline is 115.
    const struct
    {
        // Fractions round up: at 112.9 there are 2.1 s left, shown as 3, while at 113.0 exactly 2
        // s are left, shown as 2. Even 0.2 s before the end the prompt still says 1.
        double Now;
        int32_t Left;
    } Steps[] = {{100.0, 15}, {100.5, 15}, {101.0, 14}, {112.9, 3}, {113.0, 2}, {114.8, 1}};
    for (const auto& Step : Steps)
    {
        EXPECT_EQ(Countdown.SecondsLeft(Step.Now), Step.Left) << Step.Now;
        EXPECT_EQ(Countdown.Tick(Step.Now), FZvkKeepDisplayCountdown::EOutcome::None) << Step.Now;
    }
    EXPECT_EQ(Countdown.PromptText(113.0), "Keep these display settings? They go back in 2 s.");
    // The deadline itself already counts as run out.
    EXPECT_EQ(Countdown.Tick(115.0), FZvkKeepDisplayCountdown::EOutcome::Reverted);
    EXPECT_FALSE(Countdown.IsActive());
    // The old choice outlives the countdown, because the caller needs it after the outcome to put
    // the display back.
    EXPECT_EQ(Countdown.Previous(), Before);
    // The outcome is reported a single time, so a caller ticking each frame restores the display
    // once.
    EXPECT_EQ(Countdown.Tick(116.0), FZvkKeepDisplayCountdown::EOutcome::None);
    EXPECT_EQ(Countdown.SecondsLeft(116.0), 0);
}

TEST(ZvkKeepDisplay, KeepingStopsTheCountdownAndRevertPutsTheOldChoiceBack)
{
    const FZvkDisplayChoice Before{{2560, 1440}, false, true};
    FZvkKeepDisplayCountdown Countdown;
    Countdown.Start(Before, 0.0);
    EXPECT_EQ(Countdown.Keep(), FZvkKeepDisplayCountdown::EOutcome::Kept);
    EXPECT_EQ(Countdown.Tick(60.0), FZvkKeepDisplayCountdown::EOutcome::None) << "kept: the time running out changes nothing";
    // Keep ended the countdown, so a later Revert has nothing to take back.
    EXPECT_EQ(Countdown.Revert(), FZvkKeepDisplayCountdown::EOutcome::None);

    // The same object can be started again after it has ended.
    Countdown.Start(Before, 0.0);
    EXPECT_EQ(Countdown.Revert(), FZvkKeepDisplayCountdown::EOutcome::Reverted);
    // Starts from a different size, so the equality below holds only if the old choice was really
    // written over it. The comparison covers size, fullscreen and vsync.
    FZvkPreferences Now = PendingAt(1280, 720);
    ZvkSetDisplayChoice(Now, Countdown.Previous());
    EXPECT_EQ(ZvkDisplayChoiceOf(Now), Before);
    // Whichever answer comes first wins; Keep after Revert does nothing.
    EXPECT_EQ(Countdown.Keep(), FZvkKeepDisplayCountdown::EOutcome::None);
}

TEST(ZvkQ3FolderRow, TypedFoldersLoseTheirSpacesAndLetterCaseAloneChangesNothing)
{
    FZvkPreferences Pending;
    Pending.q3Install = "";
    EXPECT_TRUE(ZvkCommitQ3FolderText(Pending, "  /games/Quake3\t"));
    EXPECT_EQ(Pending.q3Install, "/games/Quake3");
    // The folder matches except for letter case, so the first spelling stays and no change is
    // reported.
    EXPECT_FALSE(ZvkCommitQ3FolderText(Pending, "/GAMES/quake3"));
    EXPECT_EQ(Pending.q3Install, "/games/Quake3");
    EXPECT_FALSE(ZvkChooseQ3Folder(Pending, "/games/quake3"));
    // The leading space makes this a different folder. Typed text is trimmed, but a chosen path
    // may really contain spaces at its ends.
    EXPECT_TRUE(ZvkChooseQ3Folder(Pending, " /other"));
    EXPECT_EQ(Pending.q3Install, " /other") << "the chooser's folder is taken as it came";
    // Text made of spaces alone trims to nothing, which is how a player clears the row.
    EXPECT_TRUE(ZvkCommitQ3FolderText(Pending, "   "));
    EXPECT_EQ(Pending.q3Install, "");
}

TEST(ZvkQ3FolderRow, TheCheckLineSaysWhatTheFolderHolds)
{
    FZvkTestFolder Folder;
    std::filesystem::create_directories(Folder.Path + "/q3/baseq3");
    // The stream is a temporary, so the file is written and closed before the check looks for it.
    // Its two bytes are no real archive, yet they satisfy the check.
    std::ofstream(Folder.Path + "/q3/baseq3/pak0.pk3") << "PK";
    std::filesystem::create_directories(Folder.Path + "/empty");
    EXPECT_EQ(ZvkQ3FolderCheckText(""), "Empty: found by itself in the usual places (Steam, GOG, the CD's folder, DeFRaG).");
    EXPECT_EQ(ZvkQ3FolderCheckText(Folder.Path + "/q3"), "Quake III's files are in this folder.");
    // The folder exists but has no baseq3 inside, which is a different answer from leaving the row
    // empty.
    EXPECT_EQ(ZvkQ3FolderCheckText(Folder.Path + "/empty"), "No baseq3\\pak0.pk3 in this folder: choose the one that holds baseq3.");
}
