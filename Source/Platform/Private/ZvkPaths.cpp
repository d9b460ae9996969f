/*
 * Works out the program's folders and handles paths as text with forward slashes. The project and
 * profile folders come from command-line switches when given; otherwise they are derived from the
 * executable's folder and the project's saved folder. Relative switch values are resolved against
 * the executable's folder, not the current one.
 */
#include "Platform/Public/Services/ZvkPaths.h"

#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <climits>
#include <filesystem>
#include <unistd.h>
#include <utility>

namespace hv
{
namespace fs = std::filesystem;

namespace
{
// Folds "." and ".." without touching the disk and drops trailing slashes, so "/a/b/" becomes
// "/a/b" while the root stays "/".
std::string Normalised(const fs::path& Path)
{
    std::string Text = Path.lexically_normal().string();
    while (Text.size() > 1 && Text.back() == '/')
        Text.pop_back();
    return Text;
}

std::string SwitchFolder(std::string_view Name)
{
    std::string Value;
    if (!FZvkCommandLine::Value(Name, Value) || Value.empty())
        return {};
    // The HUD asks for the content folder every frame, and making a path
    // absolute goes through the file system library's parsing: the folder
    // of the value asked last is remembered.
    thread_local std::string LastValue;
    // Kept per thread like the value, so no lock is needed.
    thread_local std::string LastFolder;
    if (Value != LastValue || LastFolder.empty())
    {
        LastFolder = ZvkMakeAbsolutePath(Value, ZvkExecutableDir());
        LastValue = std::move(Value);
    }
    return LastFolder;
}
}

std::string ZvkExecutableDir()
{
    static const std::string Folder = [] {
        char Buffer[PATH_MAX];
        // readlink writes no terminating zero, so the string is built from the returned length.
        const ssize_t Length = readlink("/proc/self/exe", Buffer, sizeof Buffer - 1);
        if (Length <= 0)
        {
            // Without a readable link the current folder is used; the error code overload keeps a
            // failure from throwing.
            std::error_code Error;
            return Normalised(fs::current_path(Error));
        }
        return Normalised(fs::path(std::string(Buffer, static_cast<size_t>(Length))).parent_path());
    }();
    return Folder;
}

// The default is the folder above the executable's: /opt/game/bin/app gives /opt/game.
std::string ZvkProjectDir()
{
    std::string Folder = SwitchFolder("ZvkProjectDir");
    if (Folder.empty())
        Folder = Normalised(fs::path(ZvkExecutableDir()).parent_path());
    return Folder;
}

std::string ZvkProjectSavedDir()
{
    return ZvkJoinPath(ZvkProjectDir(), "Saved");
}

std::string ZvkProjectContentDir()
{
    return ZvkJoinPath(ZvkProjectDir(), "Content");
}

std::string ZvkProjectConfigDir()
{
    return ZvkJoinPath(ZvkProjectDir(), "Config");
}

std::string ZvkProfileDir()
{
    std::string Folder = SwitchFolder("ZvkProfileDir");
    if (Folder.empty())
        Folder = ZvkJoinPath(ZvkProjectSavedDir(), "Profile");
    return Folder;
}

// Adds a slash just where one is needed; an empty base gives the name unchanged, and an empty name
// gives the base.
std::string ZvkJoinPath(std::string_view Base, std::string_view Name)
{
    std::string Joined(Base);
    if (!Joined.empty() && Joined.back() != '/' && !Name.empty())
        Joined += '/';
    Joined += Name;
    return Joined;
}

// Refuses a relative path unless each part between slashes is a plain name. "maps/../x", "a//b"
// and "maps/" all fail, the last because its final part is empty. OutPath is left alone on
// failure.
bool ZvkJoinUntrustedPath(std::string_view Base, std::string_view Relative, std::string& OutPath)
{
    if (Relative.empty() || Relative.front() == '/')
        return false;
    size_t Start = 0;
    while (Start <= Relative.size())
    {
        size_t End = Relative.find('/', Start);
        if (End == std::string_view::npos)
            End = Relative.size();
        const std::string_view Part = Relative.substr(Start, End - Start);
        // The explicit length of 3 keeps the zero byte in the set of refused characters.
        if (Part.empty() || Part == "." || Part == ".." || Part.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos)
            return false;
        Start = End + 1;
    }
    OutPath = ZvkJoinPath(Base, Relative);
    return true;
}

std::string ZvkMakeAbsolutePath(std::string_view Path, std::string_view Base)
{
    const fs::path Given{std::string(Path)};
    if (Given.is_absolute())
        return Normalised(Given);
    return Normalised(fs::path(std::string(Base)) / Given);
}

bool ZvkIsAbsolutePath(std::string_view Path)
{
    return !Path.empty() && Path.front() == '/';
}

// Gives "/" for "/a", and an empty string when there is no slash.
std::string ZvkPathFolder(std::string_view Path)
{
    const size_t Slash = Path.rfind('/');
    if (Slash == std::string_view::npos)
        return {};
    return std::string(Path.substr(0, Slash == 0 ? 1 : Slash));
}

std::string ZvkPathFileName(std::string_view Path)
{
    const size_t Slash = Path.rfind('/');
    return std::string(Slash == std::string_view::npos ? Path : Path.substr(Slash + 1));
}

// Looks at the part before the first dot, so "con.txt" and "COM1.tar.gz" both match.
bool ZvkIsWindowsDeviceName(std::string_view FileName)
{
    const std::string_view Base = FileName.substr(0, FileName.find('.'));
    for (const char* Device : {"con", "prn", "aux", "nul", "clock$"})
        if (ZvkEqualsIgnoreCase(Base, Device))
            return true;
    return Base.size() == 4 && (ZvkStartsWithIgnoreCase(Base, "com") || ZvkStartsWithIgnoreCase(Base, "lpt")) && Base[3] >= '0' &&
           Base[3] <= '9';
}
}  // namespace hv
