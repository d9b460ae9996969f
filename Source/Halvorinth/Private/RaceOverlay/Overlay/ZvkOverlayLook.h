#pragma once

#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkBorder.h"

#include <memory>
#include <string>

// The overlay's one font: the interface's Xolonium family at Points, else
// the default font.
hv::UiFontSpec ZvkOverlayFont(float Points, bool bBold);

// A text in the overlay font, its colour linear.
std::shared_ptr<hv::TextBlock> ZvkMakeOverlayText(hv::Attribute<std::string> Text, float Points, bool bBold, const hv::LinearColor& Color);
// The feed's texts: muted or main colour.
std::shared_ptr<hv::TextBlock> ZvkMakeFeedText(const std::string& Text, float Points, bool bMuted, bool bBold);

// A plain panel in a linear colour at Alpha around Content.
std::shared_ptr<hv::Border> ZvkMakeOverlayPanel(std::shared_ptr<hv::Widget> Content, const hv::LinearColor& Color, float Alpha,
                                                const hv::UiMargin& Padding);
