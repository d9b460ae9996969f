/*
 * Runs a widget that shows a rotatable figure, either as a rendered scene picture or as a painted
 * studio. Dragging and resetting change the yaw, which both ways of drawing read. Painting creates
 * the scene on demand for the current character, updates it and shows its render target; with no
 * character, or when the update fails, it paints the studio with the fallback figure. Ticks keep
 * the scene updated between paints, but stop doing so shortly after painting stops.
 */
#include "Game/Figures/Public/ZvkSuitPreview.h"

#include "Game/Figures/Look/ZvkCharacterRoster.h"
#include "Game/Figures/SuitPreview/ZvkSuitFallbackFigure.h"
#include "Game/Figures/SuitPreview/ZvkSuitPreviewScene.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Draw/ZvkDrawList.h"

#include <cmath>
#include <numbers>

namespace
{
// A paint at 10.0 lets ticks update the scene until 10.2; after that an unpainted widget asks for
// no captures.
constexpr double IdleAfterSeconds = 0.2;
constexpr float DegreesPerDragUnit = 0.65f;
constexpr const char* PrimaryButton = "LeftMouseButton";
constexpr const char* SecondaryButton = "RightMouseButton";

// An ellipse as a fan: the centre, then 65 rim points (the last repeating the first).
void AddEllipse(std::vector<hv::UiVertex>& Vertices, std::vector<uint32_t>& Indices, hv::UiVec Centre, hv::UiVec Radii, const hv::LinearColor& Inner,
                const hv::LinearColor& Rim)
{
    // Indices are offset by the vertices already there, so ellipses can share one pair of buffers.
    // Each adds 66 vertices, so a second starts at 66.
    const uint32_t First = static_cast<uint32_t>(Vertices.size());
    Vertices.push_back({Centre, {0.5f, 0.5f}, Inner});
    for (int32_t K = 0; K <= 64; ++K)
    {
        const double A = K * 2.0 * std::numbers::pi / 64.0;
        Vertices.push_back({{Centre.X + static_cast<float>(std::cos(A)) * Radii.X, Centre.Y + static_cast<float>(std::sin(A)) * Radii.Y}, {0.5f, 0.5f}, Rim});
    }
    for (uint32_t K = 0; K < 64; ++K)
        Indices.insert(Indices.end(), {First, First + 1 + K, First + 2 + K});
}
}

std::string ZvkRosterCharacterId(const std::string& Id)
{
    return ZvkFindCharacter(Id).Id;
}

std::string ZvkRosterCharacterName(const std::string& Id)
{
    return ZvkFindCharacter(Id).DisplayName;
}

SZvkSuitPreview::SZvkSuitPreview()
{
    Cursor = hv::CursorKind::GrabHand;
    ToolTipText = std::string("Drag to rotate. Right-click or double-click to reset.");
}

int32_t SZvkSuitPreview::GetSceneCaptureCount() const
{
    return Scene ? Scene->GetCaptureCount() : 0;
}

void SZvkSuitPreview::SetYaw(float Degrees)
{
    // A value that is not finite leaves the yaw as it was; subtracting 360 from infinity would
    // never end the loop.
    if (!std::isfinite(Degrees))
        return;
    // 190 becomes -170, while -180 and 180 both stay as they are.
    while (Degrees > 180.0f)
        Degrees -= 360.0f;
    while (Degrees < -180.0f)
        Degrees += 360.0f;
    Yaw = Degrees;
}

hv::Reply SZvkSuitPreview::OnMouseButtonDown(const hv::UiGeometry& Where, const hv::PointerEvent& Event)
{
    if (Event.Button == SecondaryButton)
    {
        // A drag in progress is left running, so its next move continues from the reset angle.
        SetYaw(DefaultYaw);
        return hv::Reply::Handled();
    }
    if (Event.Button != PrimaryButton)
        return hv::Reply::Unhandled();
    bDragging = true;
    LastMouse = Where.ToLocal(Event.ScreenPosition);
    // Capture keeps the moves coming when the pointer leaves the widget. shared_from_this needs
    // the widget to be owned by a shared_ptr.
    return hv::Reply::Handled().CaptureMouse(shared_from_this());
}

