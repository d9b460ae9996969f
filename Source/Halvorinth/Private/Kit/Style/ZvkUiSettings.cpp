/*
 * Reads the interface settings out of JSON, keeps them in memory and writes changes back. Reading
 * is forgiving: a missing, mistyped or unusable value leaves that setting at its default and the
 * rest still load. The store loads on first use and holds the current data beside a baseline, both
 * guarded by one lock. Saving compares the new data with that baseline, writes the keys that
 * differ and then loads the file again.
 */
#include "Game/Kit/Public/ZvkUiSettings.h"

#include "Game/Pawn/Public/ZvkCustomWav.h"
#include "Game/Profile/Public/ZvkUiJson.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Text/ZvkUtf8.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

namespace
{
// A value of another type counts as missing, which also keeps get from throwing on a mismatch.
std::string StringAt(const hv::FZvkJson& Object, const char* Key, const std::string& Default)
{
    const auto Found = Object.find(Key);
    return Found != Object.end() && Found->is_string() ? Found->get<std::string>() : Default;
}

bool BoolAt(const hv::FZvkJson& Object, const char* Key, bool bDefault)
{
    const auto Found = Object.find(Key);
    return Found != Object.end() && Found->is_boolean() ? Found->get<bool>() : bDefault;
}

// Each member is checked by itself, so a bad volume does not cost the event its preset or file.
FZvkUiSoundEventSetting ReadEventSetting(const FZvkUiSoundEvent& Event, const hv::FZvkJson& Stored)
{
    FZvkUiSoundEventSetting Setting;
    const std::string Preset = StringAt(Stored, "preset", "");
    // Besides the event's own presets, the two special names are accepted. What is kept is in
    // lower case; an unknown name leaves the default.
    if (hv::ZvkEqualsIgnoreCase(Preset, "none") || hv::ZvkEqualsIgnoreCase(Preset, "custom") || ZvkFindSoundPreset(Event.Presets, Preset))
        Setting.Preset = hv::ZvkLowerAscii(Preset);
    if (const auto Volume = Stored.find("volume"); Volume != Stored.end() && Volume->is_number())
    {
        const double Value = Volume->get<double>();
        // Rounded and limited while still a double, because casting a double outside the int32
        // range is undefined. 72.6 gives 73 and 140 gives 100.
        Setting.Volume = std::isfinite(Value) ? static_cast<int32_t>(std::clamp(std::round(Value), 0.0, 100.0)) : Setting.Volume;
    }
    if (const std::string File = StringAt(Stored, "file", ""); ZvkIsValidCustomWavName(File))
        Setting.File = File;
    return Setting;
}

// Stored as a boolean; the integers 0 and 1 of older files read alike.
int32_t MuteWhenUnfocused(const hv::FZvkJson& UiJson)
{
    // The result has three states: -1 for not set or not usable, otherwise 0 or 1.
    const auto Mute = UiJson.find("muteWhenUnfocused");
    if (Mute == UiJson.end())
        return -1;
    if (Mute->is_boolean())
        return Mute->get<bool>() ? 1 : 0;
    if (Mute->is_number_integer())
    {
        // Read at 64 bits so that a large number is not cut down to a valid one: 4294967297 would
        // become 1 in 32 bits.
        const int64_t Value = Mute->get<int64_t>();
        return Value == 0 || Value == 1 ? static_cast<int32_t>(Value) : -1;
    }
    return -1;
}

// Fills in the catalogue default for an event that has no entry. Number indexes the catalogue, so
// it must be below ZvkUiSoundEventCount.
FZvkUiSoundEventSetting EffectiveEvent(const FZvkUiSoundSettings& Sounds, uint8_t Number)
{
    if (const auto Found = Sounds.Events.find(Number); Found != Sounds.Events.end())
        return Found->second;
    FZvkUiSoundEventSetting Default;
    Default.Preset = ZvkGetUiSoundCatalog()[Number].DefaultPreset;
    return Default;
}

// An entry equal to the event's default is no change.
bool SameSounds(const FZvkUiSoundSettings& A, const FZvkUiSoundSettings& B)
{
    if (A.bOn != B.bOn || A.bDuck != B.bDuck || A.bStartup != B.bStartup)
        return false;
    // Goes through the catalogue rather than the two maps, so an event stored in just one of them
    // is compared with its default in the other.
    for (uint8_t Number = 0; Number < ZvkUiSoundEventCount; ++Number)
    {
        const FZvkUiSoundEventSetting First = EffectiveEvent(A, Number), Second = EffectiveEvent(B, Number);
        if (!hv::ZvkEqualsIgnoreCase(First.Preset, Second.Preset) || First.Volume != Second.Volume ||
            !hv::ZvkEqualsIgnoreCase(First.File, Second.File))
            return false;
    }
    return true;
}

// Members of "sounds" the game does not know survive; events are written
// under their current keys only.
hv::FZvkJson SoundsJson(const FZvkUiSoundSettings& Sounds, const hv::FZvkJson* Stored)
{
    // Starts from a copy of the stored object, which is how unknown members are carried over; the
    // known ones are then set on top.
    hv::FZvkJson Object = Stored && Stored->is_object() ? *Stored : hv::FZvkJson::object();
    Object["on"] = Sounds.bOn;
    Object["duck"] = Sounds.bDuck;
    Object["startup"] = Sounds.bStartup;
    hv::FZvkJson Events = hv::FZvkJson::object();
    for (const auto& [Number, Setting] : Sounds.Events)
    {
        // Guards the catalogue lookup below against a number past its end.
        if (Number >= ZvkUiSoundEventCount)
            continue;
        const FZvkUiSoundEvent& Event = ZvkGetUiSoundCatalog()[Number];
        hv::FZvkJson Entry = hv::FZvkJson::object();
        // An empty preset stands for the event's default and is written out by name.
        Entry["preset"] = Setting.Preset.empty() ? Event.DefaultPreset : Setting.Preset;
        Entry["volume"] = std::clamp(Setting.Volume, 0, 100);
        if (ZvkIsValidCustomWavName(Setting.File))
            Entry["file"] = Setting.File;
        Events[Event.Key] = std::move(Entry);
    }
    // Replaces the stored events as a whole, so entries under older keys and for unknown events go
    // away.
    Object["events"] = std::move(Events);
    return Object;
}

bool IsInterfaceFontName(const std::string& Name)
{
    return hv::ZvkEqualsIgnoreCase(Name, "xolonium") || hv::ZvkEqualsIgnoreCase(Name, "classic");
}

// At most the 32 bytes the reader takes, never half a character.
std::string NameToneToWrite(const std::string& Tone)
{
    // The limit matches ZvkUiSettingsFromJson, which ignores a longer tone altogether; written
    // uncut, it would be lost on the next load.
    size_t Cut = 0;
    for (const size_t Start : hv::CodePointStarts(Tone))
        if (Start <= 32)
            Cut = Start;
    return Tone.substr(0, Cut);
}

// The file's format version, which readers of later builds go by.
bool HoldsFormatVersion(const hv::FZvkJson& UiJson)
{
    const auto Version = UiJson.find("version");
    return Version != UiJson.end() && Version->is_number() && Version->get<double>() >= 1.0;
}

// The keys of New that differ from Old; a null value removes its key.
hv::FZvkJson ChangedKeys(const FZvkUiSettingsData& New, const FZvkUiSettingsData& Old, const hv::FZvkJson* StoredSounds)
{
    hv::FZvkJson Changes = hv::FZvkJson::object();
    // Each pair holds the new value first and the old one second.
    const std::pair<const char*, std::pair<bool, bool>> Switches[] = {
        {"animateWindows", {New.bAnimateWindows, Old.bAnimateWindows}},
        {"reduceMotion", {New.bReduceMotion, Old.bReduceMotion}},
        {"consoleTimestamps", {New.bConsoleTimestamps, Old.bConsoleTimestamps}},
        {"fovAspectAdjust", {New.bFovAspectAdjust, Old.bFovAspectAdjust}},
    };
    for (const auto& [Key, Values] : Switches)
        if (Values.first != Values.second)
            Changes[Key] = Values.first;
    // A negative value means not set, so the key is removed with null instead of being written.
    if (New.MuteWhenUnfocused != Old.MuteWhenUnfocused)
        Changes["muteWhenUnfocused"] = New.MuteWhenUnfocused < 0 ? hv::FZvkJson() : hv::FZvkJson(New.MuteWhenUnfocused != 0);
    if (!hv::ZvkEqualsIgnoreCase(New.NameTone, Old.NameTone))
        Changes["nameTone"] = NameToneToWrite(New.NameTone);
    // Names are compared without regard to case, so a change of case alone is not written; neither
    // is a name the reader would refuse.
    if (!hv::ZvkEqualsIgnoreCase(New.InterfaceFont, Old.InterfaceFont) && IsInterfaceFontName(New.InterfaceFont))
        Changes["interfaceFont"] = New.InterfaceFont;
    if (!SameSounds(New.Sounds, Old.Sounds))
        Changes["sounds"] = SoundsJson(New.Sounds, StoredSounds);
    if (New.WindowPositions != Old.WindowPositions)
    {
        // The object is built from the full list, so a window missing from New is missing from it
        // too. JSON has no infinity or NaN, hence the finite test.
        hv::FZvkJson Positions = hv::FZvkJson::object();
        for (const FZvkSavedWindowPosition& Entry : New.WindowPositions)
            if (std::isfinite(Entry.X) && std::isfinite(Entry.Y))
                Positions[Entry.Id] = hv::FZvkJson::array({Entry.X, Entry.Y});
        Changes["windowPositions"] = std::move(Positions);
    }
    return Changes;
}

// Each entry a pair [x, y] (or {"x", "y"}) of finite numbers; anything else
// is left out, the first of ids equal but for case taken.
std::vector<FZvkSavedWindowPosition> ReadWindowPositions(const hv::FZvkJson& Stored)
{
    std::vector<FZvkSavedWindowPosition> Positions;
    if (!Stored.is_object())
        return Positions;
    for (const auto& [Key, Value] : Stored.items())
    {
        const hv::FZvkJson* X = nullptr;
        const hv::FZvkJson* Y = nullptr;
        if (Value.is_array() && Value.size() == 2)
        {
            // These point into Stored, which stays unchanged while they are used.
            X = &Value[0];
            Y = &Value[1];
        }
        else if (Value.is_object() && Value.contains("x") && Value.contains("y"))
        {
            X = &Value["x"];
            Y = &Value["y"];
        }
        if (!X || !Y || !X->is_number() || !Y->is_number() || Key.empty())
            continue;
        const double PX = X->get<double>(), PY = Y->get<double>();
        // With "Shop" and then "shop" the second is dropped, which leaves ZvkFindWindowPosition
        // one entry per id.
        const bool bSeen = std::any_of(Positions.begin(), Positions.end(),
                                       [&](const FZvkSavedWindowPosition& E) { return hv::ZvkEqualsIgnoreCase(E.Id, Key); });
        if (std::isfinite(PX) && std::isfinite(PY) && !bSeen)
            Positions.push_back({Key, PX, PY});
    }
    return Positions;
}

FZvkUiSoundSettings ReadSounds(const hv::FZvkJson& Sounds)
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
        // The key is turned into a catalogue number, which covers older names as well. If two keys
        // map to the same event, the one read later replaces the earlier.
        if (Stored.is_object() && ZvkMapLegacySoundEvent(Key, Number))
            Settings.Events[Number] = ReadEventSetting(ZvkGetUiSoundCatalog()[Number], Stored);
    }
    return Settings;
}
}

