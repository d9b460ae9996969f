/*
 * Holds the fixed table of UI sound events and turns an event number, the stored settings and a
 * request into one resolved sound. ZvkResolveUiSound picks a preset key from the settings or the
 * table, works out a volume, and has ZvkUiSoundAssetPath build the path. The key "classic" leaves
 * that naming scheme and leads to the game's own sounds, whose gain is looked up by path. The
 * remaining functions check the name of a custom file and translate older event keys. Event and
 * preset keys are compared without regard to case.
 */
#include "Game/Profile/Public/UiSettings/ZvkUiSoundCatalog.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

// The position of a row doubles as its event number: ZvkResolveUiSound indexes this table
// directly, while ZvkMapLegacySoundEvent hands out the Id. Rows must therefore stay in the order
// of the enum's values. A default of "none" is no preset of its own and means the event is silent
// until the player picks something.
const std::vector<FZvkUiSoundEvent>& ZvkGetUiSoundCatalog()
{
    static const std::vector<FZvkUiSoundEvent> Catalog{
        {EZvkUiSoundEvent::Pm, "pm", "Message received (PM)", "Messages", "bell",
         {
             {"bell", "Glass bell", "Soft two-note bell, low then high"},
             {"pager", "Pocket pager", "Two pairs of quick, quiet square chirps"},
             {"marimba", "Marimba", "Three rising wooden mallet notes"},
         }},
        {EZvkUiSoundEvent::Sent, "sent", "Message sent (PM)", "Messages", "tick",
         {
             {"tick", "Tick up", "One short, high sine blip"},
             {"flick", "Paper flick", "A brief, airy swish"},
             {"bubble", "Bubble", "A quick upward bloop"},
         }},
        {EZvkUiSoundEvent::Chat, "chat", "Chat message (public)", "Messages", "classic",
         {
             {"classic", "Classic chime", "The game's own chat chime, as always"},
             {"drop", "Dew drop", "Two light sine taps, stepping up"},
             {"tap", "Soft tap", "One soft triangle tap"},
             {"wood", "Wood block", "A hollow little knock"},
         }},
        {EZvkUiSoundEvent::Connect, "connect", "Player connected", "Players", "none",
         {
             {"door", "Door swing", "Rising whoosh, then a latch click"},
             {"airlock", "Airlock", "Low thump, then a hiss that opens up"},
             {"rise", "Rising pair", "Two sine notes stepping up a fifth"},
         }},
        {EZvkUiSoundEvent::Enter, "enter", "Player entered the game", "Players", "none",
         {
             {"hello", "Door + hello", "The door whoosh with a small two-note greeting"},
             {"door", "Door swing", "Rising whoosh, then a latch click"},
             {"sparkle", "Sparkle", "A quick glittery run upward"},
         }},
        {EZvkUiSoundEvent::Leave, "leave", "Player left", "Players", "none",
         {
             {"shut", "Door shut", "Falling whoosh into a soft thud"},
             {"airout", "Airlock out", "A hiss that closes down, then a low thump"},
             {"fall", "Falling pair", "Two sine notes stepping down a fifth"},
         }},
        {EZvkUiSoundEvent::Pb, "pb", "Personal best", "Records", "classic",
         {
             {"classic", "Classic", "The game's own personal-best sound"},
             {"triad", "FM triad", "Three bright bell notes going up"},
             {"ladder", "Step ladder", "Four soft square steps, the last one held"},
             {"warm", "Warm pad", "A gentle swelling major chord"},
         }},
        {EZvkUiSoundEvent::Wr, "wr", "World / server record", "Records", "classic",
         {
             {"classic", "Classic", "The game's own record sound"},
             {"fanfare", "Fanfare + rumble", "The bell triad, then a low buzzy rumble"},
             {"bigbell", "Big bell", "A deep ringing bell with an octave shimmer"},
             {"arcade", "Arcade rise", "A fast two-octave climb into a held chord"},
         }},
        {EZvkUiSoundEvent::Open, "open", "Window open / restore", "Windows & menus", "whoosh",
         {
             {"whoosh", "Whoosh up", "Rising air with a tiny blip"},
             {"shutter", "Shutter", "Two quick mechanical clicks"},
             {"pop", "Soft pop", "A round little pop"},
         }},
        {EZvkUiSoundEvent::Min, "min", "Window minimize", "Windows & menus", "whoosh",
         {
             {"whoosh", "Whoosh down", "Falling air with a low blip"},
             {"shutter", "Shutter", "Two quick clicks, lower and closing"},
             {"drop", "Soft drop", "A short downward bloop"},
         }},
        {EZvkUiSoundEvent::Click, "click", "Menu click", "Windows & menus", "tick",
         {
             {"tick", "Tick", "A crisp tiny tick"},
             {"wood", "Wood", "A muted wooden tap"},
             {"glass", "Glass", "A very high, very short glint"},
         }},
        {EZvkUiSoundEvent::Boot, "boot", "Startup chime", "Windows & menus", "chime",
         {
             {"chime", "Power on", "A strafe whoosh, an open-fifths arpeggio and two bells"},
             {"dawn", "Dawn", "A slow-blooming chord with a bright sparkle on top"},
             {"signal", "Signal", "Three bells, then a low steady fifth"},
             {"neon", "Neon hum", "A buzzy synth chord that opens up like a light warming"},
         }},
    };
    // The table is a function-local static, built on the first call, so references and pointers
    // into it stay valid between calls.
    return Catalog;
}

