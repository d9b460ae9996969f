/*
 * Plain aggregates with defaults that describe brushes, name tones and the look of each widget
 * kind. A style mostly refers to its brushes by string key and holds colours, margins and fonts by
 * value, so a key has to be looked up in the style set before its brush can be drawn. The button
 * style is nested in the combo button style and the column style in the header row style, so a
 * field added to one also reaches the other. Nothing here checks a key or a range; the code that
 * fills a struct has to.
 */
#pragma once

#include "Game/Kit/Public/Slots/ZvkUiFontFamilies.h"
#include "Game/Kit/Public/Slots/ZvkUiGradients.h"
#include "Game/Kit/Style/ZvkCssGradient.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkMath.h"

#include <memory>
#include <string>
#include <vector>

// The plain values the style set hands to the widget layer. Widget styles
// name their brushes by key ("HV.Brush.Accent"); the set resolves them.

struct FZvkMargin
{
    // As a brush's nine-slice border these are fractions: 0.25 on a texture 64 wide is a border of
    // 16 pixels.
    float Left = 0.0f;
    float Top = 0.0f;
    float Right = 0.0f;
    float Bottom = 0.0f;
    // Compares the four floats exactly, so margins that differ only by rounding are unequal.
    friend bool operator==(const FZvkMargin&, const FZvkMargin&) = default;
};

// Decides which of FZvkUiBrush's other fields count, so set the kind together with them.
enum class EZvkBrushKind : uint8_t
{
    // Draws nothing.
    None,
    // The brush's colour, no image.
    Solid,
    RoundedBox,
    Image,
    // Nine-slice: Margin holds the border as fractions of the texture.
    Box,
};

struct FZvkUiBrush
{
    EZvkBrushKind Kind = EZvkBrushKind::None;
    // The solid colour, the rounded box's fill, or the image's tint.
    hv::LinearColor Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Copies of a brush share this texture and keep it alive. Null by default, so the kinds that
    // draw an image need it set.
    std::shared_ptr<hv::Texture2D> Texture;
    float ImageWidth = 0.0f;
    float ImageHeight = 0.0f;
    bool bTiled = false;
    FZvkMargin Margin;
    float CornerRadius = 0.0f;
    // Transparent by default and 0 wide: an outline needs both a colour with alpha and a width.
    hv::LinearColor OutlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float OutlineWidth = 0.0f;
};

// The parsed form of an FZvkNameToneRow. The colours stand in the same order as the row's array,
// Base first and Muted last.
struct FZvkNameTone
{
    // The nameTone setting is matched against this, so a renamed id no longer fits values already
    // saved. Ids over 32 characters cannot be chosen from ui.json, because the settings reader
    // drops them.
    std::string Id;
    std::string Label;
    hv::LinearColor Base;
    hv::LinearColor Stripe;
    hv::LinearColor Selection;
    hv::LinearColor Header;
    hv::LinearColor Muted;
};

struct FZvkButtonStyle
{
    std::string Normal;
    std::string Hovered;
    std::string Pressed;
    std::string Disabled;
    FZvkMargin NormalPadding;
    FZvkMargin PressedPadding;
    hv::LinearColor NormalForeground{1.0f, 1.0f, 1.0f, 1.0f};
    hv::LinearColor HoveredForeground{1.0f, 1.0f, 1.0f, 1.0f};
    hv::LinearColor PressedForeground{1.0f, 1.0f, 1.0f, 1.0f};
    hv::LinearColor DisabledForeground{1.0f, 1.0f, 1.0f, 1.0f};
};

// The text colours default to opaque black on a white background, unlike the other styles here,
// whose foregrounds default to white.
struct FZvkEditableTextBoxStyle
{
    std::string BackgroundNormal;
    std::string BackgroundHovered;
    std::string BackgroundFocused;
    std::string BackgroundReadOnly;
    FZvkMargin Padding;
    FZvkFontInfo Font;
    hv::LinearColor Foreground{0.0f, 0.0f, 0.0f, 1.0f};
    hv::LinearColor Background{1.0f, 1.0f, 1.0f, 1.0f};
    hv::LinearColor ReadOnlyForeground{0.0f, 0.0f, 0.0f, 1.0f};
    hv::LinearColor FocusedForeground{0.0f, 0.0f, 0.0f, 1.0f};
};