// Starts from defaults and overwrites what the file holds in usable form. A root that is not an
// object gives pure defaults.
FZvkUiSettingsData ZvkUiSettingsFromJson(const hv::FZvkJson& UiJson)
{
    FZvkUiSettingsData Data;
    if (!UiJson.is_object())
        return Data;
    Data.bAnimateWindows = BoolAt(UiJson, "animateWindows", Data.bAnimateWindows);
    Data.bReduceMotion = BoolAt(UiJson, "reduceMotion", Data.bReduceMotion);
    Data.bConsoleTimestamps = BoolAt(UiJson, "consoleTimestamps", Data.bConsoleTimestamps);
    Data.bFovAspectAdjust = BoolAt(UiJson, "fovAspectAdjust", Data.bFovAspectAdjust);
    Data.MuteWhenUnfocused = MuteWhenUnfocused(UiJson);
    if (const std::string Font = StringAt(UiJson, "interfaceFont", ""); IsInterfaceFontName(Font))
        Data.InterfaceFont = Font;
    // The length is counted in bytes, not characters, the same limit NameToneToWrite cuts to.
    if (const std::string Tone = StringAt(UiJson, "nameTone", ""); !Tone.empty() && Tone.size() <= 32)
        Data.NameTone = Tone;
    if (const auto Sounds = UiJson.find("sounds"); Sounds != UiJson.end())
        Data.Sounds = ReadSounds(*Sounds);
    if (const auto Positions = UiJson.find("windowPositions"); Positions != UiJson.end())
        Data.WindowPositions = ReadWindowPositions(*Positions);
    return Data;
}

