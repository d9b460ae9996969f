#pragma once

#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Pawn/Public/ZvkSubsystemSlot.h"
#include "Platform/Ui/Core/ZvkWidget.h"

#include <memory>
#include <string>
#include <vector>

// The artwork of named icons ("logo", "m:rl", a tab's own names), which
// the desktop brings.
class IZvkIconArt
{
public:
    virtual ~IZvkIconArt() = default;
    // The square edge an icon of that name asks for at Size.
    virtual float DesiredEdge(const std::string& Name, float Size) const = 0;
    // Draws into Target's rectangle; the next layer, Layer itself when
    // nothing was drawn.
    virtual int32_t Paint(const std::string& Name, float Size, const FZvkPaintTarget& Target, int32_t Layer, const hv::LinearColor& Tint) = 0;
};

// Until the desktop puts its artwork in, icons take their space and draw nothing.
class FZvkNoIconArt final : public IZvkIconArt
{
public:
    float DesiredEdge(const std::string&, float Size) const override { return Size; }
    int32_t Paint(const std::string&, float, const FZvkPaintTarget&, int32_t Layer, const hv::LinearColor&) override { return Layer; }
};

TZvkSubsystemSlot<IZvkIconArt, FZvkNoIconArt>& ZvkIconArt();

// A named icon, Size pixels square.
class SZvkIcon : public hv::Widget
{
public:
    struct FArguments
    {
        hv::Attribute<std::string> Icon{std::string("logo")};
        float Size = 18.0f;
        hv::Attribute<float> Opacity{1.0f};
    };
    explicit SZvkIcon(FArguments InArguments) : Arguments(std::move(InArguments)) {}
    static std::shared_ptr<SZvkIcon> Make(std::string Icon, float Size);

    std::string GetIconName() const { return Arguments.Icon.Get(); }

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override;
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    FArguments Arguments;
};

// A skin texture drawn at Size (times the layout scale), pixel-snapped and
// centred in its rectangle; a texture that does not load draws nothing.
class SZvkSkinImage : public hv::Widget
{
public:
    struct FArguments
    {
        hv::Attribute<std::string> Texture;
        hv::UiVec Size{16.0f, 16.0f};
        hv::Attribute<float> Opacity{1.0f};
    };
    explicit SZvkSkinImage(FArguments InArguments) : Arguments(std::move(InArguments)) {}

    std::string GetTextureName() const { return Arguments.Texture.Get(); }

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return Arguments.Size; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    FArguments Arguments;
};

// An LED lamp: the skin texture "T_Led_" and State, 12 px on a 10 px box.
std::shared_ptr<hv::Widget> ZvkMakeSkinImage(hv::Attribute<std::string> State);

// The movement modifiers the chips row knows, in the order it shows them.
const std::vector<std::string>& ZvkModifierKeys();
// A framed row of the active modifiers' icons, always in the fixed order;
// Width pixels wide, hidden (keeping its place) while none is active.
std::shared_ptr<hv::Widget> ZvkMakeModifierChips(hv::Attribute<std::vector<std::string>> Active, float Width);
