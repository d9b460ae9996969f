/*
 * Draws a small fuse bar by each live grenade that the viewer can actually see. Grenades are
 * gathered into a plain list of position and remaining milliseconds, either from a player state,
 * from a followed racer's remote shots or from the projectiles shown for a pawn. The drawing step
 * then drops those out of range, off the view or behind course geometry, and asks a layout
 * function for the bar's shape. Positions in the list must already be in scaled world space.
 */
#include "Game/Hud/Public/ZvkHudFuseBars.h"

#include "Game/Hud/Public/ZvkHudCanvas.h"
#include "Game/Hud/Public/ZvkShownProjectiles.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Weapons/Public/ZvkEffectTrace.h"
#include "Game/Weapons/Public/ZvkGrenadeModel.h"
#include "Game/Weapons/Public/ZvkRemoteShotEffects.h"
#include "Game/Weapons/Public/ZvkTrialViewmodels.h"
#include "Game/Weapons/Public/ZvkVectorMath.h"
#include "Platform/Public/World/ZvkRenderer.h"

#include "zvk.h"

namespace
{
constexpr int32_t GrenadeKind = 3;
constexpr int32_t BouncingGrenadeKind = 8;
constexpr int32_t BouncedGrenadeKind = 9;
const hv::LinearColor BarBack{0.018f, 0.025f, 0.034f, 0.91f};

bool IsGrenade(int32_t Kind)
{
    return Kind == GrenadeKind || Kind == BouncingGrenadeKind || Kind == BouncedGrenadeKind;
}

bool SightBlocked(const FZvkEffectTrace& Trace, const hv::Vector3& From, const hv::Vector3& To)
{
    // A fraction below 1 means the trace stopped before its target. Starting inside solid also
    // counts as blocked.
    const FZvkEffectTraceHit Hit = Trace(From, To);
    return Hit.bStartSolid || Hit.Fraction < 1.0;
}
}

std::vector<FZvkLiveGrenade> ZvkLiveGrenades(const zvk_player_state& State, double WorldScale)
{
    std::vector<FZvkLiveGrenade> Grenades;
    for (const zvk_projectile& P : State.weapon_section.state.projectiles)
        if (IsGrenade(P.kind) && P.life_ms > 0)
            Grenades.push_back({{P.position[0] * WorldScale, -P.position[1] * WorldScale, P.position[2] * WorldScale}, static_cast<double>(P.life_ms)});
    return Grenades;
}

void ZvkDrawFuseBars(FZvkHudCanvas& Panels, const std::vector<FZvkLiveGrenade>& Grenades, const hv::SceneView& View, const zvk_world* World,
                     double WorldScale, bool bTrialGrenadeLook)
{
    // Written as a negated comparison so that a NaN scale is turned away along with zero and
    // negative ones.
    if (!Panels.Canvas || !World || !(WorldScale > 0.0))
        return;
    const double S = WorldScale;
    const double Near = View.NearClipPlane > 0.0f ? View.NearClipPlane : 10.0;
    const double Lift = bTrialGrenadeLook ? 4.5 : 8.0;
    const hv::Quat Turn = hv::Quat::FromRotator(View.Rotation);
    const hv::Vector3 Forward = Turn.Rotate({1.0, 0.0, 0.0});
    // This is the camera's up, not the world's, so the lifted point stays above the grenade on
    // screen when looking steeply down.
    const hv::Vector3 Up = Turn.Rotate({0.0, 0.0, 1.0});
    const FZvkEffectTrace Trace = ZvkMakeCourseTrace(World, S);
    for (const FZvkLiveGrenade& Grenade : Grenades)
    {
        const hv::Vector3 Along = Grenade.Position - View.Location;
        // The near test uses depth along the view direction, the far test straight distance. Both
        // are cheap and run before the two traces below.
        if (hv::Dot(Along, Forward) <= Near || Along.Length() > 900.0 * S)
            continue;
        const hv::Vector3 Top = Grenade.Position + Up * (Lift * S);
        hv::Vector2 Seen, SeenTop;
        if (!Panels.Canvas->Project(View, Grenade.Position, Seen) || !Panels.Canvas->Project(View, Top, SeenTop))
            continue;
        // Both the grenade and the lifted point must be in clear sight, so one half hidden behind
        // a ledge gets no bar.
        if (SightBlocked(Trace, View.Location, Grenade.Position) || SightBlocked(Trace, View.Location, Top))
            continue;
        const FZvkFuseBar Bar = ZvkFuseBarLayout(Seen, SeenTop, Panels.Width(), Panels.Height(), Grenade.FuseMs);
        if (!Bar.bShown)
            continue;
        // The backing must go first, or it would cover the fill.
        Panels.DrawRect(Bar.X, Bar.Y, Bar.Width, Bar.Height, BarBack);
        Panels.DrawRect(Bar.FillX, Bar.FillY, Bar.FillWidth, Bar.FillHeight, Bar.Fill);
    }
}

std::vector<FZvkLiveGrenade> ZvkFollowedRacerGrenades(const FZvkRemoteShotEffects& Shots, const std::string& FollowId)
{
    std::vector<FZvkLiveGrenade> Grenades;
    // An empty id is never looked up, and a negative serial stands for no racer, which gives an
    // empty list.
    const int32_t Serial = FollowId.empty() ? -1 : Shots.SerialOf(FollowId);
    if (Serial < 0)
        return Grenades;
    for (const FZvkRemoteProjectile& Shot : Shots.GetProjectiles())
        if (Shot.Serial == Serial && Shot.Kind == GrenadeKind && Shot.RemainingMs > 0)
            Grenades.push_back({Shot.Position, static_cast<double>(Shot.RemainingMs)});
    return Grenades;
}

void ZvkDrawGrenadeFuseBars(FZvkHudCanvas& Panels, const AZvkPawn& Pawn, const hv::PlayerController* Controller)
{
    if (!Controller)
        return;
    hv::MinimalViewInfo Eye;
    Controller->GetPlayerView(0.0f, Eye);
    const hv::SceneView View{Eye.Location, Eye.Rotation, Eye.FieldOfView, Eye.PerspectiveNearClipPlane};
    const double S = Pawn.RaceView().WorldScale;
    const bool bTrialLook = ZvkGrenadeTrialActive(ZvkIsQ3LookActive(FZvkLocalProfile::Get().GetPreferences()));
    std::vector<FZvkLiveGrenade> Grenades;
    // Takes positions from the shown projectiles, so the bars follow what is on screen. No kind
    // filter is applied here.
    ZvkForEachShownProjectile(Pawn, [&Grenades](const hv::Vector3& Position, int32_t FuseMs) { Grenades.push_back({Position, static_cast<double>(FuseMs)}); });
    ZvkDrawFuseBars(Panels, Grenades, View, Pawn.RaceView().CollisionWorld, S, bTrialLook);
}
