/*
 * Checks how a city theme read from JSON becomes a full palette of 14 colours and 14 numbers, and
 * which themes are refused. ThemeJson gives a small valid theme, the tests change single fields of
 * it, and ThemeOf reads it and reports a failure if it is refused. Other tests cover the built-in
 * palettes, the wording of the problems, the way back to JSON and equality. Slots are addressed by
 * index, so reordering them breaks the expectations here.
 */
#include "Game/Profile/Public/ZvkCityPalette.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>
#include <set>

namespace
{
// The Rec. 709 weights for linear red, green and blue. They add up to 1, so a grey has its own
// value as luminance; alpha plays no part.
double Luminance(const hv::LinearColor& C)
{
    return 0.2126 * C.R + 0.7152 * C.G + 0.0722 * C.B;
}

hv::FZvkJson ThemeJson()
{
    return hv::FZvkJson::parse(R"({"name": "Test", "road": [0.5, 0.5, 0.5], "accent": [1, 0, 0], "secondary": [0, 1, 0],
                               "horizon": [0, 0, 1], "pattern": 1, "scale": 1, "sky": 0})");
}

// A refused theme fails the calling test with the reader's message, but the test goes on with
// whatever theme it has.
FZvkCityTheme ThemeOf(const hv::FZvkJson& Object)
{
    FZvkCityTheme Theme;
    std::string Error;
    EXPECT_TRUE(ZvkReadCityTheme(Object, Theme, Error)) << Error;
    return Theme;
}

// The tolerance leaves room for float rounding and for expected values written with only a few
// digits.
void ExpectColor(const hv::LinearColor& C, float R, float G, float B, float A)
{
    EXPECT_NEAR(C.R, R, 1e-4);
    EXPECT_NEAR(C.G, G, 1e-4);
    EXPECT_NEAR(C.B, B, 1e-4);
    EXPECT_NEAR(C.A, A, 1e-4);
}
}

TEST(CityPalette, KeysOfIdsAndPaths)
{
    // Folder, extension and the hv prefix fall away, capitals become small and a hyphen becomes an
    // underscore. "Hv_Kestrel-Run.map" thus gives "kestrel_run", and a bare prefix leaves nothing.
    EXPECT_EQ(ZvkCityPaletteKey("Maps/HV_Vector.map"), "vector");
    EXPECT_EQ(ZvkCityPaletteKey("hv-aperture"), "aperture");
    EXPECT_EQ(ZvkCityPaletteKey("vector"), "vector");
    EXPECT_EQ(ZvkCityPaletteKey("hv_"), "");
    EXPECT_EQ(ZvkCityPaletteKey("C:\\Maps\\Hv_Kestrel-Run.map"), "kestrel_run");
}

TEST(CityPalette, EveryBuiltInCourseHasItsOwnUsableBuiltInPalette)
{
    std::set<std::string> Names;
    for (const FZvkBuiltInCourse& Course : FZvkCourseCatalog::BuiltInCourses())
    {
        const FZvkCityPalette* Palette = ZvkFindCityPalette(Course.Info.Id);
        ASSERT_NE(Palette, nullptr) << Course.Info.Id;
        EXPECT_TRUE(ZvkCheckCityPalette(*Palette).empty()) << Course.Info.Id << ": " << ZvkCheckCityPalette(*Palette).front();
        const double Road = Luminance(Palette->Colors[0]);
        // This course is held to its own figures in the next test: its road luminance of 0.0915
        // lies above the upper limit used here.
        if (Course.Info.Id != "hv_boomway")
        {
            EXPECT_GT(Road, 0.0565) << Course.Info.Id;
            EXPECT_LT(Road, 0.0816) << Course.Info.Id;
        }
        Names.insert(Palette->Name);
    }
    // The set drops duplicates, so this fails when two courses share a palette name as well as
    // when the number of courses changes.
    EXPECT_EQ(Names.size(), 15u);
    EXPECT_EQ(ZvkFindCityPalette("HV_SKYSPLICE")->Name, "Pearlescent Canopy");
    EXPECT_EQ(ZvkFindCityPalette("hv_nowhere"), nullptr);
    EXPECT_EQ(ZvkDefaultCityPalette().Key, "vector");
    EXPECT_EQ(ZvkDefaultCityPalette().Name, "Tidal Transit");
}

