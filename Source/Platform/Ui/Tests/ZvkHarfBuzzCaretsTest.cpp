/*
 * Checks the caret positions a shaper gives when it is asked repeatedly, with fonts, families and
 * lines changing in between. What a shaper in use answers is compared with its own earlier answers
 * or with those of a fresh shaper set up alike. The tests need the DejaVu fonts on disk and are
 * skipped without them.
 */
#include "Platform/Canvas/ZvkFontFiles.h"
#include "Platform/Ui/Text/ZvkHarfBuzzShaper.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hv
{
namespace
{
constexpr const char* CondensedFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
constexpr const char* BoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::vector<float> Carets(const HarfBuzzShaper& Shaper, std::string_view Line, const UiFontSpec& Font)
{
    std::vector<float> Out;
    Shaper.CaretPositions(Line, Font, Out);
    return Out;
}

std::shared_ptr<HarfBuzzShaper> NewShaper()
{
    std::string Problem;
    std::shared_ptr<HarfBuzzShaper> Shaper = HarfBuzzShaper::Create(Problem);
    // A failure here is recorded but does not end the test, so callers also assert on the pointer
    // before using it.
    EXPECT_TRUE(Shaper) << Problem;
    return Shaper;
}
}

// A line measured again gives what it gave the first time, and never what
// it measured under a font that has changed since.
TEST(ZvkHarfBuzzCaretsTest, ALineMeasuredAgainFollowsEveryChangeOfItsFont)
{
    if (!std::filesystem::exists(DefaultFontFile) || !std::filesystem::exists(CondensedFile) || !std::filesystem::exists(BoldFile))
        GTEST_SKIP() << "the DejaVu fonts are not installed";
    const std::shared_ptr<HarfBuzzShaper> Shaper = NewShaper();
    ASSERT_TRUE(Shaper);
    UiFontSpec Font;
    Font.Family = "Readout";
    Font.Size = 20.0f;
    const std::string Line = "Lap 12.345";
    const std::vector<float> Plain = Carets(*Shaper, Line, Font);
    // One caret before each of the ten characters and one after the last, eleven in all.
    ASSERT_EQ(Plain.size(), Line.size() + 1);
    EXPECT_EQ(Carets(*Shaper, Line, Font), Plain);

    // Letter spacing adds its width after every code point.
    UiFontSpec Spaced = Font;
    Spaced.LetterSpacing = 2.0f;
    const std::vector<float> Wide = Carets(*Shaper, Line, Spaced);
    // Caret 0 stays put; caret 3 has three letters before it and moves by 6.
    for (size_t Each = 0; Each < Plain.size(); ++Each)
        EXPECT_FLOAT_EQ(Wide[Each], Plain[Each] + 2.0f * static_cast<float>(Each)) << Each;
    UiFontSpec Bigger = Font;
    Bigger.Size = 40.0f;
    // Twice the size should come near twice the width; the bound of 1.5 leaves room for widths
    // that do not scale exactly.
    EXPECT_GT(Carets(*Shaper, Line, Bigger).back(), Plain.back() * 1.5f);

    // The same line and font were measured above, so an answer kept from before the registration
    // would show in the next check.
    Shaper->RegisterFamily("Readout", "Regular", CompositeFont{CondensedFile, {}, {}});
    const std::vector<float> Condensed = Carets(*Shaper, Line, Font);
    EXPECT_LT(Condensed.back(), Plain.back()) << "the family's own face, narrower than the default";
    // A shaper that measures the line for the first time with the condensed face must agree
    // exactly, so nothing of the default face may linger in the other one.
    const std::shared_ptr<HarfBuzzShaper> Fresh = NewShaper();
    ASSERT_TRUE(Fresh);
    Fresh->RegisterFamily("Readout", "Regular", CompositeFont{CondensedFile, {}, {}});
    EXPECT_EQ(Carets(*Fresh, Line, Font), Condensed);

    UiFontSpec Shared = Font;
    Shared.Family = "ReadoutShared";
    // Asked before the family is registered, so that the registration below has an earlier answer
    // to overturn.
    EXPECT_EQ(Carets(*Shaper, Line, Shared), Plain) << "an unknown family takes the default face";
    RegisterSharedFontFamily("ReadoutShared", "Regular", CompositeFont{BoldFile, {}, {}});
    EXPECT_GT(Carets(*Shaper, Line, Shared).back(), Plain.back()) << "a shared family registered later, bolder and wider";
}

// Lines and fonts asked one after another on one shaper, each measured as
// a shaper that never measured anything measures it: a longer line asked
// before leaves nothing of itself behind, and fonts whose names run into
// each other ("ab" and "c", "a" and "bc") stay apart.
TEST(ZvkHarfBuzzCaretsTest, LinesAskedInTurnAreEachMeasuredAsAlone)
{
    if (!std::filesystem::exists(DefaultFontFile) || !std::filesystem::exists(BoldFile))
        GTEST_SKIP() << "the DejaVu fonts are not installed";
    const std::shared_ptr<HarfBuzzShaper> Shaper = NewShaper();
    ASSERT_TRUE(Shaper);
    // Joined without a separator both pairs of names read "abc", while their faces differ, so
    // mixing them up changes the widths.
    const auto Register = [](HarfBuzzShaper& Into) {
        Into.RegisterFamily("ab", "c", CompositeFont{BoldFile, {}, {}});
        Into.RegisterFamily("a", "bc", CompositeFont{DefaultFontFile, {}, {}});
    };
    Register(*Shaper);
    const auto Font = [](const char* Family, const char* Typeface, float Size, bool bLigatures) {
        UiFontSpec Made;
        Made.Family = Family;
        Made.Typeface = Typeface;
        Made.Size = Size;
        Made.bLigatures = bLigatures;
        return Made;
    };
    struct Case
    {
        std::string Line;
        UiFontSpec Font;
    };
    // The order matters: a long line comes before its own beginning, the same text follows under
    // the other family, ligatures go from off to on, and the long line returns before a change of
    // size.
    const Case Cases[] = {
        {"The fine office of the first flight", Font("ab", "c", 20.0f, true)},
        {"The fine", Font("ab", "c", 20.0f, true)},
        {"The fine", Font("a", "bc", 20.0f, true)},
        {"", Font("a", "bc", 20.0f, true)},
        {"office", Font("ab", "c", 20.0f, false)},
        {"office", Font("ab", "c", 20.0f, true)},
        {"The fine office of the first flight", Font("ab", "c", 20.0f, true)},
        {"The fine", Font("ab", "c", 13.0f, true)},
    };
    for (const Case& Each : Cases)
    {
        const std::shared_ptr<HarfBuzzShaper> Alone = NewShaper();
        ASSERT_TRUE(Alone);
        Register(*Alone);
        const std::vector<float> Expected = Carets(*Alone, Each.Line, Each.Font);
        EXPECT_EQ(Carets(*Shaper, Each.Line, Each.Font), Expected) << Each.Line << " in " << Each.Font.Family << "/" << Each.Font.Typeface;
        // Width must match the last caret, for the empty line too, which therefore needs at least
        // one caret.
        EXPECT_FLOAT_EQ(Shaper->Width(Each.Line, Each.Font), Expected.back()) << Each.Line;
    }
    // Without this difference the cases above could not tell the two families apart.
    EXPECT_NE(Carets(*Shaper, "The fine", Font("ab", "c", 20.0f, true)), Carets(*Shaper, "The fine", Font("a", "bc", 20.0f, true)))
        << "the bold face and the book face measure apart";
}
}