// The pointer leads into Data and ends with it, or when ZvkSetWindowPosition adds an entry. Keep
// the copy from Current() in a variable before searching it.
const FZvkSavedWindowPosition* ZvkFindWindowPosition(const FZvkUiSettingsData& Data, std::string_view Id)
{
    for (const FZvkSavedWindowPosition& Entry : Data.WindowPositions)
        if (hv::ZvkEqualsIgnoreCase(Entry.Id, Id))
            return &Entry;
    return nullptr;
}

// Changes the given data and nothing else; a Save has to follow for the file to change. An entry
// that matches but for case is updated under its existing spelling, so ids stay unique.
void ZvkSetWindowPosition(FZvkUiSettingsData& Data, std::string_view Id, double X, double Y)
{
    for (FZvkSavedWindowPosition& Entry : Data.WindowPositions)
        if (hv::ZvkEqualsIgnoreCase(Entry.Id, Id))
        {
            Entry.X = X;
            Entry.Y = Y;
            return;
        }
    Data.WindowPositions.push_back({std::string(Id), X, Y});
}

// Built on the first call, which is also when the profile directory is read; later calls use the
// same store and path.
FZvkUiSettings& FZvkUiSettings::Get()
{
    static FZvkUiSettings Store(hv::ZvkProfileDir());
    return Store;
}

