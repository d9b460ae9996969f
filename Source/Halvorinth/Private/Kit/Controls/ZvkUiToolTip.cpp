/*
 * Provides a skinned tooltip widget and installs it as the application's tooltip maker. The
 * tooltip wraps its text at a fixed width and takes its background from the style, keeping the
 * default one if the brush is missing.
 */
#include "Game/Kit/Public/ZvkUiToolTip.h"

#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"

SZvkToolTip::SZvkToolTip(hv::Attribute<std::string> InText) : Text(std::move(InText))
{
    // Reads through the member, so a later change of Text shows up. The raw this relies on the
    // text block being the tooltip's own content and not outliving it.
    auto Shown = ZvkMakeText(hv::Attribute<std::string>::Bind([this] { return Text.Get(); }), 14.0f, false, "Ink");
    Shown->Tag = "SkinnedToolTipText";
    Shown->WrapTextAt = 460.0f;
    SetContent(Shown);
    Padding = hv::UiMargin{8.0f, 5.0f, 8.0f, 6.0f};
    const FZvkUiStyle* Style = FZvkUiStyle::Get();
    if (const FZvkUiBrush* Brush = Style ? Style->Brush("HV.ToolTip") : nullptr)
        Background = ZvkToWidgetBrush(*Brush);
}

std::shared_ptr<SZvkToolTip> ZvkMakeToolTip(hv::Attribute<std::string> Text)
{
    return hv::MakeWidget<SZvkToolTip>(std::move(Text));
}

void ZvkUseSkinnedToolTips(hv::UiApp& App)
{
    // The lambda captures nothing, so it stays valid for as long as the application keeps it.
    App.ToolTipMaker = [](const std::string& Text) -> std::shared_ptr<hv::Widget> { return ZvkMakeToolTip(Text); };
}
