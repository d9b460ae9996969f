/*
 * Decides whether the bytes of a replay can serve as the ghost of a board record. The header is
 * checked first, against the file's size and the board, so that a wrong file is refused before
 * memory is taken for its contents. The bytes are then read into a zvk_replay, its numbers and
 * keyframe spacing are checked, and the run is simulated again on the course and followed by a
 * copy of the timer. ZvkVerifyRecordGhost keeps that order, since the later steps rely on what the
 * earlier ones have established. A refusal returns false with a sentence in OutError, and a replay
 * already read is freed.
 */
#include "Game/Profile/Public/ZvkRecordGhostChecks.h"

#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/Text/ZvkLittleEndian.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
constexpr int64_t CommandBytes = 20;
constexpr int64_t KeyframeBytes = 2204;
constexpr int64_t KeyframeFieldBytes = 60;
constexpr int32_t GroundTimeUnset = 1000000;
constexpr uint32_t LoadoutTag = 0x4C44u;
constexpr int64_t ForceJumpHeaderBytes = 16;
constexpr int64_t ForceJumpRecordBytes = 40;
constexpr int64_t GameplayHeaderBytes = 40;
constexpr uint32_t GameplayHeaderMax = 4096;
constexpr double TickMs = 8.0;
constexpr double TicksTolerance = 9.0;
constexpr double RecordTolerance = 8.0;
constexpr double Reach = 1000.0;
constexpr double ReachSlack = 16.0;

// ReadKeyframe copies file words straight over the struct, so its size and the place of its weapon
// state must match the file layout. A change to zvk_keyframe has to stop the build here.
static_assert(sizeof(zvk_keyframe) == KeyframeBytes && offsetof(zvk_keyframe, weapon) == KeyframeFieldBytes);
static_assert(sizeof(zvk_keyframe) % 4 == 0 && alignof(zvk_keyframe) == 4, "a keyframe is 32-bit words only");

