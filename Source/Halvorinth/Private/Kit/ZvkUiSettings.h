#pragma once

#include "Sounds/ZvkUiSoundCatalog.h"
#include "ZvkJson.h"

#include <mutex>
#include <string>

// The ui.json values the interface kit reads: the interface font, the name
// tone of player-name lists and the event sounds.
struct FZvkUiSettingsData
{
    // "xolonium" or "classic".
    std::string InterfaceFont = "xolonium";
    // 1 to 32 characters; matched against the name tones' ids.
    std::string NameTone = "night";
    FZvkUiSoundSettings Sounds;
};

// Values that fail their rule keep the default; unknown event keys, presets
// the event does not offer and file names that fail the name rule are dropped.
FZvkUiSettingsData ZvkUiSettingsFromJson(const FZvkJson& UiJson);

// The process-wide ui.json store: read from the profile folder on first
// use; a missing or damaged file leaves the defaults.
class FZvkUiSettings
{
public:
    static FZvkUiSettings& Get();

    FZvkUiSettingsData Current();
    // After the settings window saved ui.json.
    void Replace(FZvkUiSettingsData Data);

private:
    std::mutex Lock;
    FZvkUiSettingsData Data;
    bool bLoaded = false;
};
