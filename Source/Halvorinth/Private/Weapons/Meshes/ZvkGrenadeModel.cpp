/*
 * Builds a grenade of about unit radius around its x axis as two meshes, a shell and a glowing
 * core, and keeps them for the life of the program. Placing a grenade copies both meshes, turned
 * and scaled, into the caller's two sections, so the geometry is worked out once however many
 * grenades fly. The finish for either mesh and the screen layout of the fuse bar are made
 * separately and share nothing with the meshes.
 */
#include "Game/Weapons/Public/ZvkGrenadeModel.h"

#include "Game/Weapons/Public/ZvkWeaponFinishes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace
{
using hv::Vector3;

double Radians(double Degrees)
{
    return Degrees * std::numbers::pi / 180.0;
}

// The unit sphere about the grenade's x axis at latitude P, longitude Q (degrees).
Vector3 Sphere(double P, double Q)
{
    return {std::sin(Radians(P)), std::cos(Radians(P)) * std::cos(Radians(Q)), std::cos(Radians(P)) * std::sin(Radians(Q))};
}

// Seven rings of 24 vertices at radius 0.9, so the core shows in the gaps between the panels,
// which rise to 1.0. The rings stop at 62 degrees and leave both ends open; that hole has a radius
// of 0.9 * cos 62, about 0.42, and the caps reach out to 0.5.
void AddCoreSphere(FZvkMeshBuilder& Core)
{
    constexpr std::array<double, 7> Latitudes{-62, -46, -23, 0, 23, 46, 62};
    std::array<std::array<int32_t, 24>, 7> Rings{};
    for (size_t Ring = 0; Ring < Latitudes.size(); ++Ring)
        for (int32_t K = 0; K < 24; ++K)
            Rings[Ring][static_cast<size_t>(K)] = Core.AddVertex(Sphere(Latitudes[Ring], 15.0 * K) * 0.9, Sphere(Latitudes[Ring], 15.0 * K));
    for (size_t Ring = 1; Ring < Rings.size(); ++Ring)
        for (size_t K = 0; K < 24; ++K)
        {
            const size_t Next = (K + 1) % 24;
            Core.AddTriangle(Rings[Ring - 1][K], Rings[Ring - 1][Next], Rings[Ring][Next]);
            Core.AddTriangle(Rings[Ring - 1][K], Rings[Ring][Next], Rings[Ring][K]);
        }
}

// Six panels on each half, 48 degrees wide at a spacing of 60, which leaves gaps of 12 degrees.
// The latitudes start at 8, so a bare band runs round the middle. The narrow outer steps, 8 to 13
// and 47 to 52, form the bevel.
void AddPanels(FZvkMeshBuilder& Shell)
{
    constexpr std::array<double, 5> LatitudeSteps{8, 13, 30, 47, 52};
    constexpr std::array<double, 5> LongitudeSteps{-24, -20, 0, 20, 24};
    for (int32_t H = 0; H < 2; ++H)
        for (int32_t Panel = 0; Panel < 6; ++Panel)
        {
            std::array<std::array<int32_t, 5>, 5> Grid{};
            for (int32_t I = 0; I < 5; ++I)
                for (int32_t J = 0; J < 5; ++J)
                {
                    const double P = H == 0 ? -LatitudeSteps[static_cast<size_t>(I)] : LatitudeSteps[static_cast<size_t>(I)];
                    // The second half is turned by 25 degrees against the first, and 0.24 * P
                    // slants the panel sides: from latitude 8 to 52 the longitude shifts by about
                    // 10.6 degrees.
                    const double Q = 25.0 * H + 60.0 * Panel + 0.24 * P + LongitudeSteps[static_cast<size_t>(J)];
                    const bool bBorder = I == 0 || I == 4 || J == 0 || J == 4;
                    const Vector3 Along{0.0, -std::sin(Radians(Q)), std::cos(Radians(Q))};
                    // Border normals lean away from the panel's middle, so the bevel catches light
                    // as a slope. Row 0 is the edge nearest the equator in both halves, but the
                    // halves lie on opposite sides of x = 0, hence the flipped sign in E.
                    const double RowTilt = I == 0 ? 1.0 : (I == 4 ? -1.0 : 0.0);
                    const double E = H == 0 ? RowTilt : -RowTilt;
                    const double F = J == 0 ? -1.0 : (J == 4 ? 1.0 : 0.0);
                    const Vector3 Normal = Sphere(P, Q) + Vector3{0.42 * E, 0.0, 0.0} + Along * (0.42 * F);
                    Grid[static_cast<size_t>(I)][static_cast<size_t>(J)] = Shell.AddVertex(Sphere(P, Q) * (bBorder ? 0.925 : 1.0), Normal);
                }
            for (size_t I = 1; I < 5; ++I)
                for (size_t J = 1; J < 5; ++J)
                {
                    Shell.AddTriangle(Grid[I - 1][J - 1], Grid[I - 1][J], Grid[I][J]);
                    Shell.AddTriangle(Grid[I - 1][J - 1], Grid[I][J], Grid[I][J - 1]);
                }
        }
}

// A cap is a flat disc out to 0.4 and two sloping bands down to radius 0.5. The triangles below
// rely on the order in which a spoke's vertices are added: T is the inner one, T + 1 and T + 2 the
// next two outwards.
void AddCaps(FZvkMeshBuilder& Shell, FZvkMeshBuilder& Core)
{
    for (const double Side : {-1.0, 1.0})
    {
        const Vector3 A{Side, 0.0, 0.0};
        const int32_t Centre = Shell.AddVertex(A * 0.905, A);
        std::array<int32_t, 18> Spokes{};
        for (int32_t Spoke = 0; Spoke < 18; ++Spoke)
        {
            const Vector3 C{0.0, std::cos(Radians(20.0 * Spoke)), std::sin(Radians(20.0 * Spoke))};
            Spokes[static_cast<size_t>(Spoke)] = Shell.AddVertex(A * 0.905 + C * 0.4, A);
            Shell.AddVertex(A * 0.868 + C * 0.47, A * 0.6 + C * 0.8);
            Shell.AddVertex(A * 0.807 + C * 0.5, C);
        }
        for (size_t Spoke = 0; Spoke < 18; ++Spoke)
        {
            const int32_t T = Spokes[Spoke], U = Spokes[(Spoke + 1) % 18];
            Shell.AddTriangle(Centre, T, U);
            Shell.AddTriangle(T, U, U + 1);
            Shell.AddTriangle(T, U + 1, T + 1);
            Shell.AddTriangle(T + 1, U + 1, U + 2);
            Shell.AddTriangle(T + 1, U + 2, T + 2);
        }
        for (const double Angle : {15.0, 135.0, 255.0})
        {
            // The three lights go into the core mesh, so they take the core's finish. They sit at
            // 0.908, just above the cap's 0.905, so that the two flat surfaces do not coincide,
            // and reach out to 0.212 + 0.108 = 0.32, inside the flat disc.
            const Vector3 Middle = A * 0.908 + Vector3{0.0, std::cos(Radians(Angle)), std::sin(Radians(Angle))} * 0.212;
            const int32_t Light = Core.AddVertex(Middle, A);
            std::array<int32_t, 8> Rim{};
            for (int32_t Point = 0; Point < 8; ++Point)
                Rim[static_cast<size_t>(Point)] = Core.AddVertex(Middle + Vector3{0.0, std::cos(Radians(45.0 * Point)), std::sin(Radians(45.0 * Point))} * 0.108, A);
            for (size_t Point = 0; Point < 8; ++Point)
                Core.AddTriangle(Light, Rim[Point], Rim[(Point + 1) % 8]);
        }
    }
}

struct FGrenadeParts
{
    FZvkMeshBuilder Shell;
    FZvkMeshBuilder Core;
};

const FGrenadeParts& Parts()
{
    // Initialised on the first call, once even when several threads call together; the references
    // handed out stay valid afterwards.
    static const FGrenadeParts Made = [] {
        FGrenadeParts Built;
        AddCoreSphere(Built.Core);
        AddPanels(Built.Shell);
        AddCaps(Built.Shell, Built.Core);
        return Built;
    }();
    return Made;
}

int32_t Nearest(double Value)
{
    // Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
    return static_cast<int32_t>(std::floor(Value + 0.5));
}
}

