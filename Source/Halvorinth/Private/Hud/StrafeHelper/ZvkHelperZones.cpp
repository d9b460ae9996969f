/*
 * Works out, for each requested key direction, which view yaws gain the most strafe speed at the
 * present velocity. ZvkBuildHelperZones takes speed and friction first, fills one zone per
 * direction, and last derives the held key's bands, which read both. The cached entry point wraps
 * that build and skips it while the input is unchanged. The lookups after it read finished tables
 * and hold no state, so the caller passes the previous side back in. Two makers supply input, one
 * from a followed racer's sample and one for previews.
 */
#include "Game/Hud/StrafeHelper/ZvkHelperZones.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace
{
constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;
constexpr int BisectionSteps = 25;
constexpr uint32_t SlowWalkButton = 16;
constexpr uint32_t JumpButton = 1;

struct FKeyMoves
{
    int32_t Forward;
    int32_t Right;
};

// Forward and right signs of the eight key directions.
constexpr std::array<FKeyMoves, 8> KeyMoves = {{{1, 0}, {1, -1}, {1, 1}, {0, -1}, {0, 1}, {-1, 0}, {-1, -1}, {-1, 1}}};

// Limits before narrowing, so 200 becomes 127 instead of wrapping to -56.
int8_t ClampedMove(int32_t Move)
{
    return static_cast<int8_t>(std::clamp(Move, -127, 127));
}

// Leaves forwardmove and rightmove at zero; the builder sets them per direction and keeps the
// rest.
zvk_usercmd CommandOf(const FZvkHelperInput& Input)
{
    zvk_usercmd Command{};
    Command.msec = Input.Rules.command_msec;
    Command.angles[0] = Input.ViewPitch;
    Command.angles[1] = Input.ViewYaw;
    Command.upmove = ClampedMove(Input.UpMove);
    Command.buttons = Input.Buttons;
    return Command;
}

float GainAt(const FZvkHelperZone& Zone, float Angle)
{
    return zvk_strafe_gain(&Zone.Model, Angle);
}

// Halves [Keep, Move] 25 times; Keep is the end where Holds is true.
template <typename FPredicate>
float Bisect(float Keep, float Move, FPredicate Holds)
{
    // Keep may lie above or below Move, since only the midpoint matters. From a span of 180
    // degrees, 25 halvings leave about 0.000005. With several crossings in the span it settles on
    // one of them.
    for (int Step = 0; Step < BisectionSteps; ++Step)
    {
        const float Middle = (Keep + Move) * 0.5f;
        (Holds(Middle) ? Keep : Move) = Middle;
    }
    return (Keep + Move) * 0.5f;
}

// Needs Zone.Model complete, with the speed after friction already set. Subtracting WishOffset
// turns a wish angle into a view yaw: Heading 90, BestAngle 50 and WishOffset 45 give BestYawA 95
// and BestYawB -5.
void FillZone(FZvkHelperZone& Zone, const FZvkHudInstrumentState& State, float ViewYaw, float LineOffset)
{
    Zone.WishOffset = Zone.Model.has_wish ? ZvkWrapHelperAngle(Zone.Model.wish_heading - ViewYaw) : 0.0f;
    Zone.bValid = Zone.Model.has_wish && Zone.Model.has_velocity;
    if (Zone.bValid)
    {
        Zone.BestAngle = zvk_strafe_best_angle(&Zone.Model);
        Zone.BestGain = GainAt(Zone, Zone.BestAngle);
    }
    // BestAngle 30 with LineOffset 0.75 gives 45.75, and 60 gives 60.75. A zone that isn't valid
    // keeps BestAngle 0 and so uses the 45 floor.
    Zone.OffsetAngle = std::max(Zone.BestAngle, 45.0f) + LineOffset;
    Zone.BestYawA = ZvkWrapHelperAngle(Zone.BestAngle + State.Heading - Zone.WishOffset);
    Zone.OffsetYawA = ZvkWrapHelperAngle(Zone.OffsetAngle + State.Heading - Zone.WishOffset);
    Zone.BestYawB = ZvkWrapHelperAngle(State.Heading - Zone.BestAngle - Zone.WishOffset);
    Zone.OffsetYawB = ZvkWrapHelperAngle(State.Heading - Zone.OffsetAngle - Zone.WishOffset);
}

// Call only with a valid held zone, as KeyDirection indexes the array unchecked.
void FillHeldBands(FZvkHudInstrumentState& State)
{
    const FZvkHelperZone& Held = State.Zones[static_cast<size_t>(State.KeyDirection)];
    const auto NetGain = [&](float Angle) { return GainAt(Held, Angle) - State.FrictionLoss; };
    if (NetGain(Held.BestAngle) > 0.0f)
    {
        State.bHasNetWindow = true;
        // Where an end of 0..180 still beats friction, the window reaches that end; there is no
        // crossing to bisect for on that side.
        State.NetWindowLow = NetGain(0.0f) > 0.0f ? 0.0f : ZvkHelperBisectNetGain(State, Held, 0.0f, Held.BestAngle);
        State.NetWindowHigh = NetGain(180.0f) > 0.0f ? 180.0f : ZvkHelperBisectNetGain(State, Held, 180.0f, Held.BestAngle);
    }
    // Set first so a target exists even without a near band. Otherwise the middle of the 90% band
    // replaces it: edges at 40 and 60 give 50 even when the best angle is 44.
    State.Target = Held.BestAngle;
    if (Held.BestGain > 0.0f)
    {
        State.bHasNearBand = true;
        State.Near90Low = ZvkHelperGainEdge(Held, 0.9f, 0.0f);
        State.Near90High = ZvkHelperGainEdge(Held, 0.9f, 180.0f);
        State.Near80Low = ZvkHelperGainEdge(Held, 0.8f, 0.0f);
        State.Near80High = ZvkHelperGainEdge(Held, 0.8f, 180.0f);
        State.Target = (State.Near90Low + State.Near90High) * 0.5f;
    }
    State.TargetYawA = ZvkWrapHelperAngle(State.Target + State.Heading - Held.WishOffset);
    State.TargetYawB = ZvkWrapHelperAngle(State.Heading - State.Target - Held.WishOffset);
}

bool SameVector(const float (&A)[3], const float (&B)[3])
{
    return A[0] == B[0] && A[1] == B[1] && A[2] == B[2];
}

// The fields the tables depend on; the view yaw matters only on the ground.
bool SameHelperInput(const FZvkHelperInput& A, const FZvkHelperInput& B)
{
    const zvk_player_state& Pa = A.PlayerState;
    const zvk_player_state& Pb = B.PlayerState;
    // Compares exactly, so a NaN velocity never matches and forces a rebuild. memcmp also takes in
    // any padding of the rules, where a difference merely costs a rebuild.
    return SameVector(Pa.velocity, Pb.velocity) && Pa.pm_flags == Pb.pm_flags && Pa.walking == Pb.walking && Pa.ground_plane == Pb.ground_plane &&
           SameVector(Pa.ground_normal, Pb.ground_normal) && Pa.ground_surface == Pb.ground_surface && A.ViewPitch == B.ViewPitch &&
           A.ForwardMove == B.ForwardMove && A.RightMove == B.RightMove && A.UpMove == B.UpMove && A.Buttons == B.Buttons &&
           A.MoveMagnitude == B.MoveMagnitude && A.bHasInput == B.bHasInput && std::memcmp(&A.Rules, &B.Rules, sizeof A.Rules) == 0 &&
           (Pa.walking == 0 || A.ViewYaw == B.ViewYaw);
}

// Tries the moves and up moves a racer may have held and keeps the command
// whose wish speed comes nearest the one the racer reported.
void MatchRacerWishSpeed(const FZvkHelperRacerSample& Sample, int32_t ForwardSign, int32_t RightSign, FZvkHelperInput& Input)
{
    const bool bSlick = Input.Rules.style == ZVK_STYLE_SLICK;
    const bool bOnGround = Input.PlayerState.walking != 0;
    // Copied before the loop, which overwrites Input.Buttons; reading it there would carry one
    // candidate's jump bit into the next.
    const uint32_t BaseButtons = Input.Buttons;
    const int32_t ChosenMagnitude = Input.MoveMagnitude;
    float BestError = 0.0f;
    bool bHaveChoice = false;
    for (const int32_t Magnitude : {127, 64})
    {
        if (bSlick && Magnitude != ChosenMagnitude)
            continue;
        for (const int32_t Up : {0, -1, 1})
        {
            // Up 0 always passes, so a crouched or airborne racer only adds candidates.
            if ((Up < 0 && !Sample.bCrouched) || (Up > 0 && bOnGround))
                continue;
            zvk_usercmd Command{};
            Command.msec = Input.Rules.command_msec;
            Command.angles[0] = Sample.ViewPitch;
            Command.angles[1] = Sample.ViewYaw;
            Command.forwardmove = ClampedMove(Magnitude * ForwardSign);
            Command.rightmove = ClampedMove(Magnitude * RightSign);
            Command.upmove = ClampedMove(Magnitude * Up);
            Command.buttons = BaseButtons | (Up > 0 ? JumpButton : 0u);
            zvk_strafe_model Model{};
            zvk_strafe_model_init(&Input.PlayerState, &Command, &Input.Rules, &Model);
            const float Error = std::abs(Model.wish_speed - Sample.WishSpeed);
            // A later candidate must win by more than 0.001, so near ties keep the earlier one,
            // full magnitude and no up move coming first. Errors of 0.5 and then 0.4995 keep the
            // first.
            if (bHaveChoice && !(Error < BestError - 0.001f))
                continue;
            bHaveChoice = true;
            BestError = Error;
            Input.ForwardMove = Command.forwardmove;
            Input.RightMove = Command.rightmove;
            Input.UpMove = Command.upmove;
            Input.Buttons = Command.buttons;
            Input.MoveMagnitude = Magnitude;
        }
    }
}
}

