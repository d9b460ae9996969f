/*
 * Checks the tests a replay file must pass before it may serve as a record's ghost: header, size,
 * block limits, match with the board, reading, number ranges and last a re-simulation on the
 * course. The files are laid out by hand or copied from a recorded run and then changed at known
 * offsets: 44 header bytes, 20 for a command, 2,204 for a keyframe from version 6 on. Since the
 * exact message is expected, the cases also pin which check speaks first. The fixture supplies the
 * loaded course and its recorded run, and the tests damage copies of them.
 */
#include "Game/Profile/Public/ZvkRecordGhostChecks.h"

#include "Game/Profile/Public/ZvkContentHashes.h"
#include "ZvkGhostCourseFixture.h"
#include "ZvkPawnTestFixture.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{

// Recordings on this course carry gameplay state and so become version 7 files, which the
// fixture's own run does not.
const std::string GameplayCourseMap = ZvkSourceRoot + "/Source/ZvkMovement/tests/data/xdf_gameplay_course.map";

void PutU32(FBytes& Bytes, size_t Offset, uint32_t Value)
{
    // Grows the buffer when the word ends past it and never shortens it, so a helper can append a
    // block by writing at the old size.
    if (Bytes.size() < Offset + 4)
        Bytes.resize(Offset + 4);
    // Lowest byte first whatever the machine: 0x11223344 is written as 44 33 22 11.
    for (int Byte = 0; Byte < 4; ++Byte)
        Bytes[Offset + Byte] = static_cast<uint8_t>(Value >> (8 * Byte));
}

void PutF32(FBytes& Bytes, size_t Offset, float Value)
{
    // Copies the bits instead of converting the number, so the NaN and infinity that the damage
    // cases write reach the file as they are.
    uint32_t Word;
    std::memcpy(&Word, &Value, sizeof Word);
    PutU32(Bytes, Offset, Word);
}

uint32_t U32(const FBytes& Bytes, size_t Offset)
{
    // Each byte is widened before its shift: as a plain int, a byte of 0x80 or more shifted by 24
    // would run into the sign bit. The four bytes have to exist, so callers check the size first.
    return static_cast<uint32_t>(Bytes[Offset]) | static_cast<uint32_t>(Bytes[Offset + 1]) << 8 | static_cast<uint32_t>(Bytes[Offset + 2]) << 16 |
           static_cast<uint32_t>(Bytes[Offset + 3]) << 24;
}

void PutTag(FBytes& Bytes, size_t Offset, const char* Tag)
{
    if (Bytes.size() < Offset + 4)
        Bytes.resize(Offset + 4);
    // Takes exactly four characters and no terminator, so a shorter tag must not be passed.
    std::memcpy(Bytes.data() + Offset, Tag, 4);
}

// The 44 bytes every version begins with, laid out by hand; the spawn is
// the world origin.
FBytes Header(uint32_t Version, uint32_t Ticks, uint32_t Keyframes, float RunTime, uint32_t Flags = 0)
{
    // Bytes 32 to 43 are not written again below: three floats of zero, the spawn. Commands follow
    // straight after, at byte 44.
    FBytes Bytes(44, 0);
    PutTag(Bytes, 0, "ZVKR");
    PutU32(Bytes, 4, Version);
    // The rules hash and, after it, the map hash. RecordTimeToleranceIsEightMilliseconds names the
    // same two numbers in its board, so they have to change together.
    PutU32(Bytes, 8, 0x11111111u);
    PutU32(Bytes, 12, 0x22222222u);
    PutU32(Bytes, 16, Ticks);
    PutU32(Bytes, 20, Keyframes);
    PutF32(Bytes, 24, RunTime);
    PutU32(Bytes, 28, Flags);
    return Bytes;
}

// A gameplay block header at the offset: tag, header bytes, layout,
// record bytes, slots and counts.
void PutGameplayHeader(FBytes& Bytes, size_t Offset, uint32_t HeaderBytes, uint32_t Layout, uint32_t RecordBytes, const uint32_t Slots[3],
                       const uint32_t Counts[3])
{
    PutTag(Bytes, Offset, "ZGP1");
    PutU32(Bytes, Offset + 4, HeaderBytes);
    PutU32(Bytes, Offset + 8, Layout);
    PutU32(Bytes, Offset + 12, RecordBytes);
    // The three kinds are movers, items and timers, in this order. Slots fill bytes 16 to 27 and
    // counts 28 to 39, which makes a header of 40 bytes.
    for (int Kind = 0; Kind < 3; ++Kind)
    {
        PutU32(Bytes, Offset + 16 + 4 * Kind, Slots[Kind]);
        PutU32(Bytes, Offset + 28 + 4 * Kind, Counts[Kind]);
    }
}

// Serves as slots and as counts. With nothing in either, a gameplay record is its fixed 120 bytes.
const uint32_t NoSlots[3] = {0, 0, 0};

// A plain box volume of the timer: X0 to X1 across x, Half either side of
// the centre in y and z.
void AddVolume(zvk_timer& Timer, int32_t Kind, float X0, float X1, const float Centre[3], float Half)
{
    // Takes the next entry and raises the count in one step, so the timer must have room for one
    // more volume.
    zvk_timer_volume& Volume = Timer.volumes[Timer.volume_count++];
    // Clears whatever the entry held before, since only some of the fields are set below.
    Volume = zvk_timer_volume{};
    Volume.kind = Kind;
    Volume.model = -1;
    Volume.entity = -1;
    Volume.mins[0] = X0;
    Volume.maxs[0] = X1;
    // Starts at y: the x range comes from X0 and X1, so Centre[0] is never read.
    for (int Axis = 1; Axis < 3; ++Axis)
    {
        Volume.mins[Axis] = Centre[Axis] - Half;
        Volume.maxs[Axis] = Centre[Axis] + Half;
    }
}

// One tick, one keyframe at tick 1 (all else zero), 8 ms: a whole file of
// the version with its blocks (a Force Jump record of kind 1 when asked).
FBytes SmallFile(uint32_t Version, uint32_t Flags, int32_t ForceJumpKind = 1)
{
    // 8 ms is exactly one tick, so the time agrees with the tick count and a refusal has to come
    // from the part a test damages.
    FBytes Bytes = Header(Version, 1, 1, 8.0f, Flags);
    Bytes.resize(44 + 20);
    const size_t Keyframe = Bytes.size();
    Bytes.resize(Keyframe + 2204, 0);
    PutU32(Bytes, Keyframe, 1);
    // The Force Jump block has to come before the gameplay block, whose offset is taken from the
    // size reached here. The whole file is 2,268 bytes in version 6, 2,428 in version 7 and 2,484
    // in version 8.
    if (Version == 8)
    {
        const size_t Block = Bytes.size();
        PutTag(Bytes, Block, "ZJF1");
        PutU32(Bytes, Block + 4, 16);
        PutU32(Bytes, Block + 8, 1);
        PutU32(Bytes, Block + 12, 40);
        // 16 header bytes and one record of 40 make 56. The record's first word is its kind,
        // written next.
        Bytes.resize(Block + 56, 0);
        PutU32(Bytes, Block + 16, static_cast<uint32_t>(ForceJumpKind));
    }
    // Version 8 gets this block too: 40 header bytes and one zeroed record of 120 for the single
    // keyframe.
    if (Version >= 7)
    {
        const size_t Block = Bytes.size();
        PutGameplayHeader(Bytes, Block, 40, 1, 120, NoSlots, NoSlots);
        Bytes.resize(Block + 40 + 120, 0);
    }
    return Bytes;
}

