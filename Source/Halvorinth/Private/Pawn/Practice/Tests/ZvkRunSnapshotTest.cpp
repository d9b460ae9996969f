// The packed image a history keeps, put over the history's first whole
// image, is the image written whole, and it reads back as the run it was
// taken from.
#include "Game/Pawn/Public/ZvkRewindBuffer.h"
#include "Game/Pawn/Public/ZvkRunSnapshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
std::vector<uint8_t> WholeImage(const FZvkRunSnapshot& Snapshot)
{
    std::vector<uint8_t> Image(static_cast<size_t>(ZvkRunSnapshotBytes()), 0xee);
    // The state and the timer are passed beside the snapshot; here they are its own, so the image
    // shows a single moment.
    ZvkWriteRunSnapshot(Snapshot.State, Snapshot.Timer, Snapshot, Image.data());
    return Image;
}
}

TEST(ZvkRunSnapshot, ThePackedImageOverTheFirstWholeImageIsTheWholeImageAndReadsBack)
{
    auto Snapshot = std::make_unique<FZvkRunSnapshot>();
    Snapshot->State.origin[0] = 128.0f;
    Snapshot->State.velocity[1] = -320.0f;
    // The count covers volumes 0 to 2, and the one checkpoint volume among them agrees with
    // checkpoint_total.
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

    // A tick later: the player moved, a checkpoint was hit, the flags changed.
    auto Later = std::make_unique<FZvkRunSnapshot>(*Snapshot);
    Later->State.origin[0] = 131.5f;
    Later->Timer.checkpoint_hit[0] = 1;
    Later->Timer.checkpoint_ticks[0] = 151;
    Later->Tick = 151;
    Later->bRunCounts = true;
    zvk_rules Rules;
    zvk_rules_apply_tuning(&Rules, ZVK_STYLE_CPM, nullptr);
    // These spans set the packed layout. The size, both packs and both unpacks use the same ones;
    // with others, bytes would land in the wrong places.
    const FZvkRunSnapshotTickSpans Spans = ZvkRunSnapshotTickSpans(nullptr, Rules, Later->Timer);

    const int32_t PackedBytes = ZvkPackedRunSnapshotBytes(Spans);
    ASSERT_LT(PackedBytes, ZvkRunSnapshotBytes() / 4) << "the volumes and the rest of the timer stay out";
    FZvkRewindBuffer History;
    // The history takes only snapshots of the length given here, so it is set up with the packed
    // size and not the whole one.
    History.Init(PackedBytes, 10, 4, 1 << 24);
    for (const FZvkRunSnapshot* Taken : {Snapshot.get(), Later.get()})
    {
        // The area still holds the last snapshot: every byte is written anew.
        ZvkPackRunSnapshot(Taken->State, Taken->Timer, *Taken, Spans, History.GetPushArea());
        ASSERT_TRUE(History.PushArea());
    }

    const std::vector<uint8_t> Base = WholeImage(*Snapshot);
    std::vector<uint8_t> Packed;
    std::vector<uint8_t> Image = Base;
    // One back is the older snapshot, the one Base was made from, so unpacking it over Base must
    // change nothing.
    ASSERT_TRUE(History.Get(1, Packed));
    ZvkUnpackRunSnapshot(Packed.data(), Spans, Image.data());
    EXPECT_EQ(Image, Base);
    // The newest goes over the same image and replaces only the packed bytes; the rest is still
    // Base's.
    ASSERT_TRUE(History.Get(0, Packed));
    ZvkUnpackRunSnapshot(Packed.data(), Spans, Image.data());
    EXPECT_EQ(Image, WholeImage(*Later));

    auto Read = std::make_unique<FZvkRunSnapshot>();
    // Read from the rebuilt image, not from Later, so the values below have been through packing,
    // history and unpacking.
    ZvkReadRunSnapshot(Image.data(), *Read);
    EXPECT_EQ(Read->State.origin[0], 131.5f);
    EXPECT_EQ(Read->State.velocity[1], -320.0f);
    EXPECT_EQ(Read->Timer.volume_count, 3);
    // The volumes are not in the packed bytes, so this value can only come from the first whole
    // image, while the origin of 131.5 comes from the later snapshot.
    EXPECT_EQ(Read->Timer.volumes[2].kind, 4);
    EXPECT_EQ(Read->Timer.start_tick, 35u);
    EXPECT_EQ(Read->Timer.checkpoint_ticks[0], 151u);
    EXPECT_EQ(Read->Tick, 151u);
    EXPECT_EQ(Read->LastSplitIndex, 1);
    EXPECT_TRUE(Read->bTasRun);
    EXPECT_TRUE(Read->bRunCounts);
    EXPECT_EQ(Read->Recording.FrameCounter, 184);
}
