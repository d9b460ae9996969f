/*
 * Works out where a group picture's figures, ghost and camera stand, from the course start, the
 * mode, the view and the room in the world. A row is laid across the start's forward direction,
 * narrowed where walls are near, and each place is dropped to its own ground height. The camera
 * spot is settled before any figure is placed, because the facing angles are measured toward it.
 * Nothing is drawn or spawned here; the caller gets plain data.
 */
#include "Game/Figures/Crowd/ZvkFigurePicture.h"

#include "Game/Profile/Public/ZvkNameCodes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
double Degrees(double Radians)
{
    return Radians * 180.0 / std::numbers::pi;
}

hv::LinearColor Opaque(uint8_t R, uint8_t G, uint8_t B)
{
    return ZvkSrgbToLinear(R, G, B);
}

// Returns how much of the way is free, from 0 to 1, for a point or a 30 x 30 x 34 box. A missing
// world counts as fully free, a start inside solid as fully blocked.
double FreeFraction(const zvk_world* World, const hv::Vector3& From, const hv::Vector3& To, bool bBox)
{
    static constexpr float Mins[3] = {-15.0f, -15.0f, 0.0f};
    static constexpr float Maxs[3] = {15.0f, 15.0f, 34.0f};
    static constexpr float Point[3] = {0.0f, 0.0f, 0.0f};
    if (!World)
        return 1.0;
    const float Start[3] = {static_cast<float>(From.X), static_cast<float>(From.Y), static_cast<float>(From.Z)};
    const float End[3] = {static_cast<float>(To.X), static_cast<float>(To.Y), static_cast<float>(To.Z)};
    zvk_trace_result Result{};
    zvk_trace_box(World, &Result, Start, End, bBox ? Mins : Point, bBox ? Maxs : Point, 3);
    return Result.startsolid ? 0.0 : Result.fraction;
}

struct FFacing
{
    hv::Vector3 Camera;
    hv::Vector3 Ghost;
    bool bWide;
    bool bPair;

    // Turned toward the camera by Angle, mirrored on the far side of the
    // ghost; pairs show their backs.
    double operator()(const hv::Vector3& P, double Angle) const
    {
        const double Toward = Degrees(std::atan2(Camera.Y - P.Y, Camera.X - P.X));
        // The cross product's sign tells on which side of the line to the camera the ghost lies.
        // At the ghost's own spot it is 0, so the angle is kept; wide pictures hold no ghost and
        // skip the test.
        if (!bWide && (Ghost.Y - P.Y) * (Camera.X - P.X) - (Ghost.X - P.X) * (Camera.Y - P.Y) < 0.0)
            Angle = -Angle;
        return bPair ? Toward + 180.0 - Angle : Toward + Angle;
    }
};
}

