#include "window_options.h"

#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkProfileFiles.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"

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

hv::AppOptions WindowOptionsFromProfile()
{
    FZvkLocalProfile& Profile = FZvkLocalProfile::Get();
    Profile.Load();
    // A file the profile refused has been moved aside by now, so what is
    // left here is the file the preferences came from.
    std::vector<uint8_t> Bytes;
    hv::FZvkJson Saved;
    const std::string Path = hv::ZvkJoinPath(Profile.GetProfileFolder(), "preferences.json");
    if (hv::ZvkReadFile(Path, ZvkPreferencesFileLimit, Bytes) != hv::EZvkFileRead::Read ||
        !hv::ZvkParseJson(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Saved))
        Saved = hv::FZvkJson();
    return WindowOptionsFromPreferences(Profile.GetPreferences(), Saved);
}
}
