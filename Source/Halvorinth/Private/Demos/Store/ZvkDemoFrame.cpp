#include "Game/Demos/Store/ZvkDemoFrame.h"

#include "Platform/Public/Text/ZvkLittleEndian.h"

#include <bit>
#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
constexpr float FloatBound = 1e9f;
constexpr double DoubleBound = 1e12;

// More than any frame the writer can put out, however wrong its values:
// every word it writes comes from a field of its own of at least a byte,
// but for the shots, whose number is checked before the first is written,
// and for the two texts, two masks and a few counts the last term holds.
constexpr size_t WriterRoom = 4 * (sizeof(FZvkDemoFrame) + sizeof(zvk_player_state) + (ZvkDemoMaxShots + 1) * sizeof(FZvkDemoShot)) + 4096;
static_assert(WriterRoom <= ZvkDemoMaxPayload, "any frame the writer puts out fits a payload");

// One codec for both directions, so that the writer and the reader can
// never disagree on the order or the checks of the items. The direction is
// the codec's type: a frame is written every tick, and the writer's steps
// carry no reader's branches.
template <bool bReading>
class TZvkFrameCodec
{
public:
    // Writes into Room, which holds at least WriterRoom bytes, so that the
    // writer checks no room as it goes.
    explicit TZvkFrameCodec(std::span<uint8_t> Room)
        requires(!bReading)
        : Out(Room.data())
    {
    }
    explicit TZvkFrameCodec(std::span<const uint8_t> InBytes)
        requires bReading
        : In(InBytes)
    {
    }

    static constexpr bool IsReading() { return bReading; }
    size_t Written() const { return Position; }
    bool Ok() const { return bOk; }
    bool ConsumedAll() const { return !IsReading() || Position == In.size(); }
    void Fail() { bOk = false; }

    // The writer writes on after a failure, as what it wrote is dropped:
    // its words then need no check each.
    void Raw(uint32_t& Value)
    {
        if (IsReading())
        {
            if (!bOk)
                return;
            if (In.size() - Position < 4)
            {
                bOk = false;
                return;
            }
            Value = hv::ZvkReadLeU32(In, Position);
            Position += 4;
            return;
        }
        // Every tick writes a frame of a few hundred words, straight into
        // place and a word a store: a byte store might be the codec's own
        // members for all the compiler knows, read again after each one.
        // The compiler does not always join four byte stores into one.
        if constexpr (std::endian::native == std::endian::little)
            std::memcpy(Out + Position, &Value, sizeof Value);
        else
        {
            const uint8_t Bytes[4] = {static_cast<uint8_t>(Value), static_cast<uint8_t>(Value >> 8), static_cast<uint8_t>(Value >> 16),
                                      static_cast<uint8_t>(Value >> 24)};
            std::memcpy(Out + Position, Bytes, sizeof Bytes);
        }
        Position += 4;
    }

    // Count words that lie one after another, as a struct holds them in
    // the order they are coded, at once: on a little-endian processor
    // their bytes are the payload's. What they must hold is checked after
    // them (see Raw); the reader reads none of them past a failure.
    void Words(void* First, size_t Count)
    {
        uint8_t* Bytes = static_cast<uint8_t*>(First);
        if constexpr (std::endian::native == std::endian::little)
        {
            if (IsReading())
            {
                if (!bOk)
                    return;
                if ((In.size() - Position) / 4 < Count)
                {
                    bOk = false;
                    return;
                }
                std::memcpy(Bytes, In.data() + Position, Count * 4);
            }
            else
                std::memcpy(Out + Position, Bytes, Count * 4);
            Position += Count * 4;
        }
        else
        {
            for (size_t Index = 0; Index < Count; ++Index)
            {
                uint32_t Value = 0;
                std::memcpy(&Value, Bytes + 4 * Index, 4);
                Raw(Value);
                if (IsReading())
                    std::memcpy(Bytes + 4 * Index, &Value, 4);
            }
        }
    }

    // The bound of Float, for values coded by Words: the largest magnitude's
    // bits against the bound's, with no branch a value; four at once where
    // the processor compares four, the last four over those before them.
    void CheckFloats(const float* Values, int Count)
    {
#if defined(__SSE2__)
        if (Count >= 4)
        {
            const __m128i Magnitude = _mm_set1_epi32(0x7fffffff);
            const __m128i Bound = _mm_set1_epi32(std::bit_cast<int32_t>(FloatBound));
            const auto Past = [&](int First) {
                return _mm_cmpgt_epi32(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Values + First)), Magnitude), Bound);
            };
            __m128i Over = Past(Count - 4);
            for (int First = 0; First + 4 < Count; First += 4)
                Over = _mm_or_si128(Over, Past(First));
            Check(_mm_movemask_epi8(Over) == 0);
            return;
        }
