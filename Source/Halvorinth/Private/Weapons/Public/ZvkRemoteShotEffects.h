#pragma once

#include "Game/Pawn/Public/RacerRecords/ZvkRacerTracks.h"
#include "Game/Weapons/Public/ZvkShotFlashes.h"
#include "Platform/Public/World/ZvkMath.h"
#include "zvk.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FZvkShotEventReceiver;
struct FZvkShotEffect;

// A watched racer's projectile in flight this frame.
struct FZvkRemoteProjectile
{
    // The racer's holder.
    int32_t Serial = 0;
    // The library slot 0..63, or 64 plus the launch number of a straight-line shot.
    int32_t Id = 0;
    // 1 rocket, 2 plasma, 3 grenade, 5 BFG.
    int32_t Kind = 0;
    int32_t RemainingMs = 0;
    // Engine space.
    hv::Vector3 Position;
    // Library units per second, the y axis turned to the engine's.
    hv::Vector3 Velocity;
};

// A token bucket for one racer's sounds: 24 a second, 24 at once.
struct FZvkEffectLimiter
{
    double Tokens = -1.0;
    double LastTime = 0.0;
};

// True, spending a token, when the racer may sound now.
bool ZvkEffectLimiterTake(FZvkEffectLimiter& Limiter, double Now);

// Where the watched racers' shots sound.
class IZvkRemoteShotSounds
{
public:
    virtual ~IZvkRemoteShotSounds() = default;
    // Event 1 launch, 2 explosion, 5 bounce of a projectile kind, at an
    // engine point, with the event's value; unattenuated for the racer the
    // camera follows.
    virtual void PlayShotSound(int32_t Event, int32_t Kind, const hv::Vector3& Position, float Value, bool bUnattenuated) = 0;
};

// The game's own gun effects for the watched racers' gun shots, where the
// Quake III look is off.
class IZvkRemoteGunEffects
{
public:
    virtual ~IZvkRemoteGunEffects() = default;
    // A shot of the catalogue gun that stopped at Hit (engine point), on a
    // surface when bHit; bGranted when the racer's budget lets it sound.
    virtual void ShowGameGunShot(const std::string& Id, int32_t Gun, const hv::Vector3& Hit, bool bHit, bool bFollowed, bool bGranted) = 0;
};

// The catalogue gun whose effects show a watched racer's shot of Gun without
// the Quake III look, or -1 for none: its own gun without the arsenal
// switch; with it only the Spindle trial shows shots, those of guns in the
// Quake III machine gun's place, as the assault rifle.
int32_t ZvkGameGunOfRemoteShot(int32_t Gun, bool bArsenalOnly, bool bSpindleTrial);

// The Quake III look of the watched racers' shots, while it is on: their
// explosions and gun hits are its own, not the game's flashes.
class IZvkRemoteShotLook
{
public:
    virtual ~IZvkRemoteShotLook() = default;
    // An explosion of a projectile kind at an engine point.
    virtual void ShowImpact(int32_t Kind, const hv::Vector3& Position) = 0;
    // A gun shot of the racer that stopped at Hit (engine point), on a
    // surface when bHit; bGranted when the racer's budget lets it sound and
    // throw its casing.
    virtual void ShowGunShot(const std::string& Id, const hv::Vector3& Hit, bool bHit, bool bFollowed, bool bGranted) = 0;
};

// While spectating: every watched racer's shots re-run from its accepted
// events, a fixed delay behind like its figure, as projectiles and
// explosion flashes to draw and sounds to play.
class FZvkRemoteShotEffects
{
public:
    static constexpr double SilentSeconds = 3.0;

    FZvkRemoteShotEffects();
    ~FZvkRemoteShotEffects();
    FZvkRemoteShotEffects(const FZvkRemoteShotEffects&) = delete;
    FZvkRemoteShotEffects& operator=(const FZvkRemoteShotEffects&) = delete;

    struct FFrame
    {
        double Now = 0.0;
        float DeltaSeconds = 0.0f;
        float WorldScale = 1.0f;
        const zvk_course* Course = nullptr;
        std::string FollowId;
        // The key of what the racer's replay is configured for; a change
        // configures it again.
        std::function<std::string(const std::string& Id)> RulesKeyOf;
        // The racer's weapon rules on this course; false: straight lines.
        std::function<bool(const std::string& Id, zvk_rules& OutRules)> RulesOf;
        IZvkRemoteShotSounds* Sounds = nullptr;
        // Null while the Quake III look is off.
        IZvkRemoteShotLook* OriginalLook = nullptr;
        // The plasma trial draws plasma shots and bursts in its own effects.
        bool bPlasmaTrial = false;
        // Where the Quake III look is off, gun shots go to the game's guns.
        IZvkRemoteGunEffects* GameGuns = nullptr;
        bool bArsenalOnly = false;
        bool bSpindleTrial = false;
    };

    void Tick(const FFrame& Frame, std::map<std::string, FZvkShotEventReceiver, FZvkRacerIdLess>& Receivers, const FZvkRacerTracks& Tracks);
    void Clear();
    bool IsEmpty() const { return Holders.empty() && Projectiles.empty() && Impacts.empty(); }

    const std::vector<FZvkRemoteProjectile>& GetProjectiles() const { return Projectiles; }
    // The Serial its projectiles carry; -1 for a racer not watched.
    int32_t SerialOf(const std::string& Id) const;
    // At most 64, oldest first; none in the Quake III look.
    const std::vector<FZvkShotFlash>& GetImpacts() const { return Impacts; }
    // Where BFG shots burst this frame, engine space: their look is the BFG's own.
    const std::vector<hv::Vector3>& GetBfgBursts() const { return BfgBursts; }
    // Where plasma shots burst this frame while the plasma trial shows them.
    const std::vector<hv::Vector3>& GetPlasmaBursts() const { return PlasmaBursts; }

private:
    // A racer's replay of its shots; its record stays with the lobby's events.
    struct FHolder;

    void Configure(const FFrame& Frame, const std::string& Id, FHolder& Holder);
    void Play(const FFrame& Frame, const std::string& Id, FHolder& Holder, const std::vector<FZvkShotEffect>& Effects);

    std::map<std::string, std::unique_ptr<FHolder>, FZvkRacerIdLess> Holders;
    int32_t NextSerial = 0;
    std::vector<FZvkRemoteProjectile> Projectiles;
    std::vector<FZvkShotFlash> Impacts;
    std::vector<hv::Vector3> BfgBursts;
    std::vector<hv::Vector3> PlasmaBursts;
};