// The result points into Presets, so it lives no longer than that vector; null means no preset has
// the key. "none" and "custom" are not in the lists, so callers test for them separately.
const FZvkUiSoundPreset* ZvkFindSoundPreset(const std::vector<FZvkUiSoundPreset>& Presets, std::string_view Key)
{
    for (const FZvkUiSoundPreset& Preset : Presets)
        if (hv::ZvkEqualsIgnoreCase(Preset.Key, Key))
            return &Preset;
    return nullptr;
}

// Accepts a bare file name of 4 to 120 bytes that ends in .wav in either case.
bool ZvkIsValidCustomWavName(std::string_view FileName)
{
    // The test for fewer than 4 bytes must come before substr: size() - 4 would wrap around for a
    // shorter name, and substr throws when its start lies past the end.
    if (FileName.empty() || FileName.size() > 120 || FileName.size() < 4 || !hv::ZvkEqualsIgnoreCase(FileName.substr(FileName.size() - 4), ".wav"))
        return false;
    // Two dots in a row are refused anywhere, so "a..wav" fails as well as "../a.wav".
    if (FileName.find("..") != std::string_view::npos)
        return false;
    // Slashes and the colon are refused, which keeps the name to a single path component. The cast
    // matters where char is signed: bytes of 128 and above would be negative, count as below 32,
    // and rule out UTF-8 names.
    for (const char C : FileName)
        if (static_cast<unsigned char>(C) < 32 || std::string_view("/\\:<>\"|?*").find(C) != std::string_view::npos)
            return false;
    return true;
}

// Takes both older and present event keys; OutEvent is left untouched when the result is false.
bool ZvkMapLegacySoundEvent(std::string_view EventKey, uint8_t& OutEvent)
{
    static constexpr std::pair<std::string_view, std::string_view> Renamed[] = {
        {"restore", "open"}, {"minimize", "min"}, {"send", "sent"}, {"toast", "pb"}, {"doorOpen", "connect"}, {"doorClose", "leave"},
    };
    std::string_view Current = EventKey;
    // Compares with EventKey rather than Current, so a key is renamed at most once. "toast"
    // becomes "pb", and a key that is not in the table goes on to the catalog search unchanged.
    for (const auto& [Old, New] : Renamed)
        if (hv::ZvkEqualsIgnoreCase(EventKey, Old))
            Current = New;
    for (const FZvkUiSoundEvent& Event : ZvkGetUiSoundCatalog())
        if (hv::ZvkEqualsIgnoreCase(Event.Key, Current))
        {
            OutEvent = static_cast<uint8_t>(Event.Id);
            return true;
        }
    return false;
}

namespace
{
// These paths are used twice, to find a classic sound and to recognise it again for its gain, so
// both uses must share the same constants.
constexpr std::string_view ClassicChatPath = "/Game/Audio/S_chat.S_chat";
constexpr std::string_view ClassicPbPath = "/Game/Audio/S_pb.S_pb";
constexpr std::string_view ClassicWrPath = "/Game/Audio/S_wr.S_wr";
}

// Only chat, pb and wr offer a "classic" preset in the catalog; other events get an empty path.
std::string ZvkClassicUiSoundPath(std::string_view EventKey)
{
    if (hv::ZvkEqualsIgnoreCase(EventKey, "chat"))
        return std::string(ClassicChatPath);
    if (hv::ZvkEqualsIgnoreCase(EventKey, "pb"))
        return std::string(ClassicPbPath);
    if (hv::ZvkEqualsIgnoreCase(EventKey, "wr"))
        return std::string(ClassicWrPath);
    return {};
}

// Evens out the game's own sounds by path; an unknown or empty path keeps a gain of 1.
float ZvkClassicUiSoundGain(std::string_view AssetPath)
{
    if (hv::ZvkEqualsIgnoreCase(AssetPath, ClassicChatPath))
        return 0.55f;
    if (hv::ZvkEqualsIgnoreCase(AssetPath, ClassicPbPath) || hv::ZvkEqualsIgnoreCase(AssetPath, ClassicWrPath))
        return 0.75f;
    return 1.0f;
}