TEST(CityPalette, SurfaceColoursOfTheCitadel)
{
    // Luminances worked out for the Scarlet Citadel row.
    const FZvkCityPalette& Citadel = *ZvkFindCityPalette("hv_boomway");
    // Stops the test if the lookup gives another palette, as the figures below fit this one alone.
    ASSERT_EQ(Citadel.Name, "Scarlet Citadel");
    EXPECT_NEAR(Luminance(Citadel.Colors[0]), 0.0915, 5e-5);
    EXPECT_NEAR(Luminance(Citadel.Colors[1]), 0.0348, 5e-5);
    EXPECT_NEAR(Luminance(Citadel.Colors[4]), 0.0220, 5e-5);
    EXPECT_NEAR(Luminance(Citadel.Colors[2]), 0.1554, 5e-5);
    EXPECT_NEAR(Luminance(Citadel.Colors[3]), 0.1973, 5e-5);
    EXPECT_FLOAT_EQ(Citadel.Numbers[13], 5.2f) << "sky_light";
    EXPECT_FLOAT_EQ(Citadel.Numbers[9], 40.0f) << "lightning_min";
}

TEST(CityPalette, ResolvingDerivesColoursAndNumbers)
{
    FZvkCityTheme Theme = ThemeOf(ThemeJson());
    FZvkCityPalette Palette = ZvkApplyCityPaletteOverride("test", Theme);
    EXPECT_EQ(Palette.Key, "test");
    ExpectColor(Palette.Colors[0], 0.116f, 0.119f, 0.126f, 1.2f);
    // Each part is 0.3 times the road colour above, alpha included: 0.116 gives 0.0348 and 1.2
    // gives 0.36.
    ExpectColor(Palette.Colors[1], 0.0348f, 0.0357f, 0.0378f, 0.36f);
    // The lightning lerps in hue, saturation and value from (0.72, 0.85, 1)
    // towards pure red: hue 212.14 to 360 gives 232.84, saturation 0.3808,
    // value 1, so (0.6192, 0.6646, 1) times 2.2.
    ExpectColor(Palette.Colors[13], 1.36224f, 1.46217f, 2.2f, 2.2f);
    // The theme sets just pattern, scale and sky; the remaining values are what the palette fills
    // in by itself.
    const float Defaults[14] = {1, 1, 0.8f, 0.55f, 0, 1.05f, 0.7f, 1.55f, 0.0025f, 38, 80, 0.7f, 1.0f, 1.05f};
    for (int Slot = 0; Slot < 14; ++Slot)
        EXPECT_FLOAT_EQ(Palette.Numbers[Slot], Defaults[Slot]) << Slot;

    // The accent now equals the colour the lightning starts from, so the lerp has nowhere to go
    // and only the factor 2.2 remains: 0.72 becomes 1.584 and 0.85 becomes 1.87.
    Theme.Accent = {0.72f, 0.85f, 1.0f, 1.0f};
    ExpectColor(ZvkApplyCityPaletteOverride("test", Theme).Colors[13], 1.584f, 1.87f, 2.2f, 2.2f);

    // A road surface colour replaces the road only; the rest still follows
    // the theme's road (accent, traffic glass and lightning follow the
    // accent changed above).
    Theme.Surfaces[0] = hv::LinearColor{0.9f, 0.8f, 0.7f, 1.0f};
    const FZvkCityPalette Surfaced = ZvkApplyCityPaletteOverride("test", Theme);
    ExpectColor(Surfaced.Colors[0], 0.9f, 0.8f, 0.7f, 1.0f);
    for (int Slot = 1; Slot < 14; ++Slot)
    {
        const hv::LinearColor& Derived = Palette.Colors[Slot];
        // Slots 6, 12 and 13 follow the accent, which differs from the one Palette was made with,
        // so they cannot be compared with it.
        if (Slot != 6 && Slot != 12 && Slot != 13)
            ExpectColor(Surfaced.Colors[Slot], Derived.R, Derived.G, Derived.B, Derived.A);
    }
}

