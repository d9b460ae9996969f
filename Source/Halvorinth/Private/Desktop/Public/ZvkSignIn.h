#pragma once

#include "Game/Kit/Public/ZvkUiSettingsStartup.h"
#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <cstdint>
#include <memory>
#include <string>

// The sign-in window's place on the desktop; it grows to show a settings error.
inline constexpr const char* ZvkSignInWindowId = "Win.SignIn";
inline constexpr const char* ZvkSignInWindowTitle = "Halvorinth Sign-In";
inline constexpr float ZvkSignInWindowX = 640.0f;
inline constexpr float ZvkSignInWindowY = 290.0f;
inline constexpr float ZvkSignInWindowWidth = 640.0f;
inline constexpr float ZvkSignInWindowHeight = 428.0f;
inline constexpr float ZvkSignInWindowHeightWithError = 485.0f;

// The Profile Key line for the player identity's state (0 none yet, 1
// ready, anything else unreadable or damaged).
std::string ZvkSignInProfileKeyLabel(uint8_t IdentityState, const std::string& Fingerprint);
// The line for the player identity as it stands now.
std::string ZvkGameSignInProfileKeyLabel();
// The picture beside the greeting: the profile's racer in its suit, turned
// by dragging, following the profile as it changes.
std::shared_ptr<hv::Widget> ZvkMakeSignInSuitPreview();

// The first window after start-up: a greeting under the banner, the Profile
// Key, the racer beside it and the choice to sign in by itself. Signing in
// is a local step: it only hands over to the desktop.
class SZvkSignIn : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        // With its colour codes.
        hv::Attribute<std::string> PlayerName;
        hv::Attribute<std::string> ProfileKeyLabel;
        // Null: the default picture.
        std::shared_ptr<hv::Widget> SidePanel;
        // False when its target is gone and nothing was done.
        hv::Delegate<bool()> OnSignIn;
        hv::Delegate<void()> OnOpenIdentity;
        // Whose ui.json holds the setting.
        std::string ProfileFolder;
    };
    static std::shared_ptr<SZvkSignIn> Make(FArguments Arguments);
    explicit SZvkSignIn(FArguments InArguments);

    // False when there is nothing to run it.
    bool SignIn();
    // Once per widget, on the first frame its window is open: signs in when
    // the setting asks for it.
    void TryAutoSignIn();
    // Stores the choice in ui.json; false with the message when that failed.
    bool SetAutoSignIn(bool bOn, std::string& OutError);

    const FZvkSignInSettings& GetSettings() const { return Settings; }
    const std::string& GetErrorText() const { return ErrorText; }
    // The window's size: taller while a message shows.
    hv::UiVec GetLiveSize() const;

private:
    void Build(FArguments& Arguments);

    FZvkSignInSettings Settings;
    std::string ProfileFolder;
    std::string ErrorText;
    bool bAutoSignInTried = false;
    hv::Delegate<bool()> OnSignIn;
};
