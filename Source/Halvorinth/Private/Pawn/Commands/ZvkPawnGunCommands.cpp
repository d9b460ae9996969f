#include "Game/Pawn/Commands/ZvkPawnConsoleHost.h"
#include "Game/Pawn/Public/ZvkPawn.h"

#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkGunCommandTexts.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

std::string FZvkPawnConsoleHost::QuakeArsenalKeysText() const
{
    return ZvkQuakeArsenalKeysText(FZvkLocalProfile::Get().GetPreferences());
}

std::string FZvkPawnConsoleHost::GunListText() const
{
    return ZvkGunListText();
}

int32_t FZvkPawnConsoleHost::GunIndexFromArg(std::string_view Rest) const
{
    return ZvkGunIndexFromArg(Rest);
}

void FZvkPawnConsoleHost::Gun(std::string_view Rest)
{
    const int32_t Index = ZvkGunIndexFromArg(Rest);
    if (Index == ZvkGunNotFound)
        return Pawn.ConsolePrint("LOADOUT", ZvkUnknownGunText(Rest));
    if (Pawn.GameWeapons())
        Pawn.GameWeapons()->GetGun().SetGun(Index);
    const std::string Name = Index == ZvkNoGunIndex ? "none" : ZvkGunInfoAt(Index).Id;
    FZvkLocalProfile& Profile = FZvkLocalProfile::Get();
    if (hv::ZvkEqualsIgnoreCase(Profile.GetPreferences().gun, Name))
        return;
    FZvkPreferences Preferences = Profile.GetPreferences();
    Preferences.gun = Name;
    // The gun stays chosen on the pawn when the profile cannot be written.
    if (!Profile.Save(Preferences))
        Pawn.PostNotice("SYSTEM", Profile.GetLastError());
}

std::string FZvkPawnConsoleHost::GunLabel() const
{
    const int32_t Index = Pawn.GameWeapons() ? Pawn.GameWeapons()->GetGun().GetGunIndex() : ZvkGunNotFound;
    return ZvkGunLabel(Index == ZvkGunNotFound ? ZvkGunIndexFromId(FZvkLocalProfile::Get().GetPreferences().gun) : Index);
}
