/*
 * Exercises the About box at two levels: the free functions that build its text lines get tables
 * of inputs, and the whole widget is driven by tag through a UI driver. The stage owns the values
 * the box is bound to, so a test changes a field, runs a frame and reads the new text back. Clicks
 * go in the same way, and their effect is read from the shown page, from the licence text or from
 * the count of OK presses.
 */
#include "Game/Desktop/Public/Tests/ZvkWidgetLabel.h"
#include "Game/Desktop/Public/ZvkAboutBox.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <gtest/gtest.h>

namespace
{
// Ten made-up font credits whose texts all derive from the family name, so an expected licence
// text can be worked out from the name alone. Their order matters: the tests choose a font by its
// index, and VT323 sits at index 4.
std::vector<FZvkFontCredit> Credits()
{
    std::vector<FZvkFontCredit> Made;
    for (const char* Family : {"Orbitron", "ChakraPetch", "DejaVu", "Doto", "VT323", "Archivo Black", "HV Serif", "HV Sprint", "Zen Dots", "Xolonium"})
        Made.push_back({Family, std::string(Family) + " by its makers \xE2\x80\x94 OFL", "Licence of " + std::string(Family) + ".\nLine two.",
                        {std::string(Family) + "-Regular.ttf"}});
    // The first credit gets two files, so the text shown at the start also covers how several file
    // names are joined.
    Made[0].Files = {"Orbitron_Bold.otf", "Orbitron_Black.otf"};
    return Made;
}

// An About box in a window-sized box, and how often OK was pressed.
struct FAboutStage
{
    hv::UiDriver Driver;
    // The codes in the name should colour it and not be printed: the page test expects plain
    // "Marrow".
    std::string PlayerName = "^1Mar^7row";
    std::string Key = "Not signed in";
    std::string Physics = "1a2b3c4d";
    int32_t OkPresses = 0;
    std::shared_ptr<SZvkAboutBox> Box;

    // The bindings capture this, so a stage must stay where it was built; a copied or moved one
    // would still read the old object's fields. Version and configuration are handed over as plain
    // values and are fixed from here on.
    explicit FAboutStage(std::string Version = "1.4.2", std::string Configuration = "Development")
    {
        SZvkAboutBox::FArguments Arguments;
        Arguments.PlayerName = hv::Attribute<std::string>::Bind([this] { return PlayerName; });
        Arguments.ProfileKey = hv::Attribute<std::string>::Bind([this] { return Key; });
        Arguments.PhysicsVersion = hv::Attribute<std::string>::Bind([this] { return Physics; });
        Arguments.ProjectVersion = std::move(Version);
        Arguments.BuildConfiguration = std::move(Configuration);
        Arguments.FontCredits = Credits();
        Arguments.OnOk = [this] { ++OkPresses; };
        Box = SZvkAboutBox::Make(std::move(Arguments));
        auto Window = hv::MakeWidget<hv::SizeBox>(Box);
        Window->WidthOverride = 680.0f;
        Window->HeightOverride = 390.0f;
        auto Place = hv::MakeWidget<hv::VerticalBox>();
        // Padding from the top left corner puts the 680 by 390 box at an offset, much as a window
        // would stand on the desktop.
        Place->AddSlot(Window).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({620.0f, 280.0f, 0.0f, 0.0f});
        Driver.AddLayer(Place);
        // One frame is run here so that the tests can read texts and click at once.
        Driver.Frame();
    }
};
}

