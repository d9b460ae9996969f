/*
 * Compares the size read from an image file's header with the size a full decode finds, and checks
 * the errors for files that yield no size. The files are written into a test folder first: a PNG
 * from WritePngFile, a grey JPEG encoded here, a truncated PNG and a few stubs. Tables of cases
 * then run through ReadImageFileSize, and for the sized files through ReadImageFile as well.
 */
#include "Platform/Render/ZvkImageFiles.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
// jpeglib.h needs FILE declared first.
#include <jpeglib.h>

namespace
{
// A JPEG made by libjpeg's own encoder, so that the size read back comes
// from a file the decoder did not write.
std::string EncodeGreyJpeg(int Width, int Height)
{
    jpeg_compress_struct Info{};
    jpeg_error_mgr Errors{};
    Info.err = jpeg_std_error(&Errors);
    jpeg_create_compress(&Info);
    unsigned char* Buffer = nullptr;
    unsigned long Size = 0;
    // libjpeg allocates and grows the buffer; its final address and length are known once
    // jpeg_finish_compress has run.
    jpeg_mem_dest(&Info, &Buffer, &Size);
    Info.image_width = static_cast<JDIMENSION>(Width);
    Info.image_height = static_cast<JDIMENSION>(Height);
    // One component a pixel matches JCS_GRAYSCALE, so a row is Width samples, not 3 * Width.
    Info.input_components = 1;
    Info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&Info);
    jpeg_start_compress(&Info, TRUE);
    std::vector<JSAMPLE> Row(static_cast<size_t>(Width), 128);
    while (Info.next_scanline < Info.image_height)
    {
        JSAMPROW Rows[1] = {Row.data()};
        jpeg_write_scanlines(&Info, Rows, 1);
    }
    jpeg_finish_compress(&Info);
    // The length is passed explicitly because JPEG data contains zero bytes, at which a plain C
    // string would end.
    std::string Bytes(reinterpret_cast<const char*>(Buffer), Size);
    jpeg_destroy_compress(&Info);
    free(Buffer);
    return Bytes;
}
}

TEST(ImageSize, TheHeaderGivesTheSizeTheDecoderFinds)
{
    FZvkTestFolder Folder;
    std::string Error;
    // 7 * 2 pixels of 4 bytes make the 56 bytes the image needs. Width and height differ, so
    // swapped values would show.
    ASSERT_TRUE(hv::WritePngFile(Folder / "wide.png", hv::Image{7, 2, std::vector<uint8_t>(7 * 2 * 4, 90)}, Error)) << Error;
    ZvkTestWriteFile(Folder / "tall.jpg", EncodeGreyJpeg(5, 3));
    // The PNG cut inside its pixel data: the header is whole, the pixels are not.
    const std::string Whole = ZvkTestReadFile(Folder / "wide.png");
    // 12 of the 20 bytes are the IEND chunk; the other 8 come off what precedes it.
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
        int32_t Width = -1, Height = -1;
        ASSERT_TRUE(hv::ReadImageFileSize(Folder / Case.File, Width, Height, Error)) << Case.File << ": " << Error;
        EXPECT_EQ(Width, Case.Width) << Case.File;
        EXPECT_EQ(Height, Case.Height) << Case.File;
        hv::Image Decoded;
        // For cut.png this expects false just after the size was read successfully, which shows
        // that the size does not depend on the pixels.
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
    ZvkTestWriteFile(Folder / "stub.png", std::string("\x89PNG\r\n\x1a\n", 8));
    // A start marker and the first marker of a segment, with no frame header from which a size
    // could come.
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
        // A fresh string for each case, so that a message left by the previous file cannot satisfy
        // the checks below.
        std::string Error;
        EXPECT_FALSE(hv::ReadImageFileSize(Folder / Case.File, Width, Height, Error)) << Case.File;
        EXPECT_NE(Error.find(Case.Said), std::string::npos) << Case.File << ": " << Error;
        EXPECT_NE(Error.find(Case.File), std::string::npos) << "the error names the file: " << Error;
    }
}
