/*
 * Replays the shots of other racers, frame by frame. Tick moves accepted events from the receivers
 * into one replay per racer, advances it to the shot sequence of that racer's sampled state, and
 * has Play turn the resulting effects into sounds, flashes and gun shots. Projectiles and the two
 * burst lists are rebuilt each frame, while Impacts carry over and expire. The holder of a racer
 * keeps its replay, rules key, serial and effect budget until its receiver disappears.
 */
#include "Game/Weapons/Public/ZvkRemoteShotEffects.h"

#include "Game/Lobby/Public/ZvkRemoteShotReplay.h"
#include "Game/Lobby/Public/ZvkShotEvents.h"
#include "Game/Pawn/Public/RacerRecords/ZvkRacerState.h"
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
constexpr double EffectsPerSecond = 24.0;
constexpr double EffectBurst = 24.0;
constexpr int32_t PlasmaKind = 2;
constexpr int32_t BfgKind = 5;
constexpr int32_t LaunchSound = 1;
constexpr int32_t ExplosionSound = 2;
constexpr int32_t BounceSound = 5;

// Scales to world units and mirrors the y axis: (1, 2, 3) at scale 2 becomes (2, -4, 6).
hv::Vector3 EngineOf(const float Position[3], double S)
{
    return {Position[0] * S, -Position[1] * S, Position[2] * S};
}

// Besides a sample that can be read at the watch delay, the newest one must have arrived within
// SilentSeconds. A racer who fell silent thus fails although old samples remain.
bool SampleFresh(const FZvkRacerTracks& Tracks, const std::string& Id, double Now, FZvkRacerState& Out)
{
    const auto Track = Tracks.find(Id);
    return Track != Tracks.end() && !Track->second.Samples.empty() &&
           Now - Track->second.Samples.back().ReceivedAt <= FZvkRemoteShotEffects::SilentSeconds && Track->second.Sample(Now, ZvkWatchTrackDelay, Out);
}
}

// Gives the gun to show, or -1 for none. With bArsenalOnly only guns in the machine gun slot are
// shown, as rifle_auto, and only in the spindle trial.
int32_t ZvkGameGunOfRemoteShot(int32_t Gun, bool bArsenalOnly, bool bSpindleTrial)
{
    if (Gun < 0 || Gun >= ZvkGunCount())
        return -1;
    if (!bArsenalOnly)
        return Gun;
    constexpr int32_t MachineGunSlot = 1;
    const bool bMachineGun = ZvkQ3WeaponSlot(0, Gun, ZvkGunIndexFromId("pistol_9mm")) == MachineGunSlot;
    return bSpindleTrial && bMachineGun ? ZvkGunIndexFromId("rifle_auto") : -1;
}

// A token bucket: negative tokens mark a limiter not used yet, which starts full. With 0.5 tokens
// left, 0.1 s adds 2.4, and taking one leaves 1.9. A clock that steps back adds nothing.
bool ZvkEffectLimiterTake(FZvkEffectLimiter& Limiter, double Now)
{
    if (Limiter.Tokens < 0.0)
        Limiter.Tokens = EffectBurst;
    else
        Limiter.Tokens = std::min(EffectBurst, Limiter.Tokens + std::max(Now - Limiter.LastTime, 0.0) * EffectsPerSecond);
    // Moved on even when the request is refused, or the same time would be credited twice.
    Limiter.LastTime = Now;
    if (Limiter.Tokens < 1.0)
        return false;
    Limiter.Tokens -= 1.0;
    return true;
}

// What is kept for one racer between frames. The Generation of -1 makes the first receiver with
// another value clear the replay before use.
struct FZvkRemoteShotEffects::FHolder
{
    FZvkRemoteShotReplay Replay;
    int32_t Generation = -1;
    int32_t Serial = 0;
    std::string RulesKey;
    bool bConfigured = false;
    FZvkEffectLimiter Limiter;
};

FZvkRemoteShotEffects::FZvkRemoteShotEffects() = default;

