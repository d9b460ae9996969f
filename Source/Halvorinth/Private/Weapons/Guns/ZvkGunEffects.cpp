/*
 * Keeps the visible traces of gunfire as records in bounded pools and steps them by age. A local
 * or remote shot becomes a shot record; when its tracer head arrives, the shot step spawns a mark
 * and a puff, which then age on their own. Casings are spawned separately and fly, bounce, rest
 * and shrink through their own traces. Lengths and speeds are multiplied by the world scale S,
 * while shot distances are divided by it. The live flags let a step skip idle pools, and the
 * revision and dirty flag tell the drawing what to rebuild.
 */
#include "Game/Weapons/Guns/ZvkGunEffects.h"

#include "Game/Weapons/Guns/ZvkGunEffectCurves.h"
#include "Game/Weapons/Guns/ZvkGunNoise.h"
#include "Game/Weapons/Public/ZvkVectorMath.h"

#include "zvk_gun.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double ShotReach = 8192.0;
constexpr double Gravity = 800.0;
// Equals the upper bound of the spark life from ZvkSparkVelocity, so a hit's record outlasts its
// sparks.
constexpr double ImpactLinger = 0.26;
// The same age at which ZvkMarkFade reaches 0; a shorter life would make marks pop out.
constexpr double MarkLife = 6.0;
constexpr double MovingCasingLife = 3.0;
// Covers the 2.0 seconds at full size plus the 0.35 seconds of shrinking in CasingFadeScale;
// change them together.
constexpr double RestingCasingLife = 2.35;
// Local seeds count up from 1, so the two ranges stay apart for the first 2^30 local shots.
constexpr uint32_t RemoteSeedBase = 0x40000001u;

double DegreesToRadians(double Degrees)
{
    return Degrees * 3.14159265358979323846 / 180.0;
}

// The first free slot, else the oldest (the first of equals).
template <class Range>
auto& FreeOrOldest(Range& Slots)
{
    // Slots must hold at least one element. The caller overwrites the returned slot in place, so
    // with a full pool a live effect vanishes early.
    auto* Oldest = &Slots[0];
    for (auto& Slot : Slots)
    {
        if (!Slot.bAlive)
            return Slot;
        if (Slot.Age > Oldest->Age)
            Oldest = &Slot;
    }
    return *Oldest;
}

hv::Quat AxisAngleRadians(const hv::Vector3& UnitAxis, double Radians)
{
    const double Half = Radians * 0.5;
    const double Sine = std::sin(Half);
    return {UnitAxis.X * Sine, UnitAxis.Y * Sine, UnitAxis.Z * Sine, std::cos(Half)};
}

hv::Quat Normalised(const hv::Quat& Q)
{
    const double Length = std::sqrt(Q.X * Q.X + Q.Y * Q.Y + Q.Z * Q.Z + Q.W * Q.W);
    return Length > 1e-12 ? hv::Quat{Q.X / Length, Q.Y / Length, Q.Z / Length, Q.W / Length} : hv::Quat{};
}

// A new opacity reaches the drawing only when it changed enough, or fell to 0.
void NoteOpacity(FZvkGunMark& Mark, double Opacity)
{
    // The comparison is with the last stored value, not the last frame's, so slow fades add up:
    // steps of 0.003 are stored on every third one. The test for 0 catches a final step smaller
    // than the threshold, which would otherwise leave a faint mark behind.
    if (std::abs(Opacity - Mark.LastOpacity) >= 0.008 || (Opacity == 0.0 && Mark.LastOpacity != 0.0))
        Mark.LastOpacity = Opacity;
}

hv::Vector3 HashVector(uint32_t First)
{
    return {ZvkHashSigned(First), ZvkHashSigned(First + 1), ZvkHashSigned(First + 2)};
}
}

hv::Vector3 ZvkDirectionFromAngles(double YawDegrees, double PitchDegrees)
{
    const double Yaw = DegreesToRadians(YawDegrees);
    const double Pitch = DegreesToRadians(PitchDegrees);
    return {std::cos(Pitch) * std::cos(Yaw), std::cos(Pitch) * std::sin(Yaw), std::sin(Pitch)};
}

