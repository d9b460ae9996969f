#pragma once

#include "Game/Profile/Public/UiSettings/ZvkUiSoundCatalog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class FZvkSettingsWindow;
class FZvkUiSettings;
namespace hv
{
class Widget;
}

// The event's stored entry, or its default preset at 80 % with no file.
FZvkUiSoundEventSetting ZvkEffectiveSoundSetting(const FZvkUiSoundSettings& Sounds, uint8_t Event);
// The drop-down's row: a preset's place, then None, then Custom file…; a
// preset the event does not offer shows the first.
int32_t ZvkSoundChoiceIndex(const FZvkUiSoundEvent& Event, const FZvkUiSoundEventSetting& Setting);
std::string ZvkSoundPresetOfChoice(const FZvkUiSoundEvent& Event, int32_t Index);
// Steps of 5 %, halves rounded up, inside 0..100.
int32_t ZvkSoundVolumeOfSlider(double Value);
// The valid .wav files directly in Folder, sorted by name with letter case ignored.
std::vector<std::string> ZvkListCustomSoundFiles(const std::string& Folder);

// The page's handlers over a ui.json store: every change is saved at once,
// and a failed save leaves the settings as they were.
class FZvkSoundsPageModel
{
public:
    struct FHooks
    {
        // The profile's volume, 0 to 1.
        std::function<float()> MasterVolume;
        // Plays one event as a preview; absent when nothing can play.
        std::function<void(uint8_t Event, const FZvkUiSoundSettings& Sounds, float Master)> Play;
        std::function<bool(const std::string& Folder, std::string& OutError)> OpenFolder;
    };

    FZvkSoundsPageModel(FZvkUiSettings& InStore, std::string InCustomFolder, FHooks InHooks);

    FZvkUiSoundSettings Sounds() const;
    FZvkUiSoundEventSetting SettingOf(uint8_t Event) const;
    const std::string& GetMessage() const { return *Message; }
    // The message line outlives a rebuild of the page.
    void ShareMessage(std::shared_ptr<std::string> Line) { Message = std::move(Line); }

    void SelectSoundChoice(uint8_t Event, int32_t Index);
    void SetSoundVolume(uint8_t Event, double Value);
    void PickCustomSoundFile(uint8_t Event, const std::string& Name);
    void OpenCustomSoundsFolder();
    void ResetSoundSettings();
    void PreviewSoundEvent(uint8_t Event);
    // 0 for Messenger sounds, 1 for Quieter while racing.
    void SetSwitch(int32_t Index, bool bOn);

    // "No file yet · default plays", the name, or the name and " not found · default plays".
    std::string FileLineText(uint8_t Event) const;
    bool FileExists(uint8_t Event) const;
    const std::string& GetCustomFolder() const { return CustomFolder; }

private:
    bool Save(const std::function<void(FZvkUiSoundSettings&)>& Change);
    bool SaveEvent(uint8_t Event, const std::function<void(FZvkUiSoundEventSetting&)>& Change);

    FZvkUiSettings& Store;
    std::string CustomFolder;
    FHooks Hooks;
    std::shared_ptr<std::string> Message = std::make_shared<std::string>();
};

// The twelve events with their sounds, the two switches and the note on
// custom files; written to ui.json at once.
std::shared_ptr<hv::Widget> ZvkBuildSoundsPage(FZvkSettingsWindow& Window);
// The model behind a page ZvkBuildSoundsPage built; null for any other widget.
std::shared_ptr<FZvkSoundsPageModel> ZvkSoundsPageModelOf(const std::shared_ptr<hv::Widget>& Page);
