#include "Game/Pawn/FrontEndState/ZvkPendingNotices.h"
#include "ZvkProfileStoreFixture.h"

namespace
{
const char* const CgazNotice = "CGaz strafe helper is on. Turn it off in Settings > HUD & camera > Strafehelper";
const char* const NewKeys = "New keys: Restart Z \u00B7 rocket 5 \u00B7 plasma 8. See Settings > Controls";
}

// A first start: the helper's note waits for a race of the player's own, and
// only then does the new profile get its files.
TEST_F(FZvkProfileStoreTest, TheStrafeHelperNoteWaitsWhileWatchingThenGoesOutOnceAndWritesTheNewFiles)
{
    Store.Load();
    FZvkPendingNotices Pending;
    Pending.TakeFrom(Store);
    EXPECT_EQ(Pending.GetStrafeHelper(), CgazNotice);
    EXPECT_EQ(Pending.GetControls(), "");
    EXPECT_EQ(Store.TakeRestartHints(), "") << "the profile handed it over";

    EXPECT_TRUE(Pending.TakeDue(Store, true).empty()) << "spectating or a demo keeps it back";
    EXPECT_FALSE(Exists("preferences.json")) << "nothing is written before the note is out";

    const std::vector<FZvkDeferredNotice> Due = Pending.TakeDue(Store, false);
    ASSERT_EQ(Due.size(), 1u);
    EXPECT_EQ(Due[0].Tag, "STRAFEHELPER");
    EXPECT_EQ(Due[0].Text, CgazNotice);
    EXPECT_TRUE(Exists("preferences.json"));
    EXPECT_TRUE(Exists("loadout.json"));

    EXPECT_TRUE(Pending.TakeDue(Store, false).empty()) << "posted once";
    Pending.TakeFrom(Store);
    EXPECT_TRUE(Pending.TakeDue(Store, false).empty()) << "taking again brings nothing back";
}

// Moved keys are told at the first close whatever the player is doing: they
// are the player's own keys either way.
TEST_F(FZvkProfileStoreTest, TheNewKeysNoteGoesOutAtTheFirstCloseEvenWhileWatching)
{
    Write("preferences.json", R"({"version": 1, "player": "Ada"})");
    Write("loadout.json", R"({"version": 1, "keyLayout": 1})");
    Store.Load();
    FZvkPendingNotices Pending;
    Pending.TakeFrom(Store);
    EXPECT_EQ(Pending.GetStrafeHelper(), "") << "a profile that existed is told nothing of the helper";

    const std::vector<FZvkDeferredNotice> Due = Pending.TakeDue(Store, true);
    ASSERT_EQ(Due.size(), 1u);
    EXPECT_EQ(Due[0].Tag, "CONTROLS");
    EXPECT_EQ(Due[0].Text, NewKeys);
    EXPECT_TRUE(Pending.TakeDue(Store, false).empty());
}

// A second take after the profile was read again keeps a note not yet posted.
TEST_F(FZvkProfileStoreTest, ANoteNotYetPostedSurvivesAnEmptyTake)
{
    Store.Load();
    FZvkPendingNotices Pending;
    Pending.TakeFrom(Store);
    Pending.TakeFrom(Store);
    const std::vector<FZvkDeferredNotice> Due = Pending.TakeDue(Store, false);
    ASSERT_EQ(Due.size(), 1u);
    EXPECT_EQ(Due[0].Text, CgazNotice);
}