#endif
        uint32_t Largest = 0;
        for (int Index = 0; Index < Count; ++Index)
            Largest = std::max(Largest, std::bit_cast<uint32_t>(Values[Index]) & 0x7fffffffu);
        Check(Largest <= std::bit_cast<uint32_t>(FloatBound));
    }

    void Word(int32_t& Value)
    {
        uint32_t Bits = std::bit_cast<uint32_t>(Value);
        Raw(Bits);
        Take(Value, std::bit_cast<int32_t>(Bits));
    }

    void Word(uint32_t& Value) { Raw(Value); }

    void Ranged(int32_t& Value, int32_t Low, int32_t High)
    {
        CheckBeforeWrite(Value >= Low && Value <= High);
        Word(Value);
        CheckRead(Value >= Low && Value <= High);
    }

    void Flag(int32_t& Value) { Ranged(Value, 0, 1); }

    void Flag(bool& Value)
    {
        int32_t Bit = Value ? 1 : 0;
        Flag(Bit);
        Take(Value, Bit != 0);
    }

    void Weapon(int32_t& Value)
    {
        const auto Known = [&] { return Value >= -1 && Value <= 5 && Value != 4; };
        CheckBeforeWrite(Known());
        Word(Value);
        CheckRead(Known());
    }

    // A finite value within the bound, told from its bits: their order is
    // the magnitudes', and no infinity or NaN lies below the bound's.
    void Float(float& Value, bool bBounded = true)
    {
        const auto Fits = [&] { return !bBounded || (std::bit_cast<uint32_t>(Value) & 0x7fffffffu) <= std::bit_cast<uint32_t>(FloatBound); };
        CheckBeforeWrite(Fits());
        uint32_t Bits = std::bit_cast<uint32_t>(Value);
        Raw(Bits);
        Take(Value, std::bit_cast<float>(Bits));
        CheckRead(Fits());
    }

    void Double(double& Value, bool bBounded = true)
    {
        const auto Fits = [&] {
            return !bBounded || (std::bit_cast<uint64_t>(Value) & ~(uint64_t(1) << 63)) <= std::bit_cast<uint64_t>(DoubleBound);
        };
        CheckBeforeWrite(Fits());
        // Its low word first, as the processor holds it where it is little-endian.
        if constexpr (!bReading && std::endian::native == std::endian::little)
        {
            std::memcpy(Out + Position, &Value, sizeof Value);
            Position += sizeof Value;
            return;
        }
        const uint64_t Bits = std::bit_cast<uint64_t>(Value);
        uint32_t Low = static_cast<uint32_t>(Bits);
        uint32_t High = static_cast<uint32_t>(Bits >> 32);
        Raw(Low);
        Raw(High);
        Take(Value, std::bit_cast<double>(uint64_t(High) << 32 | Low));
        CheckRead(Fits());
    }

    void Move(int8_t& Value)
    {
        int32_t Wide = Value;
        Ranged(Wide, -127, 127);
        Take(Value, static_cast<int8_t>(Wide));
    }

    void Text(std::string& Value, uint32_t Limit)
    {
        uint32_t Length = static_cast<uint32_t>(Value.size());
        CheckBeforeWrite(Length <= Limit);
        Raw(Length);
        CheckRead(Length <= Limit);
        if (!bOk)
            return;
        if (!IsReading())
        {
            // Nearly every frame's texts are empty: they call no copy.
            if (Length != 0)
                std::memcpy(Out + Position, Value.data(), Length);
            Position += Length;
            return;
        }
        if (In.size() - Position < Length)
        {
            bOk = false;
            return;
        }
        Value.assign(reinterpret_cast<const char*>(In.data() + Position), Length);
        Position += Length;
        if (!Value.empty() && Value.back() == '\0')
            Value.pop_back();
    }

    // Stores what was read. The writer leaves the frame as it is, so that
    // it can code a frame it was handed as constant.
    template <typename T>
    void Take(T& Value, T Read)
    {
        if (IsReading())
            Value = Read;
    }

    void Check(bool bHolds)
    {
        if (!bHolds)
            bOk = false;
    }

    // The encoder refuses a bad value before it is written; the decoder
    // judges what it read.
    void CheckBeforeWrite(bool bHolds)
    {
        if (!IsReading())
            Check(bHolds);
    }

    // The writer leaves the frame as it is, so what it judged before the
    // write holds after it: only the reader judges again.
    void CheckRead(bool bHolds)
    {
        if (IsReading())
            Check(bHolds);
    }

