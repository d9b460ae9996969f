/*
 * Builds the overlay's text blocks and flat panels in one shared look. Feed texts go through the
 * general text maker, which asks for the overlay font, and both makers turn the linear colour they
 * are given into a display colour once, while the widget is built.
 */
#include "Game/RaceOverlay/Overlay/ZvkOverlayLook.h"

#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Game/RaceOverlay/Readouts/ZvkOverlayColors.h"

hv::UiFontSpec ZvkOverlayFont(float Points, bool bBold)
{
    if (FZvkUiStyle::Get())
        return ZvkToWidgetFont(FZvkUiStyle::XoloniumFontPt(Points, bBold));
    hv::UiFontSpec Font;
    Font.Typeface = bBold ? "Bold" : "Regular";
    // Used only without a style; the size is the points times 4/3, so 12 points give 16.
    Font.Size = Points * 4.0f / 3.0f;
    return Font;
}

std::shared_ptr<hv::TextBlock> ZvkMakeOverlayText(hv::Attribute<std::string> Text, float Points, bool bBold, const hv::LinearColor& Color)
{
    auto Block = hv::MakeWidget<hv::TextBlock>(std::move(Text));
    Block->Font = ZvkOverlayFont(Points, bBold);
    Block->ColorAndOpacity = ZvkUiDisplayColor(Color);
    return Block;
}

std::shared_ptr<hv::TextBlock> ZvkMakeFeedText(const std::string& Text, float Points, bool bMuted, bool bBold)
{
    return ZvkMakeOverlayText(Text, Points, bBold, bMuted ? ZvkOverlayMutedColor() : ZvkOverlayTextColor());
}

std::shared_ptr<hv::Border> ZvkMakeOverlayPanel(std::shared_ptr<hv::Widget> Content, const hv::LinearColor& Color, float Alpha,
                                                const hv::UiMargin& Padding)
{
    auto Panel = hv::MakeWidget<hv::Border>(std::move(Content));
    // The brush is plain white, so that the tint alone decides the panel's colour and alpha.
    Panel->Background = hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
    Panel->BackgroundTint = ZvkUiDisplayColor(ZvkWithAlpha(Color, Alpha));
    Panel->Padding = Padding;
    return Panel;
}
