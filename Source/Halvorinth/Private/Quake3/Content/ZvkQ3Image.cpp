/*
 * Decodes PNG, JPEG and TGA bytes into four bytes per pixel, blue first. Read tells PNG and JPEG
 * by their leading bytes and treats the rest as TGA, which has no signature at its start. PNG and
 * JPEG sizes are taken from the header and checked before the platform decoder runs, while TGA is
 * unpacked here. OutImage is reset first and filled only after a whole image has been decoded, so
 * a failure leaves it empty.
 */
#include "Game/Quake3/Public/ZvkQ3Image.h"

#include "Game/Quake3/Public/ZvkContentText.h"
#include "Game/Quake3/Public/ZvkPk3Archives.h"
#include "Platform/Render/ZvkImageFiles.h"

namespace
{

bool IsPng(std::span<const uint8_t> Bytes)
{
    // Four signature bytes are enough to choose the route; ZvkReadPngHeaderSize compares all
    // eight. Data that fails there is refused, not tried again as TGA.
    return Bytes.size() >= 8 && Bytes[0] == 0x89 && Bytes[1] == 'P' && Bytes[2] == 'N' && Bytes[3] == 'G';
}

bool IsJpeg(std::span<const uint8_t> Bytes)
{
    return Bytes.size() >= 3 && Bytes[0] == 0xFF && Bytes[1] == 0xD8 && Bytes[2] == 0xFF;
}

bool IsSideInRange(int32_t Side)
{
    return Side >= 1 && Side <= FZvkQ3Image::MaxSide;
}
}

bool FZvkQ3ImageReader::Read(std::span<const uint8_t> Bytes, FZvkQ3Image& OutImage, std::string& OutError, bool bIgnoreTopOrigin)
{
    OutImage = FZvkQ3Image();
    OutError.clear();
    if (Bytes.empty() || int64_t(Bytes.size()) > ZvkQ3FileLimit)
        return ZvkContentFail(OutError, "Empty or oversized image.");
    if (!IsPng(Bytes) && !IsJpeg(Bytes))
        return ReadTga(Bytes, OutImage, OutError, bIgnoreTopOrigin);
    int32_t Width = 0;
    int32_t Height = 0;
    if (!(IsPng(Bytes) ? ZvkReadPngHeaderSize(Bytes, Width, Height) : ZvkReadJpegHeaderSize(Bytes, Width, Height)))
        return ZvkContentFail(OutError, "Cannot read image header.");
    // Checked before the decoder allocates anything for the pixels.
    if (!IsSideInRange(Width) || !IsSideInRange(Height))
        return ZvkContentFail(OutError, "Image dimension limit exceeded.");
    return ReadCompressed(Bytes, Width, Height, OutImage, OutError);
}

bool FZvkQ3ImageReader::ReadCompressed(std::span<const uint8_t> Bytes, int32_t Width, int32_t Height, FZvkQ3Image& OutImage,
                                       std::string& OutError)
{
    hv::Image Decoded;
    std::string DecoderError;
    // The limits were checked against the header's size, so the decoder must return exactly that
    // size. The byte count is compared as well, because the loop below steps through whole pixels.
    if (!hv::DecodeImage(std::vector<uint8_t>(Bytes.begin(), Bytes.end()), Decoded, DecoderError) || Decoded.Width != Width ||
        Decoded.Height != Height || Decoded.Rgba.size() != size_t(Width) * size_t(Height) * 4)
        return ZvkContentFail(OutError, "Cannot decode image pixels.");
    // The decoder gives red first; swapping bytes 0 and 2 yields the blue-first order that TGA
    // files already have.
    for (size_t Offset = 0; Offset < Decoded.Rgba.size(); Offset += 4)
        std::swap(Decoded.Rgba[Offset], Decoded.Rgba[Offset + 2]);
    OutImage.Width = Width;
    OutImage.Height = Height;
    OutImage.Pixels = std::move(Decoded.Rgba);
    return true;
}