private:
    uint8_t* Out = nullptr;
    std::span<const uint8_t> In;
    size_t Position = 0;
    bool bOk = true;
};

#if defined(__SSE2__)
// Sixty-four lanes as bits, set where a lane is not 0: ZeroAt(Index) gives
// lanes Index to Index + 3 compared with 0 (all ones where 0).
template <typename TZeroAt>
uint64_t NotZeroBits64(const TZeroAt& ZeroAt)
{
    uint64_t Mask = 0;
    for (int Index = 0; Index < 64; Index += 16)
    {
        // The all-ones and zero lanes narrow to bytes as they are.
        const __m128i Low = _mm_packs_epi32(ZeroAt(Index), ZeroAt(Index + 4));
        const __m128i High = _mm_packs_epi32(ZeroAt(Index + 8), ZeroAt(Index + 12));
        const uint32_t Sixteen = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(Low, High)));
        Mask |= uint64_t(~Sixteen & 0xffffu) << Index;
    }
    return Mask;
}
#endif

// One bit a projectile slot whose kind is not 0; every frame asks, and
// sixteen slots are looked at a step where the processor compares four
// kinds at once. Nearly every frame has none in flight, which the kinds
// ORed together, a word a slot and eight slots a step, tell first.
uint64_t ProjectilesInFlight(const zvk_weapon_state& Weapon)
{
    static_assert(ZVK_MAX_PROJECTILES == 64, "one bit a projectile");
    const zvk_projectile* const Slots = Weapon.projectiles;
    int32_t AnyKind = 0;
    for (int Index = 0; Index < ZVK_MAX_PROJECTILES; Index += 8)
        AnyKind |= Slots[Index].kind | Slots[Index + 1].kind | Slots[Index + 2].kind | Slots[Index + 3].kind | Slots[Index + 4].kind |
                   Slots[Index + 5].kind | Slots[Index + 6].kind | Slots[Index + 7].kind;
    if (AnyKind == 0)
        return 0;
    uint64_t Mask = 0;
#if defined(__SSE2__)
    static_assert(sizeof(zvk_projectile) == 32 && offsetof(zvk_projectile, kind) == 24, "a kind a projectile's third word from its middle");
    const auto Middle = [&](int Index) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(reinterpret_cast<const uint8_t*>(&Weapon.projectiles[Index]) + 16));
    };
    // Four projectiles' kinds side by side, each compared with 0.
    const auto Empty = [&](int Index) {
        const __m128i Kinds = _mm_unpacklo_epi64(_mm_unpackhi_epi32(Middle(Index), Middle(Index + 1)),
                                                 _mm_unpackhi_epi32(Middle(Index + 2), Middle(Index + 3)));
        return _mm_cmpeq_epi32(Kinds, _mm_setzero_si128());
    };
    Mask = NotZeroBits64(Empty);
#else
    for (int Index = 0; Index < ZVK_MAX_PROJECTILES; ++Index)
        Mask |= uint64_t(Weapon.projectiles[Index].kind != 0) << Index;
#endif
    return Mask;
}