void ZvkBuildHelperZones(const FZvkHelperInput& Input, uint32_t ZoneMask, float LineOffset, FZvkHudInstrumentState& Out)
{
    // Reset first, so an early return leaves bValid false and no zones, while speed, heading and
    // key direction can still be read.
    Out = FZvkHudInstrumentState();
    const zvk_player_state& Ps = Input.PlayerState;
    Out.Speed = static_cast<float>(std::hypot(Ps.velocity[0], Ps.velocity[1]));
    if (Out.Speed > 0.001f)
        Out.Heading = static_cast<float>(std::atan2(Ps.velocity[1], Ps.velocity[0]) * DegreesPerRadian);
    Out.bHasInput = Input.bHasInput;
    const bool bFluxGain = Input.Rules.flux_strafe_accelerate > 0.0f && Input.Rules.flux_strafe_wish_speed > 0.0f;
    Out.bAirControl = Input.Rules.air_control > 0.0f && !bFluxGain;
    Out.KeyDirection = Input.bHasInput ? ZvkKeyDirection(Input.ForwardMove, Input.RightMove) : -1;
    // Without input the direction is -1 but the build goes on with just the caller's mask; known
    // input with no direction held stops here.
    if (Out.Speed < 9.0f || (Input.bHasInput && Out.KeyDirection < 0))
        return;
    Out.bValid = true;
    // Adds the held key's bit so that FillHeldBands finds its zone built, even for a mask of 0.
    if (Out.KeyDirection >= 0)
        ZoneMask |= 1u << Out.KeyDirection;

    zvk_usercmd Command = CommandOf(Input);
    Out.SpeedAfterFriction = zvk_pm_speed_after_friction(&Ps, &Command, &Input.Rules);
    Out.FrictionLoss = Out.Speed - Out.SpeedAfterFriction;

    // A magnitude of 0 would turn every direction into the same empty move.
    const int32_t Magnitude = std::clamp(Input.MoveMagnitude, 1, 127);
    for (size_t Direction = 0; Direction < KeyMoves.size(); ++Direction)
    {
        if ((ZoneMask & (1u << Direction)) == 0)
            continue;
        Command.forwardmove = ClampedMove(KeyMoves[Direction].Forward * Magnitude);
        Command.rightmove = ClampedMove(KeyMoves[Direction].Right * Magnitude);
        FZvkHelperZone& Zone = Out.Zones[Direction];
        zvk_strafe_model_init(&Ps, &Command, &Input.Rules, &Zone.Model);
        // Judge the command as if this tick's friction had already acted.
        Zone.Model.speed = Out.SpeedAfterFriction;
        // Must follow the reduced speed, because FillZone decides bValid from it.
        Zone.Model.has_velocity = Out.SpeedAfterFriction > 0.001f;
        FillZone(Zone, Out, Input.ViewYaw, LineOffset);
        Out.ZoneMask |= 1u << Direction;
    }
    if (Out.KeyDirection >= 0 && Out.Zones[static_cast<size_t>(Out.KeyDirection)].bValid)
        FillHeldBands(Out);
}

