#pragma once

#include "Platform/Ui/Draw/ZvkUiFontSpec.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <array>
#include <cstdint>
#include <memory>

// The main menu's small widgets that draw themselves from rectangles, lines,
// gradients and text instead of pictures. Colours are linear and multiplied
// by the inherited tint; edges are whole pixels of the snapped rectangle.
// Each paint returns the layer it last drew on.

// The desktop's wallpaper: a three-stop gradient of one of three schemes,
// chosen once per process, under three groups of faint wavy lines.
class SZvkWallpaper : public hv::Widget
{
public:
    SZvkWallpaper();
    static std::shared_ptr<SZvkWallpaper> Make() { return hv::MakeWidget<SZvkWallpaper>(); }

    static constexpr int32_t SchemeCount = 3;
    // The same for every wallpaper until the process ends.
    static int32_t GetScheme();
    // The scheme's colours at 0, 58 % and 100 % of the height.
    static std::array<hv::LinearColor, 3> SchemeStops(int32_t Scheme);

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;
};

// A separator of two stacked bands, each as thick as the widget is high
// (at least one pixel): the dark one, and the light one below it.
class SZvkEdgeLine : public hv::Widget
{
public:
    struct FArguments
    {
        hv::Attribute<hv::LinearColor> DarkColor{hv::LinearColor{0.0f, 0.0f, 0.0f, 0.55f}};
        hv::Attribute<hv::LinearColor> LightColor{hv::LinearColor{1.0f, 1.0f, 1.0f, 0.08f}};
        float Thickness = 1.0f;
    };
    explicit SZvkEdgeLine(FArguments InArguments);
    static std::shared_ptr<SZvkEdgeLine> Make(FArguments Arguments) { return hv::MakeWidget<SZvkEdgeLine>(std::move(Arguments)); }

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {1.0f, Arguments.Thickness}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    FArguments Arguments;
};

// Over a preview picture: a faint white ring at the edge, a black one inside.
class SZvkPreviewFrame : public hv::Widget
{
public:
    SZvkPreviewFrame();

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;
};

// The line between two event sound rows; the light kind starts a group.
class SZvkSoundRowLine : public hv::Widget
{
public:
    explicit SZvkSoundRowLine(hv::Attribute<bool> InLight = false);

    hv::Attribute<bool> Light;

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {0.0f, 1.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;
};

// The dotted tree connector of a settings rail entry; the last entry of a
// group stops its vertical run at the middle.
class SZvkRailTree : public hv::Widget
{
public:
    struct FArguments
    {
        hv::Attribute<bool> IsLast{false};
        hv::Attribute<bool> IsSelected{false};
    };
    explicit SZvkRailTree(FArguments InArguments);

    static constexpr hv::LinearColor IdleColor{0.274677f, 0.318547f, 0.401978f, 1.0f};

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {18.0f, 34.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    FArguments Arguments;
};

// The little arrow of a desk shortcut, drawn on a 17 x 17 grid of whole
// pixel units; the tint is its face.
class SZvkShortcutBadge : public hv::Widget
{
public:
    SZvkShortcutBadge();

    // A badge W pixels wide draws in units of this many pixels.
    static int32_t UnitFor(int32_t Width);

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {17.0f, 17.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;
};

// A colour swatch button's face.
class SZvkSwatchFace : public hv::Widget
{
public:
    struct FArguments
    {
        hv::Attribute<hv::LinearColor> Color{hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f}};
        float Size = 20.0f;
        hv::Attribute<bool> IsSelected{false};
    };
    explicit SZvkSwatchFace(FArguments InArguments);

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {Arguments.Size, Arguments.Size}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    FArguments Arguments;
};

// The frame of a picture card, in its selected, hovered and plain looks.
class SZvkCardFace : public hv::Widget
{
public:
    struct FArguments
    {
        hv::Attribute<bool> IsSelected{false};
        hv::Attribute<bool> IsHovered{false};
    };
    explicit SZvkCardFace(FArguments InArguments);

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {8.0f, 8.0f}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    FArguments Arguments;
};

// The small drawing of a picture card: kind 0 shows the speedometer layouts
// on a 150 x 70 canvas, any other kind the strafe helper designs on 120 x 50;
// the canvas is scaled to fit and centred. It asks for 150 x 62 and
// 120 x 50.
class SZvkCardPicture : public hv::Widget
{
public:
    struct FArguments
    {
        uint8_t Kind = 0;
        int32_t Option = 0;
        // Family and typeface of the texts; sizes come from the canvas.
        hv::UiFontSpec Font;
    };
    explicit SZvkCardPicture(FArguments InArguments);

    static hv::UiVec CanvasSize(uint8_t Kind);

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override;
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    FArguments Arguments;
};

// The face of a launch card: the style set's "Card" gradient, a dark edge
// just outside, light inner edges, and an "AccentHi" ring while Hovered.
// Its content paints three layers above it.
class SZvkLaunchCardFace : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        std::shared_ptr<hv::Widget> Content;
        hv::Attribute<bool> Hovered{false};
    };
    explicit SZvkLaunchCardFace(FArguments InArguments);
    static std::shared_ptr<SZvkLaunchCardFace> Make(FArguments Arguments) { return hv::MakeWidget<SZvkLaunchCardFace>(std::move(Arguments)); }

    hv::Attribute<bool> Hovered;

protected:
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;
};

// The frame of a launch card's picture: its content, then a black ring and
// a faint white one just outside it.
class SZvkLaunchPicture : public hv::SingleChildWidget
{
public:
    using hv::SingleChildWidget::SingleChildWidget;
    static std::shared_ptr<SZvkLaunchPicture> Make(std::shared_ptr<hv::Widget> Content) { return hv::MakeWidget<SZvkLaunchPicture>(std::move(Content)); }

protected:
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;
};

// A server or player row of a list: its content, then the selected-row
// look over it while selected, the bevelled one with bBevelFocus, else the
// dotted frame. The list keeps the selection; the row reads it.
class SZvkPlainRow : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        std::shared_ptr<hv::Widget> Content;
        hv::Attribute<bool> IsSelected{false};
        bool bBevelFocus = false;
    };
    explicit SZvkPlainRow(FArguments InArguments);
    static std::shared_ptr<SZvkPlainRow> Make(FArguments Arguments) { return hv::MakeWidget<SZvkPlainRow>(std::move(Arguments)); }

protected:
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    hv::Attribute<bool> IsSelected;
    bool bBevelFocus;
};
