// The Strafehelper page: the ten line toggles and six swatches over the
// pending copy, the rows that show only for the design and look they
// belong to, the held alpha and line design, and Apply to loadout.json.
#include "Game/Profile/Public/ZvkStrafeHelperStyles.h"
#include "Game/Settings/HelperPage/ZvkHelperPage.h"
#include "Game/Settings/Public/Tests/ZvkSettingsGameFixture.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"

namespace
{
class FZvkHelperPageTest : public FZvkSettingsGameTest
{
protected:
    // Opens the menu on the camera page by console command, then switches it to the Strafehelper
    // page. The single frame stepped after SetPage comes before the tag lookup, so the page is
    // there to be found. The function returns void because the fatal ASSERT macros need that; a
    // failed one leaves only this helper, not the test that called it.
    void OpenHelper()
    {
        Type("frontendpage camera");
        ASSERT_TRUE(Menu());
        Menu()->SetPage(EZvkMenuPage::Helper);
        Game->Step(1, 0.016f);
        ASSERT_TRUE(Find("MenuHudHelper"));
    }
};

// Looks a preset up by its exact, case-sensitive name. An unknown name fails the test but does not
// stop it: the first preset is returned so that the reference stays valid, which needs a table
// with at least one entry.
const FZvkHelperColorPreset& Preset(const char* Name)
{
    for (const FZvkHelperColorPreset& Each : ZvkHelperColorPresets())
        if (std::string(Each.Name) == Name)
            return Each;
    ADD_FAILURE() << Name;
    return ZvkHelperColorPresets()[0];
}
}

TEST_F(FZvkHelperPageTest, EachLineToggleFlipsItsOwnBitAndEverySwatchSetsTheColourKeepingTheAlpha)
{
    OpenHelper();
    // P refers to the pending copy itself, so edits made by the widgets show up here without
    // fetching it again.
    FZvkPreferences& P = Pending();
    P.classicLines = 0;
    // Checking each toggle in turn sets exactly its bit: S+D is bit 7 = 128.
    const char* Suffixes[] = {"W", "WA", "WD", "A", "D", "S", "SA", "SD", "Rear", "Center"};
    // Expected gathers the bits already checked, so a toggle that cleared or set a neighbour's bit
    // would fail too. After W and W+A it is 1 + 2 = 3, and after all ten it is 1023.
    int32_t Expected = 0;
    for (int32_t Bit = 0; Bit < 10; ++Bit)
    {
        Check(std::string("HelperLine_") + Suffixes[Bit], true, "");
        Expected |= 1 << Bit;
        EXPECT_EQ(P.classicLines, Expected) << Suffixes[Bit];
    }
    EXPECT_EQ(P.classicLines, 1023);
    // Unchecking must clear one bit and leave the other nine: 1023 - 128 = 895.
    Check("HelperLine_SD", false, "");
    EXPECT_EQ(P.classicLines, 1023 - 128);

    // The six swatches by name with the colour each stores; the alpha stays 128.
    struct FSwatch
    {
        const char* Name;
        uint8_t R, G, B;
    };
    const FSwatch Swatches[] = {{"Ink", 0xe9, 0xf4, 0xf8},   {"Cyan", 0x8c, 0xe9, 0xee},  {"Violet", 0xbb, 0x98, 0xed},
                                {"Coral", 0xff, 0x7a, 0x66}, {"Amber", 0xff, 0xb8, 0x1f}, {"Green", 0x00, 0xff, 0x00}};
    // The start colour matches no preset, so no swatch may count as chosen before the first press.
    // Its alpha of 128 is the value that the presses must not disturb.
    P.classicActiveColor = {0xff, 0x88, 0x00, 128};
    for (const FSwatch& Swatch : Swatches)
        EXPECT_FALSE(ZvkIsHelperColourChosen(P, Preset(Swatch.Name))) << "ff8800 is no preset: " << Swatch.Name;
    for (const FSwatch& Swatch : Swatches)
    {
        Press(std::string("HelperColour_") + Swatch.Name);
        EXPECT_EQ(P.classicActiveColor.R, Swatch.R) << Swatch.Name;
        EXPECT_EQ(P.classicActiveColor.G, Swatch.G) << Swatch.Name;
        EXPECT_EQ(P.classicActiveColor.B, Swatch.B) << Swatch.Name;
        EXPECT_EQ(P.classicActiveColor.A, 128) << Swatch.Name;
        // Other and Swatch walk the same array, so comparing addresses asks for exactly one chosen
        // swatch: the one just pressed.
        for (const FSwatch& Other : Swatches)
            EXPECT_EQ(ZvkIsHelperColourChosen(P, Preset(Other.Name)), &Other == &Swatch) << Swatch.Name << " " << Other.Name;
    }

    Press("HelperColour_Amber");
    P.strafeHelperDesign = 1;
    Press("ApplyPreferences");
    const hv::FZvkJson After = StoredJson("loadout.json");
    ASSERT_TRUE(After.is_object()) << StoredFile("loadout.json");
    // The file keeps the colour as six hex digits, the alpha under a key of its own and the design
    // as a word. The fallbacks given to value() differ from the expected results, so a missing key
    // fails.
    EXPECT_EQ(After.value("classicActiveColor", ""), "ffb81f");
    EXPECT_EQ(After.value("classicActiveAlpha", 0), 128);
    EXPECT_EQ(After.value("strafeHelperDesign", ""), "classic");
    // The loop below passes the opposite of the expected answer as the fallback, so a line missing
    // from the file fails instead of passing by luck.
    ASSERT_TRUE(After.contains("classicLines"));
    // The file names each line by its toggle's suffix; all on but S+D.
    for (const char* Suffix : Suffixes)
        EXPECT_EQ(After["classicLines"].value(Suffix, std::string(Suffix) == "SD"), std::string(Suffix) != "SD") << Suffix;
}

