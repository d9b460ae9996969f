/*
 * Decodes PNG and JPEG bytes into tightly packed 8-bit RGBA, reads just their size, and writes
 * pictures as PNG. The format is told from the leading bytes, after which libpng's simplified API
 * or libjpeg does the work. The file variants load the bytes and pass them to the in-memory
 * functions. Failures return false with a message in OutError, and an output may by then be partly
 * filled, so callers must check the result first.
 */
#include "Platform/Render/ZvkImageFiles.h"

#include "Platform/Public/Services/ZvkFileSystem.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE declared first.
#include <jpeglib.h>

namespace hv
{
namespace
{
// Textures larger than this are not ones the game ships.
constexpr int64_t ImageFileLimit = 256 << 20;
// Bounds the pixel buffer too: 4 * 16384 * 16384 bytes is 1 GiB, which still fits a signed 32-bit
// count.
constexpr int32_t ImageSideLimit = 16384;

enum class ImageKind
{
    Png,
    Jpeg,
    Unknown,
};

// Judges by content, so a file's extension plays no part. Each length test comes before the bytes
// are read, and short or empty input ends as Unknown.
ImageKind KindOf(const std::vector<uint8_t>& Bytes)
{
    static const uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (Bytes.size() >= 8 && std::equal(PngSignature, PngSignature + 8, Bytes.begin()))
        return ImageKind::Png;
    if (Bytes.size() >= 3 && Bytes[0] == 0xff && Bytes[1] == 0xd8 && Bytes[2] == 0xff)
        return ImageKind::Jpeg;
    return ImageKind::Unknown;
}

const char* const NeitherPngNorJpeg = "The image is neither PNG nor JPEG.";

// Reads the header; on success Reader holds what png_image_free must free.
bool BeginPng(const std::vector<uint8_t>& Bytes, png_image& Reader, std::string& OutError)
{
    Reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&Reader, Bytes.data(), Bytes.size()))
    {
        OutError = std::string("The PNG image could not be read (") + Reader.message + ").";
        return false;
    }
    // Checked from the header alone, before a pixel buffer is allocated. The read has begun by
    // now, so leaving early has to free Reader.
    if (Reader.width > ImageSideLimit || Reader.height > ImageSideLimit)
    {
        png_image_free(&Reader);
        OutError = "The PNG image is larger than " + std::to_string(ImageSideLimit) + " pixels a side.";
        return false;
    }
    return true;
}

bool DecodePng(const std::vector<uint8_t>& Bytes, Image& Out, std::string& OutError)
{
    png_image Reader{};
    if (!BeginPng(Bytes, Reader, OutError))
        return false;
    // Makes libpng convert whatever the file stores, such as palette or grey, to four 8-bit
    // channels. It must be set before PNG_IMAGE_SIZE, which computes the buffer size from the
    // format.
    Reader.format = PNG_FORMAT_RGBA;
    Out.Width = static_cast<int32_t>(Reader.width);
    Out.Height = static_cast<int32_t>(Reader.height);
    Out.Rgba.resize(PNG_IMAGE_SIZE(Reader));
    // A row stride of 0 means rows without padding. On success libpng frees its own state here.
    if (!png_image_finish_read(&Reader, nullptr, Out.Rgba.data(), 0, nullptr))
    {
        OutError = std::string("The PNG image could not be decoded (") + Reader.message + ").";
        png_image_free(&Reader);
        return false;
    }
    return true;
}