// Defined here, after FHolder, because destroying the owned holders needs the complete type.
FZvkRemoteShotEffects::~FZvkRemoteShotEffects() = default;

void FZvkRemoteShotEffects::Tick(const FFrame& Frame, std::map<std::string, FZvkShotEventReceiver, FZvkRacerIdLess>& Receivers,
                                 const FZvkRacerTracks& Tracks)
{
    Projectiles.clear();
    BfgBursts.clear();
    PlasmaBursts.clear();
    // With an original look Play sends impacts there, so the flashes kept here are dropped instead
    // of aged.
    if (Frame.OriginalLook)
        Impacts.clear();
    else
        ZvkExpireShotFlashes(Impacts, Frame.DeltaSeconds);
    // Removes plasma flashes left from before the trial; during it Play puts plasma blasts into
    // PlasmaBursts.
    if (Frame.bPlasmaTrial)
        std::erase_if(Impacts, [](const FZvkShotFlash& Flash) { return Flash.Weapon == PlasmaKind; });
    const double S = std::max(Frame.WorldScale, 0.0001f);
    std::vector<FZvkShotEffect> Effects;
    std::vector<FZvkShownProjectile> Flying;
    for (auto& [Id, Receiver] : Receivers)
    {
        std::unique_ptr<FHolder>& Slot = Holders[Id];
        if (!Slot)
        {
            Slot = std::make_unique<FHolder>();
            // A serial is not handed out twice, so a racer who leaves and returns counts as a new
            // holder.
            Slot->Serial = NextSerial++;
        }
        FHolder& Holder = *Slot;
        Configure(Frame, Id, Holder);
        // The clearing has to come before AddPending, or the new generation's first events would
        // be lost with the old ones.
        if (Receiver.Generation != Holder.Generation)
        {
            Holder.Generation = Receiver.Generation;
            Holder.Replay.Clear();
        }
        Holder.Replay.AddPending(Receiver.Accepted);
        // Emptied so that the same events are not added again next frame.
        Receiver.Accepted.clear();

        FZvkRacerState State;
        if (SampleFresh(Tracks, Id, Frame.Now, State))
        {
            // A negative sequence plays nothing, yet projectiles already in flight are still
            // listed below.
            if (State.ShotSequence >= 0.0)
            {
                Effects.clear();
                // Sampling can land between two shots. Rounding down, as from 41.7 to 41, keeps a
                // shot from playing before its time.
                Holder.Replay.Advance(static_cast<int64_t>(std::floor(State.ShotSequence)), Effects);
                Play(Frame, Id, Holder, Effects);
            }
        }
        else if (Holder.Replay.IsStarted() || Holder.Replay.CountProjectiles() > 0)
            Holder.Replay.Clear();

        Flying.clear();
        Holder.Replay.ListProjectiles(Flying);
        // The velocity gets the mirrored y axis but not the world scale, unlike the position
        // beside it.
        for (const FZvkShownProjectile& Shot : Flying)
            Projectiles.push_back({Holder.Serial, Shot.Id, Shot.Kind, Shot.RemainingMs, EngineOf(Shot.Position, S),
                                   {Shot.Velocity[0], -Shot.Velocity[1], Shot.Velocity[2]}});
    }
    // Done after the loop, so that holders without a receiver go and the others keep their serial
    // and budget.
    std::erase_if(Holders, [&](const auto& Each) { return !Receivers.contains(Each.first); });
}

// Sets the replay up again only when the rules key changes. bConfigured covers the first call,
// whose key may equal the default.
void FZvkRemoteShotEffects::Configure(const FFrame& Frame, const std::string& Id, FHolder& Holder)
{
    const std::string Key = Frame.RulesKeyOf ? Frame.RulesKeyOf(Id) : std::string();
    if (Holder.bConfigured && Key == Holder.RulesKey)
        return;
    Holder.RulesKey = Key;
    Holder.bConfigured = true;
    zvk_rules Rules{};
    // With both a course and the racer's rules, the replay gets them in full. Otherwise it gets
    // only the world's bounds, or zero bounds with bBounds false if those are not to be had
    // either.
    if (Frame.Course && Frame.RulesOf && Frame.RulesOf(Id, Rules))
        return Holder.Replay.Configure(Frame.Course, &Rules);
    float Mins[3] = {0.0f, 0.0f, 0.0f};
    float Maxs[3] = {0.0f, 0.0f, 0.0f};
    const bool bBounds = Frame.Course && zvk_world_bounds(Frame.Course->world, Mins, Maxs) != 0;
    Holder.Replay.Configure(bBounds, Mins, Maxs);
}

