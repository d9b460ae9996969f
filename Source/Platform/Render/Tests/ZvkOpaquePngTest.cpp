#include "Platform/Render/ZvkImageFiles.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

// A PNG file's colour type is the byte after the bit depth in its first
// chunk: 2 for RGB, 6 for RGB with alpha.
TEST(OpaquePng, WritesRgbWithoutAlphaAndReadsBackOpaque)
{
    FZvkTestFolder Folder;
    const hv::Image Picture{2, 1, {10, 20, 30, 40, 200, 150, 100, 255}};
    std::string Error;
    ASSERT_TRUE(hv::WriteOpaquePngFile(Folder / "opaque.png", Picture, Error)) << Error;
    ASSERT_TRUE(hv::WritePngFile(Folder / "clear.png", Picture, Error)) << Error;
    const std::string Opaque = ZvkTestReadFile(Folder / "opaque.png");
    const std::string Clear = ZvkTestReadFile(Folder / "clear.png");
    ASSERT_GT(Opaque.size(), 26u);
    EXPECT_EQ(Opaque.substr(12, 4), "IHDR");
    EXPECT_EQ(int(Opaque[24]), 8);
    EXPECT_EQ(int(Opaque[25]), 2);
    EXPECT_EQ(int(Clear[25]), 6);

    hv::Image Read;
    ASSERT_TRUE(hv::ReadImageFile(Folder / "opaque.png", Read, Error)) << Error;
    EXPECT_EQ(Read.Rgba, (std::vector<uint8_t>{10, 20, 30, 255, 200, 150, 100, 255}));
    EXPECT_FALSE(hv::WriteOpaquePngFile(Folder / "none.png", hv::Image{2, 2, {1, 2, 3}}, Error));
}