hv::Quat ZvkQuatFromXZ(const hv::Vector3& InX, const hv::Vector3& InZ)
{
    const hv::Vector3 X = ZvkVec::UnitOr(InX, {1.0, 0.0, 0.0});
    hv::Vector3 Y = hv::Cross(InZ, X);
    // When InZ is parallel to X the cross product vanishes, so world up stands in for it, and when
    // X is itself vertical the Y axis is taken.
    Y = ZvkVec::UnitOr(Y, ZvkVec::UnitOr(hv::Cross({0.0, 0.0, 1.0}, X), {0.0, 1.0, 0.0}));
    // Z is rebuilt from X and Y, so the three axes are at right angles even when the inputs were
    // not.
    const hv::Vector3 Z = hv::Cross(X, Y);
    // Columns X, Y, Z of the rotation matrix.
    const double Trace = X.X + Y.Y + Z.Z;
    hv::Quat Q;
    // Each branch divides by the root of a sum that is well above zero in its case. For a half
    // turn the trace is -1 and the first formula would divide by 0; for no turn it is 3, R is 4
    // and W is 1.
    if (Trace > 0.0)
    {
        const double R = std::sqrt(1.0 + Trace) * 2.0;
        Q = {(Y.Z - Z.Y) / R, (Z.X - X.Z) / R, (X.Y - Y.X) / R, 0.25 * R};
    }
    else if (X.X > Y.Y && X.X > Z.Z)
    {
        const double R = std::sqrt(1.0 + X.X - Y.Y - Z.Z) * 2.0;
        Q = {0.25 * R, (Y.X + X.Y) / R, (Z.X + X.Z) / R, (Y.Z - Z.Y) / R};
    }
    else if (Y.Y > Z.Z)
    {
        const double R = std::sqrt(1.0 + Y.Y - X.X - Z.Z) * 2.0;
        Q = {(Y.X + X.Y) / R, 0.25 * R, (Z.Y + Y.Z) / R, (Z.X - X.Z) / R};
    }
    else
    {
        const double R = std::sqrt(1.0 + Z.Z - X.X - Y.Y) * 2.0;
        Q = {(Z.X + X.Z) / R, (Z.Y + Y.Z) / R, 0.25 * R, (X.Y - Y.X) / R};
    }
    return Normalised(Q);
}

FZvkGunEffects::FZvkGunEffects(double InWorldScale)
{
    SetWorldScale(InWorldScale);
    // AddShotRecord never lets the list grow past MaxShots, so this is its one allocation.
    Shots.reserve(MaxShots);
}

void FZvkGunEffects::AddShotRecord(const FZvkGunShot& Shot)
{
    if (Shots.size() >= MaxShots)
    {
        // The last record moves into the oldest one's place, so the list keeps no firing order. A
        // shot pushed out before its tracer arrived leaves no mark.
        auto Oldest = Shots.begin();
        for (auto It = Shots.begin(); It != Shots.end(); ++It)
            if (It->Age > Oldest->Age)
                Oldest = It;
        *Oldest = Shots.back();
        Shots.pop_back();
    }
    Shots.push_back(Shot);
}