template <class TCodec>
void CodeWeaponSection(TCodec& Codec, zvk_weapon_section& Section)
{
    zvk_weapon_state& Weapon = Section.state;
    // The armed flag to the doors' damage.
    static_assert(offsetof(zvk_weapon_state, door_damage) == 16 * 4 && offsetof(zvk_weapon_state, projectiles) == 24 * 4,
                  "the weapon's words before its projectiles");
    Codec.Words(&Weapon, 24);
    Codec.CheckFloats(Weapon.door_damage, ZVK_MAX_WEAPON_DOORS);

    // Only projectiles in flight are written.
    uint64_t Mask = Codec.IsReading() ? 0 : ProjectilesInFlight(Weapon);
    uint32_t Low = static_cast<uint32_t>(Mask);
    uint32_t High = static_cast<uint32_t>(Mask >> 32);
    Codec.Word(Low);
    Codec.Word(High);
    Mask = uint64_t(High) << 32 | Low;
    // The projectiles in flight one by one, lowest first, without passing
    // over the empty slots.
    static_assert(ZVK_MAX_PROJECTILES <= 64, "one bit a projectile");
    for (uint64_t Left = Mask; Left != 0 && Codec.Ok(); Left &= Left - 1)
    {
        const int Index = std::countr_zero(Left);
        if (Index >= ZVK_MAX_PROJECTILES)
            break;
        zvk_projectile& Projectile = Weapon.projectiles[Index];
        static_assert(sizeof(zvk_projectile) == 8 * 4 && offsetof(zvk_projectile, kind) == 6 * 4, "a projectile's eight words");
        Codec.Words(&Projectile, 8);
        Codec.CheckFloats(Projectile.position, 3);
        Codec.CheckFloats(Projectile.velocity, 3);
        Codec.Check(Projectile.kind >= 1 && Projectile.kind <= 9);
    }

    Codec.Ranged(Section.shot_count, 0, ZVK_MAX_SHOT_EVENTS);
    for (int Index = 0; Index < Section.shot_count && Codec.Ok(); ++Index)
    {
        zvk_shot_event& Shot = Section.shots[Index];
        static_assert(sizeof(zvk_shot_event) == 6 * 4 && offsetof(zvk_shot_event, point) == 2 * 4, "a shot event's six words");
        Codec.Words(&Shot, 6);
        Codec.CheckFloats(Shot.point, 3);
        Codec.CheckFloats(&Shot.strength, 1);
    }
}

template <class TCodec>
void CodeGameplaySection(TCodec& Codec, zvk_gameplay_section& Section)
{
    Codec.Word(Section.active);
    if (Section.active == 0 || !Codec.Ok())
        return;
    // The flags to the hook's point, then the lists they count.
    static_assert(offsetof(zvk_gameplay_section, flags) == 4 && offsetof(zvk_gameplay_section, item_ready) == 33 * 4,
                  "the gameplay section's words before its lists");
    Codec.Words(&Section.flags, 32);
    Codec.CheckFloats(&Section.view_turn, 1);
    Codec.Check(Section.mover_count >= 0 && Section.mover_count <= ZVK_GP_MAX_MOVERS);
    Codec.Check(Section.item_count >= 0 && Section.item_count <= ZVK_GP_MAX_ITEMS);
    Codec.Check(Section.timer_count >= 0 && Section.timer_count <= ZVK_GP_MAX_TIMERS);
    static_assert(offsetof(zvk_gameplay_section, hook_velocity) == offsetof(zvk_gameplay_section, hook_origin) + 3 * 4 &&
                      offsetof(zvk_gameplay_section, hook_point) == offsetof(zvk_gameplay_section, hook_origin) + 6 * 4,
                  "the hook's nine floats");
    Codec.CheckFloats(Section.hook_origin, 9);
    if (!Codec.Ok())
        return;
    Codec.Words(Section.item_ready, static_cast<size_t>(Section.item_count));
    Codec.Words(Section.timer, static_cast<size_t>(Section.timer_count));
    static_assert(sizeof(zvk_gp_mover_state) == 8 * 4 && offsetof(zvk_gp_mover_state, from) == 6 * 4, "a mover's eight words");
    Codec.Words(Section.mover_state, 8 * static_cast<size_t>(Section.mover_count));
    for (int Index = 0; Index < Section.mover_count; ++Index)
    {
        Codec.CheckFloats(&Section.mover_state[Index].from, 1);
        Codec.CheckFloats(&Section.mover_state[Index].to, 1);
    }
}

