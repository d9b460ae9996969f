/*
 * Keeps a small private world with a studio, a figure and a capture camera, and renders it into a
 * texture. The constructor builds it; Update compares the size, yaw, glow, colours and settings
 * with what was last applied, applies the differences and raises a count of pending captures. Each
 * Update makes at most one capture, spaced in time, so an unchanged preview stops rendering once
 * the count runs out and its texture can still be shown.
 */
#include "Game/Figures/SuitPreview/ZvkSuitPreviewScene.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkViewport.h"
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Scene/ZvkTextureCube.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Used for the first sizing only; at the spacing below it lasts about 3 seconds.
constexpr int32_t CapturesAfterSizing = 90;
// Pending counts are raised to this with max, not added: 5 left becomes 8, 60 left stays 60, so a
// steady drag builds no backlog.
constexpr int32_t CapturesAfterChange = 8;
constexpr double CaptureSpacingSeconds = 1.0 / 30.0;
const hv::LinearColor StudioClear{0.013f, 0.019f, 0.03f, 1.0f};
constexpr const char* StudioCubemapPath = "/Game/Materials/City/Textures/T_CityStudio.T_CityStudio";
// The lit family with a base colour parameter; the studio's surfaces are only tinted.
constexpr const char* StudioMaterialPath = "/Game/Materials/Runner/M_RelaySurface.M_RelaySurface";
// Our lit surfaces take a light's albedo whole, the look's own engine albedo / pi.
constexpr float LightScale = 1.0f / std::numbers::pi_v<float>;
// 1.5 / tan(17.5 degrees): the distance at which the 35 degree view holds 1.5 times the framed half height.
constexpr double FramingDistance = 4.757392203544819;

// Leaves the part unregistered, so that callers can set its properties before RegisterComponent.
// The root is made with a null Parent.
template <class T>
T* AddPart(hv::Actor& Owner, hv::SceneComponent* Parent, const char* Name)
{
    T* Part = Owner.NewComponent<T>(Name);
    if (Parent)
        Part->SetupAttachment(Parent);
    return Part;
}

void AddLight(hv::Actor& Owner, hv::SceneComponent* Root, const char* Name, const hv::Rotator& Rotation, float Intensity, const hv::LinearColor& Color,
              bool bShadows)
{
    auto* Light = AddPart<hv::DirectionalLightComponent>(Owner, Root, Name);
    Light->Intensity = Intensity * LightScale;
    Light->LightColor = Color;
    Light->bCastShadows = bShadows;
    Light->SetRelativeRotation(Rotation);
    Light->RegisterComponent();
}

std::shared_ptr<hv::MaterialInterface> StudioSurface(hv::Object* Outer, const hv::LinearColor& Base)
{
    auto Made = hv::MaterialInstanceDynamic::Create(hv::LoadAsset<hv::MaterialInterface>(StudioMaterialPath), Outer);
    if (Made)
        Made->SetVectorParameterValue("BaseColor", Base);
    return Made;
}

// The floor running back into a quarter-circle cove and up the wall, one strip along Y.
hv::ProceduralMeshSection CycloramaSection()
{
    hv::ProceduralMeshSection Section;
    auto AddPoint = [&Section](double X, double Z, const hv::Vector3& Normal) {
        for (const double Y : {-1800.0, 1800.0})
        {
            Section.Vertices.push_back({X, Y, Z});
            Section.Normals.push_back(Normal);
            Section.UV0.push_back({0.0, 0.0});
        }
        const int32_t N = static_cast<int32_t>(Section.Vertices.size());
        // From the second row on, joins the last two pairs of points with two triangles. With four
        // vertices the indices are 0, 2, 1 and 1, 2, 3.
        if (N >= 4)
            Section.Triangles.insert(Section.Triangles.end(), {N - 4, N - 2, N - 3, N - 3, N - 2, N - 1});
    };
    AddPoint(1800.0, -75.0, {0.0, 0.0, 1.0});
    AddPoint(-160.0, -75.0, {0.0, 0.0, 1.0});
    // The arc turns about X -160, Z 125 with radius 200. Step 0 would repeat the row just added;
    // step 24 reaches 90 degrees at X -360, Z 125, where the wall begins. The normals point at the
    // arc's centre and match floor and wall at its ends, so the shading has no crease.
    for (int32_t Step = 1; Step <= 24; ++Step)
    {
        const double A = Step * 3.75 * std::numbers::pi / 180.0;
        AddPoint(-160.0 - 200.0 * std::sin(A), 200.0 * (1.0 - std::cos(A)) - 75.0, {std::sin(A), 0.0, std::cos(A)});
    }
    AddPoint(-360.0, 1200.0, {1.0, 0.0, 0.0});
    return Section;
}

