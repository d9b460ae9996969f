/*
 * Loads the interface settings from ui.json in a profile folder, keeps them in memory, and writes
 * changes back without disturbing the rest of the file. A table of keys drives both ways: each
 * entry knows how to read its value, how to tell a change and how to write it. The store holds two
 * copies, the current data and the state last read or written; a save compares the new settings
 * with the second and merges only the differing keys into a fresh read of the file. One lock
 * guards both copies, and the first use loads the file if nothing has done so yet.
 */
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"

#include "Game/Profile/Public/ZvkProfileFiles.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Text/ZvkUtf8.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <thread>
#include <utility>

namespace
{
// Another game instance may write between the read and the write.
constexpr int SaveAttempts = 4;

std::string UiJsonPath(const std::string& ProfileDir)
{
    return (std::filesystem::path(ProfileDir) / "ui.json").string();
}

// A value of the wrong type counts as a missing one, so a hand-edited file gives the default
// instead of a type error from the JSON library.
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

// Preset, volume and file are checked apart: a refused one keeps its default while the other two
// are still taken.
FZvkUiSoundEventSetting ReadEventSetting(const FZvkUiSoundEvent& Event, const hv::FZvkJson& Stored)
{
    FZvkUiSoundEventSetting Setting;
    const std::string Preset = StringAt(Stored, "preset", "");
    // "none" and "custom" are not in the catalogue's preset lists, so they are accepted by name.
    // An unknown preset leaves the default in place.
    if (hv::ZvkEqualsIgnoreCase(Preset, "none") || hv::ZvkEqualsIgnoreCase(Preset, "custom") || ZvkFindSoundPreset(Event.Presets, Preset))
        Setting.Preset = hv::ZvkLowerAscii(Preset);
    if (const auto Volume = Stored.find("volume"); Volume != Stored.end() && Volume->is_number())
    {
        const double Value = Volume->get<double>();
        // Rounded and clamped while still a double, because casting an out-of-range double to an
        // integer is undefined: 79.6 gives 80, 400 gives 100, -3 gives 0.
        Setting.Volume = std::isfinite(Value) ? static_cast<int32_t>(std::clamp(std::round(Value), 0.0, 100.0)) : Setting.Volume;
    }
    if (const std::string File = StringAt(Stored, "file", ""); ZvkIsValidCustomWavName(File))
        Setting.File = File;
    return Setting;
}

// Stored as a boolean; the integers 0 and 1 of older files read alike.
int32_t MuteWhenUnfocused(const hv::FZvkJson& Mute)
{
    if (Mute.is_boolean())
        return Mute.get<bool>() ? 1 : 0;
    if (Mute.is_number_integer())
    {
        // Compared in 64 bits before narrowing, so a large number cannot wrap round to 0 or 1.
        const int64_t Value = Mute.get<int64_t>();
        return Value == 0 || Value == 1 ? static_cast<int32_t>(Value) : -1;
    }
    // -1 stands for "no choice stored"; on writing, a negative value removes the key.
    return -1;
}

// The setting an event really has: its own entry, or the catalogue's default preset with default
// volume and file. Number indexes the catalogue and must be below ZvkUiSoundEventCount.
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
    // Goes through the catalogue's numbers instead of the two maps, so an entry present on one
    // side only is compared with the default. Numbers beyond the catalogue are not looked at, and
    // SoundsJson does not write them either.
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
    // Starts from a copy of what the file holds, which is how unknown members get carried over. A
    // stored value that is no object is replaced by a new one.
    hv::FZvkJson Object = Stored && Stored->is_object() ? *Stored : hv::FZvkJson::object();
    Object["on"] = Sounds.bOn;
    Object["duck"] = Sounds.bDuck;
    Object["startup"] = Sounds.bStartup;
    // Built from nothing, unlike the object around it, so that old event names go away: an entry
    // read from "toast" comes back as "pb", with no second entry left to compete with it.
    hv::FZvkJson Events = hv::FZvkJson::object();
    for (const auto& [Number, Setting] : Sounds.Events)
    {
        // Must come before the catalogue is indexed; the map's key can be any uint8_t.
        if (Number >= ZvkUiSoundEventCount)
            continue;
        const FZvkUiSoundEvent& Event = ZvkGetUiSoundCatalog()[Number];
        hv::FZvkJson Entry = hv::FZvkJson::object();
        Entry["preset"] = Setting.Preset.empty() ? Event.DefaultPreset : Setting.Preset;
        Entry["volume"] = std::clamp(Setting.Volume, 0, 100);
        // A name that does not pass is left out, matching the reader, which would refuse it.
        if (ZvkIsValidCustomWavName(Setting.File))
            Entry["file"] = Setting.File;
        Events[Event.Key] = std::move(Entry);
    }
    Object["events"] = std::move(Events);
    return Object;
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
    // Unknown names and entries that are no objects are skipped. Two names for one event, such as
    // "restore" and "open", both give number 8; the one visited later replaces the earlier entry
    // whole, with no mixing of their fields.
    for (const auto& [Key, Stored] : Events->items())
    {
        uint8_t Number = 0;
        if (Stored.is_object() && ZvkMapLegacySoundEvent(Key, Number))
            Settings.Events[Number] = ReadEventSetting(ZvkGetUiSoundCatalog()[Number], Stored);
    }
    return Settings;
}

