#pragma once

#include "Game/Kit/Public/ZvkFontCredits.h"
#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <string>
#include <vector>

// The About window's place on the desktop.
inline constexpr const char* ZvkAboutWindowId = "Win.About";
inline constexpr const char* ZvkAboutWindowTitle = "About Halvorinth 2001";
inline constexpr float ZvkAboutWindowX = 620.0f;
inline constexpr float ZvkAboutWindowY = 250.0f;
inline constexpr float ZvkAboutWindowWidth = 680.0f;
inline constexpr float ZvkAboutWindowHeight = 420.0f;

// "Version ", the project's version or "unversioned development build",
// " · " and the build configuration ("Unknown" for a name it does not know).
std::string ZvkAboutVersionLine(const std::string& ProjectVersion, const std::string& BuildConfiguration);
std::string ZvkAboutMovementCoreLine(const std::string& PhysicsVersion);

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