// A flat cylinder, 60 round and 3 high, standing on the floor.
hv::ProceduralMeshSection PedestalSection()
{
    hv::ProceduralMeshSection Section;
    constexpr int32_t Sides = 48;
    constexpr double Radius = 60.0;
    constexpr double Bottom = -75.0;
    constexpr double Top = -72.0;
    Section.Vertices.push_back({0.0, 0.0, Top});
    Section.Normals.push_back({0.0, 0.0, 1.0});
    // 49 points for 48 sides: the last repeats the first, so the triangles below need no wrapped
    // index.
    for (int32_t Side = 0; Side <= Sides; ++Side)
    {
        const double A = Side * 2.0 * std::numbers::pi / Sides;
        Section.Vertices.push_back({Radius * std::cos(A), Radius * std::sin(A), Top});
        Section.Normals.push_back({0.0, 0.0, 1.0});
    }
    for (int32_t Side = 0; Side < Sides; ++Side)
        Section.Triangles.insert(Section.Triangles.end(), {0, Side + 2, Side + 1});
    // The wall gets its own vertices, from index 50, because its normals point outward while the
    // cap's point up; sharing them would smear the edge.
    const int32_t Rim = static_cast<int32_t>(Section.Vertices.size());
    for (int32_t Side = 0; Side <= Sides; ++Side)
    {
        const double A = Side * 2.0 * std::numbers::pi / Sides;
        const hv::Vector3 Out{std::cos(A), std::sin(A), 0.0};
        Section.Vertices.push_back({Radius * Out.X, Radius * Out.Y, Top});
        Section.Vertices.push_back({Radius * Out.X, Radius * Out.Y, Bottom});
        Section.Normals.push_back(Out);
        Section.Normals.push_back(Out);
    }
    for (int32_t Side = 0; Side < Sides; ++Side)
    {
        const int32_t A = Rim + 2 * Side;
        Section.Triangles.insert(Section.Triangles.end(), {A, A + 1, A + 2, A + 2, A + 1, A + 3});
    }
    Section.UV0.assign(Section.Vertices.size(), {0.0, 0.0});
    return Section;
}

// Gives Value / 2 rounded to the nearest whole number, halves upward. This relies on the default
// rounding mode, where ties go to even: 21 becomes 21.5, 22, then 11; 20 becomes 20.5, 20, then
// 10.
int32_t HalfRoundedHalf(double Value)
{
    return static_cast<int32_t>(std::floor(std::nearbyint(Value + 0.5) / 2.0));
}
}

// Needs positive sizes. The long side is 1.5 times the widget's, held to 256..1024 and rounded to
// a multiple of 32; the short side follows the clamped aspect. 400 by 600 gives 900, then 896, and
// a width of 597.
FZvkSuitTargetSize ZvkSuitPreviewTargetSize(double Width, double Height)
{
    const double Aspect = std::clamp(Width / Height, 0.25, 4.0);
    const double Side = std::clamp(std::max(Width, Height) * 1.5, 256.0, 1024.0);
    const int32_t Long = 32 * HalfRoundedHalf(Side / 16.0);
    if (Aspect >= 1.0)
        return {Long, std::max(HalfRoundedHalf(2.0 * Long / Aspect), 64)};
    return {std::max(HalfRoundedHalf(2.0 * Long * Aspect), 64), Long};
}

