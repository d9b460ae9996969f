/*
 * Steps the gun in hand one command at a time and collects what it did until other code takes it.
 * Input latched as a trigger or reload request is used by the next step, either through the gun
 * library or through the Quake refire timer. Shots, ejects and dry fires then wait as pending
 * values, which the Take methods hand out once. The gun clock also times the fading of the
 * ammunition readout.
 */
#include "Game/Weapons/Public/ZvkGunFiring.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr double ReadoutHoldSeconds = 3.0;
// One over 0.6 seconds: the readout is gone 3.6 seconds after the gun last became ready.
constexpr double ReadoutFadeRate = 1.6666666666666667;
// Under the Quake III arsenal the pistol's row stands for the gauntlet.
constexpr const char* QuakeGauntletGunId = "pistol_9mm";
}

FZvkGunFiring::FZvkGunFiring(bool bInCatalogueGuns) : bCatalogueGuns(bInCatalogueGuns) {}

void FZvkGunFiring::SetGun(int32_t Index)
{
    // Other indices are clamped into the catalogue, so one past the end picks the last gun.
    GunIndex = Index == ZvkNoGunIndex ? ZvkNoGunIndex : std::clamp(Index, 0, ZvkGunCount() - 1);
    // The library's rows never move, and the index changes only here.
    GunModel = GunIndex < 0 ? nullptr : zvk_gun_by_name(ZvkGunInfoAt(GunIndex).Id);
    zvk_gun_state_init(GetGunModel(), &GunState);
    GunReadyTime = GunClock;
    // Results not yet taken belong to the old gun and are dropped. ShotCount is kept and goes on
    // counting across guns.
    bDryFire = bReloadInPlayed = bGunTrigger = bReloadRequested = bBoltPending = false;
    PendingEjects = PendingShots = 0;
}

void FZvkGunFiring::EnsureGun(const std::string& ProfileGunId)
{
    // Only the index -1 is filled in, so later calls leave a chosen gun and its ammunition alone.
    if (GunIndex != -1)
        return;
    const int32_t FromProfile = ZvkGunIndexFromId(ProfileGunId);
    SetGun(FromProfile == ZvkGunNotFound ? ZvkDefaultGunIndex() : FromProfile);
}

bool FZvkGunFiring::StepCommand(int32_t CommandMs, const FZvkGunInputs& Inputs, const FZvkGunSoundPlayer& PlaySound)
{
    // Advances before the early return, so the readout keeps fading while the gun cannot be used.
    GunClock += CommandMs * 0.001;
    const zvk_gun* Row = GetGunModel();
    if (!bCatalogueGuns || !Row || Inputs.bMovementWeaponShown || PoseMode != 0)
    {
        // Dropped rather than kept, or an old click would fire once the gun is usable again.
        bGunTrigger = bReloadRequested = false;
        return false;
    }
    const bool bReload = Inputs.bOpen && bReloadRequested;
    const bool bHeld = Inputs.bOpen && !Inputs.bForceJumpHeld && Inputs.bFireHeld;
    // A latched click counts apart from the held button, so a press released before this command
    // still reaches the gun. Force jump blocks both, but not a reload.
    const bool bPull = Inputs.bOpen && !Inputs.bForceJumpHeld && bGunTrigger;
    zvk_gun_step Step{};
    zvk_gun_fire_tick(Row, &GunState, CommandMs, bHeld, bPull, bReload, &Step);
    bGunTrigger = bReloadRequested = false;

    const auto Play = [&PlaySound](const char* Name, float Volume) {
        if (PlaySound)
            PlaySound(Name, Volume, 1.0f);
    };
    if (Step.shots > 0)
    {
        // The cast makes the count wrap from 65535 to 0.
        ShotCount = static_cast<uint16_t>(ShotCount + Step.shots);
        PendingShots += Step.shots;
        GunReadyTime = GunClock;
        if (Row->fire_mode == ZVK_GUN_SINGLE_SHOT)
            bBoltPending = true;
    }
    if (Step.dry_fire)
        bDryFire = true;
    if (Step.reload_started)
    {
        Play("S_gun_reload_out", 0.2f);
        GunReadyTime = GunClock;
        bReloadInPlayed = false;
        if (bBoltPending)
            ++PendingEjects, bBoltPending = false;
    }
    // Plays once per reload, when 38% of it is left: with a total of 2000 that is at 760. The flag
    // is cleared at each reload start.
    if (GunState.reload_left > 0 && GunState.reload_total > 0 && !bReloadInPlayed &&
        GunState.reload_left <= 0.38 * GunState.reload_total)
    {
        Play("S_gun_reload_in", 0.22f);
        bReloadInPlayed = true;
    }
    if (Step.reload_done)
    {
        if (GunState.reload_empty)
            Play(ZvkGunInfoAt(GunIndex).ReadySound, 0.22f);
        GunReadyTime = GunClock;
    }
    return Step.shots > 0;
}