std::string Sentence(const char* Format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

std::string Sentence(const char* Format, ...)
{
    char Buffer[512];
    va_list Args;
    va_start(Args, Format);
    // Longer text is cut to 511 characters, not written past the buffer.
    std::vsnprintf(Buffer, sizeof Buffer, Format, Args);
    va_end(Args);
    return Buffer;
}

// Returns false so that a check can refuse in one return statement. Text is taken by value, which
// lets a caller pass OutError itself as the text.
bool Fail(std::string& OutError, std::string Text)
{
    OutError = std::move(Text);
    return false;
}

bool TagAt(std::span<const uint8_t> Bytes, int64_t Offset, const char* Tag)
{
    // Reads four bytes without testing the length, so the caller must have made sure they are
    // there.
    return std::memcmp(Bytes.data() + Offset, Tag, 4) == 0;
}

int64_t ByteCount(std::span<const uint8_t> Bytes)
{
    return static_cast<int64_t>(Bytes.size());
}

// The keyframes a run of that many ticks keeps: one every interval from the first.
uint32_t KeyframesForTicks(uint32_t Ticks)
{
    // With an interval of N, ticks 1 to N give one keyframe and N + 1 gives two. Ticks must not be
    // 0, which would wrap around; the header check has refused that before the calls here.
    return (Ticks - 1) / ZvkGhostKeyframeInterval + 1;
}

bool HeaderForBoard(std::span<const uint8_t> Bytes, const FZvkBoardKey& Board, double RecordSeconds, FZvkReplayHeaderInfo& OutInfo,
                    std::string& OutError)
{
    if (!ZvkCheckReplayHeader(Bytes, OutInfo, OutError))
        return false;
    const int64_t Count = ByteCount(Bytes);
    if (Count > ZvkMostGhostReplayBytes)
        return Fail(OutError, Sentence("%lld bytes is over a ghost's %lld", static_cast<long long>(Count),
                                       static_cast<long long>(ZvkMostGhostReplayBytes)));
    // The sizes must match exactly, so both a cut-off file and one with extra bytes at its end are
    // refused.
    if (OutInfo.DescribedSize != Count)
        return Fail(OutError, Sentence("the replay's header describes %lld bytes, not %lld", static_cast<long long>(OutInfo.DescribedSize),
                                       static_cast<long long>(Count)));
    if (OutInfo.MapHash != Board.MapHash)
        return Fail(OutError, Sentence("a replay of another course version (map %08x)", OutInfo.MapHash));
    if (OutInfo.RulesHash != Board.RulesHash)
        return Fail(OutError, Sentence("a replay under other rules (%08x)", OutInfo.RulesHash));
    // Map, rules and loadout must all be those of the board. The board names its loadout in text,
    // so it is turned into the id that the header carries.
    if (OutInfo.Loadout != ZvkLoadoutId(Board.Loadout))
        return Fail(OutError, "a replay with other movement weapons");
    const double RunTime = OutInfo.RunTime;
    // The replay's time is in milliseconds and the record's in seconds. For a record of 12.345 s,
    // a replay of 12350 ms is within the tolerance of 8 and one of 12360 ms is not.
    if (!std::isfinite(RecordSeconds) || std::fabs(RunTime - RecordSeconds * 1000.0) > RecordTolerance)
        return Fail(OutError, Sentence("the replay's time (%.3f s) is not the record's (%.3f s)", RunTime / 1000.0, RecordSeconds));
    return true;
}

// A stored command; the spare byte reads as 0 whatever the file holds.
void ReadCommand(std::span<const uint8_t> Bytes, int64_t Offset, zvk_replay_command& Out)
{
    for (int Axis = 0; Axis < 3; ++Axis)
        Out.angles[Axis] = hv::ZvkReadLeF32(Bytes, Offset + 4 * Axis);
    // The three angles fill bytes 0 to 11. The moves are signed bytes, so 0xFF reads as -1, and
    // byte 15 is the spare one before the buttons.
    Out.forwardmove = static_cast<int8_t>(Bytes[Offset + 12]);
    Out.rightmove = static_cast<int8_t>(Bytes[Offset + 13]);
    Out.upmove = static_cast<int8_t>(Bytes[Offset + 14]);
    Out.spare = 0;
    Out.buttons = hv::ZvkReadLeU32(Bytes, Offset + 16);
}

// An older, shorter keyframe is widened into the full one: the fields it
// lacks are zero, except the ground time, which reads as never set.
void ReadKeyframe(std::span<const uint8_t> Bytes, int64_t Offset, int64_t Size, zvk_keyframe& Out)
{
    uint8_t Wide[KeyframeBytes] = {};
    // Bytes 52 to 55 are the ground time, lowest byte first. They are set before the copy, so a
    // keyframe of 56 bytes or more overwrites them, while one of 36, 44 or 52 bytes leaves them as
    // never set.
    Wide[52] = static_cast<uint8_t>(GroundTimeUnset & 0xff);
    Wide[53] = static_cast<uint8_t>(GroundTimeUnset >> 8 & 0xff);
    Wide[54] = static_cast<uint8_t>(GroundTimeUnset >> 16 & 0xff);
    Wide[55] = static_cast<uint8_t>(GroundTimeUnset >> 24 & 0xff);
    // Size comes from ZvkReplayKeyframeSize for a version the header check has accepted, so it is
    // positive and at most KeyframeBytes.
    std::memcpy(Wide, Bytes.data() + Offset, static_cast<size_t>(Size));
    // Every field of a keyframe is one 32-bit word, in file order.
    uint32_t Words[KeyframeBytes / 4];
    for (int64_t Word = 0; Word < KeyframeBytes / 4; ++Word)
        Words[Word] = hv::ZvkReadLeU32(std::span<const uint8_t>(Wide, KeyframeBytes), Word * 4);
    // The words are already in the machine's byte order, and copying them keeps the exact bits of
    // the float fields.
    std::memcpy(&Out, Words, sizeof Out);
}

bool StateWithinBounds(const zvk_player_state& State)
{
    return ZvkIsFiniteWithin(State.origin[0], State.origin[1], State.origin[2], ZvkGhostPositionBound) &&
           ZvkIsFiniteWithin(State.velocity[0], State.velocity[1], State.velocity[2], ZvkGhostVelocityBound);
}

double ReachFrom(const zvk_player_state& State, const zvk_rules& Rules)
{
    const double Speed = std::sqrt(static_cast<double>(State.velocity[0]) * State.velocity[0] + static_cast<double>(State.velocity[1]) * State.velocity[1] +
                                   static_cast<double>(State.velocity[2]) * State.velocity[2]);
    // The farthest a racer is taken to move in one command, plus some slack. At speed 500 with
    // commands of 8 ms this is 1500 * 0.008 + 16 = 28 units.
    return (Speed + Reach) * static_cast<double>(Rules.command_msec) * 0.001 + ReachSlack;
}

bool HasVolume(const zvk_timer& Timer, int32_t Kind)
{
    for (int32_t Volume = 0; Volume < Timer.volume_count && Volume < ZVK_TIMER_MAX_VOLUMES; ++Volume)
        if (Timer.volumes[Volume].kind == Kind)
            return true;
    return false;
}

bool BoxOverlapsVolume(const zvk_timer_volume& Volume, const zvk_player_state& State)
{
    float Mins[3], Maxs[3];
    zvk_pm_bounds(&State, Mins, Maxs);
    // Two boxes are apart as soon as one axis separates them. Faces that just touch count as
    // overlapping.
    for (int Axis = 0; Axis < 3; ++Axis)
        if (State.origin[Axis] + Mins[Axis] > Volume.maxs[Axis] || State.origin[Axis] + Maxs[Axis] < Volume.mins[Axis])
            return false;
    return true;
}

// The run as the timer saw it from its first tick: running since clock 0,
// the volumes the racer already stands in not entered again.
void StartTimerCopy(zvk_timer& Timer, const zvk_player_state& First)
{
    // The reset comes first, so that it cannot undo the running state and the contacts set below.
    zvk_timer_reset(&Timer);
    Timer.state = ZVK_TIMER_RUNNING;
    Timer.start_tick = 0;
    Timer.start_fraction = 0.0f;
    for (int32_t Volume = 0; Volume < Timer.volume_count && Volume < ZVK_TIMER_MAX_VOLUMES; ++Volume)
        if (BoxOverlapsVolume(Timer.volumes[Volume], First) && zvk_timer_touches_trigger(&Timer, Volume, &First))
            Timer.contact[Volume] = ZVK_TIMER_CONTACT_TOUCHING;
}

bool FailFreed(zvk_replay& Replay, std::string& OutError, std::string Text)
{
    // The text was built before this call, so a message that quotes the replay's fields still has
    // the right numbers.
    zvk_replay_free(&Replay);
    return Fail(OutError, std::move(Text));
}

// The blocks after the keyframes; Position is where they begin.
bool ReadBlocks(std::span<const uint8_t> Bytes, const FZvkReplayHeaderInfo& Info, int64_t Position, zvk_replay& Replay, std::string& OutError)
{
    const int64_t Count = ByteCount(Bytes);
    // Version 8 puts its Force Jump block ahead of the gameplay block, so Position has to move
    // past it before the gameplay block can be found.
    if (Info.Version == 8)
    {
        char Error[160] = {0};
        size_t Used = 0;
        if (!zvk_replay_read_forcejump(&Replay, Bytes.data() + Position, static_cast<size_t>(Count - Position), &Used, Error, sizeof Error))
            return Fail(OutError, Error);
        Position += static_cast<int64_t>(Used);
    }
    // Before version 7 nothing follows the keyframes.
    if (Info.Version < 7)
        return true;
    const int64_t Left = Count - Position;
    int64_t Used = 0;
    char Error[256] = {0};
    // The block must start where the header check placed it and use up all the bytes left.
    // Anything else falls through to the errors below, where a message from the library goes
    // before the general one.
    if (Left > 0 && Position == Info.GameplayOffset)
    {
        size_t Consumed = 0;
        const int Ok = zvk_replay_read_gameplay(&Replay, Bytes.data() + Position, static_cast<size_t>(Left), &Consumed, Error, sizeof Error);
        Used = Ok ? static_cast<int64_t>(Consumed) : 0;
        if (Ok && Used == Left)
            return true;
    }
    if (Error[0])
        return Fail(OutError, Sentence("its gameplay block: %s", Error));
    return Fail(OutError, Sentence("its gameplay block is not the rest of the file (%lld of %lld bytes)", static_cast<long long>(Used),
                                   static_cast<long long>(Left)));
}
}

