#pragma once

#include "Game/MainMenu/Public/ZvkMenuPages.h"
#include "Platform/Public/World/ZvkMath.h"
#include "Platform/Ui/Core/ZvkUiAttribute.h"

#include <memory>
#include <string>
#include <vector>

class FZvkSettingsWindow;
namespace hv
{
class Widget;
}

// One bit of a readout line: a text, a text in a colour of its own, or a dot between.
struct FZvkReadoutPart
{
    FZvkReadoutPart() : bSeparator(true) {}
    FZvkReadoutPart(hv::Attribute<std::string> InText) : Text(std::move(InText)) {}
    FZvkReadoutPart(hv::Attribute<std::string> InText, const hv::LinearColor& InColor) : Text(std::move(InText)), bHasColor(true), Color(InColor) {}

    hv::Attribute<std::string> Text;
    bool bHasColor = false;
    bool bSeparator = false;
    hv::LinearColor Color{1.0f, 1.0f, 1.0f, 1.0f};
};

// A sunken strip of parts, the last filling the line unless a trailing widget does.
std::shared_ptr<hv::Widget> ZvkMakeReadoutField(std::string Tag, std::vector<FZvkReadoutPart> Parts, std::shared_ptr<hv::Widget> Trailing = nullptr);
// A preview under its caption.
std::shared_ptr<hv::Widget> ZvkBuildPreviewGroup(const std::string& Caption, std::shared_ptr<hv::Widget> Content);

// The live preview beside a settings page; none for a page without one.
std::shared_ptr<hv::Widget> ZvkBuildSettingsPreview(FZvkSettingsWindow& Window, EZvkMenuPage Page);
// From this desktop width the preview stands in a column beside the page, below it above the page.
inline constexpr double ZvkPreviewSideColumnFromWidth = 1660.0;
// The page with its preview beside it or above it, as the desktop's width allows.
std::shared_ptr<hv::Widget> ZvkPlaceSettingsPreview(FZvkSettingsWindow& Window, std::shared_ptr<hv::Widget> Page, std::shared_ptr<hv::Widget> Preview);