TEST(CityPalette, ChecksNameTheirProblems)
{
    hv::FZvkJson Dark = ThemeJson();
    Dark["road"] = {0, 0, 0};
    // German writes a decimal comma. The messages must still show 0.0189 with a point, whatever
    // the locale.
    FZvkTestLocale German("de_DE.UTF-8");
    EXPECT_EQ(ZvkCheckCityPalette(ZvkApplyCityPaletteOverride("x", ThemeOf(Dark))),
              std::vector<std::string>{"the road is too dark (luminance 0.0189, at least 0.035)"});

    hv::FZvkJson Storm = ThemeJson();
    // The theme gives no lightning_min, so its default of 38 applies and a maximum of 20 falls
    // below it.
    Storm["lightning_max"] = 20;
    EXPECT_EQ(ZvkCheckCityPalette(ZvkApplyCityPaletteOverride("x", ThemeOf(Storm))),
              std::vector<std::string>{"lightning_min is over lightning_max"});

    // Changed after resolving, because the theme reader would already refuse several of these
    // values. The check has to report all four problems, in this order, and not stop at the first.
    FZvkCityPalette Broken = ZvkApplyCityPaletteOverride("x", ThemeOf(ThemeJson()));
    Broken.Name.clear();
    Broken.Colors[11].G = 17.0f;
    Broken.Numbers[0] = 1.5f;
    Broken.Numbers[8] = 0.02f;
    EXPECT_EQ(ZvkCheckCityPalette(Broken), (std::vector<std::string>{"it has no name", "the traffic hull colour is not finite, 0 to 16",
                                                                     "pattern is 1.5, not a whole number",
                                                                     "fog_density is 0.02, outside 0 to 0.01"}));

    FZvkCityTheme Theme;
    std::string Error;
    // Dark now has two faults, which the parser joins into one message with a semicolon.
    Dark["lightning_max"] = 20;
    EXPECT_FALSE(ZvkParseCityPalette(Dark, "x", Theme, Error));
    EXPECT_EQ(Error, "the road is too dark (luminance 0.0189, at least 0.035); lightning_min is over lightning_max");
    EXPECT_TRUE(Theme.Name.empty()) << "a refused theme leaves the default theme";
}