int32_t ZvkReplayKeyframeSize(uint32_t Version)
{
    // A keyframe grew from version to version. Version 5 holds all the fields ahead of the weapon
    // state, and versions from 6 on hold the whole struct.
    switch (Version)
    {
    case 1:
        return 36;
    case 2:
        return 44;
    case 3:
        return 52;
    case 4:
        return 56;
    case 5:
        return 60;
    case 6:
    case 7:
    case 8:
        return static_cast<int32_t>(KeyframeBytes);
    default:
        // A caller must have checked the version already, because this value goes straight into
        // size sums.
        return -1;
    }
}

bool ZvkIsFiniteWithin(double X, double Y, double Z, double Bound)
{
    for (const double Value : {X, Y, Z})
        if (!std::isfinite(Value) || std::fabs(Value) > Bound)
            return false;
    return true;
}

bool ZvkCheckReplayHeader(std::span<const uint8_t> Bytes, FZvkReplayHeaderInfo& OutInfo, std::string& OutError)
{
    // Starts from defaults, but a later refusal leaves the fields read so far, so OutInfo has
    // meaning only when the result is true.
    OutInfo = FZvkReplayHeaderInfo{};
    const int64_t Count = ByteCount(Bytes);
    // The reads at fixed offsets below depend on this length test.
    if (Count < ZvkLeastReplayBytes)
        return Fail(OutError, Sentence("%lld bytes is shorter than a replay's header", static_cast<long long>(Count)));
    if (!TagAt(Bytes, 0, "ZVKR"))
        return Fail(OutError, "not a zvk replay");
    const uint32_t Version = hv::ZvkReadLeU32(Bytes, 4);
    if (Version < 1 || Version > 8)
        return Fail(OutError, Sentence("replay version %u", Version));

    FZvkReplayHeaderInfo& Info = OutInfo;
    Info.Version = Version;
    Info.RulesHash = hv::ZvkReadLeU32(Bytes, 8);
    Info.MapHash = hv::ZvkReadLeU32(Bytes, 12);
    Info.Ticks = hv::ZvkReadLeU32(Bytes, 16);
    Info.KeyframeCount = hv::ZvkReadLeU32(Bytes, 20);
    Info.RunTime = hv::ZvkReadLeF32(Bytes, 24);
    Info.Flags = hv::ZvkReadLeU32(Bytes, 28);
    // The low bits are a loadout only when the upper 16 carry the tag. Without it the replay
    // counts as having loadout 0.
    Info.Loadout = Info.Flags >> 16 == LoadoutTag ? static_cast<int32_t>(Info.Flags & ZVK_LOADOUT_ALL) : 0;

    if (Info.Ticks == 0)
        return Fail(OutError, "a replay with no ticks");
    // Playback begins at a keyframe, so at least one is needed, and there can be no more than one
    // for each tick.
    if (Info.KeyframeCount == 0 || Info.KeyframeCount > Info.Ticks)
        return Fail(OutError, Sentence("%u keyframes for %u ticks", Info.KeyframeCount, Info.Ticks));
    if (!std::isfinite(Info.RunTime) || !(Info.RunTime > 0.0f))
        return Fail(OutError, "an unfinished replay");
    // The time is in milliseconds and a tick lasts 8. For 1000 ticks, which make 8000 ms, a time
    // of 8009 passes and one of 8010 does not.
    if (std::fabs(static_cast<double>(Info.RunTime) - static_cast<double>(Info.Ticks) * TickMs) > TicksTolerance)
        return Fail(OutError, Sentence("its time (%.3f s) is not its %u ticks'", Info.RunTime / 1000.0, Info.Ticks));

    // Widened to 64 bits before multiplying, as both counts come from the file and may be huge. In
    // version 5, 2 keyframes and 100 ticks make 2 * 60 + 100 * 20 = 2120 bytes on top of the
    // header.
    Info.DescribedSize = static_cast<int64_t>(Info.KeyframeCount) * ZvkReplayKeyframeSize(Version) + static_cast<int64_t>(Info.Ticks) * CommandBytes +
                         ZvkLeastReplayBytes;
    // The Force Jump bit and version 8 go together: either one without the other is refused.
    if (((Info.Loadout & ZVK_LOADOUT_FJ) != 0) != (Version == 8))
        return Fail(OutError, "Force Jump requires replay version 8");
    if (Version == 8)
    {
        const int64_t BlockSize = ForceJumpHeaderBytes + ForceJumpRecordBytes * Info.KeyframeCount;
        // Tested before the block's tag and fields are read, so those reads stay inside Bytes.
        if (Info.DescribedSize + BlockSize > Count)
            return Fail(OutError, "truncated Force Jump block");
        const int64_t At = Info.DescribedSize;
        if (!TagAt(Bytes, At, "ZJF1") || hv::ZvkReadLeU32(Bytes, At + 4) != ForceJumpHeaderBytes || hv::ZvkReadLeU32(Bytes, At + 8) != 1 ||
            hv::ZvkReadLeU32(Bytes, At + 12) != ForceJumpRecordBytes)
            return Fail(OutError, "invalid Force Jump block");
        Info.DescribedSize += BlockSize;
    }
    if (Version < 7)
        return true;
    // The gameplay block follows the keyframes, or the Force Jump block in version 8. ReadBlocks
    // later compares its own position with this offset.
    Info.GameplayOffset = Info.DescribedSize;
    int64_t BlockSize = 0;
    if (!ZvkCheckGameplayBlockHeader(Bytes, Info.GameplayOffset, Info.KeyframeCount, BlockSize, OutError))
        return false;
    Info.DescribedSize += BlockSize;
    return true;
}

