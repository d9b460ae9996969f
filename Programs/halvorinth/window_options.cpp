#include "window_options.h"

#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkProfileFiles.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace halvorinth
{
hv::AppOptions WindowOptionsFromPreferences(const FZvkPreferences& Loaded, const hv::FZvkJson& SavedFile)
{
    const auto Sets = [&](const char* Key) { return SavedFile.is_object() && SavedFile.contains(Key); };
    hv::AppOptions Options;
    if (Sets("resolutionWidth"))
        Options.Width = Loaded.resolutionWidth;
    if (Sets("resolutionHeight"))
        Options.Height = Loaded.resolutionHeight;
    if (Sets("fullscreen") || Sets("borderless"))
        Options.Mode = Loaded.fullscreen ? hv::WindowMode::Borderless : hv::WindowMode::Windowed;
    if (Sets("vsync"))
        Options.bVsync = Loaded.vsync;
    if (Sets("frameLimit"))
        Options.FrameRateCap = static_cast<float>(Loaded.frameLimit);
    return Options;
}

namespace
{
// preferences.json as it stands in the profile folder; null when it is
// missing or not JSON.
hv::FZvkJson ReadPreferencesFile()
{
    std::vector<uint8_t> Bytes;
    hv::FZvkJson Saved;
    const std::string Path = hv::ZvkJoinPath(FZvkLocalProfile::GetProfileDir(), "preferences.json");
    if (hv::ZvkReadFile(Path, ZvkPreferencesFileLimit, Bytes) != hv::EZvkFileRead::Read ||
        !hv::ZvkParseJson(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Saved))
        return hv::FZvkJson();
    return Saved;
}

bool SavedDisplayIs(const hv::FZvkJson& Saved, const hv::AppOptions& Window)
{
    const auto Holds = [&](const char* Key, const hv::FZvkJson& Value) { return Saved.contains(Key) && Saved[Key] == Value; };
    return Holds("resolutionWidth", Window.Width) && Holds("resolutionHeight", Window.Height) &&
           Holds("fullscreen", Window.Mode != hv::WindowMode::Windowed);
}
}

hv::AppOptions WindowOptionsFromProfile()
{
    // Read before the profile's first load: loading an older file saves it
    // again in the new layout, with every display value filled in, and so
    // the file would no longer tell which of them the player chose.
    hv::FZvkJson Saved = ReadPreferencesFile();
    FZvkLocalProfile& Profile = FZvkLocalProfile::Get();
    Profile.Load();
    // A file the profile refused has been moved aside by now; the window
    // then takes nothing from it.
    if (ReadPreferencesFile().is_null())
        Saved = hv::FZvkJson();
    return WindowOptionsFromPreferences(Profile.GetPreferences(), Saved);
}

void KeepOpenedWindowInProfile(const hv::AppOptions& Window)
{
    FZvkLocalProfile& Profile = FZvkLocalProfile::Get();
    Profile.AdoptOpenedWindow(Window.Width, Window.Height, Window.Mode != hv::WindowMode::Windowed);
    // A load that saved an older file anew wrote the built-in display into
    // it; the next start would open that, not this window.
    const hv::FZvkJson Saved = ReadPreferencesFile();
    if (Saved.is_object() && !SavedDisplayIs(Saved, Window) && !Profile.Save(Profile.GetPreferences()))
        std::fprintf(stderr, "%s\n", Profile.GetLastError().c_str());
}
}