FZvkSuitPreviewScene::FZvkSuitPreviewScene(const std::string& CharacterId)
{
    World = std::make_unique<hv::World>();
    Holder = World->AddActor(std::make_unique<hv::Actor>(), {}, {});
    auto* Root = AddPart<hv::SceneComponent>(*Holder, nullptr, "StudioRoot");
    Holder->SetRootComponent(Root);
    Root->RegisterComponent();

    AddLight(*Holder, Root, "KeyLight", {-45.0, 155.0, 0.0}, 6.0f, {0.87f, 0.94f, 1.0f, 1.0f}, true);
    AddLight(*Holder, Root, "FillLight", {-18.0, -140.0, 0.0}, 1.4f, {0.6f, 0.79f, 1.0f, 1.0f}, false);
    AddLight(*Holder, Root, "RimLight", {-32.0, 20.0, 0.0}, 3.5f, {0.6f, 0.8f, 1.0f, 1.0f}, false);
    auto* Sky = AddPart<hv::SkyLightComponent>(*Holder, Root, "SkyLight");
    Sky->Intensity = 1.1f;
    Sky->Cubemap = hv::LoadAsset<hv::TextureCube>(StudioCubemapPath);
    Sky->RegisterComponent();

    auto* Backdrop = AddPart<hv::ProceduralMeshComponent>(*Holder, Root, "Backdrop");
    Backdrop->CreateMeshSection(0, CycloramaSection());
    Backdrop->SetMaterial(0, StudioSurface(Holder, {0.022f, 0.03f, 0.044f, 1.0f}));
    Backdrop->RegisterComponent();
    auto* Pedestal = AddPart<hv::ProceduralMeshComponent>(*Holder, Root, "Pedestal");
    Pedestal->CreateMeshSection(0, PedestalSection());
    Pedestal->SetMaterial(0, StudioSurface(Holder, {0.045f, 0.058f, 0.076f, 1.0f}));
    Pedestal->RegisterComponent();

    Figure = World->SpawnActor<AZvkRacerFigure>();
    // Without a figure the rest is not built and Update keeps returning false, so the widget
    // paints its own studio.
    if (!Figure)
        return;
    if (!CharacterId.empty())
        Figure->SetCharacter(CharacterId);
    Figure->RefreshBody(3.0f, ZvkRelayFigureKind);
    Figure->ApplyStaticPose(FZvkFigureMotionSample{}, 0);
    Figure->SetActorHiddenInGame(false);

    RenderTarget = hv::NewSharedObject<hv::TextureRenderTarget2D>(Holder, "SuitPreview");
    RenderTarget->ClearColor = StudioClear;
    Capture = AddPart<hv::SceneCaptureComponent2D>(*Holder, Root, "SuitCapture");
    Capture->TextureTarget = RenderTarget;
    Capture->CaptureSource = hv::SceneCaptureComponent2D::Source::FinalColorLdr;
    // Both automatic triggers are off, which leaves the timing of captures to CaptureOnce.
    Capture->bCaptureEveryFrame = false;
    Capture->bCaptureOnMovement = false;
    Capture->FieldOfView = 35.0f;
    Capture->PostProcessSettings.ExposureBias = 0.0f;
    Capture->PostProcessSettings.BloomIntensity = 0.16f;
    Capture->PostProcessSettings.VignetteIntensity = 0.16f;
    Capture->RegisterComponent();
    World->BeginPlay();
}

FZvkSuitPreviewScene::~FZvkSuitPreviewScene()
{
    Teardown();
}

void FZvkSuitPreviewScene::Teardown()
{
    if (!World)
        return;
    // Done while the component still exists. The pointers into the world are then cleared before
    // the world itself goes.
    if (Capture)
        Capture->TextureTarget.reset();
    Capture = nullptr;
    Figure = nullptr;
    Holder = nullptr;
    RenderTarget.reset();
    World.reset();
}

void FZvkSuitPreviewScene::FrameCamera()
{
    // The figure's height above its origin lifts the view a little.
    constexpr double Lift = 0.0;
    // Reads RenderSize, so that must be set first. Below an aspect of 0.625 the minimum applies:
    // 512 by 1024 gives 32, raised to 40, and a distance of about 190.3.
    const double Framed = std::max(static_cast<double>(RenderSize.Width) / RenderSize.Height * (Lift + 64.0), 40.0);
    // The camera rises 0.1 per unit of distance and looks down at the same slope, so its line of
    // sight crosses X 0 at Z 7.5 from any distance. Yaw 180 turns it back toward the figure.
    Capture->SetRelativeLocation({FramingDistance * Framed, 0.0, FramingDistance * 0.1 * Framed + 1.5 * Lift + 7.5});
    const double Pitch = std::atan2(-0.1, 1.0) * 180.0 / std::numbers::pi;
    Capture->SetRelativeRotation({Pitch, 180.0, 0.0});
}

void FZvkSuitPreviewScene::CaptureOnce(double Now)
{
    Capture->CaptureScene();
    // Counted before the engine check, so the pending run drains even when no engine is running.
    --PendingCaptures;
    ++CaptureCount;
    LastCaptureTime = Now;
    hv::Engine* Running = hv::Engine::GetRunning();
    if (!Running)
        return;
    const hv::PostProcessComponent* Volume = nullptr;
    hv::SceneContents Scene = hv::GatherWorldScene(*World, Volume);
    hv::SceneViewFamily Family;
    Family.WorldSeconds = World->GetTimeSeconds();
    Running->GetRenderer().DrawSceneCaptures(Family, Scene);
}