const FZvkMeshBuilder& ZvkGrenadeShell()
{
    return Parts().Shell;
}

const FZvkMeshBuilder& ZvkGrenadeCore()
{
    return Parts().Core;
}

// Appends to both sections without clearing them, so several grenades can share a pair. Direction
// needs no unit length, since the angles depend on the ratios of its components; a near-zero one
// has no heading, and Heading then keeps its default.
void ZvkPlaceGrenadeModel(const Vector3& Position, const Vector3& Direction, double WorldScale, double FlightSeconds, hv::ProceduralMeshSection& OutShell,
                          hv::ProceduralMeshSection& OutCore)
{
    const bool bStill = std::abs(Direction.X) <= 0.0001 && std::abs(Direction.Y) <= 0.0001 && std::abs(Direction.Z) <= 0.0001;
    hv::Quat Heading;
    if (!bStill)
    {
        const double Yaw = std::atan2(Direction.Y, Direction.X) * 180.0 / std::numbers::pi;
        const double Pitch = std::atan2(Direction.Z, std::hypot(Direction.X, Direction.Y)) * 180.0 / std::numbers::pi;
        Heading = hv::Quat::FromRotator({Pitch, Yaw, 0.0});
    }
    const hv::Quat Spin = hv::Quat::FromRotator({0.0, 0.0, std::fmod(270.0 * FlightSeconds, 360.0)});
    const hv::Quat Tilt = hv::Quat::FromRotator({18.0, 0.0, 0.0});
    // The right-hand factor acts first: the model is tipped by 18 degrees, rolled at 270 degrees a
    // second, then pointed along its flight. Tipping before the roll makes the grenade wobble
    // instead of turning cleanly about its own axis.
    const hv::Quat Rotation = Heading * Spin * Tilt;
    ZvkGrenadeShell().AppendTransformed(OutShell, Position, Rotation, 4.0 * WorldScale);
    ZvkGrenadeCore().AppendTransformed(OutCore, Position, Rotation, 4.0 * WorldScale);
}