hv::Reply SZvkSuitPreview::OnMouseMove(const hv::UiGeometry& Where, const hv::PointerEvent& Event)
{
    const hv::UiApp* App = GetApp();
    // The flag alone is not enough: once another widget holds the capture, moves must not turn the
    // figure.
    if (!bDragging || !App || App->GetMouseCaptor().get() != this)
        return hv::Reply::Unhandled();
    const hv::UiVec Now = Where.ToLocal(Event.ScreenPosition);
    SetYaw(Yaw + (Now.X - LastMouse.X) * DegreesPerDragUnit);
    // Each move is measured from the one before; without this the same distance would be added
    // again.
    LastMouse = Now;
    return hv::Reply::Handled();
}

hv::Reply SZvkSuitPreview::OnMouseButtonUp(const hv::UiGeometry&, const hv::PointerEvent& Event)
{
    if (Event.Button != PrimaryButton || !bDragging)
        return hv::Reply::Unhandled();
    bDragging = false;
    return hv::Reply::Handled().ReleaseMouseCapture();
}

hv::Reply SZvkSuitPreview::OnMouseDoubleClick(const hv::UiGeometry&, const hv::PointerEvent& Event)
{
    if (Event.Button != PrimaryButton)
        return hv::Reply::Unhandled();
    // Ends the drag too, so later moves leave the reset angle alone and the next button-up goes
    // unhandled.
    bDragging = false;
    SetYaw(DefaultYaw);
    return hv::Reply::Handled().ReleaseMouseCapture();
}

void SZvkSuitPreview::OnMouseCaptureLost()
{
    bDragging = false;
}

// Needs Scene to be set, which both callers ensure. The bound values are read afresh at each call.
bool SZvkSuitPreview::UpdateScene(hv::UiVec Size, double Now)
{
    return Scene->Update(Size.X, Size.Y, Yaw, GlowColor.Get(), Now, Colors.Get(), ShowTimingBand.Get());
}

void SZvkSuitPreview::Tick(const hv::UiGeometry& Geometry, double Now, float)
{
    if (!Scene || LastPaintSeconds < 0.0 || Now - LastPaintSeconds > IdleAfterSeconds)
        return;
    UpdateScene(Geometry.Size, Now);
}

int32_t SZvkSuitPreview::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    bShowedScene = false;
    const hv::UiVec Size = Geometry.Size;
    if (!(Size.X >= 1.0f) || !(Size.Y >= 1.0f))
        return Layer;
    const std::string Shown = Character.Get();
    if (!Shown.empty())
    {
        // Set only when there is a character; once it becomes empty the ticks go idle, though the
        // scene is kept.
        LastPaintSeconds = Context.Now;
        if (!Scene || !hv::ZvkEqualsIgnoreCase(Shown, SceneCharacter))
        {
            // The brush lets go of the old render target before the scene that made it is
            // destroyed.
            Picture.Image.reset();
            Scene.reset();
            SceneCharacter = Shown;
            Scene = std::make_shared<FZvkSuitPreviewScene>(Shown);
        }
        if (UpdateScene(Size, Context.Now))
        {
            Picture.DrawAs = hv::BrushDrawAs::Image;
            Picture.Name = "SuitPreview";
            Picture.Image = Scene->GetRenderTarget();
            Picture.ImageSize = Size;
            Context.Out.AddBox(Layer, Geometry, Clip, Picture, Painted(Context, {1.0f, 1.0f, 1.0f, 1.0f}));
            bShowedScene = true;
            return Layer;
        }
    }
    return PaintStudio(Context, Geometry, Clip, Layer);
}