// Gives each test the course and its recorded run, and turns the checks' bool and message into one
// string, where an empty string means passed.
class FZvkGhostCheckTest : public FZvkRecordedRunSuite
{
protected:

    // The tests below use byte offsets and tick numbers that hold for this run alone. If the
    // recording changes, it stops here rather than with puzzling messages later.
    void SetUp() override
    {
        ASSERT_TRUE(Course->bLoaded);
        // The bundled run under CPM: 3.520 s, its 440 ticks from the start
        // to the tick before the finish, a keyframe at 1, 126, 251 and 376.
        ASSERT_EQ(Run->Replay.command_count, 440u);
        ASSERT_EQ(Run->Replay.keyframe_count, 4u);
        ASSERT_EQ(Run->Replay.run_time, 3520.0f);
        ASSERT_EQ(RunBytes->size(), 44u + 440u * 20u + 4u * 2204u) << "a version 6 file: no blocks after the keyframes";
    }

    // Describes the very bytes it is given, so size and digest fit even a damaged file. The time
    // is the recorded run's, not the one in the bytes.
    FZvkGhostInfo Ghost(const FBytes& Bytes) const { return Course->Describe(Bytes, Run->Replay.run_time); }

    // Besides passing on the message, it demands that a refusal leaves no commands behind, so that
    // a caller cannot go on with half a run.
    std::string Verify(const FBytes& Bytes, const FZvkGhostInfo& Info, zvk_replay& Out) const
    {
        std::string Error;
        if (ZvkVerifyRecordGhost(Bytes, Info, &Course->Loaded, &Course->Rules, Course->Timer.get(), Course->MapHash, Out, Error))
            return "";
        EXPECT_EQ(Out.commands, nullptr) << "a refused ghost leaves the record empty";
        EXPECT_EQ(Out.command_count, 0u);
        return Error;
    }

    // Because the description is made from the same bytes, damage gets past the size and digest
    // comparisons and has to be caught by the later checks.
    std::string Verify(const FBytes& Bytes) const
    {
        FReplay Out;
        return Verify(Bytes, Ghost(Bytes), Out.Replay);
    }

    // Runs the course check alone on a replay already in memory, so a test can alter the replay or
    // the timer without building a file.
    std::string RunsCourse(const zvk_replay& Replay, const zvk_timer& Timer) const
    {
        std::string Error;
        return ZvkCheckGhostRunsCourse(Replay, &Course->Loaded, &Course->Rules, &Timer, Error) ? "" : Error;
    }

    // Commands begin at byte 44; keyframes follow the 440 commands.
    static size_t KeyframeAt(uint32_t Index) { return 44 + 440 * 20 + 2204 * static_cast<size_t>(Index); }

};

std::string HeaderError(const FBytes& Bytes, FZvkReplayHeaderInfo* OutInfo = nullptr)
{
    FZvkReplayHeaderInfo Info;
    std::string Error;
    const bool bOk = ZvkCheckReplayHeader(Bytes, Info, Error);
    // Copied on failure as well, whatever the check left in it.
    if (OutInfo)
        *OutInfo = Info;
    return bOk ? "" : Error;
}

TEST(FZvkGhostCheckFormatTest, KeyframeSizesByVersion)
{
    // The index is the version. 0 and 9 have no layout and give -1; from version 6 on the size
    // stays at 2,204, and later versions add blocks after the keyframes instead.
    const int32_t Expected[] = {-1, 36, 44, 52, 56, 60, 2204, 2204, 2204, -1};
    for (uint32_t Version = 0; Version < 10; ++Version)
        EXPECT_EQ(ZvkReplayKeyframeSize(Version), Expected[Version]) << "version " << Version;
    // The version word comes from a file and can be any 32 bits, so the largest value must not
    // wrap round into a known version.
    EXPECT_EQ(ZvkReplayKeyframeSize(0xffffffffu), -1);
}