std::shared_ptr<hv::MaterialInstanceDynamic> ZvkMakeGrenadeFinish(hv::Object* Owner, int32_t Variant)
{
    std::shared_ptr<hv::MaterialInterface> Base = hv::LoadAsset<hv::MaterialInterface>(ZvkWeaponFinishMaterialPath);
    if (!Base)
        return nullptr;
    std::shared_ptr<hv::MaterialInstanceDynamic> Finish = hv::MaterialInstanceDynamic::Create(std::move(Base), Owner);
    // Variant 1 is the core; any other value gives the shell, whose zero glow also blacks out
    // EmissiveColor. A null result means that the base material did not load.
    const bool bCore = Variant == 1;
    const hv::LinearColor Light{1.0f, 0.012f, 0.018f, 1.0f};
    const float Glow = bCore ? 1.85f : 0.0f;
    Finish->SetVectorParameterValue("BaseColor", bCore ? hv::LinearColor{0.23f, 0.006f, 0.009f, 1} : hv::LinearColor{0.155f, 0.136f, 0.132f, 1});
    Finish->SetVectorParameterValue("LightColor", Light);
    Finish->SetScalarParameterValue("Metallic", bCore ? 0.12f : 0.76f);
    Finish->SetScalarParameterValue("Roughness", bCore ? 0.4f : 0.33f);
    Finish->SetScalarParameterValue("Glow", Glow);
    Finish->SetVectorParameterValue("EmissiveColor", {Light.R * Glow, Light.G * Glow, Light.B * Glow, Light.A * Glow});
    return Finish;
}

// Sizes follow the canvas height against 720. At 1080, U is 1.5; a grenade 10 pixels tall gets W =
// 20, border E = 2 and fill height K = 3, so the bar is 7 high.
FZvkFuseBar ZvkFuseBarLayout(const hv::Vector2& Grenade, const hv::Vector2& Top, double CanvasWidth, double CanvasHeight, double FuseMs)
{
    FZvkFuseBar Bar;
    const double U = std::clamp(CanvasHeight / 720.0, 0.75, 3.0);
    const double H = std::max(Grenade.Y - Top.Y, 0.0);
    const int32_t W = Nearest(std::max(13.0 * U, std::min(2.0 * H, 24.0 * U)));
    const int32_t E = std::max(Nearest(U), 1);
    const int32_t K = std::max(Nearest(2.0 * U), 2);
    const int32_t X = Nearest(Grenade.X - W / 2.0);
    const int32_t Y = Nearest(Top.Y - 2.0 * U) - (2 * E + K);
    // A bar that would cross the left, right or top edge is dropped, not shifted.
    if (X < 0 || X + W > CanvasWidth || Y < 0 || Grenade.Y >= CanvasHeight)
        return Bar;
    const double F = std::clamp(FuseMs / 2500.0, 0.0, 1.0);
    Bar.bShown = true;
    Bar.X = X;
    Bar.Y = Y;
    Bar.Width = W;
    Bar.Height = 2 * E + K;
    Bar.FillX = X + E;
    Bar.FillY = Y + E;
    // Rounding up keeps at least one pixel while any time is left: 1000 ms of 2500 over 16 inner
    // pixels is 6.4, drawn as 7. At 625 ms or less the fill turns red.
    Bar.FillWidth = std::ceil(F * (W - 2 * E));
    Bar.FillHeight = K;
    Bar.Fill = F > 0.25 ? hv::LinearColor{0.96f, 0.67f, 0.22f, 1} : hv::LinearColor{1.0f, 0.16f, 0.08f, 1};
    return Bar;
}
