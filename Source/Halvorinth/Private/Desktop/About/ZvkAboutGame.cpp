/*
 * Joins the About box to the game: it gathers the box's arguments from the profile, the player
 * identity, the project configuration and the build, and describes the window that holds the box.
 */
#include "Game/Desktop/Public/ZvkAboutBox.h"

#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Lobby/Public/ZvkPlayerIdentityStore.h"
#include "Game/Online/Public/ZvkUpdateNotices.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Services/ZvkPaths.h"

#ifndef ZVK_BUILD_CONFIGURATION
#define ZVK_BUILD_CONFIGURATION ""
#endif

// Any state but Ready hides the fingerprint, even if one is passed in. A ready identity with an
// empty fingerprint returns empty, which the key line words differently.
std::string ZvkAboutProfileKey(uint8_t IdentityState, const std::string& Fingerprint)
{
    return IdentityState == static_cast<uint8_t>(EZvkIdentityState::Ready) ? Fingerprint : std::string("Not signed in");
}

std::string ZvkBuildConfigurationName()
{
    // The build system's names for the kinds the About box knows.
    const std::string Built = ZVK_BUILD_CONFIGURATION;
    if (Built == "Debug")
        return "Debug";
    if (Built == "RelWithDebInfo")
        return "Development";
    if (Built == "Release" || Built == "MinSizeRel")
        return "Shipping";
    // Names not translated above pass through: "Test" is shown as it is, while one outside the
    // box's list becomes "Unknown" there.
    return Built;
}

SZvkAboutBox::FArguments ZvkGameAboutArguments()
{
    SZvkAboutBox::FArguments About;
    About.PlayerName = hv::Attribute<std::string>::Bind([] { return FZvkLocalProfile::Get().GetPreferences().player; });
    // Name and key are asked for on each read, so a change shows while the box is open.
    About.ProfileKey = hv::Attribute<std::string>::Bind([] {
        const FZvkPlayerIdentity& Identity = FZvkPlayerIdentity::Get();
        return ZvkAboutProfileKey(static_cast<uint8_t>(Identity.GetState()), Identity.GetFingerprint());
    });
    // Read once, when the arguments are made.
    About.ProjectVersion = ZvkReadProjectVersion(hv::ZvkProjectConfigDir());
    About.BuildConfiguration = ZvkBuildConfigurationName();
    About.FontCredits = ZvkGetFontCredits();
    return About;
}

FZvkWindowSpec ZvkMakeAboutWindowSpec(std::shared_ptr<SZvkAboutBox> Box)
{
    FZvkWindowSpec Spec;
    Spec.Id = ZvkAboutWindowId;
    Spec.Title = std::string(ZvkAboutWindowTitle);
    Spec.Icon = "logo";
    Spec.Position = {ZvkAboutWindowX, ZvkAboutWindowY};
    Spec.Size = {ZvkAboutWindowWidth, ZvkAboutWindowHeight};
    Spec.ShowSizeGrip = Spec.ShowMinimize = Spec.ShowMaximize = false;
    Spec.VisibleInSession = true;
    Spec.Content = std::move(Box);
    return Spec;
}
