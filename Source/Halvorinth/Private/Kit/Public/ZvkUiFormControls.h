#pragma once

#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"

#include <functional>
#include <memory>
#include <string>

// The tick of check boxes and menu rows: two legs 2 px thick, turned by 40
// degrees about (X + C/2, Y + D/2), in the widget's local pixels; D is the
// long arm, C the short one.
void ZvkPaintCheckTick(const FZvkPaintTarget& Target, int32_t Layer, float X, float Y, float C, float D, const hv::LinearColor& Color);

// The sunken 18 px box of a check box, ticked while Checked.
class SZvkCheckGlyph : public hv::Widget
{
public:
    explicit SZvkCheckGlyph(hv::Attribute<bool> InChecked) : Checked(std::move(InChecked)) {}
    hv::Attribute<bool> Checked;

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {18.0f, 18.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;
};

// A glyph and its label; a click, Enter or space asks OnChanged for the
// other state, and the caller's IsChecked shows it.
class SZvkCheckBox : public hv::Button
{
public:
    using hv::Button::Button;
    hv::Attribute<bool> IsChecked{false};
    std::function<void(bool)> OnChanged;

protected:
    void Click() override;
};

// A two-pixel etched separator, horizontal or vertical.
class SZvkEtchedLine : public hv::Widget
{
public:
    explicit SZvkEtchedLine(bool bInVertical) : bVertical(bInVertical) {}
    const bool bVertical;

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return bVertical ? hv::UiVec{4.0f, 28.0f} : hv::UiVec{8.0f, 2.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;
};

// LabelWidth 0 or less: the label's natural width. An empty, unbound label
// leaves no gap.
std::shared_ptr<SZvkCheckBox> ZvkMakeCheckBox(std::string Tag, hv::Attribute<bool> IsChecked, std::function<void(bool)> OnChanged,
                                              hv::Attribute<std::string> Label = {}, float LabelPx = 15.0f, float Gap = 8.0f,
                                              float LabelWidth = 0.0f);
std::shared_ptr<SZvkCheckGlyph> ZvkMakeCheckGlyph(hv::Attribute<bool> Checked);

struct FZvkTextFieldArguments
{
    std::string Tag;
    std::string Text;
    hv::Delegate<void(const std::string&)> OnTextChanged;
    hv::Delegate<void(const std::string&, hv::TextCommit)> OnTextCommitted;
    hv::Attribute<std::string> HintText;
    // Receives the inner text box, for callers that reach it later.
    std::shared_ptr<hv::EditableText>* OutTextBox = nullptr;
    bool bIsReadOnly = false;
};
// The sunken 30 px field around a text box, ringed while the box has focus.
std::shared_ptr<hv::Widget> ZvkMakeTextField(FZvkTextFieldArguments Arguments);
// The text box of such a field alone, in the style set's "HV.Field" text
// look, for a caller that frames it itself.
std::shared_ptr<hv::EditableText> ZvkMakeFieldTextBox(FZvkTextFieldArguments Arguments);
// True while the widget lives and has keyboard focus: a field's focus look.
hv::Attribute<bool> ZvkHasKeyboardFocus(const std::shared_ptr<hv::Widget>& Widget);

// A frame with its caption over the top edge, 11 px from the left.
std::shared_ptr<hv::Widget> ZvkMakeGroupBox(hv::Attribute<std::string> Label, std::shared_ptr<hv::Widget> Content);
// A list's header cell.
std::shared_ptr<hv::Widget> ZvkMakeHeaderBar(hv::Attribute<std::string> Text, hv::HAlign Alignment);
std::shared_ptr<SZvkEtchedLine> ZvkMakeEtchedLine(bool bVertical);
// The selected row of a custom list: a white frame over a dark band when
// solid, a dotted frame otherwise.
int32_t ZvkPaintRowFocus(const FZvkPaintTarget& Target, int32_t Layer, bool bSolid);
