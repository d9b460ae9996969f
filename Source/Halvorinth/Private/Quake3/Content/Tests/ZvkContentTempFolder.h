#pragma once

#include "Game/Quake3/Public/ZvkPk3Archives.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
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

inline bool HasOpenArena()
{
    return std::filesystem::is_directory(OpenArenaFolder);
}

// Reads every member of every OpenArena archive whose extension is listed
// (every member for an empty list) and hands its bytes on; a member that
// does not read fails the test. Returns the number of archives.
inline int ForEachOpenArenaMember(const std::set<std::string>& Extensions,
                                  const std::function<void(const std::string&, const FZvkPk3Member&, const std::vector<uint8_t>&)>& Visit)
{
    int Archives = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(OpenArenaFolder))
    {
        if (Entry.path().extension() != ".pk3")
            continue;
        ++Archives;
        FZvkPk3Archives Set;
        std::string Error;
        if (!Set.OpenArchive(Entry.path().string(), Error))
        {
            ADD_FAILURE() << Entry.path() << ": " << Error;
            continue;
        }
        for (const std::string& Name : Set.MemberNames())
        {
            if (!Extensions.empty() && !Extensions.contains(Name.substr(Name.rfind('.') + 1)))
                continue;
            std::vector<uint8_t> Bytes;
            if (Set.ReadMember(Name, Bytes, Error))
                Visit(Name, *Set.FindMember(Name), Bytes);
            else
                ADD_FAILURE() << Name << ": " << Error;
        }
    }
    return Archives;
}
