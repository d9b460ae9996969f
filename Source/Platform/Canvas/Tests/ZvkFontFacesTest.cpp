#include "Platform/Canvas/ZvkFontFaces.h"
#include "Platform/Canvas/ZvkFontFiles.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "ZvkPlatformTestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
// Two DejaVu faces the content names by absolute path: a fixed-pitch one
// and a proportional one.
constexpr const char* MonoPath = "/Game/UI/FF_DejaVuSansMono.FF_DejaVuSansMono";
constexpr const char* MonoFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char* BoldPath = "/Game/UI/FF_DejaVuSansBold.FF_DejaVuSansBold";
constexpr const char* BoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A line's width in pixels as FreeType gives it with no cache between:
// the hinted advances of its ASCII characters and their kerning.
double WidthByFreeType(const char* File, int32_t Pixels, const std::string& Text)
{
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    if (FT_Init_FreeType(&Library) != 0)
        return -1.0;
    double Width = -1.0;
    if (FT_New_Face(Library, File, 0, &Face) == 0 && FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(Pixels)) == 0)
    {
        FT_Pos Pen = 0;
        FT_UInt Previous = 0;
        for (const char Character : Text)
        {
            const FT_UInt Glyph = FT_Get_Char_Index(Face, static_cast<FT_ULong>(Character));
            FT_Vector Kerning{0, 0};
            if (Previous && FT_HAS_KERNING(Face) && FT_Get_Kerning(Face, Previous, Glyph, FT_KERNING_DEFAULT, &Kerning) == 0)
                Pen += Kerning.x;
            if (FT_Load_Glyph(Face, Glyph, FT_LOAD_DEFAULT) == 0)
                Pen += Face->glyph->advance.x;
            Previous = Glyph;
        }
        Width = Pen / 64.0;
    }
    if (Face)
        FT_Done_Face(Face);
    FT_Done_FreeType(Library);
    return Width;
}

class FontFacesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(MonoFile) || !std::filesystem::exists(BoldFile))
            GTEST_SKIP() << "the DejaVu fonts (fonts-dejavu-core) are not installed";
        hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZVK_PROJECT_SOURCE_DIR});
        std::string Error;
        Fonts = hv::FontFaceCache::Create(Error);
        ASSERT_NE(Fonts, nullptr) << Error;
    }
    void TearDown() override { hv::FZvkCommandLine::SetArguments({}); }

    std::shared_ptr<hv::FontFaceCache> Fonts;
};
}

// Asking for one face again and again answers from the last answer; a face
// asked for in between, or more faces than are kept as recent, must not
// make a later question get the wrong face.
TEST_F(FontFacesTest, EachPathAndSizeGetsItsOwnFaceInAnyOrder)
{
    hv::FontFace* Mono16 = Fonts->FaceFor(MonoPath, 16);
    ASSERT_NE(Mono16, nullptr);
    EXPECT_EQ(Mono16->GetKey(), std::string(MonoFile) + "@16");
    hv::FontFace* Bold16 = Fonts->FaceFor(BoldPath, 16);
    ASSERT_NE(Bold16, nullptr);
    EXPECT_EQ(Bold16->GetKey(), std::string(BoldFile) + "@16");
    EXPECT_EQ(Fonts->FaceFor(MonoPath, 16.4), Mono16) << "sizes round to whole pixels";
    hv::FontFace* Mono17 = Fonts->FaceFor(MonoPath, 16.6);
    ASSERT_NE(Mono17, nullptr);
    EXPECT_EQ(Mono17->GetKey(), std::string(MonoFile) + "@17");
    EXPECT_EQ(Fonts->FaceFor(BoldPath, 16), Bold16);
    EXPECT_EQ(Fonts->FaceFor(BoldPath, 16), Bold16);

    // A hundred other sizes push both out of the recent faces.
    for (int32_t Pixels = 30; Pixels < 130; ++Pixels)
    {
        hv::FontFace* Other = Fonts->FaceFor(Pixels % 2 ? MonoPath : BoldPath, Pixels);
        ASSERT_NE(Other, nullptr);
        EXPECT_EQ(Other->GetKey(), std::string(Pixels % 2 ? MonoFile : BoldFile) + "@" + std::to_string(Pixels));
    }
    EXPECT_EQ(Fonts->FaceFor(MonoPath, 16), Mono16);
    EXPECT_EQ(Fonts->FaceFor(BoldPath, 16), Bold16);
    EXPECT_EQ(Fonts->FaceFor(MonoPath, 17), Mono17);
    EXPECT_EQ(Fonts->GetProblems().size(), 0u);
}