FZvkGunSoundRequest FZvkGunEffects::FireLocalShot(const FZvkGunInfo& Gun, const zvk_gun* Row, const FZvkLocalShotView& View,
                                                  const FZvkEffectTrace& Trace, const FZvkCasingFrame* Frame)
{
    // Refused before the counter moves, so a bad view does not shift the random values of later
    // shots. The empty request has a null sound name.
    if (!Trace || !ZvkVec::IsFinite(View.Eye) || !ZvkVec::IsFinite(View.Muzzle) || !std::isfinite(View.Yaw) ||
        !std::isfinite(View.Pitch))
        return {};
    const uint32_t C = ShotCounter++;
    // Yaw and pitch are spread separately, each by up to SpreadDegrees either way.
    const double Yaw = View.Yaw + ZvkHashSigned(2 * C + 3) * Gun.SpreadDegrees;
    const double Pitch = View.Pitch + ZvkHashSigned(2 * C + 4) * Gun.SpreadDegrees;
    const hv::Vector3 F = ZvkDirectionFromAngles(Yaw, Pitch);

    // The trace runs from the eye so that the shot lands where the player aims; the tracer is
    // still drawn from the muzzle.
    const FZvkEffectTraceHit Hit = Trace(View.Eye, View.Eye + F * (ShotReach * S));
    FZvkGunShot Shot;
    Shot.Start = View.Muzzle;
    Shot.End = Hit.End;
    Shot.Normal = ZvkVec::UnitOr(Hit.Normal, -F);
    Shot.bHit = Hit.Fraction < 1.0 && !Hit.bStartSolid;
    const double EndAhead = hv::Dot(Hit.End - View.Eye, F);
    const double MuzzleAhead = hv::Dot(View.Muzzle - View.Eye, F);
    // With S 1, a muzzle 20 ahead of the eye and an end 25 ahead, 25 is not above 28 and the
    // distance is 0. Such a shot shows no tracer, and its impact appears at the next tick.
    Shot.Distance = EndAhead > MuzzleAhead + 8.0 * S ? (Hit.End - View.Muzzle).Length() / S : 0.0;
    Shot.Width = Gun.TracerWidth;
    Shot.ImpactSize = Gun.ImpactSize;
    Shot.Seed = static_cast<int32_t>(C + 1);
    AddShotRecord(Shot);

    Kick.FlashRoll = ZvkHashUnit(11 * C + 16) * 360.0;
    Kick.FlashSize = 1.0 + 0.15 * ZvkHashSigned(11 * C + 17);
    Kick.FlashAspect = 1.0 + 0.25 * ZvkHashSigned(11 * C + 18);
    Kick.FlashTimeLeft = Gun.FlashTime;
    Kick.bFired = true;
    Kick.Kick = std::min(Kick.Kick + Gun.KickPerShot, static_cast<double>(Gun.KickMax));
    const double SideLimit = 3.0 * Gun.SideKickStep;
    // Side kick wanders by up to one step per shot but stays within three steps of the centre.
    Kick.SideKick = std::clamp(Kick.SideKick + ZvkHashSigned(7 * C + 10) * Gun.SideKickStep, -SideLimit, SideLimit);

    // A single-shot gun keeps its casing here; FZvkGunFiring counts that eject when the reload
    // starts.
    if (Frame && !(Row && Row->fire_mode == ZVK_GUN_SINGLE_SHOT))
        SpawnCasing(Gun, Row, *Frame);
    return {Gun.FireSound, Gun.FireVolume, Gun.FirePitch * (1.0 + 0.03 * ZvkHashSigned(5 * C + 6))};
}

FZvkGunSoundRequest FZvkGunEffects::AddRemoteShot(int32_t GunIndex, const hv::Vector3& Start, const hv::Vector3& End,
                                                  const hv::Vector3& Normal, bool bHit)
{
    if (!ZvkVec::IsFinite(Start) || !ZvkVec::IsFinite(End) || !ZvkVec::IsFinite(Normal))
        return {};
    const FZvkGunInfo& Gun = ZvkGunInfoAt(GunIndex);
    // Remote shots have their own counter, so they do not disturb the spread or kick of local
    // ones.
    const uint32_t C = RemoteShotSerial++;
    FZvkGunShot Shot;
    Shot.Start = Start;
    Shot.End = End;
    Shot.Normal = Normal;
    const double Distance = (End - Start).Length() / S;
    // No eye or aim is known here, so the plain length decides, against the same 8 units as for a
    // local shot.
    Shot.Distance = Distance > 8.0 ? Distance : 0.0;
    Shot.Width = Gun.TracerWidth;
    Shot.ImpactSize = Gun.ImpactSize;
    Shot.Seed = static_cast<int32_t>(C + RemoteSeedBase);
    Shot.bHit = bHit;
    AddShotRecord(Shot);
    return {Gun.FireSound, Gun.FireVolume, Gun.FirePitch * (1.0 + 0.03 * ZvkHashSigned(5 * C + 0x40000006u))};
}