bool ZvkCheckGameplayBlockHeader(std::span<const uint8_t> Bytes, int64_t Offset, uint32_t KeyframeCount, int64_t& OutBlockSize, std::string& OutError)
{
    OutBlockSize = 0;
    // The forty bytes must be present before the fields below are read. Subtracting the offset,
    // instead of adding to it, keeps a large one from overflowing.
    if (Offset < 0 || ByteCount(Bytes) - Offset < GameplayHeaderBytes)
        return Fail(OutError, "a version 7 replay shorter than its gameplay block's header");
    if (!TagAt(Bytes, Offset, "ZGP1"))
        return Fail(OutError, "its gameplay block has no ZGP1 tag");
    const uint32_t HeaderBytes = hv::ZvkReadLeU32(Bytes, Offset + 4);
    const uint32_t Layout = hv::ZvkReadLeU32(Bytes, Offset + 8);
    const uint32_t RecordBytes = hv::ZvkReadLeU32(Bytes, Offset + 12);
    if (Layout != 1)
        return Fail(OutError, Sentence("gameplay block layout %u", Layout));
    // A header longer than the 40 bytes read here is accepted up to the limit, and its full length
    // goes into the block size.
    if (HeaderBytes < GameplayHeaderBytes || HeaderBytes > GameplayHeaderMax)
        return Fail(OutError, Sentence("a gameplay block header of %u bytes", HeaderBytes));
    const uint32_t MoverSlots = hv::ZvkReadLeU32(Bytes, Offset + 16), ItemSlots = hv::ZvkReadLeU32(Bytes, Offset + 20), TimerSlots = hv::ZvkReadLeU32(Bytes, Offset + 24);
    const uint32_t Movers = hv::ZvkReadLeU32(Bytes, Offset + 28), Items = hv::ZvkReadLeU32(Bytes, Offset + 32), Timers = hv::ZvkReadLeU32(Bytes, Offset + 36);
    // The counts are held to their slots and to the library's limits before the size formula below
    // uses them.
    if (Movers > MoverSlots || Movers > ZVK_GP_MAX_MOVERS || Items > ItemSlots || Items > ZVK_GP_MAX_ITEMS || Timers > TimerSlots ||
        Timers > ZVK_GP_MAX_TIMERS)
        return Fail(OutError, Sentence("a gameplay block of %u movers, %u items and %u timers is past its limits", Movers, Items, Timers));
    // Each mover takes eight words, each item and timer one, and 120 bytes are fixed: 2 movers, 3
    // items and 1 timer give 20 * 4 + 120 = 200.
    if (RecordBytes != (8 * Movers + Items + Timers) * 4 + 120)
        return Fail(OutError, Sentence("a gameplay record of %u bytes is not the one its slots describe", RecordBytes));
    // This is the size the header claims. Whether the bytes are really there is settled when
    // HeaderForBoard and ZvkReadReplayForGhost compare DescribedSize with the length.
    OutBlockSize = static_cast<int64_t>(KeyframeCount) * RecordBytes + HeaderBytes;
    return true;
}

