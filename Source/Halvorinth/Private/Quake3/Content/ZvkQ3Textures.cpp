/*
 * Finds or builds the texture for an image path. The image is decoded from the archives, turned
 * from BGRA to RGBA, written as the top level and, where its size allows, halved step by step into
 * smaller levels. Finished textures are kept in the runtime's map, so a repeated request gets the
 * same shared object.
 */
#include "Game/Quake3/Public/ZvkQ3Runtime.h"

#include "Game/Quake3/Public/ZvkQ3Image.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <algorithm>
#include <bit>

namespace
{
// Quake III's readers hand over blue, green, red, alpha; textures take red first.
std::vector<uint8_t> RgbaOf(const std::vector<uint8_t>& Bgra)
{
    std::vector<uint8_t> Rgba(Bgra);
    for (size_t At = 0; At + 3 < Rgba.size(); At += 4)
        std::swap(Rgba[At], Rgba[At + 2]);
    return Rgba;
}

// Each byte the sum of the 2 x 2 block above it shifted right by 2, the
// block held inside the level at its right and bottom edges.
std::vector<uint8_t> HalfLevel(const std::vector<uint8_t>& Above, int32_t Width, int32_t Height, int32_t& OutWidth, int32_t& OutHeight)
{
    OutWidth = std::max(1, Width / 2);
    OutHeight = std::max(1, Height / 2);
    std::vector<uint8_t> Level(static_cast<size_t>(OutWidth) * OutHeight * 4);
    const auto At = [&](int32_t X, int32_t Y, int32_t Channel) {
        // Holding the coordinates inside makes one-pixel sides work: in a 2 x 1 level with bytes
        // 10 and 20 the single row counts twice, giving (10 + 20 + 10 + 20) >> 2 = 15.
        return Above[(static_cast<size_t>(std::min(Y, Height - 1)) * Width + std::min(X, Width - 1)) * 4 + Channel];
    };
    for (int32_t Y = 0; Y < OutHeight; ++Y)
        for (int32_t X = 0; X < OutWidth; ++X)
            for (int32_t Channel = 0; Channel < 4; ++Channel)
                Level[(static_cast<size_t>(Y) * OutWidth + X) * 4 + Channel] = static_cast<uint8_t>(
                    (At(2 * X, 2 * Y, Channel) + At(2 * X + 1, 2 * Y, Channel) + At(2 * X, 2 * Y + 1, Channel) + At(2 * X + 1, 2 * Y + 1, Channel)) >> 2);
    return Level;
}

bool DecodeMember(const FZvkPk3Archives& Archives, const std::string& Path, FZvkQ3Image& OutImage)
{
    const std::string Member = Archives.FindImage(Path);
    std::vector<uint8_t> Bytes;
    std::string Error;
    return !Member.empty() && Archives.ReadMember(Member, Bytes, Error) && FZvkQ3ImageReader::Read(Bytes, OutImage, Error, true);
}
}

std::shared_ptr<hv::Texture2D> UZvkQ3Runtime::FindTexture(const std::string& ImagePath, bool bClamp, bool bNoMip)
{
    const std::string Path = hv::ZvkLowerAscii(ImagePath);
    // Address mode and mip choice are part of the key because they are set on the texture itself;
    // a.tga clamped with mips is "a.tga|c|m" and separate from its wrapped twin.
    const std::string Key = Path + (bClamp ? "|c" : "|w") + (bNoMip ? "|n" : "|m");
    if (const auto Found = Textures.find(Key); Found != Textures.end())
        return Found->second;
    FZvkQ3Image Image;
    // These two names are made here as one white pixel and need no archive member.
    if (Path == "$whiteimage" || Path == "*white")
        Image = {1, 1, {255, 255, 255, 255}};
    else if (!DecodeMember(Archives, Path, Image))
        return nullptr;
    auto Texture = hv::Texture2D::CreateTransient(Image.Width, Image.Height, nullptr, "Q3Texture_" + std::to_string(Textures.size()));
    Texture->bClampAddress = bClamp;
    std::vector<uint8_t> Level = RgbaOf(Image.Pixels);
    if (!Texture->WritePixels(Level))
        return nullptr;
    // Only sizes that are powers of two on both sides get smaller levels: 64 x 32 does, 100 x 64
    // stays single.
    Texture->bSingleLevel =
        bNoMip || !std::has_single_bit(static_cast<uint32_t>(Image.Width)) || !std::has_single_bit(static_cast<uint32_t>(Image.Height));
    if (!Texture->bSingleLevel)
        for (int32_t Index = 1, Width = Image.Width, Height = Image.Height; Width > 1 || Height > 1; ++Index)
        {
            int32_t HalfWidth = 0, HalfHeight = 0;
            Level = HalfLevel(Level, Width, Height, HalfWidth, HalfHeight);
            Texture->WriteMip(Index, Level);
            Width = HalfWidth;
            Height = HalfHeight;
        }
    // Stored only after the pixels were written, so a failed request leaves no entry and is tried
    // again next time.
    Textures.emplace(Key, Texture);
    return Texture;
}
