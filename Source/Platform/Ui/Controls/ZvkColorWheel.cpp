/*
 * Turns pointer positions into hue and saturation, and paints the disc with a marker on it. A left
 * press starts a drag, and from then on moves go through Pick and PickAt to OnPicked until the
 * button is released or capture is lost. The drag flag is the sole state written here. The marker
 * is drawn from the Hue and Saturation attributes, so it moves once the owner has fed the picked
 * values back. PickAt and OnPaint must agree on the angle convention, or the marker would leave
 * the pointer.
 */
#include "Platform/Ui/Controls/ZvkColorWheel.h"

#include "Platform/Ui/Draw/ZvkDrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hv
{
namespace
{
constexpr const char* PrimaryButton = "LeftMouseButton";
// Enough rim points that no corner shows at the sizes the wheel is used at.
constexpr int32_t RimPoints = 120;
// The rim fades out over one pixel, so its edge is smooth without
// multisampling.
constexpr float Feather = 1.0f;
}

void ColorWheel::PickAt(UiVec Local, UiVec Size, float& OutHue, float& OutSaturation)
{
    const float Radius = 0.5f * std::min(Size.X, Size.Y);
    const float DX = Local.X - 0.5f * Size.X;
    // Local Y grows downwards, so it is flipped here to make angles run anticlockwise. OnPaint
    // flips it back with a minus before the sine.
    const float DY = 0.5f * Size.Y - Local.Y;
    float Degrees = std::atan2(DY, DX) * 180.0f / std::numbers::pi_v<float>;
    // atan2 answers from -180 to 180. A point straight below the centre gives -90, which becomes
    // hue 270.
    if (Degrees < 0.0f)
        Degrees += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, so that is folded to 0 and the hue
    // stays below 360.
    OutHue = Degrees >= 360.0f ? 0.0f : Degrees;
    // Beyond the rim the saturation stays at 1 while the angle still counts, so a drag outside the
    // disc goes on choosing hues. A wheel without size gives 0 instead of dividing by zero.
    OutSaturation = Radius > 0.0f ? std::min(1.0f, std::sqrt(DX * DX + DY * DY) / Radius) : 0.0f;
}

LinearColor ColorWheel::HsvToDisplay(float Hue, float Saturation, float Value)
{
    const float V = std::clamp(Value, 0.0f, 1.0f);
    const float S = std::clamp(Saturation, 0.0f, 1.0f);
    float H = std::fmod(Hue, 360.0f);
    // fmod keeps the sign of its input, so -30 becomes 330 here. The negated test also catches
    // NaN, which turns into hue 0.
    if (!(H >= 0.0f))
        H = H < 0.0f ? H + 360.0f : 0.0f;
    // C is the spread between the strongest and weakest channel, X the middle channel, and M the
    // grey added to all three. Hue 90, saturation 0.5 and value 0.8 give C 0.4, sector 1.5, X 0.2
    // and M 0.4, so the colour is (0.6, 0.8, 0.4).
    const float C = V * S;
    const float Sector = H / 60.0f;
    const float X = C * (1.0f - std::fabs(std::fmod(Sector, 2.0f) - 1.0f));
    float R = 0.0f, G = 0.0f, B = 0.0f;
    // The remainder matters when a tiny negative hue was rounded up to 360 above: sector 6 then
    // lands on red, as sector 0 does.
    switch (static_cast<int32_t>(Sector) % 6)
    {
    case 0: R = C, G = X; break;
    case 1: R = X, G = C; break;
    case 2: G = C, B = X; break;
    case 3: G = X, B = C; break;
    case 4: R = X, B = C; break;
    default: R = C, B = X; break;
    }
    const float M = V - C;
    return {R + M, G + M, B + M, 1.0f};
}

void ColorWheel::Pick(const UiGeometry& Where, const PointerEvent& Event)
{
    float PickedHue = 0.0f;
    float PickedSaturation = 0.0f;
    PickAt(Where.ToLocal(Event.ScreenPosition), Where.Size, PickedHue, PickedSaturation);
    OnPicked.Execute(PickedHue, PickedSaturation);
}

Reply ColorWheel::OnMouseButtonDown(const UiGeometry& Where, const PointerEvent& Event)
{
    if (Event.Button != PrimaryButton || !IsEnabled())
        return Reply::Unhandled();
    // Set before Pick, so a handler of OnPicked that asks IsDragging already hears true.
    bDragging = true;
    Pick(Where, Event);
    return Reply::Handled().CaptureMouse(shared_from_this()).SetFocus(shared_from_this());
}

Reply ColorWheel::OnMouseMove(const UiGeometry& Where, const PointerEvent& Event)
{
    if (!bDragging)
        return Reply::Unhandled();
    Pick(Where, Event);
    return Reply::Handled();
}

Reply ColorWheel::OnMouseButtonUp(const UiGeometry&, const PointerEvent& Event)
{
    // Releasing another button in mid-drag leaves the drag running. The release itself picks
    // nothing, so the last press or move stands.
    if (!bDragging || Event.Button != PrimaryButton)
        return Reply::Unhandled();
    bDragging = false;
    return Reply::Handled().ReleaseMouseCapture();
}

int32_t ColorWheel::OnPaint(PaintContext& Context, const UiGeometry& Geometry, const UiRect& Clip, int32_t Layer)
{
    const UiVec Size = Geometry.Size;
    // The feather is taken off the radius so that the fading ring still ends inside the allotted
    // size.
    const float Radius = 0.5f * std::min(Size.X, Size.Y) - Feather;
    if (Radius <= 0.0f)
        return Layer;
    const UiVec Centre{0.5f * Size.X, 0.5f * Size.Y};
    const float V = Value.Get();
    const LinearColor Tint = Context.bEnabled ? Context.Tint : LinearColor{Context.Tint.R, Context.Tint.G, Context.Tint.B, Context.Tint.A * 0.5f};

    // A fan from the grey centre to the rim, then a ring that fades the rim
    // to nothing.
    std::vector<UiVertex> Vertices;
    // Vertex 0 is the centre. Rim point P then owns two vertices, 1 + 2P on the solid rim and 2 +
    // 2P on the transparent edge, and the index loop below relies on that order.
    std::vector<uint32_t> Indices;
    Vertices.push_back({Centre, {0.0f, 0.0f}, HsvToDisplay(0.0f, 0.0f, V)});
    for (int32_t Point = 0; Point < RimPoints; ++Point)
    {
        const float Degrees = 360.0f * static_cast<float>(Point) / RimPoints;
        const float Radians = Degrees * std::numbers::pi_v<float> / 180.0f;
        const UiVec Direction{std::cos(Radians), -std::sin(Radians)};
        // At a fixed hue the hexcone colour changes linearly with saturation, so blending from the
        // grey centre to this rim colour gives the right shades in between. Points lie 3 degrees
        // apart, so the sector borders at multiples of 60 fall on vertices.
        const LinearColor Rim = HsvToDisplay(Degrees, 1.0f, V);
        LinearColor Outside = Rim;
        Outside.A = 0.0f;
        Vertices.push_back({{Centre.X + Direction.X * Radius, Centre.Y + Direction.Y * Radius}, {0.0f, 0.0f}, Rim});
        Vertices.push_back({{Centre.X + Direction.X * (Radius + Feather), Centre.Y + Direction.Y * (Radius + Feather)}, {0.0f, 0.0f}, Outside});
    }
    for (int32_t Point = 0; Point < RimPoints; ++Point)
    {
        const uint32_t Inner = 1 + 2 * static_cast<uint32_t>(Point);
        // The remainder closes the circle: point 119 has inner vertex 239 and joins back to vertex
        // 1.
        const uint32_t NextInner = 1 + 2 * static_cast<uint32_t>((Point + 1) % RimPoints);
        Indices.insert(Indices.end(), {0u, Inner, NextInner});
        Indices.insert(Indices.end(), {Inner, Inner + 1, NextInner + 1});
        Indices.insert(Indices.end(), {Inner, NextInner + 1, NextInner});
    }
    Context.Out.AddVertices(Layer, Geometry, Clip, std::move(Vertices), std::move(Indices), UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f}), Tint);

    // The marker: a dark ring with a light one inside, readable on any hue.
    const float Radians = Hue.Get() * std::numbers::pi_v<float> / 180.0f;
    // A saturation out of range is held to the disc. Hue needs no such care, since sine and cosine
    // repeat every turn.
    const float Distance = std::clamp(Saturation.Get(), 0.0f, 1.0f) * Radius;
    const UiVec Mark{Centre.X + std::cos(Radians) * Distance, Centre.Y - std::sin(Radians) * Distance};
    for (const auto& [MarkRadius, MarkColor] : {std::pair{5.0f, LinearColor{0.0f, 0.0f, 0.0f, 0.85f}}, std::pair{3.5f, LinearColor{1.0f, 1.0f, 1.0f, 0.95f}}})
    {
        std::vector<UiVec> Ring;
        // Point 24 repeats point 0, so the open line closes into a ring.
        for (int32_t Point = 0; Point <= 24; ++Point)
        {
            const float Angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(Point) / 24.0f;
            Ring.push_back({Mark.X + std::cos(Angle) * MarkRadius, Mark.Y + std::sin(Angle) * MarkRadius});
        }
        Context.Out.AddLines(Layer + 1, Geometry, Clip, std::move(Ring), MultiplyColor(MarkColor, Tint), 1.5f);
    }
    return Layer + 1;
}
}