const FZvkHudInstrumentState& ZvkGetHelperZonesCached(const FZvkHelperInput& Input, uint32_t ZoneMask, float LineOffset, FZvkHelperZoneCache& Cache)
{
    // The mask compared is the requested one, without the held key's added bit. The returned
    // reference points into Cache, so a later call with the same cache may overwrite what it
    // shows.
    if (Cache.bFilled && Cache.LastZoneMask == ZoneMask && Cache.LastLineOffset == LineOffset && SameHelperInput(Input, Cache.LastInput))
        return Cache.State;
    ZvkBuildHelperZones(Input, ZoneMask, LineOffset, Cache.State);
    Cache.LastInput = Input;
    Cache.LastZoneMask = ZoneMask;
    Cache.LastLineOffset = LineOffset;
    Cache.bFilled = true;
    return Cache.State;
}

float ZvkKeyDirectionSign(int32_t Direction)
{
    // W and S get +1 like the left keys, so this sign alone can't choose a side for them.
    return Direction == 2 || Direction == 4 || Direction == 7 ? -1.0f : 1.0f;
}

bool ZvkHelperIsNearBest(const FZvkHelperZone& Zone, float Angle, bool bHeld)
{
    if (!Zone.bValid || Zone.BestGain <= 0.0f)
        return false;
    // With BestGain 2.0 the gain must reach 1.8, or just 1.6 when bHeld is set; the gap keeps a
    // state already held from flickering.
    return GainAt(Zone, Angle) >= (bHeld ? 0.8f : 0.9f) * Zone.BestGain;
}