bool ZvkCheckReplayAgainstGhost(std::span<const uint8_t> Bytes, const FZvkBoardKey& Board, double RecordSeconds, std::string& OutError)
{
    FZvkReplayHeaderInfo Info;
    return HeaderForBoard(Bytes, Board, RecordSeconds, Info, OutError);
}

bool ZvkCheckReplayAgainstGhost(std::span<const uint8_t> Bytes, const FZvkGhostInfo& Ghost, double RecordSeconds, std::string& OutError)
{
    return ZvkCheckReplayAgainstGhost(Bytes, Ghost.Board, RecordSeconds, OutError);
}

bool ZvkReadReplayForGhost(std::span<const uint8_t> Bytes, zvk_replay& OutReplay, std::string& OutError)
{
    // Whatever OutReplay held is released first, so the caller must pass one that is initialised,
    // not raw memory.
    zvk_replay_free(&OutReplay);
    FZvkReplayHeaderInfo Info;
    if (!ZvkCheckReplayHeader(Bytes, Info, OutError))
        return false;
    if (Info.DescribedSize != ByteCount(Bytes))
        return Fail(OutError, Sentence("the replay's header describes %lld bytes, not %lld", static_cast<long long>(Info.DescribedSize),
                                       static_cast<long long>(ByteCount(Bytes))));

    zvk_replay& Replay = OutReplay;
    Replay.rules_hash = Info.RulesHash;
    Replay.map_hash = Info.MapHash;
    Replay.command_count = Info.Ticks;
    Replay.keyframe_count = Info.KeyframeCount;
    Replay.run_time = Info.RunTime;
    const bool bTagged = Info.Flags >> 16 == LoadoutTag;
    Replay.loadout = Info.Loadout;
    // The weapon mode sits in bits 8 to 15, below the tag, and like the loadout it is read only
    // when the tag is there.
    Replay.weapon_mode = bTagged ? static_cast<int32_t>(Info.Flags >> 8 & 0xffu) : 0;
    for (int Axis = 0; Axis < 3; ++Axis)
        Replay.start_origin[Axis] = hv::ZvkReadLeF32(Bytes, 32 + 4 * Axis);

    // The library frees these arrays, so they come from its allocator.
    if (Info.Ticks > INT32_MAX || Info.KeyframeCount > INT32_MAX)
        return FailFreed(Replay, OutError, "out of memory for the replay");
    Replay.commands = static_cast<zvk_replay_command*>(std::malloc(static_cast<size_t>(Info.Ticks) * sizeof(zvk_replay_command)));
    Replay.keyframes = static_cast<zvk_keyframe*>(std::malloc(static_cast<size_t>(Info.KeyframeCount) * sizeof(zvk_keyframe)));
    // Both allocations are tested together, so if just one fails, the other is still released
    // through the replay.
    if (!Replay.commands || !Replay.keyframes)
        return FailFreed(Replay, OutError, "out of memory for the replay");
    // The counts were held to INT32_MAX above, so these casts keep their values.
    Replay.command_capacity = static_cast<int32_t>(Info.Ticks);
    Replay.keyframe_capacity = static_cast<int32_t>(Info.KeyframeCount);

    // The file holds all commands first and then all keyframes. DescribedSize equals the length by
    // now, so neither loop runs past the end of Bytes.
    int64_t Position = ZvkLeastReplayBytes;
    for (uint32_t Index = 0; Index < Info.Ticks; ++Index, Position += CommandBytes)
        ReadCommand(Bytes, Position, Replay.commands[Index]);
    const int64_t KeyframeSize = ZvkReplayKeyframeSize(Info.Version);
    for (uint32_t Index = 0; Index < Info.KeyframeCount; ++Index, Position += KeyframeSize)
        ReadKeyframe(Bytes, Position, KeyframeSize, Replay.keyframes[Index]);
    // Keyframes from before version 6 carry no weapon state; theirs is all zeros and goes through
    // the same test.
    for (uint32_t Index = 0; Index < Info.KeyframeCount; ++Index)
        if (!zvk_weapon_state_validate(&Replay.keyframes[Index].weapon))
            return FailFreed(Replay, OutError, "invalid replay weapon state");
    // ReadBlocks reports its errors without freeing, so the replay is released here.
    if (!ReadBlocks(Bytes, Info, Position, Replay, OutError))
    {
        zvk_replay_free(&Replay);
        return false;
    }
    return true;
}

