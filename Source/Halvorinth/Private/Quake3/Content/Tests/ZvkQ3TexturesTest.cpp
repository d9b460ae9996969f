/*
 * Checks how the runtime turns TGA members of a mounted PK3 into textures: row order, mip levels,
 * caching and failures. The images carry their data in the red channel alone, so expected pixels
 * and mips can be written as short lists of numbers. Every test gets its own archive and runtime
 * from the fixture, which means that texture counts start afresh.
 */
#include "Game/Quake3/Public/ZvkQ3Runtime.h"

#include "Game/Quake3/Content/Tests/ZvkContentTempFolder.h"
#include "Game/Quake3/Content/Tests/ZvkImageFixture.h"
#include "Game/Quake3/Content/Tests/ZvkZipFixture.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <gtest/gtest.h>

namespace
{
// An uncompressed 32-bit TGA of red values given top row first; the file
// stores the bottom row first, as Quake III reads every TGA.
std::string RedTga(uint16_t Width, uint16_t Height, const std::vector<uint8_t>& RedTopFirst)
{
    FBytes Bytes = TgaHeader(2, Width, Height, 32, 8);
    // Row is signed so that the loop can end below zero. TGA stores a pixel as blue, green, red,
    // alpha, which puts red third.
    for (int32_t Row = Height - 1; Row >= 0; --Row)
        for (int32_t Column = 0; Column < Width; ++Column)
            Bytes.insert(Bytes.end(), {0, 0, RedTopFirst[size_t(Row) * Width + Column], 255});
    return std::string(Bytes.begin(), Bytes.end());
}

// Builds the expected pixels in the texture's own order, red first with full alpha, so it must not
// copy the byte order of RedTga.
std::vector<uint8_t> RedRgba(const std::vector<uint8_t>& Reds)
{
    std::vector<uint8_t> Rgba;
    for (const uint8_t Red : Reds)
        Rgba.insert(Rgba.end(), {Red, 0, 0, 255});
    return Rgba;
}

class FZvkQ3TexturesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The entries mix deflated (8) and stored (0) members, so both ways of reading are
        // covered. broken.tga has a valid name but no image in it, which lets a test reach the
        // decoder's failure.
        BuildZipFixture({{"textures/a/two.tga", RedTga(2, 2, {200, 100, 40, 20}), 8},
                         {"textures/a/tall.tga", RedTga(1, 4, {8, 16, 32, 64}), 0},
                         {"textures/a/wide.tga", RedTga(3, 2, {1, 2, 3, 4, 5, 6}), 8},
                         {"textures/a/broken.tga", "not an image", 0}})
            .Write(Folder.Sub("q3/baseq3/pak0.pk3"));
        std::string Error;
        ASSERT_TRUE(Runtime.GetArchives().Mount(Folder.Sub("q3"), true, Error)) << Error;
    }

    // Members are destroyed in reverse order, so declaring Folder first keeps the directory alive
    // until the runtime that mounted it is gone.
    FContentTempFolder Folder;
    UZvkQ3Runtime Runtime;
};
}

// Mip bytes worked by hand: (200 + 100 + 40 + 20) >> 2 = 90.
TEST_F(FZvkQ3TexturesTest, ATextureIsDecodedTopRowFirstWithItsBoxFilteredMips)
{
    // The request uses capitals while the archive member is lower case, so the lookup has to
    // ignore case.
    const std::shared_ptr<hv::Texture2D> Two = Runtime.FindTexture("Textures/A/Two.tga", false, false);
    ASSERT_NE(Two, nullptr);
    EXPECT_EQ(Two->SizeX, 2);
    EXPECT_EQ(Two->SizeY, 2);
    EXPECT_EQ(Two->GetPixels(), RedRgba({200, 100, 40, 20}));
    // GetMips leaves out the base level: a 2 x 2 image has just the 1 x 1 level below it.
    ASSERT_EQ(Two->GetMips().size(), 1u);
    EXPECT_EQ(Two->GetMips()[0], RedRgba({90}));
}

// 1 x 4 halves to 1 x 2, the column held at the right edge:
// (8 + 8 + 16 + 16) >> 2 = 12 and (32 + 32 + 64 + 64) >> 2 = 48, then
// (12 + 12 + 48 + 48) >> 2 = 30.
TEST_F(FZvkQ3TexturesTest, AOnePixelWideImageHalvesOnlyInHeight)
{
    // The name has no extension here, and the lookup must still reach tall.tga.
    const std::shared_ptr<hv::Texture2D> Tall = Runtime.FindTexture("textures/a/tall", false, false);
    ASSERT_NE(Tall, nullptr);
    ASSERT_EQ(Tall->GetMips().size(), 2u);
    EXPECT_EQ(Tall->GetMips()[0], RedRgba({12, 48}));
    EXPECT_EQ(Tall->GetMips()[1], RedRgba({30}));
}

TEST_F(FZvkQ3TexturesTest, MipsOnlyForPowerOfTwoSidesAndWhenAskedFor)
{
    // A width of 3 is no power of two, so this texture gets no mips although they were not
    // declined.
    const std::shared_ptr<hv::Texture2D> Wide = Runtime.FindTexture("textures/a/wide.tga", false, false);
    ASSERT_NE(Wide, nullptr);
    EXPECT_TRUE(Wide->GetMips().empty());
    EXPECT_TRUE(Wide->bSingleLevel) << "the renderer must not make levels either";
    // The third argument declines mips. The last check asks for the same path with mips and must
    // not receive this single-level texture.
    const std::shared_ptr<hv::Texture2D> Flat = Runtime.FindTexture("textures/a/two.tga", false, true);
    ASSERT_NE(Flat, nullptr);
    EXPECT_TRUE(Flat->GetMips().empty());
    EXPECT_TRUE(Flat->bSingleLevel);
    EXPECT_FALSE(Runtime.FindTexture("textures/a/two.tga", false, false)->bSingleLevel);
}

TEST_F(FZvkQ3TexturesTest, OneTexturePerPathClampAndMipChoice)
{
    const auto Wrapped = Runtime.FindTexture("textures/a/two.tga", false, false);
    EXPECT_EQ(Runtime.FindTexture("TEXTURES/a/two.tga", false, false), Wrapped);
    const auto Clamped = Runtime.FindTexture("textures/a/two.tga", true, false);
    ASSERT_NE(Clamped, nullptr);
    EXPECT_NE(Clamped, Wrapped);
    // The capitalised request above added no entry, while the clamped one did, which makes two.
    EXPECT_EQ(Runtime.TextureCount(), 2u);
    Runtime.Reset();
    EXPECT_EQ(Runtime.TextureCount(), 0u);
}

TEST_F(FZvkQ3TexturesTest, WhiteIsOnePixelAndAFailureIsNotKept)
{
    for (const char* White : {"$whiteimage", "*WHITE"})
    {
        const auto Texture = Runtime.FindTexture(White, false, false);
        ASSERT_NE(Texture, nullptr) << White;
        EXPECT_EQ(Texture->GetPixels(), (std::vector<uint8_t>{255, 255, 255, 255})) << White;
    }
    // The baseline is taken after the white textures, since those may be counted as well. A
    // missing file and an undecodable one must both leave it unchanged.
    const size_t Kept = Runtime.TextureCount();
    EXPECT_EQ(Runtime.FindTexture("textures/a/missing.tga", false, false), nullptr);
    EXPECT_EQ(Runtime.FindTexture("textures/a/broken.tga", false, false), nullptr);
    EXPECT_EQ(Runtime.TextureCount(), Kept);
}