template <class TCodec>
void CodePlayerState(TCodec& Codec, zvk_player_state& State)
{
    // The origin to the launch marker.
    static_assert(offsetof(zvk_player_state, walking) == 17 * 4 && offsetof(zvk_player_state, weapon_section) == 25 * 4,
                  "the player state's words before its sections");
    Codec.Words(&State, 25);
    // The origin, velocity and view angles lie one after another: nine
    // floats judged at once.
    static_assert(offsetof(zvk_player_state, velocity) == 3 * 4 && offsetof(zvk_player_state, view_angles) == 6 * 4, "the state's first nine floats");
    Codec.CheckFloats(State.origin, 9);
    Codec.CheckFloats(&State.boost_meter, 1);
    Codec.Check(State.walking == 0 || State.walking == 1);
    Codec.CheckFloats(State.ground_normal, 3);
    Codec.CheckFloats(&State.view_height, 1);
    CodeWeaponSection(Codec, State.weapon_section);
    CodeGameplaySection(Codec, State.gameplay_section);

    zvk_forcejump_state& Force = State.forcejump;
    static_assert(sizeof(zvk_forcejump_state) == 10 * 4 && offsetof(zvk_forcejump_state, start_height) == 5 * 4, "the Force Jump's ten words");
    Codec.Words(&Force, 10);
    Codec.CheckFloats(&Force.start_height, 1);
    Codec.Ranged(State.event_count, 0, ZVK_MAX_EVENTS);
    if (!Codec.Ok())
        return;
    static_assert(sizeof(zvk_event) == 6 * 4 && offsetof(zvk_event, origin) == 3 * 4, "an event's six words");
    Codec.Words(State.events, 6 * static_cast<size_t>(State.event_count));
    for (int Index = 0; Index < State.event_count; ++Index)
        Codec.CheckFloats(State.events[Index].origin, 3);
}

template <class TCodec>
void CodeCommand(TCodec& Codec, zvk_usercmd& Command)
{
    Codec.Ranged(Command.msec, 0, 100);
    Codec.Words(Command.angles, 3);
    Codec.CheckFloats(Command.angles, 3);
    Codec.Move(Command.forwardmove);
    Codec.Move(Command.rightmove);
    Codec.Move(Command.upmove);
    Codec.Word(Command.buttons);
}

template <class TCodec>
void CodeHud(TCodec& Codec, FZvkDemoHudState& Hud)
{
    Codec.Flag(Hud.bValid);
    Codec.Flag(Hud.bAirborne);
    Codec.Flag(Hud.bSurfing);
    Codec.Weapon(Hud.HeldWeapon);
    Codec.Ranged(Hud.GunIndex, 0, 7);
    // The speed to the checkpoint total.
    static_assert(offsetof(FZvkDemoHudState, CheckpointTotal) == offsetof(FZvkDemoHudState, Speed) + 6 * 4, "the HUD's seven plain words");
    Codec.Words(&Hud.Speed, 7);
    Codec.Ranged(Hud.CheckpointCount, 0, ZVK_TIMER_MAX_CHECKPOINTS);
    Codec.Ranged(Hud.MoveKeys, 0, 15);
    // The high word of the mask only exists past 32 checkpoints.
    uint32_t Low = static_cast<uint32_t>(Hud.CheckpointMask);
    uint32_t High = static_cast<uint32_t>(Hud.CheckpointMask >> 32);
    Codec.Word(Low);
    if (Hud.CheckpointCount >= 33)
        Codec.Word(High);
    else if (Codec.IsReading())
        High = 0;
    Codec.Take(Hud.CheckpointMask, uint64_t(High) << 32 | Low);
    Codec.Word(Hud.SplitCheckpoint);
    Codec.Flag(Hud.bSplitShown);
    Codec.Flag(Hud.bSplitAhead);
    Codec.Word(Hud.SplitRank);
    Codec.Double(Hud.SplitSeconds);
    Codec.Flag(Hud.bHasPersonalBest);
    Codec.Double(Hud.PersonalBestSeconds, false);
    Codec.Flag(Hud.bHasRecord);
    Codec.Double(Hud.RecordSeconds, false);
    Codec.Flag(Hud.bHasSplitDelta);
    Codec.Double(Hud.SplitDelta, false);
    Codec.Text(Hud.LastText, 512);
    Codec.Double(Hud.LastNumber);
    Codec.Float(Hud.SplitNoticeOpacity);
    Codec.Check(Hud.SplitNoticeOpacity >= 0.0f && Hud.SplitNoticeOpacity <= 1.0f);
    Codec.Words(Hud.Meters, 7);
    Codec.CheckFloats(Hud.Meters, 7);
    Codec.Words(Hud.Counters, 4);
    Codec.Words(Hud.Readouts, 4);
    Codec.CheckFloats(Hud.Readouts, 4);
    Codec.Flag(Hud.bBoostReady);
    Codec.Flag(Hud.bHookAttached);
    Codec.Text(Hud.Notice, 128);
    Codec.Double(Hud.NoticeSeconds);
}