TEST(CityPalette, ThemeReaderRefusesWithTheFirstProblem)
{
    struct FCase
    {
        const char* Key;
        hv::FZvkJson Value;
        const char* Error;
    };
    // Each row replaces one field of the valid theme. Null is refused for the colour horizon and
    // for sky, while further down a null bloom simply counts as not given. The value 1.0000001
    // shows that the upper limit has no slack.
    const FCase Cases[] = {
        {"name", "   ", "it has no name"},
        {"name", 7, "it has no name"},
        {"road", {0.5, 0.5}, "road is not three numbers from 0 to 1"},
        {"road", {0.5, 0.5, 0.5, 0.5}, "road is not three numbers from 0 to 1"},
        {"road", {"0.5", 0.5, 0.5}, "road is not three numbers from 0 to 1"},
        {"road", {1.0000001, 0.5, 0.5}, "road is not three numbers from 0 to 1"},
        {"horizon", nullptr, "horizon is not three numbers from 0 to 1"},
        {"pattern", 1.5, "pattern is not a whole number from 0 to 3"},
        {"scale", 5, "scale is not a number from 0.25 to 4"},
        {"fog_density", 0.02, "fog_density is not a number from 0 to 0.01"},
        {"sky", nullptr, "it has no sky"},
        {"sky_scale", 3, "sky_scale is not a number from 0.25 to 2"},
        {"surfaces", hv::FZvkJson::array(), "surfaces is not an object"},
        {"surfaces", {{"wall", {2, 0, 0}}}, "surfaces' wall is not three numbers from 0 to 1"},
    };
    for (const FCase& Case : Cases)
    {
        // A fresh copy for every row, so that a fault from one case cannot hide the message of the
        // next.
        hv::FZvkJson Object = ThemeJson();
        Object[Case.Key] = Case.Value;
        FZvkCityTheme Theme;
        std::string Error;
        EXPECT_FALSE(ZvkReadCityTheme(Object, Theme, Error)) << Case.Key;
        EXPECT_EQ(Error, Case.Error) << Case.Key;
    }

    hv::FZvkJson Accepted = ThemeJson();
    // Outer blanks are removed and inner runs of spaces and tabs shrink to one space.
    Accepted["name"] = "  Night \t\t Harbour   Lights ";
    // Exactly the upper limit, which is still accepted.
    Accepted["fog_density"] = 0.01;
    Accepted["bloom"] = nullptr;
    Accepted["surfaces"] = hv::FZvkJson::object();
    const FZvkCityTheme Theme = ThemeOf(Accepted);
    EXPECT_EQ(Theme.Name, "Night Harbour Lights");
    EXPECT_FALSE(Theme.Numbers[7]) << "a null bloom is no bloom";
    EXPECT_TRUE(Theme.Numbers[8]);
    // A name that is too long is cut to 40 characters instead of being refused.
    Accepted["name"] = std::string(50, 'n');
    EXPECT_EQ(ThemeOf(Accepted).Name, std::string(40, 'n'));
}

TEST(CityPalette, ThemesRoundTripThroughJson)
{
    hv::FZvkJson Object = ThemeJson();
    Object["sky_scale"] = 0.65;
    Object["reset_field"] = 0.18;
    Object["surfaces"] = {{"glass", {0.1, 0.2, 0.3}}};
    const FZvkCityTheme Theme = ThemeOf(Object);
    const hv::FZvkJson Written = ZvkCityPaletteToJson(Theme);
    // Compares the themes after another reading, not the JSON text, so small differences in how
    // numbers are written do not matter.
    EXPECT_TRUE(ZvkCityPaletteEquals(ThemeOf(Written), Theme));

    std::vector<std::string> Keys;
    for (const auto& Item : Written.items())
        Keys.push_back(Item.key());
    // The fields come out in a fixed order and not in the order they were set: reset_field was
    // added after sky_scale but is written before it.
    EXPECT_EQ(Keys, (std::vector<std::string>{"name", "road", "accent", "secondary", "horizon", "pattern", "scale", "sky", "reset_field",
                                              "sky_scale", "surfaces"}));

    // With only a name set, five fields are written, so optional numbers and surfaces that are not
    // set are left out.
    FZvkCityTheme Bare;
    Bare.Name = "Bare";
    EXPECT_EQ(ZvkCityPaletteToJson(Bare).size(), 5u);
}

TEST(CityPalette, ThemeEquality)
{
    const FZvkCityTheme Theme = ThemeOf(ThemeJson());
    FZvkCityTheme Other = Theme;
    Other.Road.A = 0.5f;
    EXPECT_TRUE(ZvkCityPaletteEquals(Theme, Other)) << "alpha is not compared";
    Other.Name = "test";
    EXPECT_FALSE(ZvkCityPaletteEquals(Theme, Other)) << "names compare in exact case";
    // Other is copied afresh before each change, so that every check sees a single difference.
    Other = Theme;
    // Theme has no value in this slot, so giving one is a difference in itself.
    Other.Numbers[3] = 1.0f;
    EXPECT_FALSE(ZvkCityPaletteEquals(Theme, Other));
    Other = Theme;
    // A surface set to a default colour is not the same as a surface that is not set.
    Other.Surfaces[2] = hv::LinearColor{};
    EXPECT_FALSE(ZvkCityPaletteEquals(Theme, Other));
}