enum class EZvkCheckBoxType : uint8_t
{
    CheckBox,
    ToggleButton,
};

// An image's index is state * 3 + interaction: checked and hovered is 1 * 3 + 1 = 4, undetermined
// and pressed is 2 * 3 + 2 = 8.
struct FZvkCheckBoxStyle
{
    EZvkCheckBoxType Type = EZvkCheckBoxType::CheckBox;
    // Unchecked, checked, undetermined; each normal, hovered, pressed.
    std::array<std::string, 9> Images;
    FZvkMargin Padding;
    hv::LinearColor Foreground{1.0f, 1.0f, 1.0f, 1.0f};
};

struct FZvkComboButtonStyle
{
    FZvkButtonStyle Button;
    std::string DownArrowImage;
    std::string MenuBorderBrush;
    FZvkMargin MenuBorderPadding;
    FZvkMargin ContentPadding;
    FZvkMargin DownArrowPadding;
};

struct FZvkSliderStyle
{
    std::string BarNormal;
    std::string BarHovered;
    std::string BarDisabled;
    // The thumbs are whole brushes, not keys like the bars, so they need no lookup in the set.
    FZvkUiBrush ThumbNormal;
    FZvkUiBrush ThumbHovered;
    FZvkUiBrush ThumbDisabled;
    float BarThickness = 2.0f;
};

struct FZvkScrollBarStyle
{
    std::string HorizontalBackground;
    std::string VerticalBackground;
    std::string VerticalTopSlot;
    std::string VerticalBottomSlot;
    std::string HorizontalTopSlot;
    std::string HorizontalBottomSlot;
    std::string ThumbNormal;
    std::string ThumbHovered;
    std::string ThumbDragged;
    float Thickness = 8.0f;
};

struct FZvkTableRowStyle
{
    std::string SelectorFocused;
    std::string ActiveBrush;
    std::string ActiveHovered;
    std::string InactiveBrush;
    std::string InactiveHovered;
    std::string ActiveHighlighted;
    std::string InactiveHighlighted;
    std::string EvenRowBackground;
    std::string OddRowBackground;
    std::string EvenRowHovered;
    std::string OddRowHovered;
    hv::LinearColor TextColor{1.0f, 1.0f, 1.0f, 1.0f};
    hv::LinearColor SelectedTextColor{1.0f, 1.0f, 1.0f, 1.0f};
};

struct FZvkTableViewStyle
{
    std::string Background;
};

struct FZvkHeaderColumnStyle
{
    std::string Normal;
    std::string Hovered;
    std::string SortAscending;
    std::string SortDescending;
    std::string SortPrimaryAscending;
    std::string SortPrimaryDescending;
    std::string MenuDropdown;
    std::string MenuDropdownNormalBorder;
    std::string MenuDropdownHoveredBorder;
};

struct FZvkHeaderRowStyle
{
    FZvkHeaderColumnStyle Column;
    // Takes nothing over from Column: a style that wants both alike has to fill both.
    FZvkHeaderColumnStyle LastColumn;
    // Empty: the widget layer's own splitter handle.
    std::string SplitterNormal;
    std::string SplitterHovered;
    std::string Background;
    std::string HorizontalSeparator;
    hv::LinearColor Foreground{1.0f, 1.0f, 1.0f, 1.0f};
};

struct FZvkTextBlockStyle
{
    FZvkFontInfo Font;
    hv::LinearColor Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Has no visible effect while ShadowColor keeps its default alpha of 0.
    hv::Vector2 ShadowOffset;
    // Alpha 0: no shadow.
    hv::LinearColor ShadowColor{0.0f, 0.0f, 0.0f, 0.0f};
};
