#pragma once

#include "Game/Kit/Public/Slots/ZvkUiFontFamilies.h"
// Kit users show movement style names through ZvkReplaceStyleNamesForDisplay.
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class FZvkUiStyle;

namespace hv
{
class HarfBuzzShaper;
}

// The style set's font as the widget layer asks for it: the family by name,
// the size in pixels, ligatures off in the monospace families.
hv::UiFontSpec ZvkToWidgetFont(const FZvkFontInfo& Font);
// The interface font at Pixels CSS pixels.
hv::UiFontSpec ZvkUiWidgetFont(float Pixels, bool bBold);
// Registers the style set's families with the shaper under their names
// (those of the process-wide set, when none is named).
void ZvkRegisterUiFonts(hv::HarfBuzzShaper& Shaper);
void ZvkRegisterUiFonts(hv::HarfBuzzShaper& Shaper, const FZvkUiStyle& Style);

// A text in the interface font at Px in the palette colour ColorName
// (magenta for an unknown name).
std::shared_ptr<hv::TextBlock> ZvkMakeText(hv::Attribute<std::string> Text, float Px, bool bBold, std::string_view ColorName);

// Binds the block's colour to a function of linear colour, asked at every
// paint. Returns the block for chaining.
hv::TextBlock& ZvkBindTextColor(hv::TextBlock& Block, std::function<hv::LinearColor()> Color);

// Name, an underscore and the decimal Index: "Row_3".
std::string ZvkMakeIndexedName(std::string_view Name, int32_t Index);