int32_t SZvkSuitPreview::PaintStudio(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) const
{
    const hv::LinearColor T = Painted(Context, {1.0f, 1.0f, 1.0f, 1.0f});
    const float W = Geometry.Size.X;
    const float H = Geometry.Size.Y;
    // Fits a stage of 42 by 66 units into the widget. At 420 by 660, S is 10 and the floor lies at
    // 590.
    const float S = std::min(W / 42.0f, H / 66.0f);
    const float Cx = W / 2.0f;
    const float Floor = 26.0f * S + H / 2.0f;
    const hv::UiBrush White = hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
    for (int32_t Band = 0; Band < 32; ++Band)
    {
        const float F = static_cast<float>(Band) / 31.0f;
        const hv::LinearColor Shade{(0.009f + F * 0.014f) * T.R, (0.014f + F * 0.017f) * T.G, (0.027f + F * 0.019f) * T.B, T.A};
        // Each band is one unit taller than its share, so rounding leaves no gap between
        // neighbours.
        Context.Out.AddBox(Layer, Geometry.Child({0.0f, Band * H / 32.0f}, {W, H / 32.0f + 1.0f}), Clip, White, Shade);
    }
    std::vector<hv::UiVertex> Vertices;
    std::vector<uint32_t> Indices;
    AddEllipse(Vertices, Indices, {Cx, Floor + 1.5f * S}, {15.0f * S, 3.7f * S}, {0.03f, 0.042f, 0.06f, 1.0f}, {0.016f, 0.024f, 0.038f, 1.0f});
    AddEllipse(Vertices, Indices, {Cx, Floor + 0.2f * S}, {8.0f * S, 1.65f * S}, {0.001f, 0.002f, 0.004f, 0.9f}, {0.001f, 0.002f, 0.004f, 0.0f});
    Context.Out.AddVertices(Layer + 1, Geometry, Clip, std::move(Vertices), std::move(Indices), White, T);
    std::vector<hv::UiVec> Outline;
    for (int32_t K = 0; K <= 64; ++K)
    {
        const double A = K * 2.0 * std::numbers::pi / 64.0;
        Outline.push_back({Cx + 15.0f * S * static_cast<float>(std::cos(A)), Floor + (3.7f * static_cast<float>(std::sin(A)) + 1.5f) * S});
    }
    Context.Out.AddLines(Layer + 2, Geometry, Clip, std::move(Outline), {0.095f * T.R, 0.14f * T.G, 0.19f * T.B, 0.55f * T.A}, 1.0f);

    // The figure, far triangles first, in batches the renderer takes whole;
    // its colours are tinted here and drawn as the display values they give.
    constexpr size_t BatchVertices = 60000;
    const hv::LinearColor Opaque{1.0f, 1.0f, 1.0f, 1.0f};
    // Moving from the vectors left their contents unspecified, so they are cleared before reuse.
    Vertices.clear();
    Indices.clear();
    for (const FZvkFallbackTriangle& Triangle : ZvkLayoutFallbackFigure(ZvkFallbackFigureMesh(), Yaw, GlowColor.Get(), Cx, Floor, S))
    {
        // 60000 is exactly 20000 triangles, and the test comes before the three vertices are
        // added, so no triangle is split. Indices come from the vector's size and restart at 0
        // with each batch.
        if (Vertices.size() + 3 > BatchVertices)
        {
            Context.Out.AddVertices(Layer + 3, Geometry, Clip, std::move(Vertices), std::move(Indices), White, Opaque);
            Vertices.clear();
            Indices.clear();
        }
        for (size_t K = 0; K < 3; ++K)
        {
            const hv::LinearColor& C = Triangle.Colours[K];
            Indices.push_back(static_cast<uint32_t>(Vertices.size()));
            Vertices.push_back({Triangle.Points[K], {0.5f, 0.5f}, ZvkUiDisplayColor({C.R * T.R, C.G * T.G, C.B * T.B, C.A * T.A})});
        }
    }
    if (!Vertices.empty())
        Context.Out.AddVertices(Layer + 3, Geometry, Clip, std::move(Vertices), std::move(Indices), White, Opaque);
    // The highest layer used: bands, ellipses, outline and figure take Layer to Layer + 3.
    return Layer + 3;
}