FZvkUiSettings::FZvkUiSettings(std::string InProfileDir) : ProfileDir(std::move(InProfileDir))
{
}

// The caller must hold Lock. Without a readable file the defaults are taken and still count as
// loaded, so Current does not try the disk again on each call.
void FZvkUiSettings::LoadLocked()
{
    const std::shared_ptr<hv::FZvkJson> Stored = ZvkReadUiJson(ProfileDir);
    Data = Stored ? ZvkUiSettingsFromJson(*Stored) : FZvkUiSettingsData();
    // The baseline for the next Save: what the store believes the file to hold.
    Written = Data;
    bLoaded = true;
}

// Returns a copy made under the lock, so the caller can read or edit it freely without affecting
// the store.
FZvkUiSettingsData FZvkUiSettings::Current()
{
    std::lock_guard Guard(Lock);
    if (!bLoaded)
        LoadLocked();
    return Data;
}

// Because just the differences from Written go out, keys that were edited in the file meanwhile
// and not changed here are left alone. If NewData differs in nameTone alone, Changes holds that
// key and perhaps the version.
bool FZvkUiSettings::Save(const FZvkUiSettingsData& NewData, std::string& OutError)
{
    std::lock_guard Guard(Lock);
    if (!bLoaded)
        LoadLocked();
    // Read afresh so that unknown members of "sounds" come from the file as it is now.
    // StoredSounds points into this object, which must therefore live until ChangedKeys returns.
    const std::shared_ptr<hv::FZvkJson> Stored = ZvkReadUiJson(ProfileDir);
    const hv::FZvkJson* StoredSounds = nullptr;
    if (Stored)
        if (const auto Found = Stored->find("sounds"); Found != Stored->end())
            StoredSounds = &*Found;
    hv::FZvkJson Changes = ChangedKeys(NewData, Written, StoredSounds);
    if (!Stored || !HoldsFormatVersion(*Stored))
        Changes["version"] = 1;
    // On failure Data and Written stay as they were, so saving the same data again produces the
    // same changes.
    if (!ZvkWriteUiValues(ProfileDir, Changes, OutError))
        return false;
    // Takes over what the reader makes of the file, which can differ from NewData where a value
    // was cut or left out.
    LoadLocked();
    return true;
}

// Holds no lock itself, since Current and Save each take it.
bool FZvkUiSettings::ClearWindowPositions(std::string& OutError)
{
    FZvkUiSettingsData Cleared = Current();
    Cleared.WindowPositions.clear();
    return Save(Cleared, OutError);
}

void FZvkUiSettings::TakeFileChanges(const std::string& ChangedDir)
{
    std::lock_guard Guard(Lock);
    std::error_code Failed;
    // The plain comparison settles the common case without touching the disk; equivalent also
    // matches two spellings of one directory. With the error code it returns false instead of
    // throwing when a path cannot be examined.
    if (ChangedDir == ProfileDir || std::filesystem::equivalent(ChangedDir, ProfileDir, Failed))
        LoadLocked();
}

// Swaps the data in memory without writing the file. It becomes the baseline too, so a later Save
// writes what differs from NewData, not from the file.
void FZvkUiSettings::Replace(FZvkUiSettingsData NewData)
{
    std::lock_guard Guard(Lock);
    Data = std::move(NewData);
    Written = Data;
    bLoaded = true;
}
