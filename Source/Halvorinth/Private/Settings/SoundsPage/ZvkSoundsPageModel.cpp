/*
 * Turns what the sounds page's controls report into changes to the sound settings in ui.json, and
 * turns stored values back into rows, volumes and file lines. Handlers that change a setting go
 * through SaveEvent or Save, which edit a copy and hand it to the store; getters read the store
 * afresh, so the model keeps no settings of its own. Feedback goes into one shared message:
 * failures write it, and a preview that passes its checks clears it. Choosing a preset or file
 * saves first and previews afterwards, because the preview reads the setting back from the store.
 */
#include "Game/Pawn/Public/ZvkCustomWav.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSoundCatalog.h"
#include "Game/Settings/SoundsPage/ZvkSoundsPage.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

FZvkUiSoundEventSetting ZvkEffectiveSoundSetting(const FZvkUiSoundSettings& Sounds, uint8_t Event)
{
    if (const auto Found = Sounds.Events.find(Event); Found != Sounds.Events.end())
        return Found->second;
    // An event number past the end of the catalog keeps the struct's own defaults, so the catalog
    // is not indexed out of range.
    FZvkUiSoundEventSetting Default;
    const auto& Catalog = ZvkGetUiSoundCatalog();
    if (Event < Catalog.size())
        Default.Preset = Catalog[Event].DefaultPreset;
    return Default;
}

int32_t ZvkSoundChoiceIndex(const FZvkUiSoundEvent& Event, const FZvkUiSoundEventSetting& Setting)
{
    const auto Count = static_cast<int32_t>(Event.Presets.size());
    // With three presets, None is row 3 and Custom is row 4. Both words are tested before the
    // catalog keys.
    if (hv::ZvkEqualsIgnoreCase(Setting.Preset, "none"))
        return Count;
    if (hv::ZvkEqualsIgnoreCase(Setting.Preset, "custom"))
        return Count + 1;
    for (int32_t At = 0; At < Count; ++At)
        if (hv::ZvkEqualsIgnoreCase(Event.Presets[static_cast<size_t>(At)].Key, Setting.Preset))
            return At;
    return 0;
}

std::string ZvkSoundPresetOfChoice(const FZvkUiSoundEvent& Event, int32_t Index)
{
    const auto Count = static_cast<int32_t>(Event.Presets.size());
    if (Index >= 0 && Index < Count)
        return Event.Presets[static_cast<size_t>(Index)].Key;
    // With three presets, 3 gives none, 4 or more gives custom, and a negative index gives the
    // first preset. With no presets, a negative index gives none as well.
    return Index == Count ? "none" : Index > Count ? "custom" : Event.Presets.empty() ? "none" : Event.Presets[0].Key;
}

int32_t ZvkSoundVolumeOfSlider(double Value)
{
    // A slider value of 0.625 gives 12.5 + 0.5 = 13 steps, so 65. A value of 1.2 gives 120, which
    // the clamp brings down to 100.
    const double Steps = std::floor(Value * 20.0 + 0.5);
    return std::clamp(static_cast<int32_t>(Steps) * 5, 0, 100);
}

std::vector<std::string> ZvkListCustomSoundFiles(const std::string& Folder)
{
    std::vector<std::string> Names;
    std::error_code Error;
    // The error_code overloads keep a missing or unreadable folder from throwing; the list is then
    // simply empty.
    if (!fs::is_directory(Folder, Error))
        return Names;
    for (fs::directory_iterator It(Folder, Error), End; !Error && It != End; It.increment(Error))
    {
        // Kept apart from the loop's Error, so an entry whose kind cannot be read is skipped
        // without ending the listing.
        std::error_code KindError;
        if (!It->is_regular_file(KindError))
            continue;
        const std::string Name = It->path().filename().string();
        if (ZvkIsValidCustomWavName(Name))
            Names.push_back(Name);
    }
    std::sort(Names.begin(), Names.end(), [](const std::string& A, const std::string& B) {
        return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
            // tolower is undefined for negative values, which a plain char can hold for bytes
            // outside ASCII.
            return std::tolower(static_cast<unsigned char>(X)) < std::tolower(static_cast<unsigned char>(Y));
        });
    });
    return Names;
}

FZvkSoundsPageModel::FZvkSoundsPageModel(FZvkUiSettings& InStore, std::string InCustomFolder, FHooks InHooks)
    : Store(InStore), CustomFolder(std::move(InCustomFolder)), Hooks(std::move(InHooks))
{
}

FZvkUiSoundSettings FZvkSoundsPageModel::Sounds() const { return Store.Current().Sounds; }

FZvkUiSoundEventSetting FZvkSoundsPageModel::SettingOf(uint8_t Event) const { return ZvkEffectiveSoundSetting(Sounds(), Event); }

bool FZvkSoundsPageModel::Save(const std::function<void(FZvkUiSoundSettings&)>& Change)
{
    // The change is applied to a copy, so a failed save leaves nothing to undo here.
    FZvkUiSettingsData Changed = Store.Current();
    Change(Changed.Sounds);
    std::string Error;
    if (Store.Save(Changed, Error))
        return true;
    *Message = Error.empty() ? "ui.json could not be saved." : "Not saved: " + Error;
    return false;
}