void FZvkGunEffects::SpawnCasing(const FZvkGunInfo& Gun, const zvk_gun* Row, const FZvkCasingFrame& Frame)
{
    // Checked before a slot is taken, so a bad frame cannot replace a live casing.
    if (!ZvkVec::IsFinite(Frame.Position) || !ZvkVec::IsFinite(Frame.PlayerVelocity))
        return;
    FZvkGunCasing& Casing = FreeOrOldest(Casings);
    const uint32_t W = CasingCounter++;
    double Up = 58.0, Side = 70.0;
    if (Row && Row->fire_mode == ZVK_GUN_SINGLE_SHOT)
        Up = 38.0, Side = 44.0;
    else if (Row && Row->gun_class == ZVK_GUN_CLASS_PISTOL)
        Up = 72.0, Side = 56.0;
    Casing.Position = Frame.Position;
    // Casings go right, up and slightly back: by default 54 to 86 sideways and 44 to 72 up. The
    // closing S scales the player's velocity too.
    Casing.Velocity = (Frame.Forward * (8.0 * ZvkHashSigned(5 * W + 8) - 14.0) + Frame.Up * (14.0 * ZvkHashSigned(5 * W + 7) + Up) +
                       Frame.Right * (16.0 * ZvkHashSigned(5 * W + 6) + Side) + Frame.PlayerVelocity) *
                      S;
    Casing.Orientation = ZvkQuatFromXZ(Frame.GunForward, Frame.Up);
    Casing.AngularVelocity = Frame.Forward * (5.0 * ZvkHashSigned(5 * W + 10)) + Frame.Up * (-20.0 - 12.0 * ZvkHashUnit(5 * W + 9)) +
                             Frame.Right * (4.0 * ZvkHashSigned(5 * W + 11));
    Casing.Length = S * Gun.CasingLength;
    Casing.Radius = S * Gun.CasingRadius;
    Casing.Neck = Gun.CasingNeck;
    Casing.Age = 0.0;
    // A negative rest time means the casing is still moving; StepCasing and CasingFadeScale both
    // branch on it.
    Casing.RestTime = -1.0;
    Casing.Bounces = 0;
    Casing.Seed = static_cast<int32_t>(W + 1);
    Casing.bAlive = true;
    bCasingsLive = true;
    bCasingsDirty = true;
}

template <size_t N>
void FZvkGunEffects::SpawnMark(std::array<FZvkGunMark, N>& Slots, const hv::Vector3& Position, const hv::Vector3& Normal, double Size)
{
    FZvkGunMark& Mark = FreeOrOldest(Slots);
    // The values follow the field order of FZvkGunMark, so a new field there must be matched here.
    // The opacity of -1 makes the first NoteOpacity store its value whatever it is.
    Mark = {Position, Normal, 0.0, Size, static_cast<int32_t>(++MarkCounter), true, -1.0};
    bMarksLive = true;
    ++MarksRevision;
}

void FZvkGunEffects::Tick(double DeltaSeconds, const FZvkEffectTrace& Trace, bool bFrozen)
{
    // A negative or NaN step becomes 0, and a long hitch is cut to 0.1 seconds so that casings do
    // not leap.
    const double Dt = bFrozen || !(DeltaSeconds > 0.0) ? 0.0 : std::min(DeltaSeconds, 0.1);
    // Shots go first, so a mark or puff spawned now gets its age and opacity in this same tick.
    TickShots(Dt);
    TickMarks(Dt);
    TickCasings(Dt, Trace);
}

void FZvkGunEffects::TickShots(double Dt)
{
    for (FZvkGunShot& Shot : Shots)
    {
        Shot.Age += Dt;
        if (Shot.bHit && !Shot.bImpactSpawned && Shot.Age >= ZvkTracerHeadTime(Shot.Distance))
        {
            Shot.bImpactSpawned = true;
            SpawnMark(Marks, Shot.End + Shot.Normal * (0.12 * S), Shot.Normal, Shot.ImpactSize * 1.2 * S);
            SpawnMark(Puffs, Shot.End + Shot.Normal * (0.4 * S), Shot.Normal, Shot.ImpactSize * 4.5 * S);
        }
    }
    // Runs after the spawn loop, and the limit is never below the head time, so even one long step
    // cannot drop a hit before its impact appears. A hit at distance 608 arrives at 0.1 and is
    // kept until 0.36 seconds.
    std::erase_if(Shots, [](const FZvkGunShot& Shot) {
        const double Linger = Shot.bHit ? ZvkTracerHeadTime(Shot.Distance) + ImpactLinger : 0.0;
        return Shot.Age > std::max(ZvkTracerTailTime(Shot.Distance), Linger);
    });
}

