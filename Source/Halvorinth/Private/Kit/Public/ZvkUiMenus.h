#pragma once

#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Platform/Ui/Controls/ZvkComboBox.h"
#include "Platform/Ui/Core/ZvkUiDelegate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One row of a menu; a separator ignores every other field.
struct FZvkMenuItem
{
    std::string Tag;
    std::string Label;
    // Shown at the row's right end; empty: none, taking no space.
    std::string Hint;
    hv::Attribute<bool> IsChecked{false};
    hv::Attribute<bool> IsEnabled{true};
    bool bSeparator = false;
    hv::Delegate<void()> OnClicked;
    // Shown instead of the label when set.
    std::shared_ptr<hv::Widget> Content;
};

// The check mark of a menu row, in a 26 px square.
class SZvkMenuCheck : public hv::Widget
{
public:
    hv::Attribute<bool> Checked{false};
    hv::Attribute<hv::LinearColor> Color{hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f}};

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {26.0f, 26.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;
};

// The framed panel of a drop-down menu, rows top to bottom; MinWidth 0 or
// less sets no minimum. Opening and closing it is the caller's.
std::shared_ptr<hv::Widget> ZvkMakeMenuContent(const std::vector<FZvkMenuItem>& Items, float MinWidth);

// A sunken field with a small arrow button whose list is a menu with rows
// tagged Tag_0, Tag_1, ... Choosing a row calls OnSelect with its index and
// closes the list; the caller keeps the choice in SelectedIndex's source.
std::shared_ptr<hv::ComboButton> ZvkMakeComboBox(std::string Tag, std::shared_ptr<const std::vector<std::string>> Options,
                                                 hv::Attribute<int32_t> SelectedIndex, std::function<void(int32_t)> OnSelect);