bool ZvkCheckReplayNumbers(const zvk_replay& Replay, std::string& OutError)
{
    const float* Spawn = Replay.start_origin;
    if (!ZvkIsFiniteWithin(Spawn[0], Spawn[1], Spawn[2], ZvkGhostPositionBound))
        return Fail(OutError, "its spawn holds a number that is not finite or out of bounds");
    for (uint32_t Index = 0; Index < Replay.command_count; ++Index)
    {
        const float* Angles = Replay.commands[Index].angles;
        // An infinite bound leaves only the test for finite values, since angles have no range to
        // keep to.
        if (!ZvkIsFiniteWithin(Angles[0], Angles[1], Angles[2], HUGE_VAL))
            return Fail(OutError, Sentence("its command %u holds an angle that is not finite", Index));
    }
    for (uint32_t Index = 0; Index < Replay.keyframe_count; ++Index)
    {
        const zvk_keyframe& Keyframe = Replay.keyframes[Index];
        if (!ZvkIsFiniteWithin(Keyframe.origin[0], Keyframe.origin[1], Keyframe.origin[2], ZvkGhostPositionBound) ||
            !ZvkIsFiniteWithin(Keyframe.velocity[0], Keyframe.velocity[1], Keyframe.velocity[2], ZvkGhostVelocityBound) ||
            !std::isfinite(Keyframe.boost_meter))
            return Fail(OutError, Sentence("its keyframe %u (tick %u) holds a number that is not finite or out of bounds", Index, Keyframe.tick));
    }
    return true;
}