TEST(FZvkGhostCheckFormatTest, HeaderRefusalsNameTheFirstFault)
{
    const float Nan = std::nanf("");
    struct FCase
    {
        FBytes Bytes;
        std::string Error;
    };
    // One byte under the 44 of a header, while everything in it is otherwise in order.
    FBytes Short = Header(6, 10, 1, 80.0f);
    Short.resize(43);
    FBytes OtherMagic = Header(6, 10, 1, 80.0f);
    OtherMagic[3] = 'Q';
    FBytes TruncatedForceJump = Header(8, 10, 1, 80.0f, 0x4C440004u);
    // 10 ticks take 200 bytes and one keyframe 2,204; the block that follows gets 55 of its 56
    // bytes. The flags word has 0x4C44 in its upper half, which marks a loadout, and the bit 4 for
    // Force Jump.
    TruncatedForceJump.resize(44 + 200 + 2204 + 55, 0);
    FBytes WrongForceJumpTag = TruncatedForceJump;
    WrongForceJumpTag.resize(44 + 200 + 2204 + 56, 0);
    PutTag(WrongForceJumpTag, 44 + 200 + 2204, "ZJF2");
    FBytes WrongForceJumpRecord = SmallFile(8, 0x4C440004u);
    // Word 12 of the block is the size of one record, 40 in a sound file.
    PutU32(WrongForceJumpRecord, 44 + 20 + 2204 + 12, 41);
    FBytes NoGameplayHeader = Header(7, 10, 1, 80.0f);
    NoGameplayHeader.resize(44 + 200 + 2204 + 39, 0);
    // A version 8 file must have the Force Jump bit and an earlier version must not, so 0x4C440001
    // in version 8 and 0x4C44000C in version 6 meet the same refusal. 1,000 ticks are 8,000 ms: 12
    // ms over and 9.5 ms under are both too far.
    const std::vector<FCase> Cases = {
        {Short, "43 bytes is shorter than a replay's header"},
        {Header(6, 0, 0, 0.0f), "a replay with no ticks"},
        {OtherMagic, "not a zvk replay"},
        {Header(0, 10, 1, 80.0f), "replay version 0"},
        {Header(9, 10, 1, 80.0f), "replay version 9"},
        {Header(6, 10, 0, 80.0f), "0 keyframes for 10 ticks"},
        {Header(6, 10, 11, 80.0f), "11 keyframes for 10 ticks"},
        {Header(6, 10, 1, 0.0f), "an unfinished replay"},
        {Header(6, 10, 1, -80.0f), "an unfinished replay"},
        {Header(6, 10, 1, Nan), "an unfinished replay"},
        {Header(6, 10, 1, INFINITY), "an unfinished replay"},
        {Header(6, 1000, 8, 8012.0f), "its time (8.012 s) is not its 1000 ticks'"},
        {Header(6, 1000, 8, 7990.5f), "its time (7.990 s) is not its 1000 ticks'"},
        {Header(7, 10, 1, 80.0f, 0x4C440004u), "Force Jump requires replay version 8"},
        {Header(8, 10, 1, 80.0f, 0x4C440001u), "Force Jump requires replay version 8"},
        {Header(6, 10, 1, 80.0f, 0x4C44000Cu), "Force Jump requires replay version 8"},
        {TruncatedForceJump, "truncated Force Jump block"},
        {WrongForceJumpTag, "invalid Force Jump block"},
        {WrongForceJumpRecord, "invalid Force Jump block"},
        {NoGameplayHeader, "a version 7 replay shorter than its gameplay block's header"},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(HeaderError(Case.Bytes), Case.Error);
}

TEST(FZvkGhostCheckFormatTest, HeaderResultDescribesTheFile)
{
    // These headers pass with nothing behind their 44 bytes: up to version 6 the header check
    // reports the size it describes and leaves the comparison to its callers.
    FZvkReplayHeaderInfo Info;
    // 1,000 ticks and 8,009 ms: 9 ms off the ticks' 8,000 still passes.
    ASSERT_EQ(HeaderError(Header(6, 1000, 8, 8009.0f, 0x4C440309u), &Info), "");
    EXPECT_EQ(Info.Version, 6u);
    EXPECT_EQ(Info.RulesHash, 0x11111111u);
    EXPECT_EQ(Info.MapHash, 0x22222222u);
    EXPECT_EQ(Info.Ticks, 1000u);
    EXPECT_EQ(Info.KeyframeCount, 8u);
    EXPECT_EQ(Info.RunTime, 8009.0f);
    EXPECT_EQ(Info.Flags, 0x4C440309u);
    // The flags' low half is 0x0309, and only the 9 is the loadout; the 0x0300 is not part of the
    // set.
    EXPECT_EQ(Info.Loadout, 9);
    EXPECT_EQ(Info.DescribedSize, 8 * 2204 + 1000 * 20 + 44);
    // -1 stands for no gameplay block, which is right for every version below 7.
    EXPECT_EQ(Info.GameplayOffset, -1);
    ASSERT_EQ(HeaderError(Header(6, 1000, 8, 7991.0f), &Info), "");

    // An untagged flags word carries no set, whatever its low bits.
    ASSERT_EQ(HeaderError(Header(1, 10, 1, 80.0f, 0x00000007u), &Info), "");
    EXPECT_EQ(Info.Loadout, 0);
    EXPECT_EQ(Info.DescribedSize, 44 + 10 * 20 + 36);
    for (uint32_t Version = 2; Version <= 5; ++Version)
    {
        ASSERT_EQ(HeaderError(Header(Version, 10, 2, 80.0f), &Info), "");
        // 44 + 200 = 244 bytes plus two keyframes, so version 2 describes 244 + 88 = 332 bytes.
        EXPECT_EQ(Info.DescribedSize, 44 + 10 * 20 + 2 * ZvkReplayKeyframeSize(Version));
    }

    // Version 8: the Force Jump block, then the gameplay block after it.
    ASSERT_EQ(HeaderError(SmallFile(8, 0x4C440004u), &Info), "");
    EXPECT_EQ(Info.Loadout, 4);
    // The Force Jump block pushes the gameplay block back by 56 bytes, to 2,324; in version 7 it
    // starts at 2,268.
    EXPECT_EQ(Info.GameplayOffset, 44 + 20 + 2204 + 56);
    EXPECT_EQ(Info.DescribedSize, 44 + 20 + 2204 + 56 + 40 + 120);
    ASSERT_EQ(HeaderError(SmallFile(7, 0), &Info), "");
    EXPECT_EQ(Info.GameplayOffset, 44 + 20 + 2204);
    EXPECT_EQ(Info.DescribedSize, 44 + 20 + 2204 + 40 + 120);

    // A gameplay block's fault is the header's.
    FBytes OtherLayout = SmallFile(7, 0);
    // The layout is the word at byte 8 of the block, which starts directly after the single
    // keyframe.
    PutU32(OtherLayout, 44 + 20 + 2204 + 8, 2);
    EXPECT_EQ(HeaderError(OtherLayout), "gameplay block layout 2");
}

TEST(FZvkGhostCheckFormatTest, GameplayBlockHeaderLimits)
{
    struct FCase
    {
        uint32_t HeaderBytes, Layout, RecordBytes;
        uint32_t Slots[3], Counts[3];
        std::string Error;
        // Header plus one record for each of the 4 keyframes the test asks for; a refusal must
        // report 0.
        int64_t Size;
    };
    // Record bytes (8 x movers + items + timers) x 4 + 120.
    const std::vector<FCase> Cases = {
        {48, 1, 200, {2, 3, 1}, {2, 3, 1}, "", 4 * 200 + 48},
        {40, 1, 120, {0, 0, 0}, {0, 0, 0}, "", 4 * 120 + 40},
        {4096, 1, 120 + 64 * 32 + 128 * 4 + 128 * 4, {64, 128, 128}, {64, 128, 128}, "", 4 * (120 + 2048 + 1024) + 4096},
        {40, 2, 120, {0, 0, 0}, {0, 0, 0}, "gameplay block layout 2", 0},
        {39, 1, 120, {0, 0, 0}, {0, 0, 0}, "a gameplay block header of 39 bytes", 0},
        {4097, 1, 120, {0, 0, 0}, {0, 0, 0}, "a gameplay block header of 4097 bytes", 0},
        {40, 1, 152, {0, 0, 0}, {1, 0, 0}, "a gameplay block of 1 movers, 0 items and 0 timers is past its limits", 0},
        {40, 1, 124, {0, 0, 0}, {0, 1, 0}, "a gameplay block of 0 movers, 1 items and 0 timers is past its limits", 0},
        {40, 1, 124, {0, 0, 0}, {0, 0, 1}, "a gameplay block of 0 movers, 0 items and 1 timers is past its limits", 0},
        {40, 1, 120, {65, 0, 0}, {65, 0, 0}, "a gameplay block of 65 movers, 0 items and 0 timers is past its limits", 0},
        {40, 1, 120, {0, 129, 0}, {0, 129, 0}, "a gameplay block of 0 movers, 129 items and 0 timers is past its limits", 0},
        {40, 1, 120, {0, 0, 129}, {0, 0, 129}, "a gameplay block of 0 movers, 0 items and 129 timers is past its limits", 0},
        {40, 1, 196, {2, 3, 1}, {2, 3, 1}, "a gameplay record of 196 bytes is not the one its slots describe", 0},
    };
    for (const FCase& Case : Cases)
    {
        // Eight filler bytes put the block at offset 8, so a check that read from the start of the
        // file would find no tag.
        FBytes Bytes(8, 0xee);
        PutGameplayHeader(Bytes, 8, Case.HeaderBytes, Case.Layout, Case.RecordBytes, Case.Slots, Case.Counts);
        // A size that is never a result, so a refusal that forgets to write 0 shows up.
        int64_t Size = -7;
        std::string Error;
        const bool bOk = ZvkCheckGameplayBlockHeader(Bytes, 8, 4, Size, Error);
        EXPECT_EQ(bOk ? "" : Error, Case.Error) << "header " << Case.HeaderBytes;
        EXPECT_EQ(Size, bOk ? Case.Size : 0);
    }

    FBytes Bytes(8, 0);
    PutGameplayHeader(Bytes, 8, 40, 1, 120, NoSlots, NoSlots);
    int64_t Size = 0;
    std::string Error;
    // -1 is what the header check reports when there is no gameplay block; it must be refused, not
    // used as an index.
    EXPECT_FALSE(ZvkCheckGameplayBlockHeader(Bytes, -1, 4, Size, Error));
    EXPECT_EQ(Error, "a version 7 replay shorter than its gameplay block's header");
    // The buffer holds 8 + 40 = 48 bytes, so from offset 9 one byte of the header is missing.
    EXPECT_FALSE(ZvkCheckGameplayBlockHeader(Bytes, 9, 4, Size, Error)) << "39 bytes from the offset";
    EXPECT_EQ(Error, "a version 7 replay shorter than its gameplay block's header");
    PutTag(Bytes, 8, "ZGP0");
    EXPECT_FALSE(ZvkCheckGameplayBlockHeader(Bytes, 8, 4, Size, Error));
    EXPECT_EQ(Error, "its gameplay block has no ZGP1 tag");
}

TEST(FZvkGhostCheckFormatTest, IsFiniteWithinBound)
{
    EXPECT_TRUE(ZvkIsFiniteWithin(0.0, -5.0, 5.0, 5.0)) << "the bound itself is within";
    EXPECT_TRUE(ZvkIsFiniteWithin(-1e8, 1e8, 0.0, 1e8));
    EXPECT_FALSE(ZvkIsFiniteWithin(0.0, 0.0, 5.5, 5.0));
    EXPECT_FALSE(ZvkIsFiniteWithin(-5.5, 0.0, 0.0, 5.0));
    EXPECT_FALSE(ZvkIsFiniteWithin(0.0, NAN, 0.0, 5.0));
    // Comparing the size with the bound would let this one through, since infinity <= infinity
    // holds. Finiteness needs a test of its own.
    EXPECT_FALSE(ZvkIsFiniteWithin(0.0, 0.0, -INFINITY, INFINITY)) << "an infinite number is never within";
}

TEST(FZvkGhostCheckFormatTest, RecordTimeToleranceIsEightMilliseconds)
{
    // 1,544 ticks (12,352 ms) with 13 keyframes, laid out whole; below the
    // record, 1,542 ticks (12,336 ms), so that the ticks allow each time.
    auto File = [](float RunTime) {
        const uint32_t Ticks = RunTime < 12345.0f ? 1542 : 1544;
        FBytes Bytes = Header(6, Ticks, 13, RunTime);
        Bytes.resize(44 + Ticks * 20 + 13 * 2204, 0);
        return Bytes;
    };
    // The map hash comes before the rules hash here, the reverse of their order in the file.
    const FZvkBoardKey Board{"hv_a", "CPM", 0x22222222u, 0x11111111u, ""};
    std::string Error;
    // 12,354 ms is 9 ms over the record and refused, 12,353 is 8 over and accepted. The same holds
    // below it, with 12,337 accepted and 12,336 refused.
    EXPECT_FALSE(ZvkCheckReplayAgainstGhost(File(12354.0f), Board, 12.345, Error));
    EXPECT_EQ(Error, "the replay's time (12.354 s) is not the record's (12.345 s)");
    EXPECT_TRUE(ZvkCheckReplayAgainstGhost(File(12353.0f), Board, 12.345, Error)) << Error;
    EXPECT_TRUE(ZvkCheckReplayAgainstGhost(File(12337.0f), Board, 12.345, Error)) << Error;
    EXPECT_FALSE(ZvkCheckReplayAgainstGhost(File(12336.0f), Board, 12.345, Error));
    EXPECT_EQ(Error, "the replay's time (12.336 s) is not the record's (12.345 s)");
    // A comparison with NaN is false either way, so the check has to be built to refuse unless the
    // difference is known to be small.
    EXPECT_FALSE(ZvkCheckReplayAgainstGhost(File(12353.0f), Board, NAN, Error));
    EXPECT_EQ(Error, "the replay's time (12.353 s) is not the record's (nan s)");
}

TEST_F(FZvkGhostCheckTest, RecordedRunMatchesItsBoard)
{
    const FZvkGhostInfo Described = Ghost(*RunBytes);
    const FZvkBoardKey& Board = Described.Board;
    std::string Error;
    EXPECT_TRUE(ZvkCheckReplayAgainstGhost(*RunBytes, Board, 3.52, Error)) << Error;
    EXPECT_TRUE(ZvkCheckReplayAgainstGhost(*RunBytes, Described, 3.52, Error)) << Error;
    EXPECT_FALSE(ZvkCheckReplayAgainstGhost(*RunBytes, Described, 3.53, Error)) << "the seconds are the caller's, not the description's";

    struct FCase
    {
        FZvkBoardKey Board;
        double Seconds;
        std::string Error;
    };
    char MapText[64], RulesText[64];
    // The board in the failing case has the changed hash, but the message prints the replay's own,
    // which equals the unchanged board's.
    std::snprintf(MapText, sizeof MapText, "a replay of another course version (map %08x)", Board.MapHash);
    std::snprintf(RulesText, sizeof RulesText, "a replay under other rules (%08x)", Board.RulesHash);
    FZvkBoardKey OtherMap = Board, OtherRules = Board, Armed = Board, Unknown = Board;
    // Flipping one bit is certain to give a different hash.
    OtherMap.MapHash ^= 1;
    OtherRules.RulesHash ^= 0x80000000u;
    Armed.Loadout = "RL";
    // The run has no loadout. If an unknown text were read as an empty set it would match, so it
    // has to be refused instead.
    Unknown.Loadout = "rl";
    const std::vector<FCase> Cases = {
        {OtherMap, 3.52, MapText},
        {OtherRules, 3.52, RulesText},
        {Armed, 3.52, "a replay with other movement weapons"},
        {Unknown, 3.52, "a replay with other movement weapons"},
        {Board, 3.511, "the replay's time (3.520 s) is not the record's (3.511 s)"},
        {Board, INFINITY, "the replay's time (3.520 s) is not the record's (inf s)"},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_FALSE(ZvkCheckReplayAgainstGhost(*RunBytes, Case.Board, Case.Seconds, Error));
        EXPECT_EQ(Error, Case.Error);
    }

    // The header still describes the full 17,660 bytes, so one missing byte at the end is enough
    // for a refusal.
    FBytes Truncated(RunBytes->begin(), RunBytes->end() - 1);
    const long long Size = static_cast<long long>(RunBytes->size());
    EXPECT_FALSE(ZvkCheckReplayAgainstGhost(Truncated, Board, 3.52, Error));
    EXPECT_EQ(Error, "the replay's header describes " + std::to_string(Size) + " bytes, not " + std::to_string(Size - 1));
    FBytes Oversized = *RunBytes;
    // One byte over the limit of 8 x 1,024 x 1,024. The size also disagrees with the header, but
    // the limit is tested first.
    Oversized.resize(8388609, 0);
    EXPECT_FALSE(ZvkCheckReplayAgainstGhost(Oversized, Board, 3.52, Error));
    EXPECT_EQ(Error, "8388609 bytes is over a ghost's 8388608");
    FBytes Unfinished = *RunBytes;
    PutF32(Unfinished, 24, 0.0f);
    EXPECT_FALSE(ZvkCheckReplayAgainstGhost(Unfinished, Board, 3.52, Error));
    EXPECT_EQ(Error, "an unfinished replay") << "the header check comes first";
}

TEST_F(FZvkGhostCheckTest, ReadsTheRunAsTheLibraryReadsIt)
{
    FReplay Read;
    std::string Error;
    ASSERT_TRUE(ZvkReadReplayForGhost(*RunBytes, Read.Replay, Error)) << Error;
    const zvk_replay& Mine = Read.Replay;
    const zvk_replay& Recorded = Run->Replay;
    EXPECT_EQ(Mine.rules_hash, Recorded.rules_hash);
    EXPECT_EQ(Mine.map_hash, Recorded.map_hash);
    EXPECT_EQ(Mine.command_count, 440u);
    EXPECT_EQ(Mine.keyframe_count, 4u);
    EXPECT_EQ(Mine.run_time, 3520.0f);
    EXPECT_EQ(Mine.loadout, 0);
    // Compared bit for bit rather than by value, so even a zero with the wrong sign would count as
    // a difference.
    EXPECT_EQ(std::memcmp(Mine.start_origin, Recorded.start_origin, sizeof Mine.start_origin), 0);
    EXPECT_EQ(std::memcmp(Mine.commands, Recorded.commands, 440 * sizeof(zvk_replay_command)), 0);
    EXPECT_EQ(std::memcmp(Mine.keyframes, Recorded.keyframes, 4 * sizeof(zvk_keyframe)), 0);
    for (uint32_t Index = 0; Index < 4; ++Index)
        EXPECT_EQ(Mine.keyframes[Index].tick, Index * 125 + 1);

    // Reading again replaces what the record held.
    ASSERT_TRUE(ZvkReadReplayForGhost(*RunBytes, Read.Replay, Error)) << Error;
    // 880 would mean that the second read had added to the first.
    EXPECT_EQ(Read.Replay.command_count, 440u);
}

TEST_F(FZvkGhostCheckTest, ReadsARunWithGameplayAsTheLibraryReadsIt)
{
    FCourse Gameplay(GameplayCourseMap);
    ASSERT_TRUE(Gameplay.bLoaded);
    FReplay Recorded;
    Gameplay.Record({{1, 400, 127, 0, false, NAN, NAN}}, Recorded.Replay);
    const FBytes Bytes = FCourse::FileBytes(Recorded.Replay);
    // Needed before the next line, which reads the version out of bytes 4 to 7 without a check.
    ASSERT_GT(Bytes.size(), 44u);
    ASSERT_EQ(U32(Bytes, 4), 7u) << "the recorder keeps this course's gameplay";

    FZvkTestFolder Folder;
    // The library reads from a path, so the bytes go through a temporary file to let both readers
    // see the same content.
    ZvkTestWriteFile(Folder / "run.zvkr", std::string(Bytes.begin(), Bytes.end()));
    FReplay Library;
    char LibraryError[256] = {0};
    ASSERT_TRUE(zvk_replay_read(&Library.Replay, (Folder / "run.zvkr").c_str(), LibraryError, sizeof LibraryError)) << LibraryError;

    FReplay Read;
    std::string Error;
    ASSERT_TRUE(ZvkReadReplayForGhost(Bytes, Read.Replay, Error)) << Error;
    const uint32_t Keyframes = Library.Replay.keyframe_count;
    // Both counts have to be right before the comparisons below, which would otherwise read past
    // the end of the shorter array.
    ASSERT_EQ(Read.Replay.keyframe_count, Keyframes);
    ASSERT_EQ(Read.Replay.gameplay_image_count, Keyframes);
    EXPECT_EQ(Read.Replay.weapon_mode, Library.Replay.weapon_mode);
    EXPECT_EQ(std::memcmp(Read.Replay.keyframes, Library.Replay.keyframes, Keyframes * sizeof(zvk_keyframe)), 0);
    EXPECT_EQ(std::memcmp(Read.Replay.gameplay_images, Library.Replay.gameplay_images, Keyframes * sizeof(zvk_gameplay_section)), 0);

    // The whole verification on that course too.
    FZvkGhostInfo Info = Gameplay.Describe(Bytes, Recorded.Replay.run_time);
    FReplay Verified;
    EXPECT_TRUE(ZvkVerifyRecordGhost(Bytes, Info, &Gameplay.Loaded, &Gameplay.Rules, Gameplay.Timer.get(), Gameplay.MapHash, Verified.Replay, Error))
        << Error;
}

TEST(FZvkGhostCheckFormatTest, OlderKeyframesAreWidened)
{
    // Version 1: tick, position, velocity, flags and walking, 36 bytes.
    FBytes Old = Header(1, 1, 1, 8.0f);
    Old.resize(44 + 20 + 36, 0);
    // A command starts with its angles, so byte 4 is the second one; the moves are single signed
    // bytes from 12 on, and the buttons follow at 16.
    PutF32(Old, 44 + 4, 90.0f);
    Old[44 + 12] = 127;
    // -127 is stored as 0x81. The signed value has to come back, not 129.
    Old[44 + 14] = static_cast<uint8_t>(-127);
    Old[44 + 15] = 9; // the spare byte reads as 0
    PutU32(Old, 44 + 16, 2);
    const size_t Keyframe = 44 + 20;
    PutU32(Old, Keyframe, 1);
    PutF32(Old, Keyframe + 4, 10.0f);
    // Velocity fills bytes 16 to 27 of the keyframe, so its third part is at 24, followed by the
    // flags at 28 and walking at 32.
    PutF32(Old, Keyframe + 24, -320.0f);
    PutU32(Old, Keyframe + 28, 0x8);
    PutU32(Old, Keyframe + 32, 1);
    FReplay Read;
    std::string Error;
    ASSERT_TRUE(ZvkReadReplayForGhost(Old, Read.Replay, Error)) << Error;
    const zvk_keyframe& K = Read.Replay.keyframes[0];
    EXPECT_EQ(K.tick, 1u);
    EXPECT_EQ(K.origin[0], 10.0f);
    EXPECT_EQ(K.velocity[2], -320.0f);
    EXPECT_EQ(K.pm_flags, 0x8u);
    EXPECT_EQ(K.walking, 1);
    EXPECT_EQ(K.boost_meter, 0.0f);
    EXPECT_EQ(K.ground_time, 1000000) << "a ground time the file never held";
    EXPECT_EQ(K.weapon.armed, 0);
    const zvk_replay_command& C = Read.Replay.commands[0];
    EXPECT_EQ(C.angles[1], 90.0f);
    EXPECT_EQ(C.forwardmove, 127);
    EXPECT_EQ(C.upmove, -127);
    EXPECT_EQ(C.spare, 0);
    EXPECT_EQ(C.buttons, 2u);

    // Version 5 keeps the ground time and the words up to byte 60.
    FBytes Five = Header(5, 1, 1, 8.0f);
    Five.resize(44 + 20 + 60, 0);
    PutU32(Five, Keyframe, 1);
    PutF32(Five, Keyframe + 36, 0.5f);
    PutU32(Five, Keyframe + 52, 40);
    PutU32(Five, Keyframe + 56, 7);
    // K and C refer to arrays of the first read, which this one replaces. From here on the values
    // are taken through Read.Replay again.
    ASSERT_TRUE(ZvkReadReplayForGhost(Five, Read.Replay, Error)) << Error;
    EXPECT_EQ(Read.Replay.keyframes[0].boost_meter, 0.5f);
    // Version 5 holds this number at byte 52, so the filler of 1,000,000 for older files must not
    // overwrite it.
    EXPECT_EQ(Read.Replay.keyframes[0].ground_time, 40);
    EXPECT_EQ(Read.Replay.keyframes[0].pm_time, 7);
}

TEST(FZvkGhostCheckFormatTest, ReadRefusalsLeaveTheRecordEmpty)
{
    struct FCase
    {
        FBytes Bytes;
        std::string Error;
    };
    FBytes Longer = SmallFile(6, 0);
    Longer.push_back(0);
    FBytes BadWeapon = SmallFile(6, 0);
    // Byte 60 of a keyframe is where the weapon state begins, the part that version 6 adds to the
    // 60 bytes of version 5. A first word of 2 is refused.
    PutU32(BadWeapon, 44 + 20 + 60, 2);
    FBytes BadGameplay = SmallFile(7, 0);
    // The first word of the gameplay record, right after the block's 40 header bytes.
    PutU32(BadGameplay, 44 + 20 + 2204 + 40, 2);
    const std::vector<FCase> Cases = {
        {Header(6, 1, 1, 8.0f), "the replay's header describes 2268 bytes, not 44"},
        {Longer, "the replay's header describes 2268 bytes, not 2269"},
        {BadWeapon, "invalid replay weapon state"},
        {SmallFile(8, 0x4C440004u, 0), "invalid Force Jump replay state"},
        {BadGameplay, "its gameplay block: invalid replay gameplay state at keyframe 0"},
        {Header(6, 0, 0, 0.0f), "a replay with no ticks"},
    };
    for (const FCase& Case : Cases)
    {
        FReplay Read;
        std::string Error;
        // Fills the record with a sound run first. Without it, the empty record expected below
        // could be one that nobody had touched.
        ASSERT_TRUE(ZvkReadReplayForGhost(SmallFile(6, 0), Read.Replay, Error)) << Error;
        EXPECT_FALSE(ZvkReadReplayForGhost(Case.Bytes, Read.Replay, Error));
        EXPECT_EQ(Error, Case.Error);
        EXPECT_EQ(Read.Replay.commands, nullptr);
        EXPECT_EQ(Read.Replay.keyframes, nullptr);
        EXPECT_EQ(Read.Replay.command_count, 0u);
    }

    // The undamaged counterparts of the cases above: they show that the refusals come from the
    // damage and not from the way SmallFile lays out its blocks.
    for (const uint32_t Version : {7u, 8u})
    {
        FReplay Read;
        std::string Error;
        EXPECT_TRUE(ZvkReadReplayForGhost(SmallFile(Version, Version == 8 ? 0x4C440004u : 0u), Read.Replay, Error)) << Error;
        EXPECT_EQ(Read.Replay.gameplay_image_count, 1u);
        EXPECT_EQ(Read.Replay.forcejump_count, Version == 8 ? 1u : 0u);
    }
}

TEST_F(FZvkGhostCheckTest, NumbersOutOfBoundsAreRefused)
{
    struct FCase
    {
        // Works on the replay after it was read, so that the number check is tested apart from the
        // reader.
        std::function<void(zvk_replay&)> Damage;
        std::string Error;
    };
    // Origins are refused at 1.5e8 and velocities at 1.5e6, while a velocity of exactly 1e6
    // passes. Angles need only be finite, so 1e30 is accepted. The keyframe in a message counts
    // from 0, its tick from 1: keyframe 2 is tick 251.
    const std::vector<FCase> Cases = {
        {[](zvk_replay&) {}, ""},
        {[](zvk_replay& R) { R.start_origin[2] = NAN; }, "its spawn holds a number that is not finite or out of bounds"},
        {[](zvk_replay& R) { R.start_origin[0] = -1.5e8f; }, "its spawn holds a number that is not finite or out of bounds"},
        {[](zvk_replay& R) { R.commands[17].angles[0] = INFINITY; }, "its command 17 holds an angle that is not finite"},
        {[](zvk_replay& R) { R.commands[3].angles[1] = 1e30f; }, ""},
        {[](zvk_replay& R) { R.keyframes[2].origin[1] = 1.5e8f; }, "its keyframe 2 (tick 251) holds a number that is not finite or out of bounds"},
        {[](zvk_replay& R) { R.keyframes[1].velocity[0] = -1.5e6f; }, "its keyframe 1 (tick 126) holds a number that is not finite or out of bounds"},
        {[](zvk_replay& R) { R.keyframes[3].boost_meter = NAN; }, "its keyframe 3 (tick 376) holds a number that is not finite or out of bounds"},
        {[](zvk_replay& R) { R.keyframes[0].velocity[2] = 1e6f; }, ""},
    };
    for (const FCase& Case : Cases)
    {
        FReplay Read;
        std::string Error;
        // Read afresh for every case, so that the damage does not add up.
        ASSERT_TRUE(ZvkReadReplayForGhost(*RunBytes, Read.Replay, Error)) << Error;
        Case.Damage(Read.Replay);
        EXPECT_EQ(ZvkCheckReplayNumbers(Read.Replay, Error) ? "" : Error, Case.Error);
    }
}

TEST(FZvkGhostCheckFormatTest, NearestTimerVolumeOfAKind)
{
    auto Timer = std::make_unique<zvk_timer>();
    zvk_timer_clear(Timer.get());
    const float Origin[3] = {0.0f, 0.0f, 0.0f};
    // In y and z the volumes reach 10 units either side of the player's origin and so overlap the
    // box. The distance is then the gap in x alone.
    auto Volume = [&](int32_t Kind, float X0, float X1) { AddVolume(*Timer, Kind, X0, X1, Origin, 10.0f); };
    // The player box reaches 15 units either side of its origin in x.
    Volume(ZVK_TIMER_VOLUME_FINISH, 65.0f, 80.0f);
    Volume(ZVK_TIMER_VOLUME_START, 20.0f, 30.0f);
    Volume(ZVK_TIMER_VOLUME_FINISH, -100.0f, -45.0f);
    auto State = std::make_unique<zvk_player_state>();
    zvk_ps_reset(State.get(), Origin);
    // The finish ahead is 65 - 15 = 50 units off, the one behind 45 - 15 = 30, so direction does
    // not count and neither does the order in which they were added.
    EXPECT_DOUBLE_EQ(ZvkNearestTimerVolume(*Timer, ZVK_TIMER_VOLUME_FINISH, *State), 30.0);
    EXPECT_DOUBLE_EQ(ZvkNearestTimerVolume(*Timer, ZVK_TIMER_VOLUME_START, *State), 5.0);
    // -1 means there is no volume of the kind. It must be told apart from 0, which means the box
    // touches one, before the result is compared with a reach.
    EXPECT_EQ(ZvkNearestTimerVolume(*Timer, ZVK_TIMER_VOLUME_RESET, *State), -1.0);
    Volume(ZVK_TIMER_VOLUME_START, -10.0f, 10.0f);
    EXPECT_EQ(ZvkNearestTimerVolume(*Timer, ZVK_TIMER_VOLUME_START, *State), 0.0) << "inside a volume";
}

TEST_F(FZvkGhostCheckTest, RecordedRunIsVerifiedWhole)
{
    FReplay Out;
    FZvkGhostInfo Info = Ghost(*RunBytes);
    for (char& C : Info.Sha256)
        C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    ASSERT_EQ(Verify(*RunBytes, Info, Out.Replay), "") << "the digest compares ignoring case";
    EXPECT_EQ(Out.Replay.command_count, 440u);
    EXPECT_EQ(std::memcmp(Out.Replay.keyframes, Run->Replay.keyframes, 4 * sizeof(zvk_keyframe)), 0);
    Info.Sha256.clear();
    EXPECT_EQ(Verify(*RunBytes, Info, Out.Replay), "") << "a description without a digest";
}

TEST_F(FZvkGhostCheckTest, VerificationRefusesADescriptionOrCourseItIsNot)
{
    const FZvkGhostInfo Info = Ghost(*RunBytes);
    const long long Size = static_cast<long long>(RunBytes->size());
    FReplay Out;
    std::string Error;

    FZvkGhostInfo Larger = Info;
    Larger.Size += 1;
    EXPECT_EQ(Verify(*RunBytes, Larger, Out.Replay), std::to_string(Size) + " bytes, not the " + std::to_string(Size + 1) + " described");
    FZvkGhostInfo OtherDigest = Info;
    // Swaps one digit for another, so the digest keeps its length and only its value is wrong.
    OtherDigest.Sha256[10] = OtherDigest.Sha256[10] == '0' ? '1' : '0';
    EXPECT_EQ(Verify(*RunBytes, OtherDigest, Out.Replay), "its SHA-256 is not the one described");
    FZvkGhostInfo Slower = Info;
    Slower.Seconds = 3.6;
    EXPECT_EQ(Verify(*RunBytes, Slower, Out.Replay), "the replay's time (3.520 s) is not the record's (3.600 s)");

    // Without a map or without a timer the run cannot be simulated or judged; both give the same
    // message.
    EXPECT_FALSE(ZvkVerifyRecordGhost(*RunBytes, Info, nullptr, &Course->Rules, Course->Timer.get(), Course->MapHash, Out.Replay, Error));
    EXPECT_EQ(Error, "no course to check it against");
    EXPECT_FALSE(ZvkVerifyRecordGhost(*RunBytes, Info, &Course->Loaded, &Course->Rules, nullptr, Course->MapHash, Out.Replay, Error));
    EXPECT_EQ(Error, "no course to check it against");
    // The description still fits the file. What differs is the course loaded here, so this is a
    // separate comparison from the one between file and record.
    EXPECT_FALSE(ZvkVerifyRecordGhost(*RunBytes, Info, &Course->Loaded, &Course->Rules, Course->Timer.get(), Course->MapHash + 1, Out.Replay,
                                      Error));
    EXPECT_EQ(Error, "not the board raced here");
    const zvk_rules Legacy = Course->BoundRules(ZVK_STYLE_LEGACY);
    // If the two rule sets had the same hash, the refusal below could not be expected.
    ASSERT_NE(zvk_rules_hash(&Legacy), zvk_rules_hash(&Course->Rules));
    EXPECT_FALSE(ZvkVerifyRecordGhost(*RunBytes, Info, &Course->Loaded, &Legacy, Course->Timer.get(), Course->MapHash, Out.Replay, Error));
    EXPECT_EQ(Error, "not the board raced here");
    EXPECT_EQ(Out.Replay.commands, nullptr);
}

TEST_F(FZvkGhostCheckTest, VerificationRefusesDamagedRuns)
{
    struct FCase
    {
        std::function<void(FBytes&)> Damage;
        std::string Error; // a pattern
    };
    // The first three cases are told apart by their wording: a keyframe count that is wrong in the
    // header, and ticks that are wrong in the keyframes. (440 - 1) / 125 + 1 gives 4 keyframes, at
    // ticks 1, 126, 251 and 376. The last two leave every number in range, so nothing before the
    // re-simulation can notice them.
    const std::vector<FCase> Cases = {
        // A fifth keyframe where 440 ticks keep four.
        {[](FBytes& B) {
             PutU32(B, 20, 5);
             B.insert(B.end(), B.end() - 2204, B.end());
         },
         "its header's 5 keyframes for 440 ticks are not one every 125 from the first"},
        // The third keyframe claims tick 252.
        {[](FBytes& B) { PutU32(B, KeyframeAt(2), 252); }, "4 keyframes for 440 ticks, not one every 125 from the first"},
        {[](FBytes& B) { PutU32(B, KeyframeAt(0), 0); }, "4 keyframes for 440 ticks, not one every 125 from the first"},
        {[](FBytes& B) { PutF32(B, KeyframeAt(1) + 16, 2e6f); }, "its keyframe 1 \\(tick 126\\) holds a number that is not finite or out of bounds"},
        {[](FBytes& B) { PutF32(B, 44 + 20 * 5, NAN); }, "its command 5 holds an angle that is not finite"},
        {[](FBytes& B) { PutU32(B, KeyframeAt(3) + 60, 2); }, "invalid replay weapon state"},
        // A command turned from forward to back at tick 101: the re-run
        // leaves the recording at the next keyframe.
        {[](FBytes& B) { B[44 + 20 * 100 + 12] = 0x81; }, "its re-simulation leaves the recording at tick 126 \\([0-9]+[.][0-9]{2} units off\\)"},
        // The third keyframe moved to x 0.
        {[](FBytes& B) { PutF32(B, KeyframeAt(2) + 4, 0.0f); }, "its re-simulation leaves the recording at tick 251 \\([0-9]+[.][0-9]{2} units off\\)"},
    };
    for (const FCase& Case : Cases)
    {
        FBytes Damaged = *RunBytes;
        Case.Damage(Damaged);
        const std::string Error = Verify(Damaged);
        // The whole message has to match, but the patterns leave the distance in units open, since
        // it is a result of the simulation.
        EXPECT_TRUE(std::regex_match(Error, std::regex(Case.Error))) << Error;
    }
}

TEST_F(FZvkGhostCheckTest, RunMustLeaveTheStartAndReachTheFinish)
{
    EXPECT_EQ(RunsCourse(Run->Replay, *Course->Timer), "");

    auto NoStart = std::make_unique<zvk_timer>(*Course->Timer);
    // Only the kind is changed and the box stays where it was, which shows that the check goes by
    // kind.
    for (int32_t Volume = 0; Volume < NoStart->volume_count; ++Volume)
        if (NoStart->volumes[Volume].kind == ZVK_TIMER_VOLUME_START)
            NoStart->volumes[Volume].kind = ZVK_TIMER_VOLUME_CHECKPOINT;
    EXPECT_EQ(RunsCourse(Run->Replay, *NoStart), "this course has no start and finish to check it against");

    // A finish the racer already stands in on the first tick, as on a lap
    // course, is not reached by standing in it.
    auto LapFinish = std::make_unique<zvk_timer>(*Course->Timer);
    const float* First = Run->Replay.keyframes[0].origin;
    // The box lies 20 units around the first keyframe's origin and so overlaps the player at tick
    // 1. The run is still expected to reach the course's own finish.
    AddVolume(*LapFinish, ZVK_TIMER_VOLUME_FINISH, First[0] - 20.0f, First[0] + 20.0f, First, 20.0f);
    EXPECT_EQ(RunsCourse(Run->Replay, *LapFinish), "");

    FReplay Read;
    std::string Error;
    ASSERT_TRUE(ZvkReadReplayForGhost(*RunBytes, Read.Replay, Error)) << Error;
    Read.Replay.keyframes[0].tick = 2;
    EXPECT_EQ(RunsCourse(Read.Replay, *Course->Timer), "it does not begin at its first keyframe");
    Read.Replay.keyframes[0].tick = 1;
    // RunsCourse does not go through ZvkCheckReplayNumbers, so the course check has to refuse this
    // first keyframe by itself.
    Read.Replay.keyframes[0].velocity[1] = 2e6f;
    EXPECT_EQ(RunsCourse(Read.Replay, *Course->Timer), "it does not begin at its first keyframe");
}

TEST_F(FZvkGhostCheckTest, RunThatEndsBeforeTheFinish)
{
    // 439 ticks: the extra command does not reach the finish, but it ends
    // two ticks (about 10 units) away, within the reach.
    FReplay Short;
    std::string Error;
    ASSERT_TRUE(ZvkReadReplayForGhost(*RunBytes, Short.Replay, Error)) << Error;
    // Lowering the count is enough to shorten the run; the arrays stay as they were read. The four
    // keyframes still belong to it, because the last is at tick 376.
    Short.Replay.command_count = 439;
    EXPECT_EQ(RunsCourse(Short.Replay, *Course->Timer), "");

    // 400 ticks: forty ticks of running short, far past the reach.
    Short.Replay.command_count = 400;
    const std::string Stop = RunsCourse(Short.Replay, *Course->Timer);
    std::smatch Match;
    ASSERT_TRUE(std::regex_match(Stop, Match, std::regex("it stops short of the finish \\(([0-9]+) units from it\\)"))) << Stop;
    // Two ticks cover about 10 units, so forty cover about 200. The range is kept wide because
    // only the order of size matters.
    EXPECT_GT(std::stoi(Match[1].str()), 100);
    EXPECT_LT(std::stoi(Match[1].str()), 400);

    // A finish moved beyond reach of the ending: a run that never finishes.
    auto FarFinish = std::make_unique<zvk_timer>(*Course->Timer);
    for (int32_t Volume = 0; Volume < FarFinish->volume_count; ++Volume)
        if (FarFinish->volumes[Volume].kind == ZVK_TIMER_VOLUME_FINISH)
        {
            // Raised in z alone: the run still passes below the finish, and the distance has to
            // count height as well.
            FarFinish->volumes[Volume].mins[2] += 10000.0f;
            FarFinish->volumes[Volume].maxs[2] += 10000.0f;
        }
    EXPECT_TRUE(std::regex_match(RunsCourse(Run->Replay, *FarFinish), std::regex("it stops short of the finish \\([0-9]+ units from it\\)")));
}

TEST_F(FZvkGhostCheckTest, RunThatFinishesEarlyOrFallsIntoAPit)
{
    // Recorded on past the finish: its 441st command, the one the run's own
    // recording leaves out, reaches the finish.
    FReplay Longer;
    Course->Record(ZvkFirstStepsScript, Longer.Replay, true);
    // There must be ticks after the finish, or the recording would not end later than it finishes.
    ASSERT_GT(Longer.Replay.command_count, 441u);
    EXPECT_EQ(RunsCourse(Longer.Replay, *Course->Timer),
              "it finishes at tick 441, before its recording ends (" + std::to_string(Longer.Replay.command_count) + " ticks)");

    // A pit whose near side the front of the player box crosses at the
    // third keyframe, tick 251, racing down +x.
    const zvk_keyframe& Third = Run->Replay.keyframes[2];
    // At more than 200 units a second a tick of 8 ms covers over 1.6 units. The pit begins 0.5
    // behind the front of the box at tick 251, so one tick earlier the box was still more than a
    // unit short of it and 251 is the first touch.
    ASSERT_GT(Third.velocity[0], 200.0f);
    auto Pit = std::make_unique<zvk_timer>(*Course->Timer);
    AddVolume(*Pit, ZVK_TIMER_VOLUME_RESET, Third.origin[0] + 14.5f, Third.origin[0] + 15.5f, Third.origin, 400.0f);
    EXPECT_EQ(RunsCourse(Run->Replay, *Pit), "it falls into a pit at tick 251");
}

TEST_F(FZvkGhostCheckTest, StartReachGrowsWithSpeed)
{
    // A racer standing still on the course: the reach is (0 + 1,000) x 8 ms
    // + 16 = 24 units; at 1,500 units a second it is 36.
    FReplay Standing;
    {
        auto Sim = std::make_unique<zvk_sim>();
        zvk_sim_init(Sim.get(), &Course->Rules, Course->Spawn->origin);
        // Lets the racer fall from the spawn and come to rest. The reach depends on speed, so the
        // two asserts below make sure that it starts from 0.
        while (Sim->tick_count < 200)
            zvk_sim_advance(Sim.get(), &Course->Loaded, &Course->Rules, 8000);
        ASSERT_EQ(zvk_ps_horizontal_speed(&Sim->current), 0.0f);
        ASSERT_EQ(Sim->current.velocity[2], 0.0f);
        zvk_replay_begin(&Standing.Replay, &Course->Rules, Course->MapHash, Sim->current.origin);
        zvk_usercmd Idle{};
        Idle.msec = 8;
        for (int Tick = 0; Tick < 10; ++Tick)
        {
            // The move comes before the append, since a keyframe holds the state after its
            // command.
            zvk_pmove(&Course->Loaded, &Sim->current, &Idle, &Course->Rules);
            zvk_replay_append(&Standing.Replay, &Idle, &Sim->current);
        }
        Standing.Replay.run_time = 80.0f;
    }
    // Points into the first keyframe. The speed set further down changes that keyframe's velocity
    // but not its origin, so the volumes stay in place.
    const float* At = Standing.Replay.keyframes[0].origin;
    ASSERT_EQ(Standing.Replay.keyframes[0].tick, 1u);

    // A start whose near face lies Gap units in front of the player box,
    // a finish far off behind it.
    auto StartAhead = [&](float Gap) {
        auto Timer = std::make_unique<zvk_timer>();
        zvk_timer_clear(Timer.get());
        // The box reaches 15 units ahead of the origin, so adding 15 makes Gap the true distance.
        // The finish behind ends 990 units from the box in the same way.
        AddVolume(*Timer, ZVK_TIMER_VOLUME_START, At[0] + 15.0f + Gap, At[0] + 15.0f + Gap + 10.0f, At, 50.0f);
        AddVolume(*Timer, ZVK_TIMER_VOLUME_FINISH, At[0] - 15.0f - 1000.0f, At[0] - 15.0f - 990.0f, At, 50.0f);
        return Timer;
    };
    // Within the reach the check goes on, and the racer never gets to the finish.
    const std::regex ShortOfFinish("it stops short of the finish \\([0-9]+ units from it\\)");
    EXPECT_EQ(RunsCourse(Standing.Replay, *StartAhead(200.0f)), "it does not leave the start on its first tick (200 units from it)");
    EXPECT_EQ(RunsCourse(Standing.Replay, *StartAhead(24.1f)), "it does not leave the start on its first tick (24 units from it)");
    // 23.9 is within the reach of 24, so the check gets as far as the finish. 24.1 was not, though
    // its message rounds to 24 units.
    EXPECT_EQ(RunsCourse(Standing.Replay, *StartAhead(23.9f)), "it stops short of the finish (990 units from it)");
    // Raises the reach to (1,500 + 1,000) x 0.008 + 16 = 36. The racer may now move when
    // re-simulated, so the distance to the finish is matched by pattern and not as 990.
    Standing.Replay.keyframes[0].velocity[0] = 1500.0f;
    EXPECT_TRUE(std::regex_match(RunsCourse(Standing.Replay, *StartAhead(35.9f)), ShortOfFinish));
    EXPECT_EQ(RunsCourse(Standing.Replay, *StartAhead(36.1f)), "it does not leave the start on its first tick (36 units from it)");
}
}