float ZvkHelperViewOffset(const FZvkHudInstrumentState& State, const FZvkHelperZone& Zone, float ViewYaw)
{
    // Signed, unlike BestAngle: Heading 90 and WishOffset 45 give 50 at ViewYaw 95 and -50 at
    // ViewYaw -5.
    return ZvkWrapHelperAngle(ViewYaw + Zone.WishOffset - State.Heading);
}

float ZvkHelperGainEdge(const FZvkHelperZone& Zone, float Fraction, float Limit)
{
    // Needs BestGain above zero and Fraction at most 1, or BestAngle itself would miss the wanted
    // gain and the search would have no good end.
    const float Wanted = Fraction * Zone.BestGain;
    const auto Holds = [&](float Angle) { return GainAt(Zone, Angle) >= Wanted; };
    if (Holds(Limit))
        return Limit;
    return Bisect(Zone.BestAngle, Limit, Holds);
}

float ZvkHelperBisectNetGain(const FZvkHudInstrumentState& State, const FZvkHelperZone& Zone, float From, float To)
{
    // The ends swap places: To has net gain, so it goes in as Keep.
    return Bisect(To, From, [&](float Angle) { return GainAt(Zone, Angle) - State.FrictionLoss > 0.0f; });
}

int32_t ZvkPickHeldSide(const FZvkHudInstrumentState& State, int32_t Direction, float ViewYaw, int32_t PreviousSide)
{
    if (Direction < 0 || Direction > 7)
        return 0;
    if (Direction != 0 && Direction != 5)
        return ZvkKeyDirectionSign(Direction) < 0.0f ? 1 : 0;
    const FZvkHelperZone& Zone = State.Zones[static_cast<size_t>(Direction)];
    const float Distance[2] = {std::abs(ZvkWrapHelperAngle(Zone.BestYawA - ViewYaw)), std::abs(ZvkWrapHelperAngle(Zone.BestYawB - ViewYaw))};
    if (PreviousSide == 0 || PreviousSide == 1)
    {
        // Stay on a side until the other line is clearly nearer.
        const int32_t Other = 1 - PreviousSide;
        // From side 0, distances 20 and 15 stay put, while 20 and 13 switch to side 1.
        return Distance[PreviousSide] - Distance[Other] > 6.0f ? Other : PreviousSide;
    }
    return Distance[1] < Distance[0] ? 1 : 0;
}

