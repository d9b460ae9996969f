// The box-filtered mip levels of the original look's textures.
#include "Game/Quake3/Look/ZvkOriginalMaterialInstances.h"
#include "Game/Quake3/Look/ZvkRgbaDownsample.h"

#include "Platform/Public/World/ZvkAssets.h"

#include <gtest/gtest.h>

// A 3 x 1 image: one output texel from columns 0 and 1, the missing second
// row repeating the first, the third column unused.
TEST(RgbaDownsample, AveragesEachBoxAndRepeatsTheLastRow)
{
    // The third column is 200 throughout, so reading it by mistake would raise the averages
    // visibly.
    const std::vector<uint8_t> Source = {10, 20, 30, 255, 13, 0, 101, 254, 200, 200, 200, 200};
    std::vector<uint8_t> Out;
    int32_t Width = 0;
    int32_t Height = 0;
    ZvkDownsampleRgba8(Source, 3, 1, Out, Width, Height);
    EXPECT_EQ(Width, 1);
    EXPECT_EQ(Height, 1);
    // (2 x 10 + 2 x 13) >> 2 = 11, (40 + 0) >> 2 = 10, (60 + 202) >> 2 = 65, (510 + 508) >> 2 = 254.
    EXPECT_EQ(Out, (std::vector<uint8_t>{11, 10, 65, 254}));

    // The sum is 267 and 267 / 4 = 66.75, so the expected 66 also pins that the average is cut
    // off, not rounded.
    const std::vector<uint8_t> Square = {0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 255, 255, 255, 255};
    ZvkDownsampleRgba8(Square, 2, 2, Out, Width, Height);
    EXPECT_EQ(Out, (std::vector<uint8_t>{66, 66, 66, 66})) << "(0 + 4 + 8 + 255) >> 2";

    // A 3 x 2 image needs 24 bytes and Square has 16. Out still holds the 66s of the call before,
    // so the zeros must really be written.
    ZvkDownsampleRgba8(Square, 3, 2, Out, Width, Height);
    EXPECT_EQ(Out, (std::vector<uint8_t>{0, 0, 0, 0})) << "bytes that do not fit the size give zeros";
}

TEST(RgbaDownsample, TexturesWithMipsStopAtTheirLimit)
{
    FZvkOriginalManifest Manifest;
    FZvkOriginalTexture Texture;
    Texture.Pixels.Width = 64;
    Texture.Pixels.Height = 32;
    // One value everywhere: (4 x 100) >> 2 is 100 again, so each level made from it must still
    // read 100.
    Texture.Pixels.Rgba.assign(64 * 32 * 4, 100);
    Texture.bMips = true;
    // The limit counts the full-size level too, so 3 leaves two levels to make.
    Texture.MipLevels = 3;
    Manifest.Textures.emplace("limited", Texture);
    // More than the seven levels a 64 x 32 image can have, so the size ends the chain and not the
    // limit. Texture is changed and reused for each entry.
    Texture.MipLevels = 32;
    Manifest.Textures.emplace("whole", Texture);
    Texture.MipLevels = 1;
    Manifest.Textures.emplace("one level", Texture);
    // The limit is generous again, so that only the cleared bMips can keep this texture to one
    // level.
    Texture.MipLevels = 32;
    Texture.bMips = false;
    Manifest.Textures.emplace("flat", Texture);
    const FZvkOriginalTextureMap Made = ZvkMakeOriginalTextures(Manifest);
    const auto& Limited = Made.at("limited")->GetMips();
    ASSERT_EQ(Limited.size(), 2u) << "64 x 32, then 32 x 16 and 16 x 8";
    EXPECT_EQ(Limited[0].size(), 32u * 16 * 4);
    EXPECT_EQ(Limited[1].size(), 16u * 8 * 4);
    EXPECT_EQ(Limited[1][0], 100);
    EXPECT_EQ(Made.at("whole")->GetMips().size(), 6u) << "down to 1 x 1: 32x16, 16x8, 8x4, 4x2, 2x1, 1x1";
    EXPECT_TRUE(Made.at("flat")->GetMips().empty());
    // Without written levels the renderer would make a whole chain.
    for (const char* Single : {"flat", "one level"})
    {
        EXPECT_TRUE(Made.at(Single)->GetMips().empty()) << Single;
        EXPECT_TRUE(Made.at(Single)->bSingleLevel) << Single;
    }
    EXPECT_FALSE(Made.at("whole")->bSingleLevel);
    EXPECT_FALSE(Made.at("limited")->bSingleLevel);
}
