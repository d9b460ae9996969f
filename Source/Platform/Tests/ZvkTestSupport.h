#pragma once

// Helpers shared by the platform's and the game module's tests.

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

// A fresh folder under the system's temporary folder, removed afterwards.
class FZvkTestFolder
{
public:
    FZvkTestFolder()
    {
        std::string Pattern = (std::filesystem::temp_directory_path() / "zvktest-XXXXXX").string();
        Path = mkdtemp(Pattern.data()) ? Pattern : std::string();
    }
    ~FZvkTestFolder()
    {
        std::error_code Error;
        std::filesystem::remove_all(Path, Error);
    }
    FZvkTestFolder(const FZvkTestFolder&) = delete;
    FZvkTestFolder& operator=(const FZvkTestFolder&) = delete;

    std::string operator/(const std::string& Name) const { return Path + "/" + Name; }
    std::string Path;
};

inline void ZvkTestWriteFile(const std::string& Path, const std::string& Bytes)
{
    std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
    std::ofstream(Path, std::ios::binary | std::ios::trunc) << Bytes;
}

inline std::string ZvkTestReadFile(const std::string& Path)
{
    std::ifstream File(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
}

// Sets LC_ALL for the lifetime of the object; Active tells whether the
// locale is installed.
class FZvkTestLocale
{
public:
    explicit FZvkTestLocale(const char* Name)
    {
        const char* Current = std::setlocale(LC_ALL, nullptr);
        Previous = Current ? Current : "C";
        bActive = std::setlocale(LC_ALL, Name) != nullptr;
    }
    ~FZvkTestLocale() { std::setlocale(LC_ALL, Previous.c_str()); }
    FZvkTestLocale(const FZvkTestLocale&) = delete;
    FZvkTestLocale& operator=(const FZvkTestLocale&) = delete;

    bool bActive = false;

private:
    std::string Previous;
};

// The desktop's folder opener as the tests have it: PATH holds only a
// folder of their own for the object's lifetime, with an xdg-open that
// writes the folder it is given to a file when Installed.
class FZvkTestFolderOpener
{
public:
    explicit FZvkTestFolderOpener(bool bInstalled)
    {
        const char* Path = std::getenv("PATH");
        SavedPath = Path ? Path : "";
        if (bInstalled)
        {
            const std::string Heard = Bin / "heard.txt";
            ZvkTestWriteFile(Bin / "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + Heard + ".part' && mv '" + Heard + ".part' '" + Heard + "'\n");
            std::filesystem::permissions(Bin / "xdg-open", std::filesystem::perms::owner_all);
        }
        setenv("PATH", (Bin.Path + (bInstalled ? ":/usr/bin:/bin" : "")).c_str(), 1);
    }
    ~FZvkTestFolderOpener() { setenv("PATH", SavedPath.c_str(), 1); }
    FZvkTestFolderOpener(const FZvkTestFolderOpener&) = delete;
    FZvkTestFolderOpener& operator=(const FZvkTestFolderOpener&) = delete;

    // The folder the opener was given, within five seconds; empty when none.
    std::string WaitForOpened() const
    {
        const std::string Heard = Bin / "heard.txt";
        for (int Wait = 0; Wait < 500 && !std::filesystem::exists(Heard); ++Wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ZvkTestReadFile(Heard);
    }

private:
    FZvkTestFolder Bin;
    std::string SavedPath;
};
