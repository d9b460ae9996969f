#pragma once

#include "Game/Kit/Public/ZvkFontCredits.h"
#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The About window's place on the desktop.
inline constexpr const char* ZvkAboutWindowId = "Win.About";
inline constexpr const char* ZvkAboutWindowTitle = "About Halvorinth 2001";
inline constexpr float ZvkAboutWindowX = 620.0f;
inline constexpr float ZvkAboutWindowY = 250.0f;
inline constexpr float ZvkAboutWindowWidth = 680.0f;
inline constexpr float ZvkAboutWindowHeight = 420.0f;

struct FZvkWindowSpec;

// "Version ", the project's version or "unversioned development build",
// " · " and the build configuration ("Unknown" for a name it does not know).
// The version comes from a file the player can edit, so it is shown cut and
// without control or direction characters.
std::string ZvkAboutVersionLine(const std::string& ProjectVersion, const std::string& BuildConfiguration);
std::string ZvkAboutMovementCoreLine(const std::string& PhysicsVersion);
// "Profile Key " and the key, or "No online Profile Key yet" for none.
std::string ZvkAboutProfileKeyLine(const std::string& ProfileKey);
// The key the About box names for the player identity's state (1 ready):
// the fingerprint when ready, else "Not signed in".
std::string ZvkAboutProfileKey(uint8_t IdentityState, const std::string& Fingerprint);
// The configuration this program was built in: "Debug", "Development",
// "Shipping", or the build's own name for one of no such kind.
std::string ZvkBuildConfigurationName();

// The About window's body: the banner, edition, versions, the profile and
// its key, the credits; a second page shows each font's credit and licence.
class SZvkAboutBox : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        // With its colour codes.
        hv::Attribute<std::string> PlayerName;
        hv::Attribute<std::string> ProfileKey;
        hv::Attribute<std::string> PhysicsVersion;
        std::string ProjectVersion;
        std::string BuildConfiguration;
        std::vector<FZvkFontCredit> FontCredits;
        hv::Delegate<void()> OnOk;
    };
    static std::shared_ptr<SZvkAboutBox> Make(FArguments Arguments);
    explicit SZvkAboutBox(FArguments InArguments);

    bool IsShowingLicences() const { return bShowLicences; }
    int32_t GetSelectedFont() const { return SelectedFont; }
    // The licences page's text of the chosen family.
    std::string CurrentLicenceText() const;

private:
    void Build();
    std::shared_ptr<hv::Widget> MakeAboutPage();
    std::shared_ptr<hv::Widget> MakeLicencesPage();
    std::shared_ptr<hv::Widget> MakeButtons();

    FArguments Arguments;
    std::string VersionLine;
    bool bShowLicences = false;
    int32_t SelectedFont = 0;
};

// What the game's About box shows besides the physics: the profile's name,
// the identity's key, the project's version and build, the font credits.
SZvkAboutBox::FArguments ZvkGameAboutArguments();
// The About window around its box: a fixed size, only the close button,
// shown in the race as well.
FZvkWindowSpec ZvkMakeAboutWindowSpec(std::shared_ptr<SZvkAboutBox> Box);
