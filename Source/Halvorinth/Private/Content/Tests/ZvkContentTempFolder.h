#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder under the system's temporary folder, removed at the end.
class FContentTempFolder
{
public:
    FContentTempFolder()
    {
        std::string Template = (std::filesystem::temp_directory_path() / "zvk-q3-XXXXXX").string();
        Path = mkdtemp(Template.data()) ? Template : std::string();
    }
    ~FContentTempFolder()
    {
        std::error_code Ignored;
        std::filesystem::remove_all(Path, Ignored);
    }
    FContentTempFolder(const FContentTempFolder&) = delete;
    FContentTempFolder& operator=(const FContentTempFolder&) = delete;

    std::string Sub(const std::string& Relative) const { return Path + "/" + Relative; }
    // Writes a file, making its folders.
    std::string Put(const std::string& Relative, const std::string& Content) const
    {
        const std::string Full = Sub(Relative);
        std::filesystem::create_directories(std::filesystem::path(Full).parent_path());
        std::ofstream(Full, std::ios::binary | std::ios::trunc) << Content;
        return Full;
    }

    std::string Path;
};

// Where Debian's openarena-085-data package puts its archives.
inline const char* OpenArenaFolder = "/usr/share/games/openarena/baseoa";