struct JpegErrors
{
    // Must stay the first member: libjpeg only knows this part, and OnJpegError casts its address
    // back to the whole JpegErrors.
    jpeg_error_mgr Manager;
    std::jmp_buf Escape;
    char Message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default handler, which ends the process. libjpeg expects error_exit not to
// return, so this one keeps the message and jumps back into ReadJpeg.
void OnJpegError(j_common_ptr Info)
{
    JpegErrors* Errors = reinterpret_cast<JpegErrors*>(Info->err);
    Info->err->format_message(Info, Errors->Message);
    std::longjmp(Errors->Escape, 1);
}

// Decodes into Out or, with Out null, reads only the size the header gives.
// Only plain data lives across the setjmp, so the jump leaks nothing.
bool ReadJpeg(const std::vector<uint8_t>& Bytes, Image* Out, int32_t& OutWidth, int32_t& OutHeight, std::string& OutError)
{
    jpeg_decompress_struct Info{};
    JpegErrors Errors{};
    Info.err = jpeg_std_error(&Errors.Manager);
    Errors.Manager.error_exit = OnJpegError;
    // Zero on the first pass; a libjpeg error comes back here with 1. It is set before the
    // decompressor is created, so errors during creation land here too, and the zeroed Info lets
    // the destroy call cope with that.
    if (setjmp(Errors.Escape))
    {
        jpeg_destroy_decompress(&Info);
        OutError = std::string("The JPEG image could not be decoded (") + Errors.Message + ").";
        return false;
    }
    jpeg_create_decompress(&Info);
    jpeg_mem_src(&Info, Bytes.data(), static_cast<unsigned long>(Bytes.size()));
    jpeg_read_header(&Info, TRUE);
    // Has to follow jpeg_read_header, which fills in a default output colour space. JPEG has no
    // alpha, so libjpeg-turbo writes it as opaque.
    Info.out_color_space = JCS_EXT_RGBA;
    // Either call fills in output_width and output_height; the second does so without starting to
    // decode.
    if (Out)
        jpeg_start_decompress(&Info);
    else
        jpeg_calc_output_dimensions(&Info);
    if (Info.output_width > ImageSideLimit || Info.output_height > ImageSideLimit)
    {
        jpeg_destroy_decompress(&Info);
        OutError = "The JPEG image is larger than " + std::to_string(ImageSideLimit) + " pixels a side.";
        return false;
    }
    OutWidth = static_cast<int32_t>(Info.output_width);
    OutHeight = static_cast<int32_t>(Info.output_height);
    if (Out)
    {
        Out->Rgba.resize(4 * static_cast<size_t>(OutWidth) * static_cast<size_t>(OutHeight));
        while (Info.output_scanline < Info.output_height)
        {
            // output_scanline is the next row to come and jpeg_read_scanlines advances it, which
            // also ends the loop. At a width of 100, row 3 starts at byte 4 * 100 * 3 = 1200.
            JSAMPROW Row = &Out->Rgba[4 * static_cast<size_t>(OutWidth) * Info.output_scanline];
            jpeg_read_scanlines(&Info, &Row, 1);
        }
        jpeg_finish_decompress(&Info);
    }
    jpeg_destroy_decompress(&Info);
    return true;
}
}

bool DecodeImage(const std::vector<uint8_t>& Bytes, Image& Out, std::string& OutError)
{
    switch (KindOf(Bytes))
    {
    case ImageKind::Png:
        return DecodePng(Bytes, Out, OutError);
    case ImageKind::Jpeg:
        // Width and Height of Out double as the size outputs, so ReadJpeg itself only has to fill
        // Rgba.
        return ReadJpeg(Bytes, &Out, Out.Width, Out.Height, OutError);
    case ImageKind::Unknown:
        break;
    }
    OutError = NeitherPngNorJpeg;
    return false;
}

bool ReadImageSize(const std::vector<uint8_t>& Bytes, int32_t& OutWidth, int32_t& OutHeight, std::string& OutError)
{
    switch (KindOf(Bytes))
    {
    case ImageKind::Png:
    {
        png_image Reader{};
        if (!BeginPng(Bytes, Reader, OutError))
            return false;
        OutWidth = static_cast<int32_t>(Reader.width);
        OutHeight = static_cast<int32_t>(Reader.height);
        // No finishing read follows that would release the state, so it is freed here.
        png_image_free(&Reader);
        return true;
    }
    case ImageKind::Jpeg:
        return ReadJpeg(Bytes, nullptr, OutWidth, OutHeight, OutError);
    case ImageKind::Unknown:
        break;
    }
    OutError = NeitherPngNorJpeg;
    return false;
}

