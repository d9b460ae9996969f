/*
 * Builds style sets from chosen faces and checks the face, weight and size that each font accessor
 * and font key hands out, including the chains followed when faces are missing. Faces are compared
 * by asset path, with FaceOf reading the path from a font and PathOf from the enum. Pixels become
 * points at 0.75, so 15 pixels are 11.25 points. Two tests cover the setting that chooses between
 * Xolonium and the classic family, and the last one checks prewarming by the position of its
 * calls.
 */
#include "Game/Kit/Public/Tests/ZvkUiKitTestFaces.h"
#include "Game/Kit/Public/ZvkUiStyle.h"

#include <gtest/gtest.h>

namespace
{
// Gives "default" for a font without a family and "none" for a family without a face for that
// typeface, so a failure message tells the two apart. No character is passed, so faces chosen by
// character range, such as the Thai ones, do not show here.
std::string FaceOf(const FZvkFontInfo& Font)
{
    if (!Font.Family)
        return "default";
    const FZvkTypeface* Entry = Font.Family->FindDefault(Font.Typeface);
    return Entry && Entry->Face ? Entry->Face->AssetPath : "none";
}

// Returns a std::string so that comparisons go by text.
std::string PathOf(EZvkUiFace Face)
{
    return ZvkUiFacePath(Face);
}

// Keeps a copy of each request in call order, which the prewarming test relies on when it indexes
// Calls.
class FRecordingMeasurer final : public IZvkFontMeasurer
{
public:
    void Measure(const FZvkFontInfo& Font, const std::u32string& Text) override { Calls.emplace_back(Font, Text); }
    std::vector<std::pair<FZvkFontInfo, std::u32string>> Calls;
};
}

TEST(UiFonts, InterfaceChoiceIsXoloniumUnlessClassicInAnyCase)
{
    // Only letter case is forgiven. The value is not trimmed, so "classic " with a trailing blank
    // selects Xolonium, as do an empty and an unknown value.
    const std::pair<const char*, bool> Cases[] = {
        {"classic", false}, {"CLASSIC", false}, {"Classic", false}, {"xolonium", true}, {"", true}, {"serif", true}, {"classic ", true},
    };
    for (const auto& [Value, bXolonium] : Cases)
        EXPECT_EQ(ZvkIsXoloniumChoice(Value), bXolonium) << '"' << Value << '"';
}

TEST(UiFonts, InterfaceChoiceIsFixedAtItsFirstReading)
{
    FZvkInterfaceFontChoice Choice;
    int32_t Reads = 0;
    EXPECT_FALSE(Choice.IsXolonium([&] { return ++Reads, std::string("classic"); }));
    // This reader would answer xolonium, so a result of false shows the first answer was kept, and
    // a count of 1 shows the reader was not called again.
    EXPECT_FALSE(Choice.IsXolonium([&] { return ++Reads, std::string("xolonium"); })) << "a changed setting waits for the next start";
    EXPECT_EQ(Reads, 1);
}

TEST(UiFonts, ClassicChoiceSetsTheInterfaceInDejaVuSansCondensed)
{
    FZvkChosenFaces Faces = FZvkChosenFaces::All();
    const FZvkUiStyle Style(Faces, false);
    const FZvkFontInfo Body = Style.InterfaceFontPt(ZvkPixelsToPoints(15.0f), false);
    // 15 * 0.75 is exactly 11.25 in binary, so the floats can be compared for equality.
    EXPECT_EQ(Body.SizePoints, 11.25f);
    EXPECT_EQ(Body.Typeface, "Regular");
    EXPECT_EQ(FaceOf(Body), PathOf(EZvkUiFace::DejaVuSansCondensed));
    EXPECT_EQ(FaceOf(*Style.Font("HV.Font.Caption")), PathOf(EZvkUiFace::DejaVuSansCondensedBold));
    EXPECT_EQ(Style.InterfaceFamily(), Style.Families().Classic);
    // The HUD asks for Xolonium whatever the setting.
    EXPECT_EQ(FaceOf(Style.XoloniumFontAtPt(18.0f, true)), PathOf(EZvkUiFace::XoloniumBold));
}

