/*
 * Exercises decoding from bytes in memory and reading sizes and pixels from files, with JPEGs
 * encoded here by libjpeg and PNGs made by WritePngFile. Good images must come back with the right
 * size, while broken ones must give false and a message that tells what failed. The size tests set
 * ReadImageFileSize beside ReadImageFile, and a file with a whole header but damaged pixels tells
 * the two apart.
 */
#include "Platform/Render/ZvkImageFiles.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE declared first.
#include <jpeglib.h>

namespace
{
// A JPEG made by libjpeg itself, one colour all over.
std::vector<uint8_t> EncodeJpeg(int Width, int Height, const uint8_t Rgb[3])
{
    jpeg_compress_struct Info{};
    jpeg_error_mgr Errors{};
    // The error manager goes in before jpeg_create_compress, which may already report through it;
    // the standard one ends the process on a fatal error.
    Info.err = jpeg_std_error(&Errors);
    jpeg_create_compress(&Info);
    unsigned char* Buffer = nullptr;
    unsigned long Size = 0;
    // Given a null buffer and size 0, libjpeg allocates the output itself and may move it as it
    // grows, so both variables are read after jpeg_finish_compress.
    jpeg_mem_dest(&Info, &Buffer, &Size);
    Info.image_width = static_cast<JDIMENSION>(Width);
    Info.image_height = static_cast<JDIMENSION>(Height);
    Info.input_components = 3;
    Info.in_color_space = JCS_RGB;
    // The defaults are chosen from in_color_space, so that has to be set first.
    jpeg_set_defaults(&Info);
    jpeg_set_quality(&Info, 95, TRUE);
    jpeg_start_compress(&Info, TRUE);
    std::vector<uint8_t> Row(3 * static_cast<size_t>(Width));
    for (int X = 0; X < Width; ++X)
        std::copy(Rgb, Rgb + 3, &Row[3 * static_cast<size_t>(X)]);
    // jpeg_write_scanlines advances next_scanline, so the one row is fed again until Height rows
    // are in.
    while (Info.next_scanline < Info.image_height)
    {
        JSAMPROW Line = Row.data();
        jpeg_write_scanlines(&Info, &Line, 1);
    }
    jpeg_finish_compress(&Info);
    std::vector<uint8_t> Bytes(Buffer, Buffer + Size);
    jpeg_destroy_compress(&Info);
    // jpeg_destroy_compress leaves the memory destination's buffer to the caller; its bytes were
    // copied above.
    std::free(Buffer);
    return Bytes;
}
}

TEST(ImageFiles, DecodesJpegAndRefusesWhatIsNoImage)
{
    const uint8_t Orange[3] = {240, 120, 30};
    hv::Image Read;
    std::string Error;
    ASSERT_TRUE(hv::DecodeImage(EncodeJpeg(16, 8, Orange), Read, Error)) << Error;
    EXPECT_EQ(Read.Width, 16);
    EXPECT_EQ(Read.Height, 8);
    // Pixel 37 of a picture 16 wide is column 5 of row 2 (2 * 16 + 5). JPEG is lossy, so a channel
    // may be off by up to 3.
    for (size_t Channel = 0; Channel < 3; ++Channel)
        EXPECT_NEAR(Read.Rgba[4 * 37 + Channel], Orange[Channel], 3);
    EXPECT_EQ(Read.Rgba[4 * 37 + 3], 255);

    struct Case
    {
        std::vector<uint8_t> Bytes;
        const char* Start;
    } Cases[] = {
        {{'G', 'I', 'F', '8', '9', 'a'}, "The image is neither PNG nor JPEG."},
        {{0xff, 0xd8, 0xff, 0xe0, 0x00}, "The JPEG image could not be decoded ("},
        {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0}, "The PNG image could not be read ("},
    };
    for (const Case& Each : Cases)
    {
        EXPECT_FALSE(hv::DecodeImage(Each.Bytes, Read, Error));
        // Searching backwards from position 0 can match just at the start, so this is a prefix
        // test and the detail after the bracket may vary.
        EXPECT_EQ(Error.rfind(Each.Start, 0), 0u) << Error;
    }
}

TEST(ImageSize, TheHeaderGivesTheSizeTheDecoderFinds)
{
    FZvkTestFolder Folder;
    std::string Error;
    ASSERT_TRUE(hv::WritePngFile(Folder / "wide.png", hv::Image{7, 2, std::vector<uint8_t>(7 * 2 * 4, 90)}, Error)) << Error;
    const uint8_t Grey[3] = {128, 128, 128};
    const std::vector<uint8_t> Jpeg = EncodeJpeg(5, 3, Grey);
    ZvkTestWriteFile(Folder / "tall.jpg", std::string(Jpeg.begin(), Jpeg.end()));
    // The PNG cut inside its pixel data: the header is whole, the pixels are not.
    const std::string Whole = ZvkTestReadFile(Folder / "wide.png");
    // The closing IEND chunk takes 12 bytes, so dropping 20 also removes the 8 bytes before it.
    ZvkTestWriteFile(Folder / "cut.png", Whole.substr(0, Whole.size() - 20));

    struct FCase
    {
        const char* File;
        int32_t Width;
        int32_t Height;
        bool bDecodes;
    };
    const FCase Cases[] = {
        {"wide.png", 7, 2, true},
        {"tall.jpg", 5, 3, true},
        {"cut.png", 7, 2, false},
    };
    for (const FCase& Case : Cases)
    {
        // No image has the size -1, so a call that returned true without setting the outputs would
        // be caught.
        int32_t Width = -1, Height = -1;
        ASSERT_TRUE(hv::ReadImageFileSize(Folder / Case.File, Width, Height, Error)) << Case.File << ": " << Error;
        EXPECT_EQ(Width, Case.Width) << Case.File;
        EXPECT_EQ(Height, Case.Height) << Case.File;
        hv::Image Decoded;
        EXPECT_EQ(hv::ReadImageFile(Folder / Case.File, Decoded, Error), Case.bDecodes) << Case.File;
        if (Case.bDecodes)
        {
            EXPECT_EQ(Decoded.Width, Width) << Case.File;
            EXPECT_EQ(Decoded.Height, Height) << Case.File;
        }
    }
}

TEST(ImageSize, WhatIsNoImageGivesNoSize)
{
    FZvkTestFolder Folder;
    ZvkTestWriteFile(Folder / "text.png", "not a picture at all");
    // The signature alone, with no header chunk behind it: recognised as PNG, yet without a size
    // to give.
    ZvkTestWriteFile(Folder / "stub.png", std::string("\x89PNG\r\n\x1a\n", 8));
    ZvkTestWriteFile(Folder / "stub.jpg", std::string("\xff\xd8\xff\xe0", 4));
    struct FCase
    {
        const char* File;
        const char* Said;
    };
    const FCase Cases[] = {
        {"text.png", "neither PNG nor JPEG"},
        {"stub.png", "PNG image could not be read"},
        {"stub.jpg", "JPEG image could not be decoded"},
        {"missing.png", "could not be read"},
    };
    for (const FCase& Case : Cases)
    {
        int32_t Width = 0, Height = 0;
        std::string Error;
        EXPECT_FALSE(hv::ReadImageFileSize(Folder / Case.File, Width, Height, Error)) << Case.File;
        EXPECT_NE(Error.find(Case.Said), std::string::npos) << Case.File << ": " << Error;
        EXPECT_NE(Error.find(Case.File), std::string::npos) << "the error names the file: " << Error;
    }
}
