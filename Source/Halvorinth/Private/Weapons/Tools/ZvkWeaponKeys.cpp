/*
 * Carries out a pawn's weapon keys: direct picks, stepping through the weapons, reload, trigger,
 * scoreboard and chat. A pick that goes through ends in ZvkSelectMovementWeapon, where slot 0
 * stands for the gun. CycleWeapon finds the current place in one of two rings and offers the
 * entries after it to TakeRingEntry until one is taken. The Quake style, on through
 * ZvkQuakeArsenalOnly or the profile's weaponStyle, decides the ring and lets the gun entries swap
 * the gun itself.
 */
#include "Game/Weapons/Public/ZvkWeaponKeys.h"

#include "Game/FrontEnd/Public/Slots/ZvkScoreboardKey.h"
#include "Game/FrontEnd/Public/Slots/ZvkChatKeys.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkHeldWeapon.h"
#include "Game/Weapons/Public/ZvkWeaponCommands.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <array>

namespace
{
// Ring entries that stand for the gun rather than a movement weapon.
constexpr int32_t GauntletEntry = -1;
constexpr int32_t MachinegunEntry = 0;
// The Quake III order: gauntlet, machine gun, grenade launcher, rocket
// launcher, plasma gun, BFG; the game's own: gun, rocket, plasma, grenade, BFG.
constexpr std::array<int32_t, 6> QuakeRing{GauntletEntry, MachinegunEntry, ZVK_WEAPON_GRENADE, ZVK_WEAPON_ROCKET, ZVK_WEAPON_PLASMA, ZVK_WEAPON_BFG};
constexpr std::array<int32_t, 5> OwnRing{MachinegunEntry, ZVK_WEAPON_ROCKET, ZVK_WEAPON_PLASMA, ZVK_WEAPON_GRENADE, ZVK_WEAPON_BFG};

int32_t PistolGunIndex()
{
    return ZvkGunIndexFromId("pistol_9mm");
}

bool HasNoGun()
{
    return hv::ZvkLowerAscii(FZvkLocalProfile::Get().GetPreferences().gun) == "none";
}

// In C++ the % of a negative number is zero or negative, so Size is added before the second %: -1
// with size 6 gives -1, then 5. Size must be above 0.
int32_t WrappedIndex(int32_t Index, int32_t Size)
{
    return ((Index % Size) + Size) % Size;
}
}

void FZvkPawnWeaponKeys::SelectWeapon(const std::string& Action)
{
    // These two swap the gun as well as the slot, so they take their own path; an action found in
    // neither place does nothing.
    if (Action == "Q3Gauntlet" || Action == "Q3Machinegun")
        return SelectQuakeGun(Action == "Q3Gauntlet");
    struct FSlot
    {
        const char* Action;
        int32_t Slot;
    };
    for (const FSlot& Each : {FSlot{"Gun", 0}, FSlot{"Rocket", ZVK_WEAPON_ROCKET}, FSlot{"Plasma", ZVK_WEAPON_PLASMA},
                              FSlot{"Grenade", ZVK_WEAPON_GRENADE}, FSlot{"Q3Bfg", ZVK_WEAPON_BFG}})
        if (Action == Each.Action)
            return ZvkSelectMovementWeapon(Pawn, Each.Slot);
}

void FZvkPawnWeaponKeys::SelectQuakeGun(bool bGauntlet)
{
    const bool bQuakeStyle = ZvkQuakeArsenalOnly() || FZvkLocalProfile::Get().GetPreferences().weaponStyle;
    if (!bQuakeStyle || HasNoGun() || Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu) || Pawn.Input().IsTypingText() ||
        Pawn.Mode().Is(EZvkPawnMode::Editor) || Pawn.Mode().Is(EZvkPawnMode::Spectate) || !Pawn.GameWeapons())
        return;
    FZvkGunFiring& Gun = Pawn.GameWeapons()->GetGun();
    const int32_t Index = ZvkGunIndexFromId(bGauntlet ? "pistol_9mm" : "rifle_auto");
    // A gun that is already set is not set again, but slot 0 below is still chosen, which brings
    // it back from a movement weapon.
    if (Index != Gun.GetGunIndex())
        Gun.SetGun(Index);
    ZvkSelectMovementWeapon(Pawn, 0);
}