bool FZvkSoundsPageModel::SaveEvent(uint8_t Event, const std::function<void(FZvkUiSoundEventSetting&)>& Change)
{
    return Save([Event, &Change](FZvkUiSoundSettings& Sounds) {
        // Starts from the effective setting, so the first change to an event without an entry also
        // stores its default preset. Moving only the volume, for example, writes preset and volume
        // together.
        FZvkUiSoundEventSetting Setting = ZvkEffectiveSoundSetting(Sounds, Event);
        Change(Setting);
        Sounds.Events[Event] = Setting;
    });
}

void FZvkSoundsPageModel::SelectSoundChoice(uint8_t Event, int32_t Index)
{
    const auto& Catalog = ZvkGetUiSoundCatalog();
    if (Event >= Catalog.size())
        return;
    const std::string Preset = ZvkSoundPresetOfChoice(Catalog[Event], Index);
    if (!SaveEvent(Event, [&Preset](FZvkUiSoundEventSetting& Setting) { Setting.Preset = Preset; }))
        return;
    // There is nothing to hear for None or for Custom before a file is picked, so no preview runs
    // and the message line stays as it is.
    if (Preset == "none" || (Preset == "custom" && SettingOf(Event).File.empty()))
        return;
    PreviewSoundEvent(Event);
}

void FZvkSoundsPageModel::SetSoundVolume(uint8_t Event, double Value)
{
    const int32_t Volume = ZvkSoundVolumeOfSlider(Value);
    // Dragging inside one step writes nothing: 0.79 and 0.81 both come out as 80.
    if (Volume == SettingOf(Event).Volume)
        return;
    SaveEvent(Event, [Volume](FZvkUiSoundEventSetting& Setting) { Setting.Volume = Volume; });
}

void FZvkSoundsPageModel::PickCustomSoundFile(uint8_t Event, const std::string& Name)
{
    // Only names the folder listing would offer; anything else never reaches ui.json.
    if (!ZvkIsValidCustomWavName(Name))
    {
        *Message = Name + ": not a usable file name. The default sound plays.";
        return;
    }
    if (!SaveEvent(Event, [&Name](FZvkUiSoundEventSetting& Setting) {
            Setting.Preset = "custom";
            Setting.File = Name;
        }))
        return;
    // Cleared before the load below, so that the check does not rest on an earlier load of the
    // same name.
    ZvkClearCustomWavCache();
    FZvkPcmSound Sound;
    std::string Error;
    // The load serves only as a check. The choice is already saved and stays saved if it fails;
    // the message then tells the user what plays instead.
    if (ZvkLoadCustomWav(Name, Sound, Error))
        PreviewSoundEvent(Event);
    else
        *Message = Name + ": " + Error + ". The default sound plays.";
}

void FZvkSoundsPageModel::OpenCustomSoundsFolder()
{
    // A failure to create the folder is not reported here; the message comes from the open hook if
    // that fails too.
    std::error_code Ignored;
    fs::create_directories(CustomFolder, Ignored);
    std::string Error;
    if (Hooks.OpenFolder && !Hooks.OpenFolder(CustomFolder, Error))
        *Message = Error;
}

void FZvkSoundsPageModel::ResetSoundSettings()
{
    // Replaces the whole sound section, switches included. With no stored entries left, each event
    // falls back to its catalog preset.
    if (Save([](FZvkUiSoundSettings& Sounds) { Sounds = FZvkUiSoundSettings(); }))
        *Message = "All sounds are back to their defaults.";
}

void FZvkSoundsPageModel::PreviewSoundEvent(uint8_t Event)
{
    // Without a volume hook the preview runs at full volume. The mute test comes before the None
    // test, so a muted event set to None reports the mute.
    const float Master = Hooks.MasterVolume ? Hooks.MasterVolume() : 1.0f;
    if (Master <= 0.0f)
    {
        *Message = "Muted in the tray. Unmute to preview.";
        return;
    }
    if (hv::ZvkEqualsIgnoreCase(SettingOf(Event).Preset, "none"))
    {
        *Message = "This event is set to None.";
        return;
    }
    Message->clear();
    if (Hooks.Play)
        Hooks.Play(Event, Sounds(), Master);
}

void FZvkSoundsPageModel::SetSwitch(int32_t Index, bool bOn)
{
    // Any index other than 0 sets the second switch.
    Save([Index, bOn](FZvkUiSoundSettings& Sounds) { (Index == 0 ? Sounds.bOn : Sounds.bDuck) = bOn; });
}

bool FZvkSoundsPageModel::FileExists(uint8_t Event) const
{
    const std::string File = SettingOf(Event).File;
    std::error_code Error;
    return !File.empty() && fs::is_regular_file(fs::path(CustomFolder) / File, Error);
}

std::string FZvkSoundsPageModel::FileLineText(uint8_t Event) const
{
    const std::string File = SettingOf(Event).File;
    if (File.empty())
        return "No file yet \xC2\xB7 default plays";
    return FileExists(Event) ? File : File + " not found \xC2\xB7 default plays";
}