TEST_F(FZvkHelperPageTest, ClassicRowsShowOnlyForTheirDesignAndLookAndSayWhyInTheSearch)
{
    OpenHelper();
    FZvkPreferences& P = Pending();
    const char* Rows[] = {"Lines", "Look", "Offset", "Cutoff", "Line style", "Line width", "Active colour", "Active alpha", "Inactive alpha"};
    struct FCase
    {
        int32_t Design;
        int32_t Look;
        // One letter per row above: y shown, n collapsed.
        const char* Shown;
    };
    // With Classic lines, Ticks (look 1) loses only Cutoff, the fourth letter, while Blue dial
    // (look 2) keeps just Lines, Look and Offset. Designs 0 and 6 collapse all nine rows.
    const FCase Cases[] = {
        {6, 0, "nnnnnnnnn"}, {0, 0, "nnnnnnnnn"}, {1, 0, "yyyyyyyyy"}, {1, 1, "yyynyyyyy"}, {1, 2, "yyynnnnnn"},
    };
    for (const FCase& Case : Cases)
    {
        P.strafeHelperDesign = Case.Design;
        P.classicStyle = Case.Look;
        for (size_t At = 0; At < std::size(Rows); ++At)
            EXPECT_EQ(IsShown(Rows[At]), Case.Shown[At] == 'y') << Rows[At] << " design " << Case.Design << " look " << Case.Look;
        // The design row carries no condition, as it is the way back to the collapsed rows.
        EXPECT_TRUE(IsShown("Strafehelper"));
        EXPECT_EQ(IsShown("SettingsGroup_ClassicLines"), Case.Design == 1);
        EXPECT_EQ(IsShown("SettingsGroup_LineAppearance"), Case.Design == 1 && Case.Look != 2);
    }

    P.strafeHelperDesign = 6;
    const std::shared_ptr<FZvkSettingsWindow> Window = FZvkSettingsWindow::Of(*Menu());
    const FZvkSettingRowInfo* Offset = Window->GetRegistry().Find("helper", "Offset");
    ASSERT_TRUE(Offset);
    EXPECT_EQ(Window->HiddenRowNote(*Offset), "Shown when Strafehelper is Classic lines");
    // With the design condition met again, only the look can hide Cutoff, so the note has to name
    // Look.
    P.strafeHelperDesign = 1;
    P.classicStyle = 1;
    const FZvkSettingRowInfo* Cutoff = Window->GetRegistry().Find("helper", "Cutoff");
    ASSERT_TRUE(Cutoff);
    EXPECT_EQ(Window->HiddenRowNote(*Cutoff), "Shown when Look is Fan");
    P.classicStyle = 2;
    EXPECT_EQ(Window->HiddenRowNote(*Window->GetRegistry().Find("helper", "Line width")), "Hidden with the Blue dial look");
}