void FZvkRemoteShotEffects::Play(const FFrame& Frame, const std::string& Id, FHolder& Holder, const std::vector<FZvkShotEffect>& Effects)
{
    const double S = std::max(Frame.WorldScale, 0.0001f);
    const bool bFollowed = ZvkSameRacerId(Id, Frame.FollowId);
    for (const FZvkShotEffect& Effect : Effects)
    {
        const hv::Vector3 Position = EngineOf(Effect.Position, S);
        // Sounds past the racer's budget are lost; what is seen stays.
        const auto Sound = [&](int32_t Event, int32_t Kind) {
            // The token is taken before Sounds is looked at, so the budget runs the same without a
            // sound output. Gun shots draw on the same limiter.
            if (ZvkEffectLimiterTake(Holder.Limiter, Frame.Now) && Frame.Sounds)
                Frame.Sounds->PlayShotSound(Event, Kind, Position, Effect.Value, bFollowed);
        };
        switch (Effect.Type)
        {
        case 0:
            Sound(LaunchSound, Effect.Subject);
            break;
        case 1:
            // The BFG's blasts have a look of their own.
            if (Effect.Subject == BfgKind)
                BfgBursts.push_back(Position);
            else if (Effect.Subject == PlasmaKind && Frame.bPlasmaTrial)
            {
                // Kept out of Impacts even without an original look, in line with what Tick
                // removes there.
                PlasmaBursts.push_back(Position);
                if (Frame.OriginalLook)
                    Frame.OriginalLook->ShowImpact(Effect.Subject, Position);
            }
            else if (Frame.OriginalLook)
                Frame.OriginalLook->ShowImpact(Effect.Subject, Position);
            else
                ZvkAddShotFlash(Impacts, {Position, 0.0f, Effect.Subject});
            Sound(ExplosionSound, Effect.Subject);
            break;
        case 2:
            // The shot is passed on even when the budget is used up; the last argument only tells
            // whether a token was left.
            if (Frame.OriginalLook)
                Frame.OriginalLook->ShowGunShot(Id, Position, Effect.Flag != 0, bFollowed, ZvkEffectLimiterTake(Holder.Limiter, Frame.Now));
            else if (const int32_t Gun = ZvkGameGunOfRemoteShot(Effect.Subject, Frame.bArsenalOnly, Frame.bSpindleTrial); Gun >= 0 && Frame.GameGuns)
                Frame.GameGuns->ShowGameGunShot(Id, Gun, Position, Effect.Flag != 0, bFollowed, ZvkEffectLimiterTake(Holder.Limiter, Frame.Now));
            break;
        case 3:
            // Bounces pass the fixed kind 3 and not the effect's subject.
            Sound(BounceSound, 3);
            break;
        default:
            break;
        }
    }
}

// Gives -1 for a racer without a holder, which no handed-out serial equals as long as they count
// up from zero or more.
int32_t FZvkRemoteShotEffects::SerialOf(const std::string& Id) const
{
    const auto Found = Holders.find(Id);
    return Found == Holders.end() ? -1 : Found->second->Serial;
}

// Also forgets the budgets and rules keys, so racers are configured afresh. NextSerial runs on,
// which keeps old serials from coming back.
void FZvkRemoteShotEffects::Clear()
{
    Holders.clear();
    Projectiles.clear();
    Impacts.clear();
    BfgBursts.clear();
    PlasmaBursts.clear();
}