// Tries to switch to one ring entry; false tells CycleWeapon to go on to the next.
bool FZvkPawnWeaponKeys::TakeRingEntry(int32_t Entry)
{
    if (Entry == GauntletEntry || Entry == MachinegunEntry)
    {
        // Outside the Quake style a gun entry just means slot 0, so the profile's gun is neither
        // looked at nor changed.
        if (!ZvkQuakeArsenalOnly() && !FZvkLocalProfile::Get().GetPreferences().weaponStyle)
            return ZvkSelectMovementWeapon(Pawn, 0), true;
        if (HasNoGun())
            return false;
        SelectQuakeGun(Entry == GauntletEntry);
        return true;
    }
    const zvk_weapon_state& Weapon = Pawn.Run().GetSim().current.weapon_section.state;
    // A movement weapon without ammunition is passed over, so stepping does not stop on a weapon
    // that cannot fire.
    if (!Weapon.armed || !ZvkIsMovementWeapon(Pawn, Entry) || ZvkAmmoForWeapon(Weapon, Entry) <= 0)
        return false;
    ZvkSelectMovementWeapon(Pawn, Entry);
    return true;
}

void FZvkPawnWeaponKeys::CycleWeapon(int32_t Direction)
{
    if (Direction == 0 || !ZvkWeaponKeysOpen(Pawn))
        return;
    const int32_t Step = Direction > 0 ? 1 : -1;
    // A pick still pending counts before the weapon in hand, so quick repeated steps move on from
    // the last pick instead of starting over from the old weapon.
    const int32_t Pending = Pawn.Input().IsGunSelected() ? 0 : Pawn.Input().GetPendingWeaponSlot();
    const int32_t Current = Pending != 0 ? Pending : ZvkMovementWeaponInHand(Pawn);
    if (ZvkQuakeArsenalOnly() || FZvkLocalProfile::Get().GetPreferences().weaponStyle)
    {
        int32_t Start = 0;
        // Slot 0 covers both guns here, so the gun index tells the gauntlet's place 0 from the
        // machine gun's place 1.
        if (Current == 0)
            Start = Pawn.GameWeapons() && ZvkQ3WeaponSlot(0, Pawn.GameWeapons()->GetGun().GetGunIndex(), PistolGunIndex()) == 0 ? 0 : 1;
        for (int32_t Index = 2; Index < static_cast<int32_t>(QuakeRing.size()); ++Index)
            if (QuakeRing[static_cast<size_t>(Index)] == Current)
                Start = Index;
        // Turn runs from 1 to 5, so the other five entries are tried once each and the starting
        // one never. From the rocket launcher at 3, stepping up tries 4, 5, 0, 1, 2.
        for (int32_t Turn = 1; Turn < static_cast<int32_t>(QuakeRing.size()); ++Turn)
            if (TakeRingEntry(QuakeRing[static_cast<size_t>(WrappedIndex(Start + Step * Turn, static_cast<int32_t>(QuakeRing.size())))]))
                return;
        return;
    }
    // The slot number itself serves as the place in OwnRing, so the ring's order has to follow the
    // slot numbers; the BFG is put at the last place, 4, by hand. Stepping up from there wraps to
    // 0, the gun.
    const int32_t Start = Current == ZVK_WEAPON_BFG ? 4 : std::clamp(Current, 0, 3);
    for (int32_t Turn = 1; Turn < static_cast<int32_t>(OwnRing.size()); ++Turn)
        if (TakeRingEntry(OwnRing[static_cast<size_t>(WrappedIndex(Start + Step * Turn, static_cast<int32_t>(OwnRing.size())))]))
            return;
}

void FZvkPawnWeaponKeys::RequestReload()
{
    if (ZvkWeaponKeysOpen(Pawn) && Pawn.GameWeapons())
        Pawn.GameWeapons()->GetGun().RequestReload();
}

void FZvkPawnWeaponKeys::PullTrigger()
{
    if (Pawn.GameWeapons())
        Pawn.GameWeapons()->GetGun().PullTrigger();
}

void FZvkPawnWeaponKeys::SetScoreboardKey(bool bDown)
{
    if (bDown)
        ZvkPressScoreboardKey(Pawn);
    else
        ZvkReleaseScoreboardKey(Pawn);
}

void FZvkPawnWeaponKeys::OpenQuickChat() { ZvkOpenQuickChat(Pawn); }

void FZvkPawnWeaponKeys::OpenChatWindow() { ZvkOpenChatWindow(Pawn); }
