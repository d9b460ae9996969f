// The run snapshot's image written into the history where it changed is the
// image written whole, and it reads back as the run it was taken from.
#include "Practice/ZvkRewindBuffer.h"
#include "Practice/ZvkRunSnapshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
std::vector<uint8_t> WholeImage(const FZvkRunSnapshot& Snapshot)
{
    std::vector<uint8_t> Image(static_cast<size_t>(ZvkRunSnapshotBytes()), 0xee);
    ZvkWriteRunSnapshot(Snapshot.State, Snapshot.Timer, Snapshot, Image.data());
    return Image;
}
}

TEST(ZvkRunSnapshot, TheImageWrittenWhereItChangedIsTheWholeImageAndReadsBack)
{
    auto Snapshot = std::make_unique<FZvkRunSnapshot>();
    Snapshot->State.origin[0] = 128.0f;
    Snapshot->State.velocity[1] = -320.0f;
    Snapshot->Timer.volume_count = 3;
    Snapshot->Timer.volumes[2].kind = 4;
    Snapshot->Timer.volumes[1].kind = ZVK_TIMER_VOLUME_CHECKPOINT;
    Snapshot->Timer.checkpoint_total = 1;
    Snapshot->Timer.state = ZVK_TIMER_RUNNING;
    Snapshot->Timer.start_tick = 35;
    Snapshot->Tick = 150;
    Snapshot->LastSplitIndex = 1;
    Snapshot->bTasRun = true;
    Snapshot->Recording.FrameCounter = 184;

    FZvkRewindBuffer History;
    History.Init(ZvkRunSnapshotBytes(), 10, 4, 1 << 24);
    // The first snapshot of a history is written whole.
    ZvkWriteRunSnapshot(Snapshot->State, Snapshot->Timer, *Snapshot, History);
    ASSERT_TRUE(History.PushWritten());

    // A tick later: the player moved, a checkpoint was hit, the flags changed.
    auto Later = std::make_unique<FZvkRunSnapshot>(*Snapshot);
    Later->State.origin[0] = 131.5f;
    Later->Timer.checkpoint_hit[0] = 1;
    Later->Timer.checkpoint_ticks[0] = 151;
    Later->Tick = 151;
    Later->bRunCounts = true;
    zvk_rules Rules;
    zvk_rules_apply_tuning(&Rules, ZVK_STYLE_CPM, nullptr);
    ZvkWriteRunSnapshot(Later->State, Later->Timer, *Later, History, ZvkRunSnapshotTickSpans(nullptr, Rules, Later->Timer));
    ASSERT_TRUE(History.PushWritten());

    std::vector<uint8_t> Image;
    ASSERT_TRUE(History.Get(1, Image));
    EXPECT_EQ(Image, WholeImage(*Snapshot));
    ASSERT_TRUE(History.Get(0, Image));
    EXPECT_EQ(Image, WholeImage(*Later));

    auto Read = std::make_unique<FZvkRunSnapshot>();
    ZvkReadRunSnapshot(Image.data(), *Read);
    EXPECT_EQ(Read->State.origin[0], 131.5f);
    EXPECT_EQ(Read->State.velocity[1], -320.0f);
    EXPECT_EQ(Read->Timer.volume_count, 3);
    EXPECT_EQ(Read->Timer.volumes[2].kind, 4);
    EXPECT_EQ(Read->Timer.start_tick, 35u);
    EXPECT_EQ(Read->Timer.checkpoint_ticks[0], 151u);
    EXPECT_EQ(Read->Tick, 151u);
    EXPECT_EQ(Read->LastSplitIndex, 1);
    EXPECT_TRUE(Read->bTasRun);
    EXPECT_TRUE(Read->bRunCounts);
    EXPECT_EQ(Read->Recording.FrameCounter, 184);
}