std::string ZvkUiSoundAssetPath(const FZvkUiSoundEvent& Event, std::string_view PresetKey, bool bFast)
{
    if (hv::ZvkEqualsIgnoreCase(PresetKey, "classic"))
        return ZvkClassicUiSoundPath(Event.Key);
    // For the event "pm" and the preset "bell" this gives /Game/UI/Sounds/S_ui_pm_bell.
    std::string Path = "/Game/UI/Sounds/S_ui_" + Event.Key + "_" + std::string(PresetKey);
    // The boot chime exists in two lengths, so its name ends in _fast or _full; the other boot
    // presets take no suffix.
    if (Event.Id == EZvkUiSoundEvent::Boot && hv::ZvkEqualsIgnoreCase(PresetKey, "chime"))
        Path += bFast ? "_fast" : "_full";
    return Path;
}

// Each early return hands back a default-built result. The order counts: silence and switches
// first, then the preset, then the volume, and the path last.
FZvkResolvedUiSound ZvkResolveUiSound(uint8_t Event, const FZvkUiSoundSettings& Settings, const FZvkUiSoundRequest& Request)
{
    FZvkResolvedUiSound Resolved;
    const std::vector<FZvkUiSoundEvent>& Catalog = ZvkGetUiSoundCatalog();
    if (Event >= Catalog.size())
        return Resolved;
    const FZvkUiSoundEvent& Row = Catalog[Event];
    const auto Found = Settings.Events.find(Event);
    const FZvkUiSoundEventSetting* Entry = Found == Settings.Events.end() ? nullptr : &Found->second;
    // NaN has to be caught here, because it passes the <= 0 test and std::clamp would hand it on
    // into the volume.
    if (!std::isfinite(Request.MasterVolume) || Request.MasterVolume <= 0.0f)
        return Resolved;
    // A preview skips the main switch and the chat chime switch, so a sound can be tried while it
    // is off.
    if (!Request.bPreview && (!Settings.bOn || (Row.Id == EZvkUiSoundEvent::Chat && !Request.bChatChime)))
        return Resolved;
    // The startup switch holds for previews too.
    if (Row.Id == EZvkUiSoundEvent::Boot && !Settings.bStartup)
        return Resolved;

    std::string Preset = Entry && !Entry->Preset.empty() ? Entry->Preset : Row.DefaultPreset;
    const bool bCustom = hv::ZvkEqualsIgnoreCase(Preset, "custom");
    // A stored key that the event no longer offers falls back to the default. That default may
    // itself be "none", so the test for "none" has to follow.
    if (!bCustom && !hv::ZvkEqualsIgnoreCase(Preset, "none") && !ZvkFindSoundPreset(Row.Presets, Preset))
        Preset = Row.DefaultPreset;
    if (hv::ZvkEqualsIgnoreCase(Preset, "none"))
        return Resolved;

    // 0.0125 is 1/80, which makes the default of 80 full gain: 80 with a master of 0.5 gives 0.5,
    // and 100 with a master of 1 gives 1.25.
    const int32_t Stored = std::clamp(Entry ? Entry->Volume : 80, 0, 100);
    float Volume = static_cast<float>(Stored) * 0.0125f * std::clamp(Request.MasterVolume, 0.0f, 1.0f);
    const bool bRecord = Row.Id == EZvkUiSoundEvent::Pb || Row.Id == EZvkUiSoundEvent::Wr;
    // Classic sounds get their own gain and are not ducked. Others drop to 0.35 during a race, so
    // 80 at full master plays at 0.35, except for previews and the two record events.
    if (hv::ZvkEqualsIgnoreCase(Preset, "classic"))
        Volume *= ZvkClassicUiSoundGain(ZvkClassicUiSoundPath(Row.Key));
    else if (!Request.bPreview && Settings.bDuck && Request.bRacing && !bRecord)
        Volume *= 0.35f;

    // A stored volume of 0 clears bPlay, yet the remaining fields are still filled in.
    Resolved.bPlay = Volume > 0.0f;
    Resolved.bCustom = bCustom;
    Resolved.Volume = Volume;
    Resolved.File = Entry ? Entry->File : std::string();
    std::string PathPreset = Preset;
    // There is no asset named after "custom", so the path names a built-in sound beside the
    // player's file. For "connect", whose default is "none", that is the first preset, "door".
    if (bCustom)
        PathPreset = hv::ZvkEqualsIgnoreCase(Row.DefaultPreset, "none") && !Row.Presets.empty() ? Row.Presets.front().Key : Row.DefaultPreset;
    Resolved.AssetPath = ZvkUiSoundAssetPath(Row, PathPreset, Request.bFastBoot);
    return Resolved;
}