// Used for both reading and writing, so a name the reader would refuse is not written.
bool IsInterfaceFontName(const std::string& Name)
{
    return hv::ZvkEqualsIgnoreCase(Name, "xolonium") || hv::ZvkEqualsIgnoreCase(Name, "classic");
}

// At most the 32 bytes the reader takes, never half a character.
std::string NameToneToWrite(const std::string& Tone)
{
    // Takes the last character boundary at or below 32. The list of starts is taken to end with
    // the text's full length, so a short text stays whole. With 31 single-byte characters and one
    // of two bytes the boundaries end in 31, 33; the cut falls at 31 and the last character goes
    // entirely.
    size_t Cut = 0;
    for (const size_t Start : hv::CodePointStarts(Tone))
        if (Start <= 32)
            Cut = Start;
    return Tone.substr(0, Cut);
}

// The file's format version, which readers of later builds go by.
bool HoldsFormatVersion(const hv::FZvkJson& UiJson)
{
    // A number of 1 or more is kept, so a file marked 2 stays at 2; a missing, non-numeric or
    // smaller version gets replaced by 1 in MergeChanges.
    const auto Version = UiJson.find("version");
    return Version != UiJson.end() && Version->is_number() && Version->get<double>() >= 1.0;
}

constexpr size_t MostRecentEmoji = 8;

bool IsRecentEmojiLength(const std::string& Emoji)
{
    // Counts code points, not bytes. The list holds one entry more than there are characters,
    // hence the minus one; an empty text gives 0 and is refused.
    const size_t Characters = hv::CodePointStarts(Emoji).size() - 1;
    return Characters >= 1 && Characters <= 128;
}

bool SameTexts(const std::vector<std::string>& A, const std::vector<std::string>& B)
{
    // With both ends given, std::equal also compares the lengths, so a shorter list is not
    // mistaken for a match. Order counts.
    return std::equal(A.begin(), A.end(), B.begin(), B.end(),
                      [](const std::string& X, const std::string& Y) { return hv::ZvkEqualsIgnoreCase(X, Y); });
}

// In order; too short, too long and repeated entries are passed over. An
// entry that is no text leaves the whole row empty.
void ReadRecentEmoji(const hv::FZvkJson& Value, FZvkUiSettingsData& Data)
{
    if (!Value.is_array())
        return;
    // Collected apart and moved into Data only at the end, so that the early return for a wrong
    // element leaves no half-read row.
    std::vector<std::string> Kept;
    for (const hv::FZvkJson& Element : Value)
    {
        // Tested before the element's type: once eight are kept, whatever follows is not examined
        // and cannot empty the row.
        if (Kept.size() == MostRecentEmoji)
            break;
        if (!Element.is_string())
            return;
        const std::string& Emoji = Element.get_ref<const std::string&>();
        if (IsRecentEmojiLength(Emoji) &&
            std::none_of(Kept.begin(), Kept.end(), [&](const std::string& Held) { return hv::ZvkEqualsIgnoreCase(Held, Emoji); }))
            Kept.push_back(Emoji);
    }
    Data.RecentEmoji = std::move(Kept);
}

hv::FZvkJson RecentEmojiJson(const std::vector<std::string>& Recent)
{
    hv::FZvkJson Array = hv::FZvkJson::array();
    // Applies the reader's length and count limits again, since the list may come from the running
    // game. Repeats are dropped on reading only.
    for (const std::string& Emoji : Recent)
        if (Array.size() < MostRecentEmoji && IsRecentEmojiLength(Emoji))
            Array.push_back(Emoji);
    return Array;
}

