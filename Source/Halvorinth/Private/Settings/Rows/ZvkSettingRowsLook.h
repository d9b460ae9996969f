#pragma once

#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Panels/ZvkScaleBox.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <memory>

// The settings window's fixed colours and scales, shared by its rows and frame.
// The widget layer takes display values: sRGB bytes as they are, and the
// palette's linear colours encoded.

inline hv::LinearColor ZvkSettingsSrgb(int R, int G, int B, float Alpha = 1.0f)
{
    return {static_cast<float>(R) / 255.0f, static_cast<float>(G) / 255.0f, static_cast<float>(B) / 255.0f, Alpha};
}

inline hv::LinearColor ZvkSettingsPalette(std::string_view Name)
{
    return ZvkUiDisplayColor(FZvkUiStyle::GetColor(Name));
}

// Pages are laid out at 0.75; a widget wrapped so shows at its own size.
inline constexpr float ZvkSettingsPageScale = 0.75f;

inline std::shared_ptr<hv::Widget> ZvkWrapDpiScaled(std::shared_ptr<hv::Widget> Content)
{
    auto Scaler = hv::MakeWidget<hv::DpiScaler>(std::move(Content));
    Scaler->DpiScale = 4.0f / 3.0f;
    return Scaler;
}

inline std::shared_ptr<hv::SizeBox> ZvkSettingsBox(std::shared_ptr<hv::Widget> Content, float Width = -1.0f, float Height = -1.0f)
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->WidthOverride = Width;
    Box->HeightOverride = Height;
    return Box;
}

inline std::shared_ptr<hv::TextBlock> ZvkSettingsText(hv::Attribute<std::string> Text, hv::UiFontSpec Font, hv::LinearColor Color)
{
    auto Block = hv::MakeWidget<hv::TextBlock>(std::move(Text));
    Block->Font = std::move(Font);
    Block->ColorAndOpacity = Color;
    return Block;
}

// An attribute bound to a getter, its type taken from the getter.
template <class Function>
auto ZvkBound(Function Getter)
{
    using FValue = std::decay_t<std::invoke_result_t<Function>>;
    return hv::Attribute<FValue>::Bind(std::move(Getter));
}
