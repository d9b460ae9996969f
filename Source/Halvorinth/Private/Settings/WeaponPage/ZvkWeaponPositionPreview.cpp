/*
 * Paints a weapon scene's picture, centred at the view's aspect, with a crosshair and a caption
 * over it. OnPaint creates the scene when there is none, records the paint time and updates the
 * scene. Tick goes on updating it between paints, but only while that time is recent, so a preview
 * that is no longer painted stops costing work. Tick also sets bWantsRepaint, which tells whether
 * the picture has changed or is still settling.
 */
#include "Game/Settings/WeaponPage/ZvkWeaponPositionPreview.h"

#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Weapons/Public/ZvkWeaponPreviewScene.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkViewport.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Ui/Draw/ZvkDrawList.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float DefaultAspect = 16.0f / 9.0f;
constexpr float FallbackWorldScale = 3.2f;
// A preview not painted for longer is off screen: its scene rests.
constexpr double IdleAfterSeconds = 0.2;

bool IsUsableScale(float Scale)
{
    return std::isfinite(Scale) && Scale > 0.0f;
}
}

hv::UiVec ZvkWeaponPreviewPictureSize(hv::UiVec Size, float Aspect)
{
    if (!std::isfinite(Size.X) || !std::isfinite(Size.Y) || !(Size.X > 0.0f) || !(Size.Y > 0.0f))
        return {0.0f, 0.0f};
    // The lower bound also keeps the division below away from zero.
    const float A = std::isfinite(Aspect) ? std::clamp(Aspect, 0.5f, 4.0f) : DefaultAspect;
    // Takes the width the full height allows, then cuts it to the box. A 354 x 200 box at 16:9
    // allows 355.6, so the width is 354 and the height 199.125.
    const float Width = std::min(Size.Y * A, Size.X);
    return {Width, Width / A};
}

float ZvkWeaponPreviewWorldScale(float Given)
{
    if (IsUsableScale(Given))
        return Given;
    const hv::Engine* Running = hv::Engine::GetRunning();
    const hv::GameViewportClient* Viewport = Running ? Running->GetGameViewport() : nullptr;
    // The first level with a usable scale wins; without an engine, viewport, world or such a level
    // the fallback applies.
    if (const hv::World* Shown = Viewport ? Viewport->GetWorld() : nullptr)
        for (const AZvkLevel* Level : Shown->GetActorsOf<AZvkLevel>())
            if (IsUsableScale(Level->WorldScale))
                return Level->WorldScale;
    return FallbackWorldScale;
}

bool SZvkWeaponPositionPreview::UpdateScene(hv::UiVec Size, double Now)
{
    return Scene->Update(Size.X, Size.Y, Preferences.Get(), WeaponSlot.Get(), ZvkWeaponPreviewWorldScale(WorldScale.Get()), Now);
}

void SZvkWeaponPositionPreview::Tick(const hv::UiGeometry& Geometry, double Now, float)
{
    // Cleared before the early return, so a resting preview does not keep asking for repaints.
    bWantsRepaint = false;
    if (!Scene || LastPaintSeconds < 0.0 || Now - LastPaintSeconds > IdleAfterSeconds)
        return;
    const int32_t Captures = Scene->GetCaptureCount();
    UpdateScene(ZvkWeaponPreviewPictureSize(Geometry.Size, ViewAspect.Get()), Now);
    bWantsRepaint = Scene->GetCaptureCount() != Captures || Scene->GetPendingCaptures() > 0 || Scene->IsLoading();
}

int32_t SZvkWeaponPositionPreview::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    // Cleared first, so a widget too small to paint reports no caption from an earlier paint.
    Caption.clear();
    const hv::UiVec Size = ZvkWeaponPreviewPictureSize(Geometry.Size, ViewAspect.Get());
    if (Size.X < 1.0f || Size.Y < 1.0f)
        return Layer;
    const float X0 = (Geometry.Size.X - Size.X) / 2.0f;
    const float Y0 = (Geometry.Size.Y - Size.Y) / 2.0f;
    const hv::LinearColor Tint = Painted(Context, {1.0f, 1.0f, 1.0f, 1.0f});
    const hv::UiBrush White = hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
    // Fills the whole widget rather than the picture's area, which gives the bars around the
    // picture their colour.
    Context.Out.AddBox(Layer, Geometry, Clip, White, hv::MultiplyColor(Tint, {0.008f, 0.013f, 0.02f, 1.0f}));

    // Recorded even when no picture is ready yet, because Tick needs a recent time to keep driving
    // the scene while it loads.
    LastPaintSeconds = Context.Now;
    if (!Scene)
        Scene = MakeScene ? MakeScene() : ZvkMakeWeaponPreviewScene();
    const bool bDrawn = Scene && UpdateScene(Size, Context.Now);
    const hv::UiGeometry Where = Geometry.Child({X0, Y0}, Size);
    if (bDrawn)
    {
        Picture.DrawAs = hv::BrushDrawAs::Image;
        Picture.Name = "WeaponPositionPreview";
        Picture.Image = Scene->GetRenderTarget();
        Picture.ImageSize = Size;
        Context.Out.AddBox(Layer + 1, Where, Clip, Picture, Tint);
    }

    const hv::LinearColor Cross = hv::MultiplyColor(Tint, {0.65f, 0.83f, 0.88f, 0.85f});
    // The crosshair marks the picture's centre: each bar is shifted back by half its own size, 0.5
    // and 4.5. It is drawn with or without a picture.
    const float Cx = X0 + Size.X / 2.0f;
    const float Cy = Y0 + Size.Y / 2.0f;
    Context.Out.AddBox(Layer + 2, Geometry.Child({Cx - 0.5f, Cy - 4.5f}, {1.0f, 9.0f}), Clip, White, Cross);
    Context.Out.AddBox(Layer + 2, Geometry.Child({Cx - 4.5f, Cy - 0.5f}, {9.0f, 1.0f}), Clip, White, Cross);

    if (!bDrawn)
        Caption = "Preparing preview...";
    else if (Scene->IsModelShown() && (Scene->IsLoading() || Scene->GetCaptureCount() == 0))
        Caption = "Loading preview...";
    else
        Caption = Scene->GetStatusText();
    if (!Caption.empty())
    {
        hv::UiFontSpec Font = CaptionFont.Get();
        Font.Size = 12.0f;
        Font.Typeface = "Regular";
        // An 8 unit margin on each side takes 16 off each dimension, held at zero for pictures
        // smaller than that.
        const hv::UiRect Box{X0 + 8.0f, Y0 + 8.0f, std::max(0.0f, Size.X - 16.0f), std::max(0.0f, Size.Y - 16.0f)};
        Context.Out.AddText(Layer + 3, Geometry, Clip.Intersect(Geometry.Child(Box).ScreenRect()), Box, Caption, Font,
                            hv::MultiplyColor(Tint, {0.75f, 0.82f, 0.86f, 1.0f}));
    }
    // The top layer is reported as used even without a caption, so the result does not vary with
    // the scene's state.
    return Layer + 3;
}
