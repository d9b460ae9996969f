#include "Game/Quake3/Public/ZvkQ3Image.h"

#include "Game/Quake3/Content/Tests/ZvkContentTempFolder.h"
#include "Game/Quake3/Content/Tests/ZvkImageFixture.h"
#include "Game/Quake3/Public/ZvkPk3Archives.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <map>
// jpeglib.h needs FILE declared first.
#include <jpeglib.h>

namespace
{
using FBgra = std::array<uint8_t, 4>;

FBytes Concat(FBytes A, const FBytes& B)
{
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

FBgra PixelAt(const FZvkQ3Image& Image, int32_t X, int32_t Y)
{
    const size_t At = (size_t(Y) * size_t(Image.Width) + size_t(X)) * 4;
    return {Image.Pixels[At], Image.Pixels[At + 1], Image.Pixels[At + 2], Image.Pixels[At + 3]};
}

// A flat-coloured JPEG from libjpeg's encoder.
FBytes BuildJpeg(int Width, int Height, std::array<uint8_t, 3> Rgb)
{
    jpeg_compress_struct Info{};
    jpeg_error_mgr Errors{};
    Info.err = jpeg_std_error(&Errors);
    jpeg_create_compress(&Info);
    unsigned char* Buffer = nullptr;
    unsigned long Size = 0;
    jpeg_mem_dest(&Info, &Buffer, &Size);
    Info.image_width = JDIMENSION(Width);
    Info.image_height = JDIMENSION(Height);
    Info.input_components = 3;
    Info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&Info);
    jpeg_set_quality(&Info, 95, TRUE);
    jpeg_start_compress(&Info, TRUE);
    std::vector<uint8_t> Row;
    for (int X = 0; X < Width; ++X)
        Row.insert(Row.end(), Rgb.begin(), Rgb.end());
    while (Info.next_scanline < Info.image_height)
    {
        JSAMPROW Rows = Row.data();
        jpeg_write_scanlines(&Info, &Rows, 1);
    }
    jpeg_finish_compress(&Info);
    FBytes Jpeg(Buffer, Buffer + Size);
    jpeg_destroy_compress(&Info);
    std::free(Buffer);
    return Jpeg;
}

std::string ReadError(const FBytes& Bytes, bool bIgnoreTopOrigin = true)
{
    FZvkQ3Image Image;
    std::string Error;
    EXPECT_FALSE(FZvkQ3ImageReader::Read(Bytes, Image, Error, bIgnoreTopOrigin));
    EXPECT_EQ(Image.Width, 0);
    EXPECT_TRUE(Image.Pixels.empty());
    return Error;
}
}

