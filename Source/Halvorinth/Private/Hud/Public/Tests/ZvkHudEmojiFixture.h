#pragma once

#include "Game/Profile/Public/ZvkEmojiCatalog.h"
#include "Platform/Render/ZvkImageFiles.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// The UTF-8 of one code point above U+FFFF.
inline std::string ZvkHudEmojiUtf8(uint32_t Point)
{
    std::string Text;
    Text += static_cast<char>(0xF0 | (Point >> 18));
    Text += static_cast<char>(0x80 | ((Point >> 12) & 0x3F));
    Text += static_cast<char>(0x80 | ((Point >> 6) & 0x3F));
    Text += static_cast<char>(0x80 | (Point & 0x3F));
    return Text;
}

// A catalogue folder of a test's own: Count emoji, entry i the character
// U+1F300 + i with the shortcode "e<i>", read back from its catalog.tsv so
// that the atlas pages are looked for beside it. Removed with the object.
class FZvkHudEmojiFolder
{
public:
    FZvkHudEmojiFolder(const std::string& Name, int32_t Count)
        : Path(std::filesystem::temp_directory_path() / ("halvorinth-" + Name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
        std::ofstream Tsv(Path / "catalog.tsv", std::ios::binary);
        for (int32_t Index = 0; Index < Count; ++Index)
            Tsv << ZvkHudEmojiUtf8(0x1F300 + static_cast<uint32_t>(Index)) << "\te" << Index << "\temoji " << Index << "\t-\t-\t-\t" << Index << "\n";
    }
    ~FZvkHudEmojiFolder() { std::filesystem::remove_all(Path); }

    FZvkEmojiCatalog Read() const { return FZvkEmojiCatalog::LoadFile((Path / "catalog.tsv").string()); }

    // Page 0 painted blue, with the cell of (Column, Row) framed in green
    // round a red picture: the colours a tile of it must show, and must not.
    bool PaintPage(int32_t Column, int32_t Row, std::string& OutError) const
    {
        hv::Image Page{1020, 1020, std::vector<uint8_t>(1020u * 1020u * 4u)};
        for (int32_t Y = 0; Y < 1020; ++Y)
            for (int32_t X = 0; X < 1020; ++X)
            {
                const int32_t InX = X - 34 * Column;
                const int32_t InY = Y - 34 * Row;
                const bool bCell = InX >= 0 && InX < 34 && InY >= 0 && InY < 34;
                const bool bPicture = InX >= 1 && InX < 33 && InY >= 1 && InY < 33;
                uint8_t* Pixel = &Page.Rgba[(static_cast<size_t>(Y) * 1020 + X) * 4];
                Pixel[0] = bPicture ? 255 : 0;
                Pixel[1] = bCell && !bPicture ? 255 : 0;
                Pixel[2] = bCell ? 0 : 255;
                Pixel[3] = 255;
            }
        return hv::WritePngFile((Path / "atlas-0.png").string(), Page, OutError);
    }

    std::filesystem::path Path;
};