template <class TCodec>
void CodeShots(TCodec& Codec, std::vector<FZvkDemoShot>& Shots)
{
    int32_t Count = static_cast<int32_t>(std::min<size_t>(Shots.size(), ZvkDemoMaxShots + 1));
    Codec.Ranged(Count, 0, ZvkDemoMaxShots);
    if (!Codec.Ok())
        return;
    if (Codec.IsReading())
        Shots.resize(static_cast<size_t>(Count));
    for (FZvkDemoShot& Shot : Shots)
    {
        Codec.Words(Shot.End, 3);
        Codec.CheckFloats(Shot.End, 3);
        Codec.Ranged(Shot.Gun, 0, 7);
        Codec.Flag(Shot.bHit);
    }
}

template <class TCodec>
void CodeFrame(TCodec& Codec, FZvkDemoFrame& Frame, zvk_player_state& State)
{
    CodePlayerState(Codec, State);
    CodeCommand(Codec, Frame.Command);
    Codec.Double(Frame.RunSeconds);
    Codec.Ranged(Frame.RunState, 0, 3);
    Codec.Ranged(Frame.CheckpointsPassed, 0, ZVK_TIMER_MAX_CHECKPOINTS);
    Codec.Weapon(Frame.HeldWeapon);
    Codec.Ranged(Frame.GunIndex, 0, 7);
    Codec.Flag(Frame.bWeaponActive);
    CodeHud(Codec, Frame.Hud);
    CodeShots(Codec, Frame.Shots);
}
}

uint64_t ZvkDemoCheckpointMask(const int32_t (&Hit)[ZVK_TIMER_MAX_CHECKPOINTS])
{
    // Every tick's frame asks: sixteen checkpoints a step where the
    // processor compares four at once, one a step elsewhere. Nearly every
    // tick has none passed, which there the entries ORed together, sixteen
    // a step, tell first.
    static_assert(ZVK_TIMER_MAX_CHECKPOINTS == 64, "one bit a checkpoint");
    uint64_t Mask = 0;
#if defined(__SSE2__)
    const __m128i Zero = _mm_setzero_si128();
    const auto Entries = [&](int Index) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(Hit + Index)); };
    __m128i Any = Zero;
    for (int Index = 0; Index < ZVK_TIMER_MAX_CHECKPOINTS; Index += 16)
        Any = _mm_or_si128(_mm_or_si128(Any, _mm_or_si128(Entries(Index), Entries(Index + 4))),
                           _mm_or_si128(Entries(Index + 8), Entries(Index + 12)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(Any, Zero)) == 0xffff)
        return 0;
    const auto Unpassed = [&](int Index) { return _mm_cmpeq_epi32(Entries(Index), Zero); };
    Mask = NotZeroBits64(Unpassed);
#else
    for (int32_t Index = 0; Index < ZVK_TIMER_MAX_CHECKPOINTS; ++Index)
        Mask |= uint64_t(Hit[Index] != 0) << Index;
#endif
    return Mask;
}

// Every step of the writer is inlined into one body, where the codec's
// place and room stay in registers: called apart, each step reads them
// back after every store into the payload.
[[gnu::flatten]] bool ZvkEncodeDemoFrame(const FZvkDemoFrame& Frame, const zvk_player_state& State, std::vector<uint8_t>& OutPayload)
{
    // The writing codec never stores through its references (see Take).
    thread_local std::vector<uint8_t> Room(ZvkDemoMaxPayload);
    TZvkFrameCodec<false> Codec(std::span<uint8_t>(Room.data(), Room.size()));
    CodeFrame(Codec, const_cast<FZvkDemoFrame&>(Frame), const_cast<zvk_player_state&>(State));
    if (!Codec.Ok() || Codec.Written() < ZvkDemoMinPayload)
        return false;
    OutPayload.assign(Room.begin(), Room.begin() + static_cast<std::ptrdiff_t>(Codec.Written()));
    return true;
}

bool ZvkEncodeDemoFrame(const FZvkDemoFrame& Frame, std::vector<uint8_t>& OutPayload)
{
    return ZvkEncodeDemoFrame(Frame, Frame.PlayerState, OutPayload);
}

bool ZvkDecodeDemoFrame(std::span<const uint8_t> Payload, FZvkDemoFrame& OutFrame)
{
    if (Payload.size() < ZvkDemoMinPayload || Payload.size() > ZvkDemoMaxPayload)
        return false;
    FZvkDemoFrame Frame;
    TZvkFrameCodec<true> Codec(Payload);
    CodeFrame(Codec, Frame, Frame.PlayerState);
    if (!Codec.Ok() || !Codec.ConsumedAll())
        return false;
    OutFrame = std::move(Frame);
    return true;
}