TEST(UiFonts, XoloniumFamilyTakesChakraForThaiAndDejaVuForTheRest)
{
    FZvkChosenFaces Faces = FZvkChosenFaces::All();
    const FZvkUiStyle Style(Faces, true);
    const std::shared_ptr<const FZvkFontFamily>& Xolonium = Style.Families().Xolonium;
    ASSERT_NE(Xolonium, nullptr);
    EXPECT_EQ(Style.InterfaceFamily(), Xolonium);
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(Xolonium->SubTypefaces.size(), 1u);
    EXPECT_EQ(Xolonium->SubTypefaces[0].ScalingFactor, 1.0f);
    // The characters sit at the edges of the ranges: 0x0E7F still takes Chakra and 0x0E80 is
    // Xolonium again, just as 0x210A is inside and 0x210B outside.
    const std::pair<char32_t, EZvkUiFace> Regular[] = {
        {U'A', EZvkUiFace::XoloniumRegular},    {0x0E00, EZvkUiFace::ChakraRegular}, {0x0E2A, EZvkUiFace::ChakraRegular},
        {0x0E7F, EZvkUiFace::ChakraRegular},    {0x0E80, EZvkUiFace::XoloniumRegular}, {0x210A, EZvkUiFace::ChakraRegular},
        {0x210B, EZvkUiFace::XoloniumRegular},  {0xF6D8, EZvkUiFace::ChakraRegular}, {0xF8FF, EZvkUiFace::ChakraRegular},
    };
    for (const auto& [Character, Face] : Regular)
        EXPECT_EQ(Xolonium->FaceFor(Character, "Regular")->AssetPath, PathOf(Face)) << std::hex << static_cast<uint32_t>(Character);
    EXPECT_EQ(Xolonium->FaceFor(0x0E01, "Bold")->AssetPath, PathOf(EZvkUiFace::ChakraSemiBold));
    ASSERT_EQ(Xolonium->Fallback.size(), 2u);
    EXPECT_EQ(Xolonium->Fallback[0].Face->AssetPath, PathOf(EZvkUiFace::DejaVuSans));
    EXPECT_EQ(Xolonium->Fallback[1].Face->AssetPath, PathOf(EZvkUiFace::DejaVuSansBold));
}

TEST(UiFonts, WithoutXoloniumTheFamilyIsChakraWithoutSubTypeface)
{
    // Only the regular face is taken away, yet the bold one changes to Chakra as well: one missing
    // weight moves the whole family, which keeps both weights in one design.
    FZvkChosenFaces Faces = FZvkChosenFaces::All().Without({EZvkUiFace::XoloniumRegular});
    const FZvkUiStyle Style(Faces, true);
    const std::shared_ptr<const FZvkFontFamily>& Xolonium = Style.Families().Xolonium;
    ASSERT_NE(Xolonium, nullptr);
    // Chakra is now the main face, so no range has to be redirected to it.
    EXPECT_TRUE(Xolonium->SubTypefaces.empty());
    EXPECT_EQ(FaceOf(Style.InterfaceFontPt(11.25f, false)), PathOf(EZvkUiFace::ChakraRegular));
    EXPECT_EQ(FaceOf(Style.InterfaceFontPt(11.25f, true)), PathOf(EZvkUiFace::ChakraSemiBold));
}

TEST(UiFonts, MissingFacesFallAlongTheirChains)
{
    struct FCase
    {
        const char* What;
        std::initializer_list<EZvkUiFace> Missing;
        // A plain function pointer, so the lambdas in the table can capture nothing and get the
        // style as their argument.
        FZvkFontInfo (*Ask)(const FZvkUiStyle&);
        std::string Face;
        const char* Typeface;
        float Points;
    };
    // A chain can turn on a face of another weight: the regular mono font is given up when the
    // bold mono face is missing, and 13 pixels then become 9.75 points of the interface font.
    // XoloniumFontAtPt takes points, so its 12 stays 12, while the digit and console accessors
    // take pixels: 20 becomes 15 and 24 becomes 18.
    const FCase Cases[] = {
        {"digit without DotoHV is mono bold", {EZvkUiFace::DotoHVBold}, [](const FZvkUiStyle& S) { return S.DigitFontAt(20.0f); },
         PathOf(EZvkUiFace::DejaVuSansMonoBold), "Bold", 15.0f},
        {"console without VT323 is mono regular", {EZvkUiFace::VT323}, [](const FZvkUiStyle& S) { return S.ConsoleFontAt(24.0f); },
         PathOf(EZvkUiFace::DejaVuSansMono), "Regular", 18.0f},
        {"mono without its bold face is the interface font", {EZvkUiFace::DejaVuSansMonoBold},
         [](const FZvkUiStyle& S) { return S.MonoFontAt(13.0f, false); }, PathOf(EZvkUiFace::XoloniumRegular), "Regular", 9.75f},
        {"Xolonium without Xolonium or Chakra is classic", {EZvkUiFace::XoloniumBold, EZvkUiFace::ChakraSemiBold},
         [](const FZvkUiStyle& S) { return S.XoloniumFontAtPt(12.0f, true); }, PathOf(EZvkUiFace::DejaVuSansCondensedBold), "Bold", 12.0f},
        {"digit with DotoHV", {}, [](const FZvkUiStyle& S) { return S.DigitFontAt(17.0f); }, PathOf(EZvkUiFace::DotoHVBold), "Bold", 12.75f},
        {"console with VT323", {}, [](const FZvkUiStyle& S) { return S.ConsoleFontAt(24.0f); }, PathOf(EZvkUiFace::VT323), "Regular", 18.0f},
    };
    for (const FCase& Case : Cases)
    {
        // Each case builds its own style set, so a fallback taken in one cannot affect the next.
        FZvkChosenFaces Faces = FZvkChosenFaces::All().Without(Case.Missing);
        const FZvkUiStyle Style(Faces, true);
        const FZvkFontInfo Font = Case.Ask(Style);
        EXPECT_EQ(FaceOf(Font), Case.Face) << Case.What;
        EXPECT_EQ(Font.Typeface, Case.Typeface) << Case.What;
        EXPECT_EQ(Font.SizePoints, Case.Points) << Case.What;
    }
}

