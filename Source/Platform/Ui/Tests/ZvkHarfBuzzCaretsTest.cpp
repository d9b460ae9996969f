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
    ASSERT_EQ(Plain.size(), Line.size() + 1);
    EXPECT_EQ(Carets(*Shaper, Line, Font), Plain);

    // Letter spacing adds its width after every code point.
    UiFontSpec Spaced = Font;
    Spaced.LetterSpacing = 2.0f;
    const std::vector<float> Wide = Carets(*Shaper, Line, Spaced);
    for (size_t Each = 0; Each < Plain.size(); ++Each)
        EXPECT_FLOAT_EQ(Wide[Each], Plain[Each] + 2.0f * static_cast<float>(Each)) << Each;
    UiFontSpec Bigger = Font;
    Bigger.Size = 40.0f;
    EXPECT_GT(Carets(*Shaper, Line, Bigger).back(), Plain.back() * 1.5f);

    Shaper->RegisterFamily("Readout", "Regular", CompositeFont{CondensedFile, {}, {}});
    const std::vector<float> Condensed = Carets(*Shaper, Line, Font);
    EXPECT_LT(Condensed.back(), Plain.back()) << "the family's own face, narrower than the default";
    const std::shared_ptr<HarfBuzzShaper> Fresh = NewShaper();
    ASSERT_TRUE(Fresh);
    Fresh->RegisterFamily("Readout", "Regular", CompositeFont{CondensedFile, {}, {}});
    EXPECT_EQ(Carets(*Fresh, Line, Font), Condensed);

    UiFontSpec Shared = Font;
    Shared.Family = "ReadoutShared";
    EXPECT_EQ(Carets(*Shaper, Line, Shared), Plain) << "an unknown family takes the default face";
    RegisterSharedFontFamily("ReadoutShared", "Regular", CompositeFont{BoldFile, {}, {}});
    EXPECT_GT(Carets(*Shaper, Line, Shared).back(), Plain.back()) << "a shared family registered later, bolder and wider";
}
}