namespace
{
// Reads Path's bytes and hands them to Read, putting the path before any error.
template <class FRead>
bool ReadImageFileWith(const std::string& Path, std::string& OutError, FRead&& Read)
{
    std::vector<uint8_t> Bytes;
    if (hv::ZvkReadFile(Path, ImageFileLimit, Bytes) != hv::EZvkFileRead::Read)
    {
        OutError = "The image file " + Path + " could not be read.";
        return false;
    }
    // Read must report into this same OutError, since the path is put before whatever it left
    // there.
    if (Read(Bytes))
        return true;
    OutError = Path + ": " + OutError;
    return false;
}
}

bool ReadImageFile(const std::string& Path, Image& Out, std::string& OutError)
{
    return ReadImageFileWith(Path, OutError, [&](const std::vector<uint8_t>& Bytes) { return DecodeImage(Bytes, Out, OutError); });
}

bool ReadImageFileSize(const std::string& Path, int32_t& OutWidth, int32_t& OutHeight, std::string& OutError)
{
    return ReadImageFileWith(Path, OutError,
                             [&](const std::vector<uint8_t>& Bytes) { return ReadImageSize(Bytes, OutWidth, OutHeight, OutError); });
}

namespace
{
// Encodes in memory first and replaces the file only once the whole PNG exists, so a failed
// encoding leaves an existing file untouched.
bool WritePng(const std::string& Path, const Image& Picture, bool bOpaque, std::string& OutError)
{
    // The buffer must match the size exactly, because libpng gets only a pointer: a 2 by 2 picture
    // needs 16 bytes. The casts come before the multiplication to keep it out of 32 bits.
    if (Picture.Width <= 0 || Picture.Height <= 0 || Picture.Rgba.size() != 4 * static_cast<size_t>(Picture.Width) * static_cast<size_t>(Picture.Height))
    {
        OutError = "The picture for " + Path + " has no pixels to write.";
        return false;
    }
    std::vector<uint8_t> Rgb;
    // Copies three bytes of every four, turning 16 bytes into 12. Alpha is dropped, not blended
    // in, so transparent pixels show their stored colour.
    if (bOpaque)
    {
        Rgb.reserve(Picture.Rgba.size() / 4 * 3);
        for (size_t At = 0; At < Picture.Rgba.size(); At += 4)
            Rgb.insert(Rgb.end(), Picture.Rgba.begin() + static_cast<std::ptrdiff_t>(At), Picture.Rgba.begin() + static_cast<std::ptrdiff_t>(At + 3));
    }
    const uint8_t* Pixels = bOpaque ? Rgb.data() : Picture.Rgba.data();
    png_image Writer{};
    Writer.version = PNG_IMAGE_VERSION;
    Writer.width = static_cast<png_uint_32>(Picture.Width);
    Writer.height = static_cast<png_uint_32>(Picture.Height);
    Writer.format = bOpaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    png_alloc_size_t Size = 0;
    // With no buffer given, libpng only reports the size the encoded image needs; the second call
    // then writes it.
    if (!png_image_write_to_memory(&Writer, nullptr, &Size, 0, Pixels, 0, nullptr))
    {
        OutError = std::string("The PNG image could not be made (") + Writer.message + ").";
        return false;
    }
    std::vector<uint8_t> Encoded(Size);
    if (!png_image_write_to_memory(&Writer, Encoded.data(), &Size, 0, Pixels, 0, nullptr))
    {
        OutError = std::string("The PNG image could not be made (") + Writer.message + ").";
        return false;
    }
    // Size is passed rather than the buffer's length, since the second call sets it to the bytes
    // actually written.
    if (hv::ZvkReplaceFileWith(Path, Encoded.data(), Size) != hv::EZvkFileReplace::Replaced)
    {
        OutError = "The picture could not be written to " + Path + ".";
        return false;
    }
    return true;
}
}

bool WritePngFile(const std::string& Path, const Image& Picture, std::string& OutError)
{
    return WritePng(Path, Picture, false, OutError);
}

bool WriteOpaquePngFile(const std::string& Path, const Image& Picture, std::string& OutError)
{
    return WritePng(Path, Picture, true, OutError);
}
}