FZvkHelperInput ZvkHelperInputFromRacerSample(const FZvkHelperRacerSample& Sample)
{
    FZvkHelperInput Input;
    const float Origin[3] = {0.0f, 0.0f, 0.0f};
    zvk_ps_reset(&Input.PlayerState, Origin);
    zvk_rules_apply_tuning(&Input.Rules, static_cast<uint32_t>(Sample.Style), nullptr);
    Input.Rules.loadout = static_cast<uint32_t>(Sample.LoadoutBits) & 15u;

    zvk_player_state& Ps = Input.PlayerState;
    for (int Axis = 0; Axis < 3; ++Axis)
        Ps.velocity[Axis] = static_cast<float>(Sample.Velocity[Axis]);
    Ps.view_angles[0] = Sample.ViewPitch;
    Ps.view_angles[1] = Sample.ViewYaw;
    // The extended ground flag, when present, overrides the basic one. Mere ground contact sets
    // ground_plane below but not walking.
    const bool bOnGround = Sample.bHasExtended ? Sample.ExtendedOnGround != 0 : Sample.bOnGround;
    Ps.walking = bOnGround ? 1 : 0;
    Ps.ground_plane = bOnGround || Sample.bGroundContact ? 1 : 0;
    Ps.pm_flags = Sample.bCrouched ? 3u : 2u;
    Input.ViewPitch = Sample.ViewPitch;
    Input.ViewYaw = Sample.ViewYaw;

    Input.bHasInput = Sample.bKeysKnown;
    // Moves and buttons stay zero here, and the builder then treats no key as held.
    if (!Input.bHasInput)
        return Input;
    const auto Bit = [&](uint32_t Mask) { return (Sample.KeyBits & Mask) != 0 ? 1 : 0; };
    // Opposite keys cancel. KeyBits 9 gives forward 1 and right 1, which is key direction 2.
    const int32_t ForwardSign = Bit(1) - Bit(4);
    const int32_t RightSign = Bit(8) - Bit(2);
    const bool bSlowWalk = Input.Rules.style == ZVK_STYLE_SLICK && Sample.bWalk;
    Input.Buttons = bSlowWalk ? SlowWalkButton : 0u;
    Input.MoveMagnitude = bSlowWalk ? 64 : 127;
    Input.ForwardMove = Input.MoveMagnitude * ForwardSign;
    Input.RightMove = Input.MoveMagnitude * RightSign;
    if (Sample.bHasExtended && Sample.WishSpeedKnown != 0 && (ForwardSign != 0 || RightSign != 0))
        MatchRacerWishSpeed(Sample, ForwardSign, RightSign, Input);
    return Input;
}

// Every style previews on the same CPM racer.
FZvkHelperInput ZvkMakeHelperSampleState([[maybe_unused]] int32_t Style, float Speed)
{
    FZvkHelperInput Input;
    zvk_rules_apply_tuning(&Input.Rules, ZVK_STYLE_CPM, nullptr);
    const float Origin[3] = {0.0f, 0.0f, 1000.0f};
    zvk_ps_reset(&Input.PlayerState, Origin);
    Input.PlayerState.velocity[0] = Speed;
    Input.ForwardMove = 127;
    Input.RightMove = -127;
    Input.MoveMagnitude = 127;
    Input.bHasInput = true;
    FZvkHudInstrumentState Zones;
    // Mask 0 is enough, as the held W and A add their own zone. The view yaw is still 0 in this
    // pass, which exists to find the target.
    ZvkBuildHelperZones(Input, 0, 0.75f, Zones);
    // W and A belong to the A side, hence TargetYawA. Below speed 9 the build stops early, the
    // target stays 0 and the view ends at 2.5.
    Input.ViewYaw = ZvkWrapHelperAngle(Zones.TargetYawA + 2.5f);
    return Input;
}