double ZvkNearestTimerVolume(const zvk_timer& Timer, int32_t Kind, const zvk_player_state& State)
{
    // Stays -1 when no volume of that kind gives a distance of 0 or more. Callers then skip their
    // distance test instead of refusing the run.
    double Nearest = -1.0;
    for (int32_t Volume = 0; Volume < Timer.volume_count && Volume < ZVK_TIMER_MAX_VOLUMES; ++Volume)
    {
        if (Timer.volumes[Volume].kind != Kind)
            continue;
        const double Distance = zvk_timer_trigger_distance(&Timer, Volume, &State);
        if (Distance >= 0.0 && (Nearest < 0.0 || Distance < Nearest))
            Nearest = Distance;
    }
    return Nearest;
}

bool ZvkCheckGhostRunsCourse(const zvk_replay& Replay, const zvk_course* Course, const zvk_rules* Rules, const zvk_timer* Timer, std::string& OutError)
{
    if (!Course || !Course->world || !Rules || !Timer)
        return Fail(OutError, "no course to check it against");
    if (!HasVolume(*Timer, ZVK_TIMER_VOLUME_START) || !HasVolume(*Timer, ZVK_TIMER_VOLUME_FINISH))
        return Fail(OutError, "this course has no start and finish to check it against");

    // The cursor and the timers are large records: keep them off the stack.
    auto Cursor = std::make_unique<zvk_replay_cursor>();
    zvk_replay_cursor& Playback = *Cursor;
    zvk_replay_cursor_begin(&Playback, &Replay);
    // The checks start from the state after tick 1. A replay whose playback begins later would
    // leave its opening ticks unchecked.
    if (Replay.command_count == 0 || Replay.keyframe_count == 0 || Playback.tick != 1 || !StateWithinBounds(Playback.state))
        return Fail(OutError, "it does not begin at its first keyframe");

    const double StartDistance = ZvkNearestTimerVolume(*Timer, ZVK_TIMER_VOLUME_START, Playback.state);
    // One tick has already passed, so the racer may have left the start volume, but by no more
    // than one tick of movement.
    if (StartDistance >= 0.0 && StartDistance > ReachFrom(Playback.state, *Rules))
        return Fail(OutError, Sentence("it does not leave the start on its first tick (%.0f units from it)", StartDistance));

    // The run is followed on a copy, so the caller's timer is left as it was.
    auto Run = std::make_unique<zvk_timer>(*Timer);
    StartTimerCopy(*Run, Playback.state);
    const uint32_t Ticks = Replay.command_count;
    // Tick counts the ticks already done and each pass plays the next one: a replay of 100
    // commands seeks from tick 2 to tick 100.
    for (uint32_t Tick = static_cast<uint32_t>(Playback.tick); Tick < Ticks; ++Tick)
    {
        // Copied out before the seek, which moves Playback.state on. The timer needs both ends of
        // the step to catch a volume crossed between them.
        const float Before[3] = {Playback.state.origin[0], Playback.state.origin[1], Playback.state.origin[2]};
        const zvk_player_state* State = zvk_replay_cursor_seek(&Playback, Course, Rules, static_cast<int32_t>(Tick + 1));
        if (!State || !StateWithinBounds(*State))
            return Fail(OutError, Sentence("its re-simulation is no number at tick %u", Tick + 1));
        const uint32_t Events = zvk_timer_update(Run.get(), State, Before, Tick);
        if (Events & ZVK_TIMER_EV_RESET)
            return Fail(OutError, Sentence("it falls into a pit at tick %u", Tick + 1));
        // Reaching the finish within the recorded ticks is refused, because the commands after it
        // would not belong to the run.
        if (Events & ZVK_TIMER_EV_FINISHED)
            return Fail(OutError, Sentence("it finishes at tick %u, before its recording ends (%u ticks)", Tick + 1, Ticks));
    }

    // The finishing tick is never recorded: the last command once more.
    auto Next = std::make_unique<zvk_player_state>(Playback.state);
    zvk_usercmd Command;
    zvk_replay_usercmd(&Replay, Replay.command_count - 1, Rules->command_msec, &Command);
    zvk_pmove(Course, Next.get(), &Command, Rules);
    auto Finish = std::make_unique<zvk_timer>(*Run);
    if (zvk_timer_update(Finish.get(), Next.get(), Playback.state.origin, Ticks) & ZVK_TIMER_EV_FINISHED)
        return true;

    const double FinishDistance = ZvkNearestTimerVolume(*Timer, ZVK_TIMER_VOLUME_FINISH, Playback.state);
    // The command that really finished the run may differ from the repeated one, so missing the
    // finish here is accepted as long as it lies within one tick's reach.
    if (FinishDistance >= 0.0 && FinishDistance > ReachFrom(Playback.state, *Rules))
        return Fail(OutError, Sentence("it stops short of the finish (%.0f units from it)", FinishDistance));
    return true;
}