bool FZvkGunFiring::StepQuakeRefire(int32_t CommandMs, const FZvkGunInputs& Inputs, bool bGunViewActive)
{
    GunClock += CommandMs * 0.001;
    // A click is spent whether or not it fires.
    const bool bClick = std::exchange(bGunTrigger, false);
    bReloadRequested = false;
    const bool bMayFire = bGunViewActive && !Inputs.bForceJumpHeld && (Inputs.bFireHeld || bClick);
    // The catalogue is fixed: the gauntlet's row is looked up once.
    static const int32_t GauntletIndex = ZvkGunIndexFromId(QuakeGauntletGunId);
    const bool bMachinegun = GunIndex != GauntletIndex;
    // The timer is stepped even when firing is not allowed. This path leaves GunState alone, so no
    // ammunition is spent.
    if (!QuakeRefire.Step(CommandMs, bMayFire, bMachinegun))
        return false;
    ShotCount = static_cast<uint16_t>(ShotCount + 1);
    ++PendingShots;
    GunReadyTime = GunClock;
    return true;
}

FZvkGunReadout FZvkGunFiring::GetHudInfo(bool bHidden) const
{
    FZvkGunReadout Info;
    const zvk_gun* Row = GetGunModel();
    if (!bCatalogueGuns || !Row)
        return Info;
    Info.Rounds = GunState.ammo;
    Info.MagazineSize = Row->magazine;
    Info.ShortName = ZvkGunInfoAt(GunIndex).ShortName;
    Info.bReloading = GunState.reload_left > 0;
    if (Info.bReloading && GunState.reload_total > 0)
        Info.ReloadProgress = std::clamp(1.0f - static_cast<float>(GunState.reload_left) / static_cast<float>(GunState.reload_total), 0.0f, 1.0f);
    // A hidden readout still carries its rounds and reload progress; just the opacity and
    // visibility stay at their defaults.
    if (bHidden)
        return Info;
    // Full while reloading, empty or posed. Otherwise it holds for 3 seconds and then fades, so
    // 3.3 seconds after ready it is at 0.5.
    Info.Opacity = Info.bReloading || GunState.ammo <= 0 || PoseMode != 0
                       ? 1.0f
                       : static_cast<float>(std::clamp(1.0 - (GunClock - GunReadyTime - ReadoutHoldSeconds) * ReadoutFadeRate, 0.0, 1.0));
    Info.bVisible = Info.Opacity > 0.0f;
    return Info;
}

// Posed shots bypass the gun library, so they use no rounds, but they are counted and taken like
// fired ones.
void FZvkGunFiring::AddPosedShots(int32_t Count)
{
    const zvk_gun* Row = GetGunModel();
    if (Count > 0 && Row && Row->fire_mode == ZVK_GUN_SINGLE_SHOT)
        bBoltPending = true;
    PendingShots += Count;
    ShotCount = static_cast<uint16_t>(ShotCount + Count);
    GunReadyTime = GunClock;
}

int32_t FZvkGunFiring::TakePendingShots()
{
    // Reading also clears the count, so each shot is handed out once.
    return std::exchange(PendingShots, 0);
}

int32_t FZvkGunFiring::TakePendingEjects()
{
    return std::exchange(PendingEjects, 0);
}

bool FZvkGunFiring::TakeDryFire()
{
    return std::exchange(bDryFire, false);
}