// Any number, truncated toward zero, within 0 to 2.
void ReadWallpaper(const hv::FZvkJson& Value, FZvkUiSettingsData& Data)
{
    if (!Value.is_number())
        return;
    const double Number = Value.get<double>();
    // The range is tested before truncation: 1.7 becomes 1, but 2.5 and -0.5 are refused. NaN
    // fails both comparisons, so it never reaches the cast.
    if (Number >= 0.0 && Number <= 2.0)
        Data.Wallpaper = static_cast<int32_t>(Number);
}

// Each entry a pair [x, y] (or {"x", "y"}) of finite numbers; anything else
// is left out, the first of ids equal but for case taken.
std::vector<FZvkSavedWindowPosition> ReadWindowPositions(const hv::FZvkJson& Stored)
{
    std::vector<FZvkSavedWindowPosition> Positions;
    if (!Stored.is_object())
        return Positions;
    for (const auto& Item : Stored.items())
    {
        const std::string& Key = Item.key();
        const hv::FZvkJson& Value = Item.value();
        // Both stay null for any other shape, which lets one test below turn away every unusable
        // entry.
        const hv::FZvkJson* X = nullptr;
        const hv::FZvkJson* Y = nullptr;
        if (Value.is_array() && Value.size() == 2)
        {
            X = &Value[0];
            Y = &Value[1];
        }
        else if (Value.is_object() && Value.contains("x") && Value.contains("y"))
        {
            // Only valid because contains() was asked first: on a const object, operator[] with a
            // missing key is undefined behaviour.
            X = &Value["x"];
            Y = &Value["y"];
        }
        if (!X || !Y || !X->is_number() || !Y->is_number() || Key.empty())
            continue;
        const double PX = X->get<double>(), PY = Y->get<double>();
        // Looks only at positions already kept, so an entry refused earlier does not block a
        // usable one under the same id.
        const bool bSeen = std::any_of(Positions.begin(), Positions.end(),
                                       [&](const FZvkSavedWindowPosition& E) { return hv::ZvkEqualsIgnoreCase(E.Id, Key); });
        if (std::isfinite(PX) && std::isfinite(PY) && !bSeen)
            Positions.push_back({Key, PX, PY});
    }
    return Positions;
}

hv::FZvkJson WindowPositionsJson(const std::vector<FZvkSavedWindowPosition>& Positions)
{
    hv::FZvkJson Object = hv::FZvkJson::object();
    // JSON has no way to write infinity or NaN, so such a position is left out instead of spoiling
    // its entry.
    for (const FZvkSavedWindowPosition& Entry : Positions)
        if (std::isfinite(Entry.X) && std::isfinite(Entry.Y))
            Object[Entry.Id] = hv::FZvkJson::array({Entry.X, Entry.Y});
    return Object;
}

// One key of the file: how its value is read, when a new value counts as a
// change, and how a changed value goes into the object about to be written.
// Each key stands alone: a refused value leaves that field at its default.
struct FUiKey
{
    const char* Name;
    // Only for a key the file holds.
    std::function<void(const hv::FZvkJson& Value, FZvkUiSettingsData& Data)> Read;
    // Decides whether Write runs at all. Texts that differ only in case count as the same, so
    // changing the case alone is not saved.
    std::function<bool(const FZvkUiSettingsData& New, const FZvkUiSettingsData& Old)> Same;
    // Object is the file as read just now; Old is what this store last
    // read or wrote.
    std::function<void(const FZvkUiSettingsData& New, const FZvkUiSettingsData& Old, hv::FZvkJson& Object)> Write;
};

// Makes the table entry for a plain on/off setting from its key and a pointer to the member. Name
// is kept as a bare pointer, so it must outlive the table, as a string literal does.
FUiKey Switch(const char* Name, bool FZvkUiSettingsData::*Field)
{
    return {Name,
            [Field](const hv::FZvkJson& Value, FZvkUiSettingsData& Data) {
                if (Value.is_boolean())
                    Data.*Field = Value.get<bool>();
            },
            [Field](const FZvkUiSettingsData& New, const FZvkUiSettingsData& Old) { return New.*Field == Old.*Field; },
            [Name, Field](const FZvkUiSettingsData& New, const FZvkUiSettingsData&, hv::FZvkJson& Object) { Object[Name] = New.*Field; }};
}