bool ZvkVerifyRecordGhost(std::span<const uint8_t> Bytes, const FZvkGhostInfo& Ghost, const zvk_course* Course, const zvk_rules* Rules,
                          const zvk_timer* Timer, uint32_t LoadedMapHash, zvk_replay& OutReplay, std::string& OutError)
{
    // Emptied at once, so that a refusal on the way does not leave the caller with an earlier
    // replay.
    zvk_replay_free(&OutReplay);
    const int64_t Count = ByteCount(Bytes);
    if (Count != Ghost.Size)
        return Fail(OutError, Sentence("%lld bytes, not the %lld described", static_cast<long long>(Count), static_cast<long long>(Ghost.Size)));
    // A ghost described without a hash skips this test. The hex digits may be in either case.
    if (!Ghost.Sha256.empty() && !hv::ZvkEqualsIgnoreCase(ZvkSha256Hex(Bytes.data(), Count), Ghost.Sha256))
        return Fail(OutError, "its SHA-256 is not the one described");
    FZvkReplayHeaderInfo Info;
    if (!HeaderForBoard(Bytes, Ghost.Board, Ghost.Seconds, Info, OutError))
        return false;
    if (!Course || !Course->world || !Rules || !Timer)
        return Fail(OutError, "no course to check it against");
    // The ghost's board must also be the one loaded here: the simulation below uses this course
    // and these rules, and on others it would say nothing about the record.
    if (LoadedMapHash != Ghost.Board.MapHash || zvk_rules_hash(Rules) != Ghost.Board.RulesHash)
        return Fail(OutError, "not the board raced here");
    // The count alone can be judged from the header, before the arrays are allocated. The ticks of
    // the keyframes have to wait until they are read.
    if (Info.KeyframeCount != KeyframesForTicks(Info.Ticks))
        return Fail(OutError, Sentence("its header's %u keyframes for %u ticks are not one every %u from the first", Info.KeyframeCount, Info.Ticks,
                                       ZvkGhostKeyframeInterval));
    if (!ZvkReadReplayForGhost(Bytes, OutReplay, OutError))
        return false;

    zvk_replay& Replay = OutReplay;
    bool bSpaced = Replay.keyframe_count == KeyframesForTicks(Replay.command_count);
    // With an interval of N the keyframes must sit at ticks 1, N + 1, 2N + 1 and so on. The loop
    // stops at the first that does not.
    for (uint32_t Index = 0; bSpaced && Index < Replay.keyframe_count; ++Index)
        bSpaced = Replay.keyframes[Index].tick == Index * ZvkGhostKeyframeInterval + 1;
    if (!bSpaced)
        return FailFreed(Replay, OutError, Sentence("%u keyframes for %u ticks, not one every %u from the first", Replay.keyframe_count,
                                                    Replay.command_count, ZvkGhostKeyframeInterval));
    // The numbers are checked before any simulation, so that NaN or a huge position never gets
    // into the movement code.
    if (!ZvkCheckReplayNumbers(Replay, OutError))
        return FailFreed(Replay, OutError, OutError);
    char Error[256] = {0};
    if (!zvk_replay_check(&Replay, Course, Rules, Error, sizeof Error))
        return FailFreed(Replay, OutError, Sentence("its map gameplay could not be this course's: %s", Error));
    zvk_replay_verification Result{};
    zvk_replay_verify(&Replay, Course, Rules, LoadedMapHash, &Result);
    if (!Result.ok)
    {
        // A mismatch of rules or map is reported ahead of the drift, because the failing tick
        // would only be a consequence of it.
        if (!Result.rules_match)
            return FailFreed(Replay, OutError, "recorded under other rules");
        if (!Result.map_match)
            return FailFreed(Replay, OutError, "recorded on another course version");
        return FailFreed(Replay, OutError,
                         Sentence("its re-simulation leaves the recording at tick %d (%.2f units off)", Result.first_failing_tick, Result.largest_error));
    }
    // The verification above compares the recording with its re-simulation; this step adds that
    // the run goes from start to finish. On success the replay stays in OutReplay, and the caller
    // has to free it.
    if (!ZvkCheckGhostRunsCourse(Replay, Course, Rules, Timer, OutError))
        return FailFreed(Replay, OutError, OutError);
    return true;
}
