#pragma once

#include "Platform/Ui/Core/ZvkUiAttribute.h"
#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Draw/ZvkDrawList.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "Platform/Ui/Text/ZvkTextShaper.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One start-menu entry; a separator ignores every other field.
struct FZvkStartMenuItem
{
    // The row's tag ("Start.Play"); empty for a separator.
    std::string Id;
    std::string Label;
    std::string Icon;
    hv::Delegate<void()> OnClicked;
    bool bSeparator = false;
    // When set, the row opens a submenu of what it returns, asked anew at
    // every opening; OnClicked is then not used.
    std::function<std::vector<FZvkStartMenuItem>()> Submenu;
    hv::Attribute<bool> IsEnabled{true};
    // Empty for none.
    std::string ToolTip;
};

// The start menu's panel, and the panel of each of its submenus: a banner
// strip on the left and one row per entry. Choosing a row runs OnClose
// first, then the row's action; it has no keys of its own.
class SZvkStartMenu : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        std::vector<FZvkStartMenuItem> Entries;
        std::string BannerText = "Halvorinth 2001";
        float Width = 340.0f;
        hv::Delegate<void()> OnClose;
    };
    explicit SZvkStartMenu(FArguments InArguments);
    ~SZvkStartMenu() override = default;
    static std::shared_ptr<SZvkStartMenu> Make(FArguments Arguments);

    // Clears the rows and builds one per entry.
    void BuildItems();
    // The content of a submenu's pop-up.
    std::shared_ptr<hv::Widget> MakeSubmenu(const FZvkStartMenuItem& Entry) const;

protected:
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    void Construct(const std::string& BannerText, float Width);
    std::shared_ptr<hv::Widget> MakeRow(const FZvkStartMenuItem& Entry);
    std::shared_ptr<hv::Widget> MakeSubmenuRow(const FZvkStartMenuItem& Entry);

    std::vector<FZvkStartMenuItem> Entries;
    hv::Delegate<void()> OnClose;
    std::shared_ptr<hv::VerticalBox> Rows;
};

// The vertical banner: a gradient strip with its text reading upwards from
// 10 units above the bottom. 34 wide; as high as the panel gives it.
class SZvkStartBanner : public hv::Widget
{
public:
    explicit SZvkStartBanner(std::string InText) : Text(std::move(InText)) {}
    ~SZvkStartBanner() override = default;
    std::string GetReadableText() const override { return Text; }

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {34.0f, 0.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    std::string Text;
};

// Shapes Text in Font and adds it as one text element in Tint over Where
// from its origin; returns its width.
float ZvkDrawShapedText(hv::DrawList& Elements, int32_t Layer, const hv::UiGeometry& Where, const hv::UiRect& Clip, const std::string& Text,
                        const hv::UiFontSpec& Font, const hv::LinearColor& Tint, const hv::TextShaper& Shaper);