TEST(UiFonts, WithoutAnyFaceEveryAccessorGivesTheDefaultFont)
{
    FZvkChosenFaces Faces({});
    const FZvkUiStyle Style(Faces, true);
    // The first two accessors take points and the other two pixels, so 11.25 and 15 ask for the
    // same size. Without a family the weight and the size are still filled in.
    const FZvkFontInfo Asked[] = {Style.InterfaceFontPt(11.25f, true), Style.XoloniumFontAtPt(11.25f, true), Style.MonoFontAt(15.0f, true),
                                  Style.DigitFontAt(15.0f)};
    for (const FZvkFontInfo& Font : Asked)
        EXPECT_EQ(Font, (FZvkFontInfo{nullptr, "Bold", 11.25f}));
    // The console accessor takes no weight and reports Regular.
    EXPECT_EQ(Style.ConsoleFontAt(24.0f), (FZvkFontInfo{nullptr, "Regular", 18.0f}));
    EXPECT_EQ(*Style.Font("HV.Font.Console"), (FZvkFontInfo{nullptr, "Regular", 18.0f}));
}

TEST(UiFonts, FontKeysTakeTheirAccessorSizeAndWeight)
{
    FZvkChosenFaces Faces = FZvkChosenFaces::All();
    const FZvkUiStyle Style(Faces, true);
    EXPECT_EQ(*Style.Font("HV.Font.Console"), Style.ConsoleFontAt(24.0f));
    EXPECT_EQ(Style.Font("HV.Font.Console")->SizePoints, 18.0f);
    // 14.25 points are 19 pixels.
    EXPECT_EQ(*Style.Font("HV.Font.Banner"), Style.InterfaceFontPt(14.25f, true));
    // The key is written in lower case here, so keys are found whatever their letter case.
    EXPECT_EQ(*Style.Font("hv.font.lcd"), Style.DigitFontAt(20.0f));
    EXPECT_EQ(*Style.Font("HV.Font.CommandTag"), Style.MonoFontAt(13.0f, false));
    EXPECT_EQ(Style.Font("HV.Font.Tag")->Typeface, "Bold");
    EXPECT_EQ(Style.Font("HV.Font.Tag")->SizePoints, 9.0f);
    // An unknown key gives null, so the result has to be checked before it is dereferenced unless
    // the key is known to exist.
    EXPECT_EQ(Style.Font("HV.Font.Nope"), nullptr);
}

TEST(UiFonts, PrewarmingMeasuresEveryVariantOnce)
{
    FZvkChosenFaces Faces = FZvkChosenFaces::All();
    const FZvkUiStyle Style(Faces, true);
    FRecordingMeasurer Measurer;
    Style.Prewarm(Measurer);
    // 10 interface, 1 mono and 12 Xolonium variants, then 3 digit sizes.
    ASSERT_EQ(Measurer.Calls.size(), 26u);
    // 95 is the number of printable ASCII characters, from the space to the tilde; 40 more follow,
    // ending with U+00C5.
    EXPECT_EQ(Measurer.Calls[0].second.size(), 95u + 40u);
    EXPECT_EQ(Measurer.Calls[0].second.front(), U' ');
    EXPECT_EQ(Measurer.Calls[0].second.back(), U'\u00C5');
    // The order of the calls is part of the check: 0 to 9 are interface fonts, 10 is mono, 11 to
    // 22 are Xolonium and 23 to 25 digits. A variant added to an earlier group shifts the indices
    // after it and the total of 26.
    EXPECT_EQ(Measurer.Calls[1].first, Style.InterfaceFontPt(9.0f, true));
    EXPECT_EQ(Measurer.Calls[10].first, Style.MonoFontAt(13.0f, false));
    EXPECT_EQ(Measurer.Calls[22].first, Style.XoloniumFontAtPt(19.5f, true));
    // Digit fonts are measured with a shorter text, in which m and s are the only lower-case
    // letters.
    EXPECT_EQ(Measurer.Calls[23].second, U"0123456789:*\u00B7 AMPms.-+/%#[]()'ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(Measurer.Calls[25].first, Style.DigitFontAt(20.0f));
}