// Built once, on first use, and shared by reading and merging; a new setting needs an entry here
// to be both loaded and saved.
const std::vector<FUiKey>& UiKeys()
{
    static const std::vector<FUiKey> Keys = {
        {"recentEmoji", ReadRecentEmoji,
         [](const FZvkUiSettingsData& New, const FZvkUiSettingsData& Old) { return SameTexts(New.RecentEmoji, Old.RecentEmoji); },
         [](const FZvkUiSettingsData& New, const FZvkUiSettingsData&, hv::FZvkJson& Object) {
             Object["recentEmoji"] = RecentEmojiJson(New.RecentEmoji);
         }},
        Switch("animateWindows", &FZvkUiSettingsData::bAnimateWindows),
        Switch("reduceMotion", &FZvkUiSettingsData::bReduceMotion),
        {"nameTone",
         [](const hv::FZvkJson& Value, FZvkUiSettingsData& Data) {
             // The limit is in bytes, the same 32 that NameToneToWrite cuts to, so a tone it
             // shortened is accepted on the next read.
             if (Value.is_string() && !Value.get_ref<const std::string&>().empty() && Value.get_ref<const std::string&>().size() <= 32)
                 Data.NameTone = Value.get<std::string>();
         },
         [](const FZvkUiSettingsData& New, const FZvkUiSettingsData& Old) { return hv::ZvkEqualsIgnoreCase(New.NameTone, Old.NameTone); },
         [](const FZvkUiSettingsData& New, const FZvkUiSettingsData&, hv::FZvkJson& Object) {
             Object["nameTone"] = NameToneToWrite(New.NameTone);
         }},
        {"wallpaper", ReadWallpaper,
         [](const FZvkUiSettingsData& New, const FZvkUiSettingsData& Old) { return New.Wallpaper == Old.Wallpaper; },
         [](const FZvkUiSettingsData& New, const FZvkUiSettingsData&, hv::FZvkJson& Object) {
             // An out-of-range number writes nothing, and the file's own value stays.
             if (New.Wallpaper >= 0 && New.Wallpaper <= 2)
                 Object["wallpaper"] = New.Wallpaper;
         }},
        Switch("scoreboardHold", &FZvkUiSettingsData::bScoreboardHold),
        Switch("scoreboardFitAll", &FZvkUiSettingsData::bScoreboardFitAll),
        Switch("sessionQuickExpanded", &FZvkUiSettingsData::bSessionQuickExpanded),
        {"sounds", [](const hv::FZvkJson& Value, FZvkUiSettingsData& Data) { Data.Sounds = ReadSounds(Value); },
         [](const FZvkUiSettingsData& New, const FZvkUiSettingsData& Old) { return SameSounds(New.Sounds, Old.Sounds); },
         [](const FZvkUiSettingsData& New, const FZvkUiSettingsData&, hv::FZvkJson& Object) {
             const auto Stored = Object.find("sounds");
             // Finished as a separate value before it is assigned, because Stored points into the
             // very member being replaced.
             hv::FZvkJson Sounds = SoundsJson(New.Sounds, Stored != Object.end() ? &*Stored : nullptr);
             Object["sounds"] = std::move(Sounds);
         }},
        Switch("consoleTimestamps", &FZvkUiSettingsData::bConsoleTimestamps),
        Switch("fovAspectAdjust", &FZvkUiSettingsData::bFovAspectAdjust),
        {"windowPositions", [](const hv::FZvkJson& Value, FZvkUiSettingsData& Data) { Data.WindowPositions = ReadWindowPositions(Value); },
         [](const FZvkUiSettingsData& New, const FZvkUiSettingsData& Old) { return New.WindowPositions == Old.WindowPositions; },
         [](const FZvkUiSettingsData& New, const FZvkUiSettingsData&, hv::FZvkJson& Object) {
             Object["windowPositions"] = WindowPositionsJson(New.WindowPositions);
         }},
        {"muteWhenUnfocused", [](const hv::FZvkJson& Value, FZvkUiSettingsData& Data) { Data.MuteWhenUnfocused = MuteWhenUnfocused(Value); },
         [](const FZvkUiSettingsData& New, const FZvkUiSettingsData& Old) { return New.MuteWhenUnfocused == Old.MuteWhenUnfocused; },
         [](const FZvkUiSettingsData& New, const FZvkUiSettingsData&, hv::FZvkJson& Object) {
             // Removing the key is the only way back to "no choice"; writing false would store a
             // choice.
             if (New.MuteWhenUnfocused < 0)
                 Object.erase("muteWhenUnfocused");
             else
                 Object["muteWhenUnfocused"] = New.MuteWhenUnfocused != 0;
         }},
        {"interfaceFont",
         [](const hv::FZvkJson& Value, FZvkUiSettingsData& Data) {
             if (Value.is_string() && IsInterfaceFontName(Value.get_ref<const std::string&>()))
                 Data.InterfaceFont = Value.get<std::string>();
         },
         [](const FZvkUiSettingsData& New, const FZvkUiSettingsData& Old) {
             return hv::ZvkEqualsIgnoreCase(New.InterfaceFont, Old.InterfaceFont);
         },
         [](const FZvkUiSettingsData& New, const FZvkUiSettingsData&, hv::FZvkJson& Object) {
             if (IsInterfaceFontName(New.InterfaceFont))
                 Object["interfaceFont"] = New.InterfaceFont;
         }},
    };
    return Keys;
}