TEST(Q3Image, UncompressedTrueColourTgaIsStoredBottomRowFirst)
{
    // Stored rows: bottom (blue, green), then top (red, white); 24 bits.
    const FBytes Tga = Concat(TgaHeader(2, 2, 2, 24, 0), {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 'f', 'o', 'o', 't'});
    FZvkQ3Image Image;
    std::string Error;
    ASSERT_TRUE(FZvkQ3ImageReader::Read(Tga, Image, Error, true)) << Error;
    ASSERT_EQ(Image.Width, 2);
    ASSERT_EQ(Image.Height, 2);
    EXPECT_EQ(PixelAt(Image, 0, 0), (FBgra{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(Image, 1, 0), (FBgra{255, 255, 255, 255}));
    EXPECT_EQ(PixelAt(Image, 0, 1), (FBgra{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(Image, 1, 1), (FBgra{0, 255, 0, 255}));
}

TEST(Q3Image, TgaOriginBitsPlacePixels)
{
    // Two pixels in file order: A then B, 32 bits with alpha; 2 x 1 or 1 x 2.
    const FBytes Data = {1, 2, 3, 4, 5, 6, 7, 8};
    const FBgra A = {1, 2, 3, 4};
    const FBgra B = {5, 6, 7, 8};
    struct FCase
    {
        uint16_t Width, Height;
        uint8_t Descriptor;
        bool bIgnoreTopOrigin;
        FBgra First, Second;
    };
    const FCase Cases[] = {
        {2, 1, 0x00, true, A, B},
        {2, 1, 0x10, true, B, A},  // right to left
        {1, 2, 0x00, true, B, A},  // bottom row first: A is the lower row
        {1, 2, 0x20, false, A, B}, // top origin honoured
        {1, 2, 0x20, true, B, A},  // top origin ignored: upside down
    };
    for (const FCase& Case : Cases)
    {
        FZvkQ3Image Image;
        std::string Error;
        ASSERT_TRUE(FZvkQ3ImageReader::Read(Concat(TgaHeader(2, Case.Width, Case.Height, 32, Case.Descriptor | 8), Data), Image, Error,
                                            Case.bIgnoreTopOrigin))
            << Error;
        EXPECT_EQ(PixelAt(Image, 0, 0), Case.First) << int(Case.Descriptor) << " " << Case.bIgnoreTopOrigin;
        EXPECT_EQ(PixelAt(Image, Case.Width - 1, Case.Height - 1), Case.Second) << int(Case.Descriptor);
    }
}

TEST(Q3Image, RunLengthTgaPacketsCrossRowsAndGreyFillsThreeChannels)
{
    // 3 x 2 true colour: a run of 4 crossing the row end, then 2 raw pixels.
    const FBytes Rle = Concat(TgaHeader(10, 3, 2, 24, 0x20), {0x83, 10, 20, 30, 0x01, 1, 2, 3, 4, 5, 6});
    FZvkQ3Image Image;
    std::string Error;
    ASSERT_TRUE(FZvkQ3ImageReader::Read(Rle, Image, Error, false)) << Error;
    EXPECT_EQ(PixelAt(Image, 2, 0), (FBgra{10, 20, 30, 255}));
    EXPECT_EQ(PixelAt(Image, 0, 1), (FBgra{10, 20, 30, 255}));
    EXPECT_EQ(PixelAt(Image, 1, 1), (FBgra{1, 2, 3, 255}));
    EXPECT_EQ(PixelAt(Image, 2, 1), (FBgra{4, 5, 6, 255}));

    for (const FBytes& Grey : {Concat(TgaHeader(3, 1, 1, 8, 0, 3), {128}), Concat(TgaHeader(11, 1, 1, 8, 0), {0x80, 128})})
    {
        ASSERT_TRUE(FZvkQ3ImageReader::Read(Grey, Image, Error, true)) << Error;
        EXPECT_EQ(PixelAt(Image, 0, 0), (FBgra{128, 128, 128, 255}));
    }
}

TEST(Q3Image, RefusesBadImagesWithTheirSentences)
{
    const FBytes Png4097 = BuildPng(4097, 1, {});
    FBytes PngCut = BuildPng(4, 4, std::vector<std::array<uint8_t, 4>>(16, {1, 2, 3, 4}));
    PngCut.resize(PngCut.size() - 20);
    FBytes JpegCut = BuildJpeg(16, 16, {200, 100, 50});
    JpegCut.resize(JpegCut.size() / 2);
    FBytes JpegHuge = BuildJpeg(8, 8, {1, 2, 3});
    for (size_t At = 2; At + 9 < JpegHuge.size(); ++At)
        if (JpegHuge[At] == 0xFF && JpegHuge[At + 1] == 0xC0)
        {
            JpegHuge[At + 7] = 0x30; // width 0x3008
            break;
        }
    const std::pair<FBytes, const char*> Cases[] = {
        {{}, "Empty or oversized image."},
        {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0}, "Cannot read image header."},
        {{0xFF, 0xD8, 0xFF, 0xD9}, "Cannot read image header."},
        {Png4097, "Image dimension limit exceeded."},
        {JpegHuge, "Image dimension limit exceeded."},
        {PngCut, "Cannot decode image pixels."},
        {JpegCut, "Cannot decode image pixels."},
        {{0, 0, 2, 0, 0}, "Truncated TGA header."},
        {{'B', 'M', 0x3e, 0, 0, 0, 0, 0, 0, 0, 0x3e, 0, 0, 0, 0x28, 0, 0, 0, 1, 0}, "Unsupported TGA format or dimensions."},
        {Concat(TgaHeader(1, 2, 2, 8, 0), FBytes(4)), "Unsupported TGA format or dimensions."},
        {Concat(TgaHeader(9, 2, 2, 8, 0), FBytes(4)), "Unsupported TGA format or dimensions."},
        {Concat(TgaHeader(2, 2, 2, 16, 0), FBytes(8)), "Unsupported TGA format or dimensions."},
        {Concat(TgaHeader(3, 2, 2, 24, 0), FBytes(12)), "Unsupported TGA format or dimensions."},
        {Concat(TgaHeader(2, 4097, 1, 24, 0), FBytes(3 * 4097)), "Unsupported TGA format or dimensions."},
        {Concat(TgaHeader(2, 0, 1, 24, 0), FBytes(3)), "Unsupported TGA format or dimensions."},
        {Concat(TgaHeader(2, 1, 1, 24, 0x40), FBytes(3)), "Unsupported TGA format or dimensions."},
        {Concat(TgaHeader(2, 2, 2, 24, 0), FBytes(11)), "TGA run exceeds image data."},
        {Concat(TgaHeader(10, 2, 2, 24, 0), {0x81, 1, 2, 3, 0x82, 1, 2, 3}), "TGA run exceeds image data."},
        {Concat(TgaHeader(10, 2, 2, 24, 0), {0x81, 1, 2, 3, 0x01, 1, 2, 3}), "TGA run exceeds image data."},
        {Concat(TgaHeader(10, 2, 2, 24, 0), {0x81, 1, 2, 3}), "Truncated TGA run."},
    };
    for (const auto& [Bytes, Sentence] : Cases)
        EXPECT_EQ(ReadError(Bytes), Sentence) << Sentence << " (" << Bytes.size() << " bytes)";
}

TEST(Q3Image, PngAndJpegComeOutInBlueGreenRedAlphaOrder)
{
    const FBytes Png = BuildPng(2, 1, {{{10, 20, 30, 40}}, {{200, 150, 100, 255}}});
    FZvkQ3Image Image;
    std::string Error;
    ASSERT_TRUE(FZvkQ3ImageReader::Read(Png, Image, Error, true)) << Error;
    EXPECT_EQ(PixelAt(Image, 0, 0), (FBgra{30, 20, 10, 40}));
    EXPECT_EQ(PixelAt(Image, 1, 0), (FBgra{100, 150, 200, 255}));

    ASSERT_TRUE(FZvkQ3ImageReader::Read(BuildJpeg(16, 8, {200, 100, 50}), Image, Error, true)) << Error;
    ASSERT_EQ(Image.Width, 16);
    ASSERT_EQ(Image.Height, 8);
    const FBgra Centre = PixelAt(Image, 8, 4);
    EXPECT_NEAR(Centre[0], 50, 4);
    EXPECT_NEAR(Centre[1], 100, 4);
    EXPECT_NEAR(Centre[2], 200, 4);
    EXPECT_EQ(Centre[3], 255);
}

TEST(Q3Image, DecodesOrRefusesEveryOpenArenaImage)
{
    if (!HasOpenArena())
        GTEST_SKIP() << "Debian's openarena-085-data is not installed (" << OpenArenaFolder << "): scripts/setup installs it.";
    std::map<std::string, int> Counts;
    ForEachOpenArenaMember({"tga", "jpg", "jpeg", "png"}, [&](const std::string& Name, const FZvkPk3Member&, const std::vector<uint8_t>& Bytes) {
        const std::string Extension = Name.substr(Name.rfind('.') + 1);
        FZvkQ3Image Image;
        std::string Error;
        if (FZvkQ3ImageReader::Read(Bytes, Image, Error, true))
        {
            EXPECT_EQ(Image.Pixels.size(), size_t(Image.Width) * size_t(Image.Height) * 4) << Name;
            ++Counts[Extension + " decoded"];
            return;
        }
        EXPECT_TRUE(!Error.empty() && Error.back() == '.') << Name << ": " << Error;
        ++Counts[Extension + " refused: " + Error];
    });
    EXPECT_GT(Counts["tga decoded"], 100);
    EXPECT_GT(Counts["jpg decoded"], 10);
    for (const auto& [What, Count] : Counts)
        std::cout << "[ OpenArena ] " << Count << " " << What << "\n";
}