bool FZvkQ3ImageReader::ReadTga(std::span<const uint8_t> Bytes, FZvkQ3Image& OutImage, std::string& OutError, bool bIgnoreTopOrigin)
{
    if (Bytes.size() < 18)
        return ZvkContentFail(OutError, "Truncated TGA header.");
    const uint8_t ImageType = Bytes[2];
    // TGA sizes are little-endian: the bytes 0x00 0x01 mean 256.
    const int32_t Width = Bytes[12] | Bytes[13] << 8;
    const int32_t Height = Bytes[14] | Bytes[15] << 8;
    const uint8_t Bits = Bytes[16];
    const uint8_t Descriptor = Bytes[17];
    const bool bGrey = ImageType == 3 || ImageType == 11;
    const bool bRunLength = ImageType == 10 || ImageType == 11;
    const bool bKnownType = ImageType == 2 || ImageType == 3 || ImageType == 10 || ImageType == 11;
    const bool bBitsFit = bGrey ? Bits == 8 : (Bits == 24 || Bits == 32);
    // Accepts true colour (2, and 10 with runs) at 24 or 32 bits and grey (3, and 11 with runs) at
    // 8 bits. Colour maps and interleaved rows, marked by the descriptor's top two bits, are
    // refused.
    if (Bytes[1] != 0 || !bKnownType || !bBitsFit || !IsSideInRange(Width) || !IsSideInRange(Height) || (Descriptor & 0xC0) != 0)
        return ZvkContentFail(OutError, "Unsupported TGA format or dimensions.");

    const size_t PixelBytes = Bits / 8;
    const bool bRightToLeft = (Descriptor & 0x10) != 0;
    // TGA rows run bottom to top unless bit 0x20 is set. With bIgnoreTopOrigin the bit is
    // disregarded, so such a file comes out upside down.
    const bool bTopOrigin = !bIgnoreTopOrigin && (Descriptor & 0x20) != 0;
    const size_t PixelCount = size_t(Width) * size_t(Height);
    std::vector<uint8_t> Pixels(PixelCount * 4);
    // Pixel data follows the 18-byte header and an identification field whose length is in byte 0.
    // This can point past the end of the data; the length test in the loop allows for that.
    size_t Position = 18 + size_t(Bytes[0]);
    size_t Pixel = 0;
    // Maps a pixel's place in the file to its place in the output. In an image 4 wide and 2 high,
    // index 5 is column 1 of row 1; with a bottom origin it lands at X 1, Y 0, and right to left
    // at X 2.
    const auto Place = [&](size_t Index, size_t Source) {
        const size_t Column = Index % size_t(Width);
        const size_t Row = Index / size_t(Width);
        const size_t X = bRightToLeft ? size_t(Width) - 1 - Column : Column;
        const size_t Y = bTopOrigin ? Row : size_t(Height) - 1 - Row;
        uint8_t* Out = &Pixels[(Y * size_t(Width) + X) * 4];
        if (bGrey)
        {
            Out[0] = Out[1] = Out[2] = Bytes[Source];
            Out[3] = 255;
            return;
        }
        Out[0] = Bytes[Source];
        Out[1] = Bytes[Source + 1];
        Out[2] = Bytes[Source + 2];
        Out[3] = PixelBytes == 4 ? Bytes[Source + 3] : 255;
    };
    while (Pixel < PixelCount)
    {
        size_t Count = 1;
        bool bRun = false;
        if (bRunLength)
        {
            if (Position >= Bytes.size())
                return ZvkContentFail(OutError, "Truncated TGA run.");
            // The top bit marks a run and the low seven bits hold the count less one: 0x83 repeats
            // one pixel 4 times, 0x02 is followed by 3 separate pixels.
            bRun = (Bytes[Position] & 0x80) != 0;
            Count = size_t(Bytes[Position] & 0x7F) + 1;
            ++Position;
        }
        const size_t DataBytes = bRun ? PixelBytes : Count * PixelBytes;
        // Both limits are tested before Place writes or reads. The min keeps the unsigned
        // subtraction from wrapping when Position is past the end. Runs may cross rows, since the
        // count is held against the whole image.
        if (Count > PixelCount - Pixel || DataBytes > Bytes.size() - std::min(Position, Bytes.size()))
            return ZvkContentFail(OutError, "TGA run exceeds image data.");
        for (size_t Index = 0; Index < Count; ++Index)
            Place(Pixel + Index, bRun ? Position : Position + Index * PixelBytes);
        Pixel += Count;
        Position += DataBytes;
    }
    OutImage.Width = Width;
    OutImage.Height = Height;
    OutImage.Pixels = std::move(Pixels);
    return true;
}