double FZvkGunEffects::PuffLife(const FZvkGunMark& Puff) const
{
    // Puffs are spawned at 4.5 * S times the impact size, and the factor undoes that. An impact
    // size of 1 lives 0.8 seconds, and sizes from 1.6 up live 0.896.
    return 0.64 + 0.16 * std::min(0.2222222 * Puff.Size / S, 1.6);
}

hv::Vector3 FZvkGunEffects::PuffCentre(const FZvkGunMark& Puff) const
{
    const double Life = PuffLife(Puff);
    // The puff eases out along the normal by up to 0.6 of its size and also drifts straight up at
    // 4 scaled units a second.
    return Puff.Position + Puff.Normal * (ZvkPuffRise(Puff.Age, Life) * Puff.Size) + hv::Vector3{0.0, 0.0, 4.0 * S * Puff.Age};
}

void FZvkGunEffects::TickMarks(double Dt)
{
    // Only a spawn brings a mark or a puff to life, and it sets the flag:
    // with the flag down every slot is dead and nothing here would change.
    if (!bMarksLive)
        return;
    bool bAnyLive = false;
    for (FZvkGunMark& Mark : Marks)
    {
        if (!Mark.bAlive)
            continue;
        Mark.Age += Dt;
        Mark.bAlive = Mark.Age < MarkLife;
        NoteOpacity(Mark, Mark.bAlive ? 0.34 * ZvkMarkFade(Mark.Age) : 0.0);
        bAnyLive = bAnyLive || Mark.bAlive;
    }
    for (FZvkGunMark& Puff : Puffs)
    {
        if (!Puff.bAlive)
            continue;
        Puff.Age += Dt;
        const double Life = PuffLife(Puff);
        Puff.bAlive = Puff.Age < Life;
        NoteOpacity(Puff, Puff.bAlive ? 0.17 * ZvkFlashCurve(Puff.Age, Life) : 0.0);
        bAnyLive = bAnyLive || Puff.bAlive;
    }
    bMarksLive = bAnyLive;
    // Also reached on the tick in which the last one dies, so the drawing learns of that.
    ++MarksRevision;
}

double FZvkGunEffects::CasingFadeScale(const FZvkGunCasing& Casing)
{
    if (Casing.RestTime < 0.0)
        return 1.0;
    // A casing that rests at age 1.0 is full size until 3.0, half size at 3.175 and gone at 3.35.
    return 1.0 - std::clamp((Casing.Age - Casing.RestTime - 2.0) / 0.35, 0.0, 1.0);
}

void FZvkGunEffects::TickCasings(double Dt, const FZvkEffectTrace& Trace)
{
    // Only a spawn brings a casing to life, and it raises the flag.
    if (!bCasingsLive)
        return;
    bool bAnyLive = false;
    for (FZvkGunCasing& Casing : Casings)
    {
        if (!Casing.bAlive)
            continue;
        // Read before the step, since the step may bring the casing to rest and its final pose
        // must still be drawn.
        const bool bWasMoving = Casing.RestTime < 0.0;
        const double FadeBefore = CasingFadeScale(Casing);
        StepCasing(Casing, Dt, Trace);
        if (bWasMoving || !Casing.bAlive || CasingFadeScale(Casing) != FadeBefore)
            bCasingsDirty = true;
        bAnyLive = bAnyLive || Casing.bAlive;
    }
    bCasingsLive = bAnyLive;
}