// False tells the caller to paint something itself; true can also mean that the earlier picture
// stands. Glow.A is not checked here because it has its own fallback below.
bool FZvkSuitPreviewScene::Update(double Width, double Height, float Yaw, const hv::LinearColor& Glow, double Now, const FZvkSurfaceColors& Colors,
                                  bool bTimingBand)
{
    if (!World || !Capture || !Figure || !RenderTarget || !std::isfinite(Width) || !std::isfinite(Height) || !(Width >= 1.0) || !(Height >= 1.0) ||
        !std::isfinite(Yaw) || !std::isfinite(Now) || !std::isfinite(Glow.R) || !std::isfinite(Glow.G) || !std::isfinite(Glow.B))
        return false;

    const bool bLit = !FZvkLocalProfile::Get().GetPreferences().fullbright;
    if (Capture->ShowFlags.Get(hv::ShowFlag::Lighting) != bLit)
    {
        Capture->ShowFlags.Set(hv::ShowFlag::Lighting, bLit);
        PendingCaptures = std::max(PendingCaptures, CapturesAfterChange);
    }

    const FZvkSuitTargetSize Size = ZvkSuitPreviewTargetSize(Width, Height);
    if (Size.Width != RenderSize.Width || Size.Height != RenderSize.Height)
    {
        // Target sides are at least 64, so a width of 0 means that no size has been set yet.
        const bool bFirst = RenderSize.Width == 0;
        RenderSize = Size;
        RenderTarget->InitAutoFormat(Size.Width, Size.Height);
        // Gives the resized target the studio colour until a capture lands, which the spacing
        // below can delay.
        RenderTarget->Clear(StudioClear);
        FrameCamera();
        PendingCaptures = bFirst ? CapturesAfterSizing : std::max(PendingCaptures, CapturesAfterChange);
    }

    // Clamped before comparing, so a glow going from 1.5 to 2 costs no capture. A non-finite alpha
    // counts as 1.
    const hv::LinearColor Held{std::clamp(Glow.R, 0.0f, 1.0f), std::clamp(Glow.G, 0.0f, 1.0f), std::clamp(Glow.B, 0.0f, 1.0f),
                               std::clamp(std::isfinite(Glow.A) ? Glow.A : 1.0f, 0.0f, 1.0f)};
    const auto Moved = [](float A, float B) { return std::abs(A - B) >= 0.0001f; };
    // Compared with the last applied glow, so steps below 0.0001 add up until they count.
    if (Yaw != LastYaw || Moved(Held.R, LastGlow.R) || Moved(Held.G, LastGlow.G) || Moved(Held.B, LastGlow.B) || Moved(Held.A, LastGlow.A))
    {
        LastYaw = Yaw;
        LastGlow = Held;
        Figure->SetActorRotation({0.0, Yaw, 0.0});
        Figure->SetSkinGlow(Held);
        PendingCaptures = std::max(PendingCaptures, CapturesAfterChange);
    }
    if (Figure->SetTimingBand(bTimingBand))
        PendingCaptures = std::max(PendingCaptures, CapturesAfterChange);
    if (!Colors.Equals(LastColors))
    {
        // Keeps the raw colours, so unchanged input skips the normalising. Colours that normalise
        // to what the figure already wears cost no capture.
        LastColors = Colors;
        FZvkSurfaceColors Shown{ZvkNormalizeSurfaceColor(Colors.fabric), ZvkNormalizeSurfaceColor(Colors.armor), ZvkNormalizeSurfaceColor(Colors.visor)};
        if (!Shown.Equals(Figure->GetSurfaceColors()))
        {
            Figure->SetSurfaceColors(Shown);
            PendingCaptures = std::max(PendingCaptures, CapturesAfterChange);
        }
    }
    if (PendingCaptures == 0 && !bWasPreparing)
        return true;
    // Procedural and loaded meshes are ready at once: the first update
    // ends the preparing, and the settled look gets its run of captures.
    if (bWasPreparing)
    {
        bWasPreparing = false;
        PendingCaptures = std::max(PendingCaptures, CapturesAfterChange);
    }
    if (PendingCaptures <= 0)
        return true;
    // A call inside the spacing keeps the pending count for later, and the target keeps its
    // contents. It also stops a tick and a paint with the same time from capturing twice.
    if (LastCaptureTime >= 0.0 && Now - LastCaptureTime < CaptureSpacingSeconds)
        return true;
    CaptureOnce(Now);
    return true;
}
