#pragma once

#include "Game/Chat/ColourPicker/ZvkNameColorModel.h"
#include "Platform/Ui/Controls/ZvkColorWheel.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <memory>

// One colour chosen on a hue wheel with brightness and hex input. In name
// mode every colour is snapped to a name shade and handed back by "Use
// colour" or Enter; in material mode every change is handed back at once,
// exact, and there are no buttons.
class SZvkNameColorPicker : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        bool bMaterialMode = false;
        FZvkColor8 Color;
        hv::Delegate<void(FZvkColor8)> OnColorChosen;
        hv::Delegate<void()> OnCancel;
    };

    explicit SZvkNameColorPicker(FArguments InArguments);
    static std::shared_ptr<SZvkNameColorPicker> Make(FArguments Arguments);

    const FZvkNameColorModel& Model() const { return State; }

    hv::Reply OnPreviewKeyDown(const hv::UiGeometry& Where, const hv::KeyEvent& Event) override;
    hv::Reply OnKeyDown(const hv::UiGeometry& Where, const hv::KeyEvent& Event) override;

private:
    void Build();
    void Hand(const std::optional<FZvkColor8>& Chosen);
    void SetColor(const FZvkHsv& Hsv);
    void OnHexChanged(const std::string& Text);
    void Accept();

    FZvkNameColorModel State;
    hv::Delegate<void(FZvkColor8)> OnColorChosen;
    hv::Delegate<void()> OnCancel;
    std::shared_ptr<hv::ColorWheel> Wheel;
    std::shared_ptr<hv::EditableText> HexBox;
    bool bWritingHex = false;
};
