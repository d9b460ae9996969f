#include "Platform/Canvas/ZvkFontFaces.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "ZvkGameTestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// The deck's digit face: fetched into the font cache by scripts/setup.
constexpr const char* DotoPath = "/Game/UI/FF_DotoHVBold.FF_DotoHVBold";

FT_Pos AdvanceOf(hv::FontFace& Face, FT_UInt Glyph)
{
    return FT_Load_Glyph(Face.Get(), Glyph, FT_LOAD_DEFAULT) == 0 ? Face.Get()->glyph->advance.x : 0;
}

// The font content files live under the source tree's Content, which the
// game finds from its project folder.
class ZvkHudGlyphFallback : public testing::Test
{
protected:
    void SetUp() override { hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZVK_SOURCE_ROOT}); }
    void TearDown() override { hv::FZvkCommandLine::SetArguments({}); }
};
}

// Doto's character map (fc-query) holds the digits and the em dash but
// neither the infinity sign nor the bolt; DejaVu Sans, the default font,
// holds all of them.
TEST_F(ZvkHudGlyphFallback, CodePointsAFaceLacksComeFromTheDefaultFont)
{
    std::string Error;
    const std::shared_ptr<hv::FontFaceCache> Fonts = hv::FontFaceCache::Create(Error);
    ASSERT_NE(Fonts, nullptr) << Error;
    hv::FontFace* Doto = Fonts->FaceFor(DotoPath, 28);
    if (!Doto)
        GTEST_SKIP() << "the Doto font is not in the font cache (scripts/setup fetches it)";
    hv::FontFace* DejaVu = Fonts->FaceFor("", 28);
    ASSERT_NE(DejaVu, nullptr);
    if (Doto == DejaVu)
        GTEST_SKIP() << "the Doto font's content file is not found here, so it draws in the default font";
    EXPECT_EQ(Doto->GetFallback(), DejaVu);
    EXPECT_EQ(DejaVu->GetFallback(), nullptr) << "the default font has nothing to fall back to";

    struct FCase
    {
        const char* Text;
        char32_t Code;
        bool bInDoto;
    };
    const std::vector<FCase> Cases = {
        {"8", U'8', true},
        {"\xE2\x80\x94", 0x2014, true},
        {"\xE2\x88\x9E", 0x221E, false},
        {"\xE2\x9A\xA1", 0x26A1, false},
    };
    std::vector<hv::PlacedGlyph> Laid;
    for (const FCase& Case : Cases)
    {
        Doto->LayOutLine(Case.Text, Laid);
        ASSERT_EQ(Laid.size(), 1u) << Case.Text;
        hv::FontFace* Owner = Case.bInDoto ? Doto : DejaVu;
        EXPECT_EQ(Laid[0].Face, Owner) << Case.Text;
        EXPECT_EQ(Laid[0].Index, FT_Get_Char_Index(Owner->Get(), Case.Code)) << Case.Text;
        EXPECT_NE(Laid[0].Index, 0u) << Case.Text << " draws a real glyph";
    }

    // "8∞8": the pen moves on by each glyph's advance in its own face.
    const FT_Pos Pen = Doto->LayOutLine("8\xE2\x88\x9E" "8", Laid);
    ASSERT_EQ(Laid.size(), 3u);
    const FT_Pos Eight = AdvanceOf(*Doto, FT_Get_Char_Index(Doto->Get(), U'8'));
    const FT_Pos Infinity = AdvanceOf(*DejaVu, FT_Get_Char_Index(DejaVu->Get(), 0x221E));
    EXPECT_EQ(Laid[1].PenX, Eight);
    EXPECT_EQ(Laid[2].PenX, Eight + Infinity);
    EXPECT_EQ(Pen, 2 * Eight + Infinity);

    // A private-use code point neither face has keeps the face's own
    // missing-glyph box.
    Doto->LayOutLine("\xEE\x80\x80", Laid);
    ASSERT_EQ(Laid.size(), 1u);
    EXPECT_EQ(Laid[0].Face, Doto);
    EXPECT_EQ(Laid[0].Index, 0u);
}
