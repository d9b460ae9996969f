/*
 * Checks that the style loader builds one font family per style and asks for a style's face once,
 * whether or not that face loads. A face loader that knows a single path feeds it and counts
 * requests by path; the counts add up over the whole test, so they show which calls were answered
 * from what the style loader had kept.
 */
#include "Game/Hud/Drawing/ZvkHudFontStyles.h"
#include "Game/Hud/Public/ZvkHudFonts.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Loads only the paths it holds, and counts every request.
class FCountedFaces final : public IZvkFontFaceLoader
{
public:
    std::shared_ptr<const FZvkFontFace> LoadFace(const std::string& AssetPath) override
    {
        // Counted before the path is checked, so failed requests show up too; that is how three
        // loads of style 6 can be seen to ask once.
        ++Asked[AssetPath];
        if (AssetPath != "/Game/UI/FF_OrbitronBold.FF_OrbitronBold")
            return nullptr;
        return std::make_shared<const FZvkFontFace>(FZvkFontFace{AssetPath, "/fonts/orbitron.ttf"});
    }
    std::map<std::string, int32_t> Asked;
};
}

// Style 1 ("Orbitron") has a face here, style 6 ("Heavy") none; styles
// are clamped to 0..10, so -3 is "Classic" and 42 "Xolonium".
TEST(ZvkHudFontStyles, OneFamilyPerStyleSharedBySizesAndNoRetry)
{
    auto Faces = std::make_shared<FCountedFaces>();
    FZvkHudFontStyleLoader Loader(Faces);
    const FZvkFontInfo At40 = Loader.Load(1, 40.0f);
    const FZvkFontInfo At64 = Loader.Load(1, 64.0f);
    ASSERT_NE(At40.Family, nullptr);
    EXPECT_EQ(At40.Family, At64.Family) << "one family, only the size differs";
    EXPECT_EQ(At40.Typeface, "Default");
    EXPECT_EQ(At64.SizePoints, 64.0f);
    ASSERT_EQ(At40.Family->Default.size(), 1u);
    EXPECT_EQ(At40.Family->Default[0].Name, "Default");
    EXPECT_EQ(At40.Family->Default[0].Face->File, "/fonts/orbitron.ttf");

    for (int32_t Call = 0; Call < 3; ++Call)
    {
        const FZvkFontInfo Missing = Loader.Load(6, 40.0f);
        EXPECT_EQ(Missing.Family, nullptr);
        EXPECT_EQ(Missing.Typeface, "Regular");
        EXPECT_EQ(Missing.SizePoints, 40.0f);
    }
    EXPECT_EQ(Faces->Asked["/Game/UI/FF_ArchivoBlack.FF_ArchivoBlack"], 1) << "a failed face is not tried again";
    EXPECT_EQ(Faces->Asked["/Game/UI/FF_OrbitronBold.FF_OrbitronBold"], 1);

    // Neither face loads here, so the clamping shows in the path that was asked for: -3 asks for
    // style 0's face and 42 for style 10's.
    Loader.Load(-3, 40.0f);
    Loader.Load(42, 40.0f);
    EXPECT_EQ(Faces->Asked["/Game/UI/FF_ChakraRegular.FF_ChakraRegular"], 1);
    EXPECT_EQ(Faces->Asked["/Game/UI/FF_XoloniumBold.FF_XoloniumBold"], 1);
}
