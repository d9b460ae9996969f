/*
 * Feeds the sign-in body from the game's player identity and local profile, so the body itself
 * needs neither.
 */
#include "Game/Desktop/Public/ZvkSignIn.h"

#include "Game/Figures/Public/ZvkSuitPreview.h"
#include "Game/Lobby/Public/ZvkPlayerIdentityStore.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"

// The state is passed on as a number, so its enum must keep 0 and 1 matching the labels chosen
// there. The result is a snapshot; a later state needs another call.
std::string ZvkGameSignInProfileKeyLabel()
{
    const FZvkPlayerIdentity& Identity = FZvkPlayerIdentity::Get();
    return ZvkSignInProfileKeyLabel(static_cast<uint8_t>(Identity.GetState()), Identity.GetFingerprint());
}

std::shared_ptr<hv::Widget> ZvkMakeSignInSuitPreview()
{
    auto Suit = hv::MakeWidget<SZvkSuitPreview>();
    Suit->Tag = "SignIn.Suit";
    // Read anew on every frame, so a change on the character page shows here.
    Suit->Character =
        hv::Attribute<std::string>::Bind([] { return ZvkRosterCharacterId(FZvkLocalProfile::Get().GetPreferences().character); });
    Suit->Colors = hv::Attribute<FZvkSurfaceColors>::Bind([] { return FZvkLocalProfile::Get().GetPreferences().ActiveSurfaceColors; });
    return Suit;
}
