#pragma once

#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Platform/Ui/Controls/ZvkMenuAnchor.h"
#include "Platform/Ui/Core/ZvkUiAttribute.h"
#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <memory>
#include <string>
#include <vector>

// One field of a window's status bar: a widget, or else a text.
struct FZvkStatusField
{
    hv::Attribute<std::string> Text;
    std::shared_ptr<hv::Widget> Widget;
    // Takes the free width of the bar.
    bool Fill = false;
    // Given to the field's bevel box; empty for none.
    std::string Tag;
};

// One menu of a window's menu bar.
struct FZvkWindowMenu
{
    std::string Title;
    std::vector<FZvkMenuItem> Items;
};

// The frame of a desktop window: caption bar with icon, title and caption
// buttons, an optional menu bar, the body, an optional status bar, the metal face and its shadow.
// It keeps no window state: whether it is active or may move and what its
// buttons do come from its creator.
class SZvkWindow : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        std::string WindowId;
        hv::Attribute<std::string> Title;
        hv::Attribute<std::string> Icon{std::string("logo")};
        hv::Attribute<bool> IsActive{true};
        hv::Attribute<bool> CanMove{true};
        bool ShowMinimize = true;
        bool ShowMaximize = true;
        bool ShowClose = true;
        std::vector<FZvkWindowMenu> Menus;
        std::vector<FZvkStatusField> StatusFields;
        bool ShowSizeGrip = true;
        bool ShowShadow = true;
        bool ShowCaption = true;
        bool PopupLook = false;
        hv::Delegate<void()> OnMinimize;
        hv::Delegate<void()> OnMaximize;
        hv::Delegate<void()> OnClose;
        hv::Delegate<void()> OnActivate;
        // The offset from where the drag began; finished on release.
        hv::Delegate<void(hv::UiVec Offset, bool bFinished)> OnDrag;
        std::shared_ptr<hv::Widget> Content;
    };
    explicit SZvkWindow(FArguments InArguments);
    static std::shared_ptr<SZvkWindow> Make(FArguments Arguments);

    // Replaces the body.
    void SetBody(std::shared_ptr<hv::Widget> Body) { ContentBox->SetContent(std::move(Body)); }
    // Closes every open menu of the menu bar; true when one was open.
    bool CloseMenus();

    hv::Reply OnPreviewMouseButtonDown(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;

    // For the caption's drag.
    bool CanMoveNow() const { return CanMove.Get(); }
    void BeginDrag(hv::UiVec ScreenPosition);
    void DragTo(hv::UiVec ScreenPosition, float Scale, bool bFinished);
    bool IsDragging() const { return bDragging; }

protected:
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    void Build(FArguments& Arguments);
    std::shared_ptr<hv::Widget> MakeCaptionBar(FArguments& Arguments);
    std::shared_ptr<hv::Widget> MakeMenuBar(const std::vector<FZvkWindowMenu>& Menus);
    std::shared_ptr<hv::Widget> MakeStatusBar(const FArguments& Arguments) const;

    std::string WindowId;
    hv::Attribute<std::string> Title;
    hv::Attribute<std::string> Icon;
    hv::Attribute<bool> IsActive;
    hv::Attribute<bool> CanMove;
    bool bShowShadow = true;
    bool bPopupLook = false;
    hv::Delegate<void()> OnActivate;
    hv::Delegate<void(hv::UiVec, bool)> OnDrag;
    std::shared_ptr<hv::SizeBox> ContentBox;
    std::vector<std::weak_ptr<hv::MenuAnchor>> MenuAnchors;
    bool bDragging = false;
    hv::UiVec DragStart;
};

// The caption bar's draggable background.
class SZvkCaption : public hv::SingleChildWidget
{
public:
    SZvkCaption(std::weak_ptr<SZvkWindow> InWindow, hv::Attribute<bool> InIsActive, std::shared_ptr<hv::Widget> InContent);

    hv::Reply OnMouseButtonDown(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    hv::Reply OnMouseMove(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    hv::Reply OnMouseButtonUp(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    void OnMouseCaptureLost() override;

protected:
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    bool HoldsCapture() const;

    std::weak_ptr<SZvkWindow> Window;
    hv::Attribute<bool> IsActive;
    hv::UiVec LastPointer;
    float LastScale = 1.0f;
};

// One caption button's 12 x 12 glyph.
enum class EZvkCaptionGlyph : uint8_t
{
    Minimize = 0,
    Maximize = 1,
    Close = 2,
};

class SZvkCaptionGlyph : public hv::Widget
{
public:
    explicit SZvkCaptionGlyph(EZvkCaptionGlyph InKind) : Kind(InKind) {}

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {12.0f, 12.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    EZvkCaptionGlyph Kind;
};

// A menu title with its first character underlined.
class SZvkMnemonicText : public hv::Widget
{
public:
    SZvkMnemonicText(std::string InText, hv::UiFontSpec InFont, hv::Attribute<hv::LinearColor> InColor)
        : Text(std::move(InText)), Font(std::move(InFont)), Color(std::move(InColor))
    {
    }
    std::string GetReadableText() const override { return Text; }

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext& Context) const override;
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    std::string Text;
    hv::UiFontSpec Font;
    hv::Attribute<hv::LinearColor> Color;
};

// The menu bar's dark and light bottom edge lines under its content.
class SZvkMenuBarFrame : public hv::SingleChildWidget
{
public:
    using hv::SingleChildWidget::SingleChildWidget;

protected:
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;
};