// A face that has just answered and is then pushed out of the recent
// faces by the same font at another size: asking for it again must not
// get the face that took its place.
TEST_F(FontFacesTest, AFaceJustAnsweredAndThenReplacedIsNotGivenForIt)
{
    hv::FontFace* Mono16 = Fonts->FaceFor(MonoPath, 16);
    ASSERT_NE(Mono16, nullptr);
    // Fill the recent faces (sixty-four) with other sizes.
    for (int32_t Pixels = 200; Pixels < 263; ++Pixels)
        ASSERT_NE(Fonts->FaceFor(BoldPath, Pixels), nullptr);
    EXPECT_EQ(Fonts->FaceFor(MonoPath, 16), Mono16);
    // The oldest entry, the one that just answered, makes way for this.
    hv::FontFace* Mono300 = Fonts->FaceFor(MonoPath, 300);
    ASSERT_NE(Mono300, nullptr);
    EXPECT_EQ(Mono300->GetKey(), std::string(MonoFile) + "@300");
    hv::FontFace* Again = Fonts->FaceFor(MonoPath, 16);
    ASSERT_NE(Again, nullptr);
    EXPECT_EQ(Again->GetKey(), std::string(MonoFile) + "@16");
    EXPECT_EQ(Again, Mono16);
    EXPECT_EQ(Fonts->FaceFor(MonoPath, 300), Mono300);
}

// Asset paths too long to keep inline that differ only past the inline
// room: each keeps its own face however they alternate. The first names
// the fixed-pitch font's content with a longer object name; the second
// names a package inside it that does not exist, so the default font.
TEST_F(FontFacesTest, LongPathsThatShareTheirStartGetTheirOwnFaces)
{
    const std::string Tail(32, 'x');
    const std::string ToMono = std::string(MonoPath) + "_" + Tail;
    const std::string ToDefault = std::string(MonoPath) + "/" + Tail;
    for (int32_t Round = 0; Round < 3; ++Round)
        for (const double Size : {16.0, 16.2})
        {
            hv::FontFace* Mono = Fonts->FaceFor(ToMono, Size);
            hv::FontFace* Default = Fonts->FaceFor(ToDefault, Size);
            ASSERT_NE(Mono, nullptr);
            ASSERT_NE(Default, nullptr);
            EXPECT_EQ(Mono->GetKey(), std::string(MonoFile) + "@16") << Round;
            EXPECT_EQ(Default->GetKey(), std::string(hv::DefaultFontFile) + "@16") << Round;
        }
    EXPECT_EQ(Fonts->GetProblems().size(), 0u);
}

// A remembered size belongs to its face and text: the same text in another
// font or at another size is measured for itself, a text measured before
// is measured the same after the memory was forgotten, and a longer text
// never answers for its start.
TEST_F(FontFacesTest, MeasuredSizesFollowTheFontTheSizeAndTheText)
{
    const hv::FreeTypeTextMeasurer Measurer(Fonts);
    struct FCase
    {
        const char* What;
        const char* Path;
        const char* File;
        int32_t Pixels;
        const char* Text;
    };
    const FCase Cases[] = {
        {"fixed pitch at 16", MonoPath, MonoFile, 16, "AV17"},
        {"fixed pitch at 32", MonoPath, MonoFile, 32, "AV17"},
        {"proportional at 16", BoldPath, BoldFile, 16, "AV17"},
        {"proportional at 32", BoldPath, BoldFile, 32, "AV17"},
        {"a shorter text of the same start", BoldPath, BoldFile, 32, "AV1"},
        {"a longer one", BoldPath, BoldFile, 32, "AV177"},
        {"a text too long to keep inline", BoldPath, BoldFile, 16, "AV17 AV17 AV17 AV17 AV17 AV17 AV1"},
        {"the same, one letter longer", BoldPath, BoldFile, 16, "AV17 AV17 AV17 AV17 AV17 AV17 AV17"},
    };
    const auto CheckAll = [&](const char* When) {
        for (const FCase& Case : Cases)
        {
            double Width = 0.0;
            double Height = 0.0;
            ASSERT_TRUE(Measurer.Measure(Case.Text, Case.Path, Case.Pixels, Width, Height)) << Case.What;
            EXPECT_EQ(Width, WidthByFreeType(Case.File, Case.Pixels, Case.Text)) << Case.What << ", " << When;
            EXPECT_GT(Height, Case.Pixels * 0.9) << Case.What << ", " << When;
        }
    };
    CheckAll("measured first");
    CheckAll("measured again");
    double Width = 0.0;
    double Height = 0.0;
    // More texts than the measurer keeps: it forgets and measures anew.
    for (int32_t Index = 0; Index < 5000; ++Index)
        ASSERT_TRUE(Measurer.Measure(std::to_string(Index), BoldPath, 16, Width, Height));
    EXPECT_EQ(Width, WidthByFreeType(BoldFile, 16, "4999"));
    CheckAll("after forgetting");

    ASSERT_TRUE(Measurer.Measure("AV\nAV17", BoldPath, 16, Width, Height));
    EXPECT_EQ(Width, WidthByFreeType(BoldFile, 16, "AV17")) << "the widest line";
    double OneLine = 0.0;
    ASSERT_TRUE(Measurer.Measure("AV17", BoldPath, 16, Width, OneLine));
    EXPECT_EQ(Height, 2.0 * OneLine);
    ASSERT_TRUE(Measurer.Measure("", BoldPath, 16, Width, Height));
    EXPECT_EQ(Width, 0.0);
    EXPECT_EQ(Height, 0.0);
}
