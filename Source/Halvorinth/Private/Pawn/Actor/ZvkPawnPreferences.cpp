#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"

#include "Game/Pawn/Framework/ZvkGraphicsPreferences.h"
#include "Game/Pawn/Practice/ZvkPawnRogueRun.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Game/Pawn/Public/Slots/ZvkServerRoster.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkParseStyleName.h"
#include "Game/Profile/Public/ZvkPlayerColor.h"
#include "Game/Profile/Public/ZvkPreferencesChangeMask.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

// The renderer's quality and scale, the viewport's gamma and full bright,
// the HUD's options and the record ghost read the stored value on
// every frame: their categories need nothing here beyond the save.

namespace
{
namespace Category = ZvkPreferenceCategory;

bool Has(uint32_t Mask, uint32_t Bit)
{
    return (Mask & Bit) != 0;
}
}

void AZvkPawn::ApplyPreferences(const FZvkPreferences& Preferences)
{
    ApplyPreferencesCore(Preferences, true, Category::All);
}

bool AZvkPawn::ApplyPreferencesCore(const FZvkPreferences& Preferences, bool bSave, uint32_t Mask)
{
    FZvkLocalProfile& Profile = FZvkLocalProfile::Get();
    const std::string NameBefore = Profile.GetPreferences().player;
    const std::string GunBefore = Profile.GetPreferences().gun;
    const bool bClipBrushesBefore = Profile.GetPreferences().showClipBrushes;
    if (bSave && !Profile.Save(Preferences))
    {
        PostNotice("SYSTEM", Profile.GetLastError());
        return false;
    }
    // What the profile stored, in its canonical form.
    const FZvkPreferences& Applied = bSave ? Profile.GetPreferences() : Preferences;

    if (Has(Mask, Category::Display))
        ShowClipBrushes(Applied.showClipBrushes, bSave && Applied.showClipBrushes != bClipBrushesBefore);
    if (Has(Mask, Category::Look))
    {
        MouseSensitivity = Applied.sensitivity;
        bInvertMouseY = Applied.invertY;
    }
    if (Has(Mask, Category::Volume))
        SetMusicVolume(Applied.musicVolume);
    if (Has(Mask, Category::Movement))
    {
        uint32_t Style = 0;
        if (ZvkParseStyleName(Applied.movement, Style) && Style != Run().GetRules().style)
            SetStyle(static_cast<int32_t>(Style));
        uint32_t Loadout = 0;
        if (zvk_loadout_parse(Applied.movementWeapons.c_str(), &Loadout) && (Loadout & ZVK_LOADOUT_ALL) != Run().GetLoadoutMask() &&
            !RogueRun->IsActive())
            ApplyLoadout(Loadout & ZVK_LOADOUT_ALL, false);
    }
    // The zoom field of view is the HUD's, but the chase view holds it.
    if (Has(Mask, Category::Camera | Category::Hud))
        if (auto* ChaseView = dynamic_cast<FZvkChaseView*>(&ViewHelpers.Get()))
            ChaseView->ApplyPreferences(Applied);
    if (Has(Mask, Category::Racers) && Applied.showRacers != Racers->AreShown())
        racers(Applied.showRacers ? 1 : 0);
    if (Has(Mask, Category::Ghosts))
        bShowGhost = Applied.showGhost;
    // The gun the weapons chose from the stored value stays unless it changed.
    if (Has(Mask, Category::Gun) && !hv::ZvkEqualsIgnoreCase(Applied.gun, GunBefore))
        gun(Applied.gun);
    if (Has(Mask, Category::Binds))
        SetupInputActions(true);
    // A new size clears what the capture holds: remade only when it shows
    // another level than the preference.
    if (Has(Mask, Category::Reflections) && MirrorCapture && MirrorRT && ZvkShownReflections(*MirrorCapture, *MirrorRT) != Applied.reflections)
        ZvkApplyReflections(Applied.reflections, *MirrorCapture, *MirrorRT);
    FZvkLobbyClient* Client = GetLobbyClient();
    if (Has(Mask, Category::Appearance) && Client)
        Client->UpdatePlayerAppearance(ZvkEffectiveNameColor(Applied.suitColor, Applied.player), Applied.ActiveSurfaceColors,
                                       Applied.character);
    // The server learns a new name only from a new welcome.
    if (bSave && Client && Client->IsConnected() && Applied.player != NameBefore)
        ConnectLobby(ServerRoster->GetHost(), ServerRoster->GetPort());
    return true;
}