// The keys of New that differ from Old go into the file's object; every
// other key keeps what the file holds now.
void MergeChanges(const FZvkUiSettingsData& New, const FZvkUiSettingsData& Old, hv::FZvkJson& Object)
{
    // Done even when no setting differs, so whatever is saved carries a version.
    if (!HoldsFormatVersion(Object))
        Object["version"] = 1;
    // Compares with Old, not with Object. A key this store did not change keeps the file's value
    // even if another instance has altered it meanwhile.
    for (const FUiKey& Key : UiKeys())
        if (!Key.Same(New, Old))
            Key.Write(New, Old, Object);
}

}

// Starts from defaults and overlays each known key the file holds; other keys are ignored. Save
// also uses it to read back what it has just written.
FZvkUiSettingsData ZvkUiSettingsFromJson(const hv::FZvkJson& UiJson)
{
    FZvkUiSettingsData Data;
    if (!UiJson.is_object())
        return Data;
    for (const FUiKey& Key : UiKeys())
        if (const auto Found = UiJson.find(Key.Name); Found != UiJson.end())
            Key.Read(*Found, Data);
    return Data;
}

// The pointer leads into Data's own vector and is valid only until that vector changes. Null means
// no position is stored.
const FZvkSavedWindowPosition* ZvkFindWindowPosition(const FZvkUiSettingsData& Data, std::string_view Id)
{
    for (const FZvkSavedWindowPosition& Entry : Data.WindowPositions)
        if (hv::ZvkEqualsIgnoreCase(Entry.Id, Id))
            return &Entry;
    return nullptr;
}

// A match keeps the spelling of its stored id and gets new coordinates; otherwise an entry is
// added. Non-finite values are not refused here but are dropped when the positions are written.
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

bool FZvkUiSettings::ClearWindowPositions(std::string& OutError)
{
    // Works on a copy, so a failed save leaves the held positions as they were. Current and Save
    // each take the lock themselves; it must not be held here.
    FZvkUiSettingsData Cleared = Current();
    Cleared.WindowPositions.clear();
    return Save(Cleared, OutError);
}

FZvkUiSettings& FZvkUiSettings::Get()
{
    // The profile folder is asked for once, on the first call, and stays the same for this store
    // afterwards.
    static FZvkUiSettings Store(hv::ZvkProfileDir());
    return Store;
}

FZvkUiSettings::FZvkUiSettings(std::string InProfileDir) : ProfileDir(std::move(InProfileDir))
{
}

// The caller must hold Lock. Replaces both copies with the file's content, or with defaults when
// the read fails or gives nothing.
bool FZvkUiSettings::LoadLocked(std::string* OutError)
{
    // Set before the outcome is known, so a failing read is not repeated on every access; the
    // defaults serve until Load or a save reads the file again.
    bLoaded = true;
    std::shared_ptr<hv::FZvkJson> Stored;
    std::string Digest, Error;
    bool bDamaged = false;
    const bool bRead = ZvkReadProfileJson(UiJsonPath(ProfileDir), ZvkUiSettingsFileLimit, Stored, Digest, bDamaged, Error);
    Written = bRead && Stored ? ZvkUiSettingsFromJson(*Stored) : FZvkUiSettingsData();
    Data = Written;
    if (!bRead && OutError)
        *OutError = Error;
    return bRead;
}

bool FZvkUiSettings::Load(std::string* OutError)
{
    std::lock_guard Guard(Lock);
    return LoadLocked(OutError);
}

