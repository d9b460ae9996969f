/*
 * Turns the ui.json object into typed settings and keeps one copy of them for the process. Each
 * value is read independently, so a bad one does not spoil its neighbours. Current loads the
 * stored values on its first call and Replace puts new ones in their place; both work under the
 * same mutex, and Current returns a copy, so callers hold no reference into the shared data.
 */
#include "Kit/ZvkUiSettings.h"

#include "Preferences/ZvkUiJson.h"
#include "Sounds/ZvkCustomWav.h"
#include "ZvkAsciiText.h"
#include "ZvkPaths.h"

#include <algorithm>
#include <cmath>

namespace
{
// The type is tested before get, which would throw on a value of another type.
std::string StringAt(const FZvkJson& Object, const char* Key, const std::string& Default)
{
    const auto Found = Object.find(Key);
    return Found != Object.end() && Found->is_string() ? Found->get<std::string>() : Default;
}

bool BoolAt(const FZvkJson& Object, const char* Key, bool bDefault)
{
    const auto Found = Object.find(Key);
    return Found != Object.end() && Found->is_boolean() ? Found->get<bool>() : bDefault;
}

FZvkUiSoundEventSetting ReadEventSetting(const FZvkUiSoundEvent& Event, const FZvkJson& Stored)
{
    FZvkUiSoundEventSetting Setting;
    const std::string Preset = StringAt(Stored, "preset", "");
    // "none" and "custom" are accepted for every event; any other name must be among this event's
    // own presets.
    if (ZvkEqualsIgnoreCase(Preset, "none") || ZvkEqualsIgnoreCase(Preset, "custom") || ZvkFindSoundPreset(Event.Presets, Preset))
        Setting.Preset = ZvkLowerAscii(Preset);
    if (const auto Volume = Stored.find("volume"); Volume != Stored.end() && Volume->is_number())
    {
        const double Value = Volume->get<double>();
        // Clamped while still a double, because casting a value outside int32_t's range is
        // undefined. 42.6 gives 43, 300 gives 100 and -5 gives 0; a value that is not finite keeps
        // the default.
        Setting.Volume = std::isfinite(Value) ? static_cast<int32_t>(std::clamp(std::round(Value), 0.0, 100.0)) : Setting.Volume;
    }
    if (const std::string File = StringAt(Stored, "file", ""); ZvkIsValidCustomWavName(File))
        Setting.File = File;
    return Setting;
}

FZvkUiSoundSettings ReadSounds(const FZvkJson& Sounds)
{
    FZvkUiSoundSettings Settings;
    if (!Sounds.is_object())
        return Settings;
    Settings.bOn = BoolAt(Sounds, "on", Settings.bOn);
    Settings.bDuck = BoolAt(Sounds, "duck", Settings.bDuck);
    Settings.bStartup = BoolAt(Sounds, "startup", Settings.bStartup);
    const auto Events = Sounds.find("events");
    if (Events == Sounds.end() || !Events->is_object())
        return Settings;
    for (const auto& [Key, Stored] : Events->items())
    {
        uint8_t Number = 0;
        // Number counts only once the mapping has returned true, and it then indexes the
        // catalogue. Should two keys map to one number, the later one read wins.
        if (Stored.is_object() && ZvkMapLegacySoundEvent(Key, Number))
            Settings.Events[Number] = ReadEventSetting(ZvkGetUiSoundCatalog()[Number], Stored);
    }
    return Settings;
}
}

FZvkUiSettingsData ZvkUiSettingsFromJson(const FZvkJson& UiJson)
{
    FZvkUiSettingsData Data;
    if (!UiJson.is_object())
        return Data;
    // Compared without case but stored as written, so readers of InterfaceFont must ignore case
    // too.
    if (const std::string Font = StringAt(UiJson, "interfaceFont", ""); ZvkEqualsIgnoreCase(Font, "xolonium") || ZvkEqualsIgnoreCase(Font, "classic"))
        Data.InterfaceFont = Font;
    // Only the length is checked here, not whether a tone with this id exists.
    if (const std::string Tone = StringAt(UiJson, "nameTone", ""); !Tone.empty() && Tone.size() <= 32)
        Data.NameTone = Tone;
    if (const auto Sounds = UiJson.find("sounds"); Sounds != UiJson.end())
        Data.Sounds = ReadSounds(*Sounds);
    return Data;
}

FZvkUiSettings& FZvkUiSettings::Get()
{
    static FZvkUiSettings Store;
    return Store;
}

FZvkUiSettingsData FZvkUiSettings::Current()
{
    // Held during the file read as well, so threads that arrive together wait and the file is read
    // once.
    std::lock_guard Guard(Lock);
    if (!bLoaded)
    {
        if (const std::shared_ptr<FZvkJson> Stored = ZvkReadUiJson(ZvkProfileDir()))
            Data = ZvkUiSettingsFromJson(*Stored);
        // Set even when nothing could be read; otherwise a missing file would be tried again on
        // each call.
        bLoaded = true;
    }
    return Data;
}

void FZvkUiSettings::Replace(FZvkUiSettingsData NewData)
{
    std::lock_guard Guard(Lock);
    Data = std::move(NewData);
    // Without this, a first Current after Replace would load the file over the new values.
    bLoaded = true;
}
