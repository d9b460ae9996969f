#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The interface-sound events, their presets, and how an event plus the
// player's sound settings becomes one sound to play (or none).

// The number is also the event's index in the catalogue.
enum class EZvkUiSoundEvent : uint8_t
{
    Pm = 0,
    Sent = 1,
    Chat = 2,
    Connect = 3,
    Enter = 4,
    Leave = 5,
    Pb = 6,
    Wr = 7,
    Open = 8,
    Min = 9,
    Click = 10,
    Boot = 11,
};
inline constexpr size_t ZvkUiSoundEventCount = 12;

struct FZvkUiSoundPreset
{
    std::string Key;
    std::string Label;
    std::string Description;
};

struct FZvkUiSoundEvent
{
    EZvkUiSoundEvent Id = EZvkUiSoundEvent::Pm;
    std::string Key;
    std::string Label;
    std::string Group;
    // "none" is no member of Presets: silence by default.
    std::string DefaultPreset;
    // In the order shown to the player.
    std::vector<FZvkUiSoundPreset> Presets;
};

// The twelve events in number order.
const std::vector<FZvkUiSoundEvent>& ZvkGetUiSoundCatalog();
// The first preset whose key equals Key (letter case ignored), or null.
const FZvkUiSoundPreset* ZvkFindSoundPreset(const std::vector<FZvkUiSoundPreset>& Presets, std::string_view Key);
// An event key as stored in ui.json, older names included (restore, minimize,
// send, toast, doorOpen, doorClose), to its event number.
bool ZvkMapLegacySoundEvent(std::string_view EventKey, uint8_t& OutEvent);
// The game's own sounds of chat, pb and wr; empty for every other key.
std::string ZvkClassicUiSoundPath(std::string_view EventKey);
// 0.55 for the classic chat sound, 0.75 for classic pb and wr, else 1.
float ZvkClassicUiSoundGain(std::string_view AssetPath);
// "/Game/UI/Sounds/S_ui_<event>_<preset>", the startup chime with "_fast"
// or "_full", a "classic" preset the event's classic path.
std::string ZvkUiSoundAssetPath(const FZvkUiSoundEvent& Event, std::string_view PresetKey, bool bFast);

struct FZvkUiSoundEventSetting
{
    // A preset key of the event, "none" or "custom".
    std::string Preset;
    // 0 to 100.
    int32_t Volume = 80;
    // The custom WAV's bare file name.
    std::string File;
};

// A custom WAV's bare file name: 1 to 120 characters ending in ".wav" (any
// case), no "..", no control character and none of / \ : < > " | ? *.
bool ZvkIsValidCustomWavName(std::string_view FileName);

// The sounds part of ui.json.
struct FZvkUiSoundSettings
{
    bool bOn = true;
    bool bDuck = true;
    bool bStartup = true;
    // Only events the player changed have an entry.
    std::map<uint8_t, FZvkUiSoundEventSetting> Events;
};

// One play, as its caller sees the moment.
struct FZvkUiSoundRequest
{
    bool bRacing = false;
    bool bChatChime = true;
    bool bFastBoot = false;
    bool bPreview = false;
    // The profile's volume, 0 to 1; 0 or less when muted.
    float MasterVolume = 1.0f;
};

struct FZvkResolvedUiSound
{
    bool bPlay = false;
    bool bCustom = false;
    float Volume = 0.0f;
    // For a custom sound, the preset that plays when the file cannot.
    std::string AssetPath;
    std::string File;
};

// Plays nothing: only decides what would play and how loud.
FZvkResolvedUiSound ZvkResolveUiSound(uint8_t Event, const FZvkUiSoundSettings& Settings, const FZvkUiSoundRequest& Request);
