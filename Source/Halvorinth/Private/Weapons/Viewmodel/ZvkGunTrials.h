#pragma once

#include "Game/Weapons/Public/ZvkTrialViewmodels.h"
#include "Game/Weapons/Public/ZvkWeaponViewFrame.h"
#include "Game/Weapons/Viewmodel/ZvkTrialViewmodel.h"

#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkComponents.h"

#include <functional>
#include <optional>

// The trial models of the Quake III arsenal's two guns in first person,
// while no Quake III weapons are there to show them: the stun baton (the
// Slipring) for the gauntlet, with its arcs while it attacks, and the
// three-barrel Spindle for the machine gun, whose rotor spins up at once
// and coasts down.
class FZvkGunTrials
{
public:
    // Places a trial model by the common sway from its mount, with the
    // recoil given and, when bLowers, the weapon's raise; false when its
    // mesh does not load.
    using FPose = std::function<bool(FZvkTrialViewmodel& Trial, const hv::Transform& Mount, int32_t Slot, float Recoil, bool bLowers)>;

    FZvkGunTrials();

    // One frame; true when one of the two showed in place of the built-in
    // model. bFired: a shot of the gun this frame.
    bool Update(hv::Actor& Owner, const hv::SceneComponent& Camera, const FZvkWeaponViewFrame& Frame, float DeltaSeconds, bool bFired,
                const FPose& Pose);
    void HideAll();

    const FZvkTrialViewmodel& GetSlipring() const { return Slipring; }
    const FZvkTrialViewmodel& GetSpindle() const { return Spindle; }
    hv::StaticMeshComponent* GetSpindleRotor() const { return Rotor.Get(); }
    // The baton's blue glow while it attacks; none before its first attack.
    hv::PointLightComponent* GetGlowLight() const { return GlowLight.Get(); }
    bool IsGlowLit() const { return GlowWorld != nullptr; }
    const FZvkSpindleRotor& GetSpin() const { return Spin; }
    // Seconds of the baton's arcs, wrapped at 1000.
    float GetArcClock() const { return ArcClock; }
    bool IsShown() const { return Slipring.IsVisible() || Spindle.IsVisible(); }
    // The Spindle's top barrel or the baton's tip in the world; none while
    // neither shows.
    std::optional<hv::Vector3> GetMuzzleLocation() const;

private:
    bool UpdateSpindle(hv::Actor& Owner, const FZvkWeaponViewFrame& Frame, float DeltaSeconds, bool bFired, const FPose& Pose);
    bool UpdateSlipring(hv::Actor& Owner, const hv::SceneComponent& Camera, const FZvkWeaponViewFrame& Frame, float DeltaSeconds, const FPose& Pose);
    void LightGlow(hv::Actor& Owner, const hv::SceneComponent& Camera, const FZvkWeaponViewFrame& Frame);
    void PutOutGlow();
    void HideSpindle();
    void HideSlipring();
    bool EnsureRotor(hv::Actor& Owner);

    FZvkTrialViewmodel Slipring;
    FZvkTrialViewmodel Spindle;
    hv::Handle<hv::StaticMeshComponent> Rotor;
    FZvkSpindleRotor Spin;
    // The rotor's farthest point along its axle: where its barrels end.
    double RotorTipX = 0.0;
    hv::Handle<hv::PointLightComponent> GlowLight;
    // The world whose weapon light the glow lit, until it is put out.
    hv::World* GlowWorld = nullptr;
    float ArcClock = 0.0f;
    // A mesh that did not load is not asked for again until its switch
    // goes off.
    bool bSpindleLoadFailed = false;
    bool bSlipringLoadFailed = false;
};

// The gun's slot a trial model would show on: 0 gauntlet, 1 machine gun;
// -1 while a movement weapon, nothing or a hidden weapon is in view.
int32_t ZvkGunTrialSlot(const FZvkWeaponViewFrame& Frame);
