#pragma once

#include "Platform/Ui/Controls/ZvkButton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The ten push-button kinds; any other number builds as Normal.
enum class EZvkButtonKind : uint8_t
{
    Normal = 0,
    Default = 1,
    Small = 2,
    Large = 3,
    Caption = 4,
    CaptionClose = 5,
    Taskbar = 6,
    TaskbarBold = 7,
    LargeDefault = 8,
    LeftAligned = 9,
};

struct FZvkButtonMetrics
{
    float Height = 30.0f;
    // 0: the content's natural width.
    float Width = 0.0f;
    float PadLeft = 16.0f;
    float PadRight = 16.0f;
    float FontPx = 14.0f;
    uint8_t bBold = 0;
    // 0: the content is stretched (a text then reads from the left).
    uint8_t bCenter = 1;
    uint8_t Bevel = 1;
    uint8_t BevelDown = 3;
    const char* Fill = "MetalButton";
    const char* FillDown = "MetalButtonDown";
    const char* TextColor = "ButtonText";
};

FZvkButtonMetrics ZvkGetButtonMetrics(uint8_t Kind);
// No brushes, no padding: the kit's looks are drawn by its bevel boxes.
hv::ButtonStyle ZvkInvisibleButtonStyle();
// The style set's button brushes under Key, or the widget layer's own
// button look when the set has none; no padding around the content.
hv::ButtonStyle ZvkStyleSetButtonStyle(const char* Key);

// A kit button: asks for the click sound before its click runs, and shows
// being disabled in its own colours rather than faded.
class SZvkKitButton : public hv::Button
{
public:
    using hv::Button::Button;

protected:
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;
    void Click() override;
};

using FZvkClick = hv::Delegate<void()>;

std::shared_ptr<SZvkKitButton> ZvkBuildButton(std::string Tag, std::shared_ptr<hv::Widget> Content, FZvkClick OnClicked, uint8_t Kind,
                                              hv::Attribute<bool> IsDown, hv::Attribute<bool> IsEnabled);
// A button around any content; the caller styles the content.
std::shared_ptr<SZvkKitButton> ZvkMakeButton(std::string Tag, std::shared_ptr<hv::Widget> Content, FZvkClick OnClicked,
                                             uint8_t Kind = 0, hv::Attribute<bool> IsDown = false, hv::Attribute<bool> IsEnabled = true);
// A button with a text label in the kind's font and colour.
std::shared_ptr<SZvkKitButton> ZvkMakeTextButton(std::string Tag, hv::Attribute<std::string> Label, FZvkClick OnClicked, uint8_t Kind = 0,
                                                 hv::Attribute<bool> IsDown = false, hv::Attribute<bool> IsEnabled = true);
// A tab with an optional icon (empty name: none); IsOn marks the chosen tab.
std::shared_ptr<SZvkKitButton> ZvkMakeIconTextButton(std::string Tag, hv::Attribute<std::string> Label, hv::Attribute<bool> IsOn,
                                                     FZvkClick OnClicked, std::string Icon = {});
// A row of segments tagged Tag_0, Tag_1, ..., equal in width unless a label
// needs more (it then takes what it needs; only a row too narrow for every
// label shrinks them); the caller keeps the choice and changes
// SelectedIndex's source in OnSelect.
std::shared_ptr<hv::Widget> ZvkMakeSegmentedButtons(const std::string& Tag, const std::vector<std::string>& Options,
                                                    hv::Attribute<int32_t> SelectedIndex, std::function<void(int32_t)> OnSelect);