// An empty version gets a wording of its own, and a configuration must match a known name exactly:
// both "Profile" and the lower case "shipping" come out as Unknown.
TEST(AboutBox, VersionLineNamesTheVersionAndTheBuild)
{
    const struct
    {
        const char* Version;
        const char* Configuration;
        const char* Line;
    } Cases[] = {
        {"", "Shipping", "Version unversioned development build \xC2\xB7 Shipping"},
        {"1.4.2", "Development", "Version 1.4.2 \xC2\xB7 Development"},
        {"0.9", "DebugGame", "Version 0.9 \xC2\xB7 DebugGame"},
        {"0.9", "Profile", "Version 0.9 \xC2\xB7 Unknown"},
        {"0.9", "shipping", "Version 0.9 \xC2\xB7 Unknown"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkAboutVersionLine(Case.Version, Case.Configuration), Case.Line);
    // An empty physics version is not replaced by anything, hence the two spaces in a row.
    EXPECT_EQ(ZvkAboutMovementCoreLine(""), "Movement core zvk \xC2\xB7 physics  \xC2\xB7 CPM, VQ3, HALV, SLICK");
}

// The version is read from a file anyone can edit: what it says is shown
// without control or direction characters and cut to a version's length.
TEST(AboutBox, AVersionFromTheConfigurationIsShownCleanAndCut)
{
    // A removed character inside the text leaves a space, as in "1.4 [2J.2", while at either end
    // nothing remains. Text made only of white space counts as empty. The row without a Line is
    // the length case, whose expected text is built in the loop.
    const struct
    {
        std::string Version;
        const char* Line;
    } Cases[] = {
        {"1.4\x1b[2J.2", "Version 1.4 [2J.2 \xC2\xB7 Shipping"},
        {"\u202E2.1.0", "Version 2.1.0 \xC2\xB7 Shipping"},
        {"3.0\xE2\x81\xA6-beta\xE2\x81\xA9", "Version 3.0 -beta \xC2\xB7 Shipping"},
        {"  \t\r\n ", "Version unversioned development build \xC2\xB7 Shipping"},
        {std::string(60, '7'), nullptr},
    };
    for (const auto& Case : Cases)
    {
        const std::string Line = ZvkAboutVersionLine(Case.Version, "Shipping");
        // Sixty sevens go in and forty come out, the longest version that is shown.
        if (Case.Line)
            EXPECT_EQ(Line, Case.Line);
        else
            EXPECT_EQ(Line, "Version " + std::string(40, '7') + " \xC2\xB7 Shipping");
    }
}

TEST(AboutBox, TheProfileKeyNamesAReadyIdentityOnly)
{
    EXPECT_EQ(ZvkAboutProfileKey(1, "21FE-31DF-A154-A261"), "21FE-31DF-A154-A261");
    // State is cast to int for the message because a uint8_t would be printed as a character.
    for (uint8_t State : {0, 2, 3})
        EXPECT_EQ(ZvkAboutProfileKey(State, "21FE-31DF-A154-A261"), "Not signed in") << int(State);
    // The two functions are chained as they are in use. An empty key from a ready identity reaches
    // the line function as empty, but state 0 has already been turned into "Not signed in", which
    // is not empty and so gets the "Profile Key" prefix.
    EXPECT_EQ(ZvkAboutProfileKeyLine(ZvkAboutProfileKey(1, "")), "No online Profile Key yet") << "a ready identity without a key";
    EXPECT_EQ(ZvkAboutProfileKeyLine(ZvkAboutProfileKey(0, "")), "Profile Key Not signed in");
}

TEST(AboutBox, AboutPageShowsTheProductTheBuildAndTheProfileLive)
{
    FAboutStage Stage("", "Shipping");
    EXPECT_EQ(Stage.Driver.TextOf("About.Edition"), "Halvorinth 2001 \xC2\xB7 Marrow Edition");
    EXPECT_EQ(Stage.Driver.TextOf("About.Version"), "Version unversioned development build \xC2\xB7 Shipping");
    EXPECT_EQ(Stage.Driver.TextOf("About.Core"), "Movement core zvk \xC2\xB7 physics 1a2b3c4d \xC2\xB7 CPM, VQ3, HALV, SLICK");
    EXPECT_EQ(Stage.Driver.TextOf("About.Name"), "Marrow");
    EXPECT_EQ(Stage.Driver.TextOf("About.Key"), "Profile Key Not signed in");
    EXPECT_TRUE(Stage.Driver.IsShown("About.Banner"));

    // The box was built with other values; since it holds bindings and not copies, a frame is
    // enough to show these without building it again.
    Stage.Physics = "deadbeef";
    Stage.Key = "hv1:ab12-cd34";
    Stage.PlayerName = "Ann";
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Driver.TextOf("About.Core"), "Movement core zvk \xC2\xB7 physics deadbeef \xC2\xB7 CPM, VQ3, HALV, SLICK");
    EXPECT_EQ(Stage.Driver.TextOf("About.Key"), "Profile Key hv1:ab12-cd34");
    // Clearing the key gives the third wording, which differs from the one for a player who is not
    // signed in.
    Stage.Key.clear();
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Driver.TextOf("About.Key"), "No online Profile Key yet");
    EXPECT_EQ(Stage.Driver.TextOf("About.Name"), "Ann");

    EXPECT_TRUE(Stage.Driver.Click("About.OK"));
    EXPECT_EQ(Stage.OkPresses, 1);
}

TEST(AboutBox, LicencesPageShowsTheChosenFamilyAndKeepsItAcrossPages)
{
    FAboutStage Stage;
    EXPECT_EQ(ZvkLabelOf(Stage.Driver, "About.Licenses"), "Font credits & licences");
    EXPECT_FALSE(Stage.Driver.IsShown("About.LicencesPage"));
    ASSERT_TRUE(Stage.Driver.Click("About.Licenses"));
    Stage.Driver.Frame();
    EXPECT_TRUE(Stage.Driver.IsShown("About.LicencesPage"));
    EXPECT_FALSE(Stage.Driver.IsShown("About.Page"));
    EXPECT_EQ(ZvkLabelOf(Stage.Driver, "About.Licenses"), "About");
    // The expected layout is the credit line, the file names joined by commas, an empty line and
    // then the licence with its own line breaks.
    EXPECT_EQ(Stage.Driver.TextOf("About.Licence"), "Orbitron by its makers \xE2\x80\x94 OFL\n"
                                                    "Orbitron_Bold.otf, Orbitron_Black.otf\n\n"
                                                    "Licence of Orbitron.\nLine two.");

    // The first click opens the list, and only then can the entry with index 4 be clicked.
    ASSERT_TRUE(Stage.Driver.Click("About.Font"));
    ASSERT_TRUE(Stage.Driver.Click("About.Font_4"));
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Driver.TextOf("About.Licence"), "VT323 by its makers \xE2\x80\x94 OFL\nVT323-Regular.ttf\n\nLicence of VT323.\nLine two.");
    // Going to the About page and back must not reset the choice, as it is kept in the box and not
    // in the page.
    Stage.Driver.Click("About.Licenses");
    Stage.Driver.Frame();
    EXPECT_TRUE(Stage.Driver.IsShown("About.Page"));
    Stage.Driver.Click("About.Licenses");
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Box->GetSelectedFont(), 4);
    EXPECT_NE(Stage.Driver.TextOf("About.Licence").find("Licence of VT323."), std::string::npos);
}
