/*
 * Declares a picker widget that holds only interface state, namely finish, region, preset slot and
 * last mask, while colours and presets stay with the host behind Arguments.
 */
#pragma once

#include "Game/Chat/ColourPicker/ZvkNameColorPicker.h"
#include "Game/Chat/Public/Slots/ZvkSuitFinishPickerMaker.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <memory>

// The suit's finish: "Original" (what the character's materials give) or
// "Change Color" with a colour editor per region, and five presets per
// character in the lent preferences.
class SZvkSuitFinishPicker : public hv::SingleChildWidget
{
public:
    explicit SZvkSuitFinishPicker(FZvkSuitFinishPickerArgs InArguments);
    // The way to create one: the constructor alone leaves the widget without content and without
    // an editor.
    static std::shared_ptr<SZvkSuitFinishPicker> Make(FZvkSuitFinishPickerArgs Arguments);

    bool IsCustom() const { return bCustom; }
    int32_t GetRegion() const { return Region; }
    int32_t GetPresetSlot() const { return PresetSlot; }
    const std::shared_ptr<SZvkNameColorPicker>& GetEditor() const { return Editor; }

    void ClickRegion(int32_t Index);
    void ChooseColor(FZvkColor8 Color);
    void ChooseFinish(int32_t Index);
    void ChoosePresetSlot(int32_t Index);
    void LoadPreset();
    void SavePreset();
    bool IsSlotSaved() const;

    void Tick(const hv::UiGeometry& Geometry, double Now, float DeltaSeconds) override;

private:
    void Build();
    void SelectRegion(int32_t Index);
    void RebuildEditor();
    void Report(const FZvkSurfaceColors& Colors);
    bool ColorsAreCustom() const;

    FZvkSuitFinishPickerArgs Arguments;
    // Whether "Change Color" is chosen, which can be true while the colours are still the original
    // ones.
    bool bCustom = false;
    int32_t PresetSlot = 0;
    int32_t Region = 0;
    int32_t LastMask = 0;
    // Null until Build has run; its content is swapped for each new editor.
    std::shared_ptr<hv::SizeBox> EditorBox;
    std::shared_ptr<SZvkNameColorPicker> Editor;
};
