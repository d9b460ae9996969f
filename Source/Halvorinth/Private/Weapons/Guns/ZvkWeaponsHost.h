#pragma once

#include "Game/Weapons/Guns/ZvkGunEffects.h"
#include "Game/Weapons/Public/ZvkGunFiring.h"
#include "Game/Weapons/Public/ZvkWeaponViewFrame.h"

#include "Platform/Public/World/ZvkMath.h"

#include <optional>
#include <string>

struct zvk_course;
struct zvk_world;
class UZvkQ3Effects;

namespace hv
{
class Actor;
class SceneComponent;
}

// The camera the effects face and are heard from.
struct FZvkWeaponsView
{
    hv::Vector3 Location;
    hv::Vector3 Forward{1.0, 0.0, 0.0};
    hv::Vector3 Right{0.0, 1.0, 0.0};
    hv::Vector3 Up{0.0, 0.0, 1.0};
    double Yaw = 0.0;
    double Pitch = 0.0;
};

// Where the player's Quake III bullets leave from and aim: the view origin
// and view angles in third person, else the camera.
struct FZvkQuakeAim
{
    hv::Vector3 Eye;
    hv::Quat Rotation;
};

// What the weapons read of the pawn and the world around it.
class IZvkWeaponsHost
{
public:
    virtual ~IZvkWeaponsHost() = default;

    virtual double GetWorldScale() const = 0;
    // None without a camera.
    virtual std::optional<FZvkWeaponsView> GetView() const = 0;
    // Whether GetView gives one, without working it out.
    virtual bool HasView() const { return GetView().has_value(); }
    virtual const zvk_world* GetCollisionWorld() const = 0;
    // Null while no collision world is loaded.
    virtual const zvk_course* GetLoadedCourse() const = 0;
    virtual std::string GetProfileGunId() const = 0;
    virtual FZvkGunInputs GetGunInputs() const = 0;
    // The gun rather than a movement weapon is the one shown.
    virtual bool IsGunSelected() const = 0;
    virtual void SetGunSelected(bool bSelected) = 0;
    // False while the front end, the course editor or spectating keep
    // weapon event sounds quiet.
    virtual bool MayPlayEventSounds() const = 0;
    // False also while the menu holds the simulation: the own rockets then
    // stand still in the air and their flight loops would drone on.
    virtual bool CanHearOwnRockets() const = 0;
    // The player's sound volume (the snd scale); at 0 no flight loop plays.
    virtual float GetSoundVolume() const = 0;
    // One sound by its asset path, heard everywhere or at a world point.
    virtual void PlaySound(const std::string& Path, float Volume, float Pitch, const hv::Vector3* Position) = 0;
    // The Quake III runtime is on and draws the own projectiles and
    // explosions in place of the game's own effects.
    virtual bool HasQuakeRuntime() const { return false; }
    // A wav of the player's Quake III archives, heard everywhere or at a
    // world point, Volume before the player's sound volume; true when it
    // started.
    virtual bool PlayQuakeSound(const std::string&, float, const hv::Vector3*) { return false; }
    // The actor whose meshes draw the effects; none keeps them as data only.
    virtual hv::Actor* GetEffectsOwner() const { return nullptr; }
    // The camera the first-person weapon hangs from; none draws no weapon.
    virtual hv::SceneComponent* GetViewCamera() const { return nullptr; }
    // What the first-person weapon reads of the pawn this frame.
    virtual FZvkWeaponViewFrame GetViewFrame() const { return {}; }
    // The view frame's two Quake III answers, asked every frame by effects
    // that need nothing else of it; a host may work them out alone.
    virtual FZvkQuakeLookState GetQuakeLook() const
    {
        const FZvkWeaponViewFrame Frame = GetViewFrame();
        return {Frame.bQuakeLookActive, Frame.bQuakeWeaponsLoaded};
    }
    // The view frame's answers that keep the gun's view away, asked every
    // tick the gun could show; a host may work them out alone.
    virtual FZvkGunViewBlocks GetGunViewBlocks() const
    {
        const FZvkWeaponViewFrame Frame = GetViewFrame();
        return {Frame.bShotCamera, Frame.bNoclip, Frame.PreviewKind};
    }
    // None without a camera.
    virtual std::optional<FZvkQuakeAim> GetQuakeAim() const { return std::nullopt; }
    // The player's own Quake III effects, made on first use and pointed at
    // the course; none where the pawn keeps none.
    virtual UZvkQ3Effects* GetOwnQuakeEffects() { return nullptr; }
    // The muzzle of the own figure's weapon in third person while its
    // original-look body shows; none otherwise.
    virtual std::optional<hv::Vector3> GetOwnFigureMuzzle() const { return std::nullopt; }
    // Where the own figure's held machine gun ejects its casings in third
    // person while its original-look body shows, with the figure's axes and
    // the weapon's forward; none otherwise.
    virtual std::optional<FZvkCasingFrame> GetOwnFigureCasingFrame() const { return std::nullopt; }
    // A shot of the player's gun that stopped at Point (movement-library
    // units), on a surface when bHit: for the demo being recorded and for
    // those who watch. A host that records nothing and sends nothing drops it.
    virtual void ReportGunImpact(int32_t, const hv::Vector3&, bool) {}
};

// The host's view, worked out the first time it is read: most frames have
// nothing in flight to place or face with it. Nothing that reads it within
// a frame moves the camera.
class FZvkWeaponsViewOnce
{
public:
    // A view already worked out.
    FZvkWeaponsViewOnce(const FZvkWeaponsView& Ready) : View(Ready), bHasView(true) {}
    explicit FZvkWeaponsViewOnce(const IZvkWeaponsHost& InHost) : Host(&InHost), bHasView(InHost.HasView()) {}

    explicit operator bool() const { return bHasView; }
    // Only while there is one.
    const FZvkWeaponsView& operator*() const
    {
        if (!View)
            View = Host->GetView();
        return *View;
    }
    const FZvkWeaponsView* operator->() const { return &**this; }

private:
    const IZvkWeaponsHost* Host = nullptr;
    mutable std::optional<FZvkWeaponsView> View;
    bool bHasView = false;
};
