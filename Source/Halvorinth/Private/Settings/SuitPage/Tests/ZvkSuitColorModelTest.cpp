// The suit palette's texts and grid: colours worked by hand through the
// readability rule (full brightest channel, off the ghost's amber, at least
// 0.28 relative luminance), and the typed field's refusals.
#include "Game/Settings/SuitPage/ZvkSuitColorModel.h"

#include <gtest/gtest.h>

namespace
{
const std::string Dot = "  \xC2\xB7  ";
}

TEST(ZvkSuitColorModel, TheNoteSaysWhatTheRuleDidToTheColourGiven)
{
    struct FCase
    {
        const char* Setting;
        const char* Entered;
        const char* Name;
        const char* Note;
    };
    const FCase Cases[] = {
        // 000: no light at all.
        {"auto", "000", "Runner", "Black gives no light, so it is Auto"},
        // f80: hue 32 degrees, saturation 1, moved to 50 degrees: fd0.
        {"fd0", "f80", "Runner", "Adjusted so it never looks like your ghost"},
        // 800: full red has luminance 0.2126, lifted with white to f55.
        {"f55", "800", "Runner", "Brightened so it stays visible"},
        // 008: blue 0.0722, lifted to 88f.
        {"88f", "008", "Runner", "Brightened so it stays visible"},
        // A preset passes as it is.
        {"fd0", "fd0", "Runner", ""},
        // Nothing entered for a colour: nothing to explain.
        {"0bf", "", "Runner", ""},
        // Auto with nothing entered explains the name's own colour.
        {"auto", "", "^xf80Runner", "Adjusted so it never looks like your ghost"},
        {"auto", "", "^x800Runner", "Brightened so it stays visible"},
        {"auto", "", "Runner", ""},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkSuitColorNote(Case.Setting, Case.Entered, Case.Name), Case.Note) << Case.Setting << " " << Case.Entered << " " << Case.Name;
}

TEST(ZvkSuitColorModel, TheChoiceLineNamesAutoAPresetOrACustomColour)
{
    EXPECT_EQ(ZvkSuitChoiceText("fd0", false, "Runner"), "Gold" + Dot + "fd0");
    EXPECT_EQ(ZvkSuitChoiceText("FD0", false, "Runner"), "Gold" + Dot + "fd0");
    EXPECT_EQ(ZvkSuitChoiceText("fd0", true, "Runner"), "Custom" + Dot + "fd0");
    EXPECT_EQ(ZvkSuitChoiceText("f55", false, "Runner"), "Red" + Dot + "f55");
    EXPECT_EQ(ZvkSuitChoiceText("123", false, "Runner"), "Custom" + Dot + "123");
    // The name's amber f80 comes out as fd0.
    EXPECT_EQ(ZvkSuitChoiceText("auto", false, "^xf80Runner"), "Auto" + Dot + "from your name" + Dot + "fd0");
}

TEST(ZvkSuitColorModel, TheFieldTakesThreeHexDigitsAndSaysWhyItRefusesTheRest)
{
    struct FCase
    {
        const char* Text;
        EZvkSuitHexCheck Check;
        bool bSays;
    };
    const FCase Cases[] = {
        {"fd0", EZvkSuitHexCheck::Colour, false}, {"FD0", EZvkSuitHexCheck::Colour, false}, {"fg0", EZvkSuitHexCheck::NotHex, true},
        {"f d", EZvkSuitHexCheck::NotHex, true},  {"#fd", EZvkSuitHexCheck::NotHex, true},  {"fd", EZvkSuitHexCheck::WrongLength, true},
        {"fd00", EZvkSuitHexCheck::WrongLength, true}, {"", EZvkSuitHexCheck::Empty, false},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(ZvkCheckSuitHex(Case.Text), Case.Check) << Case.Text;
        EXPECT_EQ(!ZvkSuitHexError(Case.Check).empty(), Case.bSays) << Case.Text;
    }
}

TEST(ZvkSuitColorModel, GridCellsAreHuesByThirtyDegreesFadingDownwardAndTheAmbersAreHatched)
{
    struct FCase
    {
        int32_t Column;
        int32_t Row;
        const char* Colour;
        bool bReserved;
    };
    const FCase Cases[] = {
        {0, 0, "f00", false}, // red
        {1, 0, "f80", true},  // 30 degrees, full: the ghost's
        {2, 0, "ff0", false}, // 60 degrees
        {4, 0, "0f0", false}, // 120 degrees
        {5, 0, "0f8", false}, // 150 degrees: blue at half of green
        {1, 1, "f93", true},  // 30 degrees at saturation 0.8
        {1, 4, "fec", false}, // 30 degrees at 0.2: too pale to be amber
        {0, 5, "fff", false}, // the grey row from white
        {11, 5, "444", false},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(ZvkFormatNameColor(ZvkSuitPaletteCell(Case.Column, Case.Row)), Case.Colour) << Case.Column << "," << Case.Row;
        EXPECT_EQ(ZvkIsSuitPaletteCellReserved(Case.Column, Case.Row), Case.bReserved) << Case.Column << "," << Case.Row;
    }
}
