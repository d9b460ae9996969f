// The gun words of the pawn's console, answered from the catalogue and the
// gun in hand.
#include "Game/Weapons/Public/ZvkGameWeapons.h"

#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkGunCommandTexts.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

std::string FZvkGameWeapons::QuakeArsenalKeysText() const
{
    return ZvkQuakeArsenalKeysText(FZvkLocalProfile::Get().GetPreferences());
}

std::string FZvkGameWeapons::GunListText() const
{
    return ZvkGunListText();
}

int32_t FZvkGameWeapons::GunIndexFromArg(std::string_view Rest) const
{
    return ZvkGunIndexFromArg(Rest);
}

void FZvkGameWeapons::ChooseGun(AZvkPawn& Pawn, std::string_view Rest)
{
    // An unknown name is reported and leaves the gun in hand as it was.
    const int32_t Index = ZvkGunIndexFromArg(Rest);
    if (Index == ZvkGunNotFound)
        return Pawn.ConsolePrint("LOADOUT", ZvkUnknownGunText(Rest));
    // Runs even when the same gun is named again, which starts its state afresh.
    Gun.SetGun(Index);
    const std::string Name = Index == ZvkNoGunIndex ? "none" : ZvkGunInfoAt(Index).Id;
    FZvkLocalProfile& Profile = FZvkLocalProfile::Get();
    // The profile already names this gun, ignoring case, so nothing is written.
    if (hv::ZvkEqualsIgnoreCase(Profile.GetPreferences().gun, Name))
        return;
    // Edits a copy of the preferences, which reaches the profile through Save.
    FZvkPreferences Preferences = Profile.GetPreferences();
    Preferences.gun = Name;
    // The gun stays chosen on the pawn when the profile cannot be written.
    if (!Profile.Save(Preferences))
        Pawn.PostNotice("SYSTEM", Profile.GetLastError());
}

std::string FZvkGameWeapons::GunLabel() const
{
    const int32_t Index = Gun.GetGunIndex();
    // While the pawn has no gun index yet, the label comes from the gun named in the profile.
    return ZvkGunLabel(Index == ZvkGunNotFound ? ZvkGunIndexFromId(FZvkLocalProfile::Get().GetPreferences().gun) : Index);
}