FZvkUiSettingsData FZvkUiSettings::Current()
{
    std::lock_guard Guard(Lock);
    // The error is dropped here, since the caller gets usable defaults either way. Load is the
    // call that reports it.
    if (!bLoaded)
        LoadLocked(nullptr);
    return Data;
}

// Returns just the two flags, which spares the caller a copy of all the lists and texts that
// Current hands out.
FZvkUiMotionChoices FZvkUiSettings::MotionChoices()
{
    std::lock_guard Guard(Lock);
    if (!bLoaded)
        LoadLocked(nullptr);
    return {Data.bAnimateWindows, Data.bReduceMotion};
}

// Each round reads the file, merges the changes and writes the result. Held data changes only
// after a successful write; on failure OutError says why and both copies stay as they were.
bool FZvkUiSettings::Save(const FZvkUiSettingsData& NewData, std::string& OutError)
{
    std::lock_guard Guard(Lock);
    // Written must reflect the file before anything is compared with it; otherwise settings would
    // be judged changed or unchanged against mere defaults.
    if (!bLoaded)
        LoadLocked(nullptr);
    const std::string Path = UiJsonPath(ProfileDir);
    // Remembered across rounds so that a retry does not set the same damaged file aside twice.
    bool bSetAside = false;
    std::string Error, SetAsideMessage;
    // The waits before the later rounds are 20, 40 and 60 ms, 120 ms in all. Lock is held
    // throughout, so other users of this store wait too.
    for (int Attempt = 0; Attempt < SaveAttempts; ++Attempt)
    {
        // Another instance holding the file gets a moment to finish.
        if (Attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20 * Attempt));
        std::shared_ptr<hv::FZvkJson> Stored;
        std::string Digest;
        bool bDamaged = false;
        // A failed read ends the save at once; only a failed write leads to another round.
        if (!ZvkReadProfileJson(Path, ZvkUiSettingsFileLimit, Stored, Digest, bDamaged, Error))
        {
            OutError = Error;
            return false;
        }
        // A damaged file is kept aside before anything replaces it; without
        // that copy it stays as it is.
        if (bDamaged && !bSetAside)
        {
            if (!ZvkQuarantineMalformedFile(Path, SetAsideMessage))
            {
                OutError = SetAsideMessage;
                return false;
            }
            bSetAside = true;
        }
        hv::FZvkJson Object = Stored && Stored->is_object() ? *Stored : hv::FZvkJson::object();
        // Say this store last read wallpaper 1, another instance has since stored 2, and the
        // caller changes only reduceMotion. Wallpaper is 1 in both NewData and Written, so it is
        // not written and the file keeps 2.
        MergeChanges(NewData, Written, Object);
        // Digest comes from this round's read. A refused write goes back to a new read, so the
        // merge is made afresh on the newest content.
        if (ZvkWriteProfileJson(Path, Object, ZvkUiSettingsFileLimit, Digest, Error))
        {
            // Taken from the merged object, not from NewData, so the held data also picks up what
            // other instances wrote and any value that was clamped or refused on the way out.
            Written = ZvkUiSettingsFromJson(Object);
            Data = Written;
            if (!SetAsideMessage.empty())
                Notice = SetAsideMessage;
            OutError.clear();
            return true;
        }
    }
    OutError = Error;
    return false;
}

std::string FZvkUiSettings::TakeNotice()
{
    std::lock_guard Guard(Lock);
    // Hands the message out once and leaves an empty text, so the same notice is not shown again.
    return std::exchange(Notice, std::string());
}

void FZvkUiSettings::TakeFileChanges(const std::string& ChangedDir)
{
    std::lock_guard Guard(Lock);
    std::error_code Failed;
    // Equal text settles it without asking the file system; equivalent() catches two spellings of
    // one folder. With the error code it returns false on failure instead of throwing, and the
    // change is then ignored.
    if (ChangedDir == ProfileDir || std::filesystem::equivalent(ChangedDir, ProfileDir, Failed))
        LoadLocked(nullptr);
}

void FZvkUiSettings::Replace(FZvkUiSettingsData NewData)
{
    std::lock_guard Guard(Lock);
    Data = std::move(NewData);
    // No file is touched. With both copies equal, a later Save writes only what differs from these
    // values, and bLoaded keeps the first access from loading the file over them.
    Written = Data;
    bLoaded = true;
}
