#pragma once

#include "Game/Profile/Public/ZvkEmojiCatalog.h"

#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

// Forty emoji in the picker's group order: each group's first emoji is its
// anchor; "sym_16" to "sym_39" fill the flags group, so the whole catalogue
// spans two grid pages (32 + 8).
inline std::vector<std::string> ZvkTestEmojiShortcodes()
{
    std::vector<std::string> Codes = {"grinning", "smile_a",     "smile_b",      "wave",           "hand_a",     "skin_tone_2",
                                      "skin_tone_3", "monkey_face", "cat",          "grapes",         "earth_africa", "jack_o_lantern",
                                      "eyeglasses",  "atm",         "checkered_flag", "flag_fi"};
    for (int Index = 16; Index < 40; ++Index)
        Codes.push_back("sym_" + std::to_string(Index));
    return Codes;
}

// Entry i is the character U+1F600 + i; "cat" has the name "cat face" and
// the keyword "pet", the smiles the keyword "happy".
inline std::string ZvkTestEmojiCatalogText()
{
    std::string Text;
    const std::vector<std::string> Codes = ZvkTestEmojiShortcodes();
    for (size_t Index = 0; Index < Codes.size(); ++Index)
    {
        const unsigned Point = 0x1F600 + static_cast<unsigned>(Index);
        std::string Sequence;
        Sequence += static_cast<char>(0xF0 | (Point >> 18));
        Sequence += static_cast<char>(0x80 | ((Point >> 12) & 0x3F));
        Sequence += static_cast<char>(0x80 | ((Point >> 6) & 0x3F));
        Sequence += static_cast<char>(0x80 | (Point & 0x3F));
        const std::string Name = Codes[Index] == "cat" ? "cat face" : Codes[Index];
        const std::string Keywords = Codes[Index].rfind("smile", 0) == 0 ? "happy" : Codes[Index] == "cat" ? "pet" : "-";
        Text += Sequence + "\t" + Codes[Index] + "\t" + Name + "\t-\t" + Keywords + "\t-\t" + std::to_string(Index) + "\n";
    }
    return Text;
}

inline FZvkEmojiCatalog ZvkTestEmojiCatalog()
{
    const std::string Text = ZvkTestEmojiCatalogText();
    return FZvkEmojiCatalog::FromBytes(std::vector<uint8_t>(Text.begin(), Text.end()));
}

// A fresh folder under the system's temporary one, removed with the object.
class FZvkEmojiTestFolder
{
public:
    explicit FZvkEmojiTestFolder(const std::string& Name)
        : Path(std::filesystem::temp_directory_path() / ("halvorinth-" + Name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~FZvkEmojiTestFolder()
    {
        std::error_code Ignored;
        std::filesystem::remove_all(Path, Ignored);
    }
    const std::filesystem::path Path;
};