void FZvkGunEffects::StepCasing(FZvkGunCasing& Casing, double Dt, const FZvkEffectTrace& Trace)
{
    const double A = std::max(Dt, 0.0);
    Casing.Age += A;
    if (Casing.RestTime >= 0.0)
    {
        Casing.bAlive = Casing.Age - Casing.RestTime < RestingCasingLife;
        return;
    }
    // Ends casings that never find a floor to rest on.
    if (Casing.Age >= MovingCasingLife)
    {
        Casing.bAlive = false;
        return;
    }
    if (A == 0.0 || !Trace)
        return;

    hv::Vector3& V = Casing.Velocity;
    const double FallenVz = V.Z - Gravity * S * A;
    // The mean of the old and new fall speed gives the exact drop under constant gravity. With S
    // 1, a step of 0.1 and an upward speed of 58, the new speed is -22, the mean 18 and the rise
    // 1.8.
    const hv::Vector3 Move{V.X * A, V.Y * A, A * (V.Z + FallenVz) * 0.5};
    V.Z = FallenVz;
    const FZvkEffectTraceHit Hit = Trace(Casing.Position, Casing.Position + Move);
    if (Hit.Fraction >= 1.0 && !Hit.bStartSolid)
    {
        Casing.Position = Casing.Position + Move;
        const double Spin = Casing.AngularVelocity.Length();
        // Guards the division that makes the axis unit length.
        if (Spin > 0.0001)
            Casing.Orientation = Normalised(AxisAngleRadians(Casing.AngularVelocity * (1.0 / Spin), Spin * A) * Casing.Orientation);
        return;
    }
    // Inside solid, or without a usable normal, there is no direction to bounce in, so the casing
    // is removed.
    if (Hit.bStartSolid || Hit.Normal.Length() < 1e-8)
    {
        Casing.bAlive = false;
        return;
    }
    const hv::Vector3 N = ZvkVec::UnitOr(Hit.Normal, {0.0, 0.0, 1.0});
    ++Casing.Bounces;
    const uint32_t Q = 13u * static_cast<uint32_t>(Casing.Seed) + 101u * static_cast<uint32_t>(Casing.Bounces);
    const hv::Vector3 Contact = Casing.Position + Move * std::clamp(Hit.Fraction, 0.0, 1.0);
    const double Into = hv::Dot(V, N);
    // A casing already moving away keeps its velocity, as reflecting it would push it back in.
    if (Into < 0.0)
    {
        const double Keep = 0.47 + 0.16 * ZvkHashUnit(Q + 1);
        const double Rebound = 0.28 + 0.12 * ZvkHashUnit(Q + 2);
        const hv::Vector3 J = HashVector(Q + 3);
        // The slide along the surface keeps 47 to 63% and the speed into it comes back at 28 to
        // 40%: -100 at 0.3 becomes +30. The jitter loses its normal part, so it only scatters
        // sideways.
        V = (V - N * Into) * Keep - N * (Into * Rebound) + (J - N * hv::Dot(J, N)) * (10.0 * S);
    }
    Casing.AngularVelocity = Casing.AngularVelocity * 0.5 + HashVector(Q + 6) * 14.0;
    // Lifted off by the radius so that the next trace starts clear of the surface. The rest of
    // this step's move is dropped.
    Casing.Position = Contact + N * Casing.Radius;
    // Only fairly level ground can hold a casing; against a wall it goes on bouncing, however slow
    // it is or often it has hit.
    if (N.Z > 0.6 && (V.Length() < 45.0 * S || Casing.Bounces >= 4))
    {
        const hv::Vector3 Axis = Casing.Orientation.Rotate({1.0, 0.0, 0.0});
        hv::Vector3 Flat = Axis - N * hv::Dot(Axis, N);
        // A casing standing straight on the surface has no flat direction of its own, so one is
        // made from the normal.
        if (Flat.Length() < 1e-8)
            Flat = hv::Cross(N, {0.0, 1.0, 0.0});
        Casing.Orientation = ZvkQuatFromXZ(ZvkVec::UnitOr(Flat, {1.0, 0.0, 0.0}), N);
        Casing.RestTime = Casing.Age;
        V = {};
        Casing.AngularVelocity = {};
    }
}

void FZvkGunEffects::Reset()
{
    // The counters are left running, so shots after a reset continue the random sequence. The
    // revision and the dirty flag are raised because the drawing must also drop what was alive.
    Shots.clear();
    for (FZvkGunMark& Mark : Marks)
        Mark.bAlive = false, Mark.LastOpacity = 0.0;
    for (FZvkGunMark& Puff : Puffs)
        Puff.bAlive = false, Puff.LastOpacity = 0.0;
    bMarksLive = false;
    ++MarksRevision;
    for (FZvkGunCasing& Casing : Casings)
        Casing = {};
    bCasingsLive = false;
    Kick = {};
    bCasingsDirty = true;
}
