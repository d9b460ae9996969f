/*
 * Finds out whether the user's GTK settings switch animations off. ZvkUserConfigHome gives the
 * configuration folder, ZvkGtkDisablesAnimations reads the settings files under it, and
 * FZvkGtkAnimationWatch keeps that answer until the folder or the files change. An empty folder
 * name means that there is no configuration, and animations then count as not disabled.
 */
#include "Game/Desktop/Chrome/ZvkGtkAnimationSetting.h"

#include "Platform/Public/Services/ZvkPaths.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace
{
// A settings.ini is a few hundred bytes; anything far larger is not one.
constexpr std::streamsize MaxSettingsBytes = 256 * 1024;

// The result points into Text's characters, so these must outlive it. The carriage return is
// stripped too, which lets files with CR LF line ends work.
std::string_view Trimmed(std::string_view Text)
{
    const size_t First = Text.find_first_not_of(" \t\r");
    if (First == std::string_view::npos)
        return {};
    const size_t Last = Text.find_last_not_of(" \t\r");
    return Text.substr(First, Last - First + 1);
}

// GTK's key files spell booleans in lower case only.
std::optional<bool> KeyFileBoolean(std::string_view Value)
{
    if (Value == "true" || Value == "1")
        return true;
    if (Value == "false" || Value == "0")
        return false;
    // The reader skips a value it can't understand, so an earlier valid line of the key still
    // stands.
    return std::nullopt;
}

// The newer GTK's file decides first.
constexpr const char* GtkVersions[2] = {"gtk-4.0", "gtk-3.0"};

std::string SettingsIniOf(const std::string& ConfigHome, const char* Version)
{
    return ConfigHome + "/" + Version + "/settings.ini";
}

std::string FromEnvironment(const char* Name)
{
    const char* Value = std::getenv(Name);
    return Value ? std::string(Value) : std::string();
}
}

std::optional<bool> ZvkReadGtkEnableAnimations(const std::string& SettingsIniPath)
{
    std::ifstream File(SettingsIniPath, std::ios::binary);
    if (!File)
        return std::nullopt;
    // One byte more than the limit, so that a file of exactly 262144 bytes passes and a longer one
    // shows itself without being read to its end.
    std::string Text(static_cast<size_t>(MaxSettingsBytes) + 1, '\0');
    File.read(Text.data(), MaxSettingsBytes + 1);
    // Reading a shorter file sets the fail and end flags as a matter of course, so only bad()
    // tells a real error.
    if (File.bad() || File.gcount() > MaxSettingsBytes)
        return std::nullopt;
    Text.resize(static_cast<size_t>(File.gcount()));

    std::optional<bool> Found;
    bool bInSettings = false;
    size_t Start = 0;
    while (Start < Text.size())
    {
        size_t End = Text.find('\n', Start);
        if (End == std::string::npos)
            End = Text.size();
        const std::string_view Line = Trimmed(std::string_view(Text).substr(Start, End - Start));
        // For a last line without a newline this is one past the size, which ends the loop.
        Start = End + 1;
        if (Line.empty() || Line.front() == '#')
            continue;
        if (Line.front() == '[')
        {
            // Any other header leaves the group, and a second [Settings] enters it again.
            bInSettings = Line == "[Settings]";
            continue;
        }
        const size_t Equals = Line.find('=');
        if (!bInSettings || Equals == std::string_view::npos || Trimmed(Line.substr(0, Equals)) != "gtk-enable-animations")
            continue;
        // As in any key file, a later line of the same key wins.
        if (const std::optional<bool> Value = KeyFileBoolean(Trimmed(Line.substr(Equals + 1))))
            Found = Value;
    }
    return Found;
}

bool ZvkGtkDisablesAnimations(const std::string& ConfigHome)
{
    // Otherwise the path would become "/gtk-4.0/settings.ini", at the root of the file system.
    if (ConfigHome.empty())
        return false;
    for (const char* Version : GtkVersions)
        if (const std::optional<bool> Enabled = ZvkReadGtkEnableAnimations(SettingsIniOf(ConfigHome, Version)))
            return !*Enabled;
    return false;
}

FZvkGtkAnimationWatch::FStamp FZvkGtkAnimationWatch::StampOf(const std::string& Path)
{
    // Passing an error code keeps these calls from throwing, for instance when the file goes
    // between two of them.
    std::error_code Error;
    FStamp Stamp;
    Stamp.bPresent = std::filesystem::is_regular_file(Path, Error);
    if (!Stamp.bPresent)
        return Stamp;
    Stamp.Size = std::filesystem::file_size(Path, Error);
    Stamp.Written = std::filesystem::last_write_time(Path, Error);
    return Stamp;
}

bool FZvkGtkAnimationWatch::HasChanged(const std::string& ConfigHome)
{
    if (!bKnown || ConfigHome != Home)
        return true;
    if (ConfigHome.empty())
        return false;
    // Notifications replace the comparison of stamps; Stamps is not filled while they work, so it
    // must not be read then.
    if (bNotified)
        return Changes.Changed();
    FStamp Now[std::size(GtkVersions)];
    for (size_t Each = 0; Each < std::size(GtkVersions); ++Each)
        Now[Each] = StampOf(SettingsIniOf(ConfigHome, GtkVersions[Each]));
    return !std::equal(std::begin(Now), std::end(Now), std::begin(Stamps));
}

bool FZvkGtkAnimationWatch::DisablesAnimations(const std::string& ConfigHome)
{
    if (!HasChanged(ConfigHome))
        return bDisables;
    // Watched before the files are read, so that a change made while
    // reading them is told on the next call.
    bNotified = false;
    if (!ConfigHome.empty())
    {
        const std::filesystem::path Folder(ConfigHome);
        // Folders above the files are listed as well, since the settings may appear together with
        // the folders that hold them.
        std::vector<hv::FZvkWatchedFolder> Folders{{Folder.parent_path().string(), {Folder.filename().string()}},
                                                   {ConfigHome, {GtkVersions[0], GtkVersions[1]}}};
        for (const char* Version : GtkVersions)
            Folders.push_back({ConfigHome + "/" + Version, {"settings.ini"}});
        bNotified = Changes.Watch(Folders);
        // Runs only where watching could not be set up. The stamps are taken before the files are
        // read, so a write in between differs from them on the next call.
        for (size_t Each = 0; !bNotified && Each < std::size(GtkVersions); ++Each)
            Stamps[Each] = StampOf(SettingsIniOf(ConfigHome, GtkVersions[Each]));
    }
    bDisables = ZvkGtkDisablesAnimations(ConfigHome);
    bKnown = true;
    Home = ConfigHome;
    return bDisables;
}

std::string ZvkUserConfigHome()
{
    // A relative value is ignored, as the XDG rules ask.
    if (const std::string Config = FromEnvironment("XDG_CONFIG_HOME"); hv::ZvkIsAbsolutePath(Config))
        return Config;
    if (const std::string Home = FromEnvironment("HOME"); hv::ZvkIsAbsolutePath(Home))
        return Home + "/.config";
    // Neither variable holds an absolute path; callers take the empty name as no configuration
    // folder.
    return {};
}