TEST_F(FZvkHelperPageTest, TheLineStyleIsHeldToTheTableAndTheActiveAlphaToItsRange)
{
    OpenHelper();
    FZvkPreferences& P = Pending();
    P.strafeHelperDesign = 1;
    struct FLine
    {
        int32_t Stored;
        const char* Shown;
        const char* Description;
    };
    // The table ends at Afterimage and starts at Tube, so a stored 9 is held to the last entry and
    // -3 to the first. The 2 is in range and passes unchanged.
    const FLine Lines[] = {
        {9, "Afterimage", "The held line leaves a short trail of where it was, so overshoot shows."},
        {-3, "Tube", "Neon tubes; a diamond marks where the held line crosses the crosshair\xE2\x80\x99s row."},
        {2, "Chevron", "Arrowheads on the held line, and marks on the row that point you to it."},
    };
    for (const FLine& Line : Lines)
    {
        P.classicLine = Line.Stored;
        const int32_t Index = ZvkHelperLineDesignIndex(P);
        EXPECT_EQ(std::string(ZvkHelperLineDesigns()[static_cast<size_t>(Index)].Label), Line.Shown) << Line.Stored;
        EXPECT_EQ(TextOf("HelperLineStyleText"), Line.Description) << Line.Stored;
    }

    struct FAlpha
    {
        int32_t Typed;
        int32_t Stored;
        bool bChanged;
    };
    P.classicActiveColor.A = 200;
    // The cases run in order, each starting from the alpha that the one before left. 10 is held to
    // 25, so 0, also held to 25, changes nothing; likewise 255 after 300.
    const FAlpha Alphas[] = {{10, 25, true}, {0, 25, false}, {300, 255, true}, {255, 255, false}, {130, 130, true}};
    for (const FAlpha& Alpha : Alphas)
    {
        EXPECT_EQ(ZvkSetHelperActiveAlpha(P, Alpha.Typed), Alpha.bChanged) << Alpha.Typed;
        EXPECT_EQ(P.classicActiveColor.A, Alpha.Stored) << Alpha.Typed;
    }
    EXPECT_EQ(P.classicActiveColor.R, 0xe9) << "the alpha alone moves";
}

TEST_F(FZvkHelperPageTest, RestoreDefaultStrafehelperPutsBackTheHelperAndKeepsOtherPages)
{
    OpenHelper();
    FZvkPreferences& P = Pending();
    // Each value set here differs from the default expected below, so a field that the restore
    // forgets is noticed. The field of view is changed as well, to show that the restore leaves it
    // alone.
    P.strafeHelperDesign = 0;
    P.classicLines = 1;
    P.classicLineWidth = 3.0f;
    P.classicOffset = 1.25f;
    P.classicCutoff = 40.0f;
    P.classicActiveColor = {1, 2, 3, 40};
    P.classicInactiveAlpha = 5;
    P.classicStyle = 2;
    P.classicLine = 3;
    P.strafeHelperX = 10.0f;
    P.strafeHelperY = 20.0f;
    P.strafeHelperSize = 60.0f;
    P.fov = 125.0f;
    Press("HelperDefaults");
    EXPECT_EQ(P.strafeHelperDesign, 6);
    // W+A, W+D, A, D and Center: bits 1, 2, 3, 4 and 9, 2 + 4 + 8 + 16 + 512.
    EXPECT_EQ(P.classicLines, 542);
    EXPECT_FLOAT_EQ(P.classicLineWidth, 1.0f);
    EXPECT_FLOAT_EQ(P.classicOffset, 0.75f);
    EXPECT_FLOAT_EQ(P.classicCutoff, 230.0f);
    // The alpha was set to 40 above, so 235 shows that the restore brings back the alpha along
    // with the colour.
    EXPECT_EQ(P.classicActiveColor.A, 235);
    EXPECT_EQ(P.classicInactiveAlpha, 200);
    EXPECT_EQ(P.classicStyle, 0);
    EXPECT_EQ(P.classicLine, 0);
    EXPECT_FLOAT_EQ(P.strafeHelperX, 50.0f);
    EXPECT_FLOAT_EQ(P.strafeHelperY, 57.0f);
    EXPECT_FLOAT_EQ(P.strafeHelperSize, 100.0f);
    EXPECT_FLOAT_EQ(P.fov, 125.0f) << "the camera's field of view is not the helper's";
}