FZvkFigurePicture ZvkLayOutFigurePicture(const zvk_world* World, const FZvkCrowdOrigin& Start, int32_t Mode, int32_t View)
{
    FZvkFigurePicture Picture;
    const bool bWide = Mode > 2;
    const bool bPair = Mode == 2 || Mode == 4;
    int32_t V = View == 2 ? 1 : View;
    // Wide pictures know two views, so 1 to 4 all become 1 and the long trace below is never taken
    // for them.
    if (bWide)
        V = std::min(V, 1);
    Picture.bWide = bWide;
    const double Yaw = Start.Yaw * std::numbers::pi / 180.0;
    const hv::Vector3 F{std::cos(Yaw), std::sin(Yaw), 0.0};
    const hv::Vector3 R{std::sin(Yaw), -std::cos(Yaw), 0.0};
    // Probes from the start's height; the Z of the point passed in is ignored.
    const auto Ground = [&](const hv::Vector3& X) { return ZvkCrowdGroundHeight(World, {X.X, X.Y, Start.Position.Z}); };

    const hv::Vector3 Q = Start.Position + F * 90.0;
    const double G0 = Ground(Q);
    double Distance = 250.0;
    if (V == 3 || V == 4)
    {
        const hv::Vector3 From{Q.X, Q.Y, G0 + 26.0};
        // A clear path gives 960 - 60 = 900; one blocked halfway gives 480 - 60 = 420.
        Distance = std::clamp(960.0 * FreeFraction(World, From, From + F * 960.0, false) - 60.0, 300.0, 900.0);
    }
    const hv::Vector3 C = Start.Position + F * (Distance + 90.0);
    const double GC = Ground(C);

    // Eight wide places span 7 x 52 = 364, twice 182, so the row is centred on C. RoomLength adds
    // 35 beyond the end figure's centre.
    const double Step = bWide ? 52.0 : 65.0;
    const double HalfWidth = bWide ? 182.0 : 107.5;
    const double RoomLength = bWide ? 217.0 : 142.5;
    const double GhostGap = bWide ? 0.0 : 85.0;
    // Lifted 2 units off the ground, since a box that starts in solid would report no room at all.
    const hv::Vector3 RoomFrom{C.X, C.Y, GC + 2.0};
    const double Room = std::min(FreeFraction(World, RoomFrom, RoomFrom - R * RoomLength, true),
                                 FreeFraction(World, RoomFrom, RoomFrom + R * RoomLength, true));
    // Walls at 80% of the room length shrink the step from 65 to 52; below 60% the row shrinks no
    // further.
    const double P = std::clamp(Room, 0.6, 1.0);
    const double St = Step * P;
    const double Hw = HalfWidth * P;
    // At full room this is 130 - 107.5 + 85 = 107.5, mirroring the first posed figure at -107.5.
    const hv::Vector3 M = C + R * (2.0 * St - Hw + GhostGap * P);

    hv::Vector3 A = C;
    hv::Vector3 K = Q;
    double H = 50.0;
    if (V == 1 && !bWide)
    {
        // Aims at the middle posed figure from 120 units away, 20 degrees off the row's normal:
        // 120 x cos 20 = 112.76, 120 x sin 20 = 41.04.
        A = C + R * (St - Hw);
        K = A - F * 112.7631 + R * 41.0424;
    }
    else if (V == 1)
    {
        K = C - F * 175.0;
    }
    else if (V == 0)
    {
        H = 70.0;
    }
    const double ViewYaw = A.X == K.X && A.Y == K.Y ? 0.0 : Degrees(std::atan2(A.Y - K.Y, A.X - K.X));
    const FFacing Facing{K, M, bWide, bPair};

    if (bWide)
    {
        const hv::LinearColor Glows[8] = {Opaque(255, 255, 255), Opaque(155, 255, 90), Opaque(90, 180, 255), Opaque(164, 124, 255),
                                          Opaque(90, 255, 200),  Opaque(255, 90, 168), Opaque(255, 210, 74), Opaque(255, 85, 85)};
        for (int32_t Index = 0; Index < 8; ++Index)
        {
            const hv::Vector3 Flat = C + R * (Index * St - Hw);
            FZvkCrowdFigure Figure;
            Figure.Kind = static_cast<uint8_t>(Index);
            Figure.Center = {Flat.X, Flat.Y, Ground(Flat)};
            Figure.Angle = static_cast<float>(Facing(Figure.Center, 25.0));
            Figure.TimeOffset = 0.37 * Index;
            Picture.Crowd.push_back(Figure);
            // CrowdGlows runs parallel to Crowd, so both must grow together.
            Picture.CrowdGlows.push_back(Glows[Index]);
        }
    }
    else
    {
        const struct
        {
            int32_t Kind;
            hv::LinearColor Glow;
            double Offset;
        } Rows[] = {{2, Opaque(255, 90, 168), -Hw}, {1, Opaque(155, 255, 90), St - Hw}, {0, Opaque(164, 124, 255), 2.0 * St - Hw}};
        for (const auto& Row : Rows)
        {
            const hv::Vector3 Flat = C + R * Row.Offset;
            // The airborne tuck floats a little over the ground.
            const hv::Vector3 At{Flat.X, Flat.Y, Ground(Flat) + (Row.Kind == 2 ? 18.0 : 0.0)};
            Picture.Posed.push_back({At, Facing(At, 35.0), Row.Kind, Row.Glow});
        }
        Picture.bGhost = true;
        Picture.Ghost.Position = {M.X, M.Y, Ground(M)};
        Picture.Ghost.Yaw = Facing(Picture.Ghost.Position, 25.0);
    }

    const double GK = Ground(K);
    Picture.GhostViewer = {K.X, K.Y, GK + H - 24.0};
    Picture.Camera.Position = {K.X, K.Y, GK + H - 50.0};
    Picture.Camera.Yaw = ViewYaw;
    // Positive when looking down. On flat ground with H = 50 and 250 units of distance, the drop
    // is 26 - 3 = 23, about 5.3 degrees.
    Picture.Camera.Pitch = Degrees(std::atan2((GK + H - 24.0) - (GC + 3.0), std::max(std::hypot(A.X - K.X, A.Y - K.Y), 1.0)));
    return Picture;
}
