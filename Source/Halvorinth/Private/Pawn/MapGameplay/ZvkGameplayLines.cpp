/*
 * Turns hook states and teleport rings into textured quads appended to a line mesh. The hook
 * builder draws the cable, then its links, then a head that depends on whether the hook still
 * flies; the ring builder lays a flat band on the ground. Both set the mesh's Facing before adding
 * quads, because it decides how bands turn and which normals they get, and both leave it changed
 * for whoever adds next.
 */
#include "Game/Pawn/MapGameplay/ZvkGameplayLines.h"

#include "Game/Pawn/Public/ZvkMapAxes.h"
#include "Game/Pawn/Public/ZvkMapGameplay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr int32_t HookFlying = 1;
constexpr int32_t RingSegments = 24;
const hv::Vector3 Up{0.0, 0.0, 1.0};
const hv::Vector3 Forward{1.0, 0.0, 0.0};

// Relies on ZvkUnitOrZero giving an exact zero vector when there is no usable direction.
hv::Vector3 UnitOr(const hv::Vector3& V, const hv::Vector3& Otherwise)
{
    const hv::Vector3 Unit = ZvkUnitOrZero(V);
    return Unit == hv::Vector3{} ? Otherwise : Unit;
}

hv::Vector3 HookPoint(const zvk_player_state& State, double S)
{
    return ZvkMapToWorld(State.gameplay_section.hook_point, S);
}
}

void FZvkLineMesh::AddSegment(const hv::Vector3& A, const hv::Vector3& B, double Width)
{
    // Across is at right angles to both the view and the run of the band, so its flat side meets
    // the camera. A band of no length, or one seen end-on, has no such direction and is turned
    // level instead.
    hv::Vector3 Across = ZvkUnitOrZero(hv::Cross(Facing, B - A));
    if (!ZvkHasDirection(Across * (Width / 2.0)))
        Across = ZvkUnitOrZero(hv::Cross(Facing, Up));
    const hv::Vector3 Half = Across * (Width / 2.0);
    AddQuad(A - Half, A + Half, B + Half, B - Half);
}

void FZvkLineMesh::AddQuad(const hv::Vector3& C0, const hv::Vector3& C1, const hv::Vector3& C2, const hv::Vector3& C3)
{
    // Taken before the insertion, so the indices below are relative to this quad's own corners and
    // earlier quads stay untouched.
    const int32_t First = static_cast<int32_t>(Vertices.size());
    Vertices.insert(Vertices.end(), {C0, C1, C2, C3});
    Normals.insert(Normals.end(), 4, Facing);
    // The first coordinate runs from the C0-C1 edge to the C2-C3 edge, along a segment from A to
    // B; the second runs across its width.
    UV0.insert(UV0.end(), {{0.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}, {1.0, 0.0}});
    Triangles.insert(Triangles.end(), {First, First + 1, First + 2, First, First + 2, First + 3});
    ++QuadCount;
}

void ZvkBuildHookLine(double S, FZvkLineMesh& Mesh, const hv::Vector3& Camera, const zvk_player_state& Previous, const zvk_player_state& Current,
                      double Fraction, const hv::Vector3& Start)
{
    const zvk_gameplay_section& Now = Current.gameplay_section;
    if (!Now.active || Now.hook_state == 0)
        return;
    hv::Vector3 End = HookPoint(Current, S);
    // Blending needs a flying hook in both states. Just after launch, or once attached, the
    // current point is used as it is. With Fraction 0.25, ends at 40 and 80 units give 50.
    if (Now.hook_state == HookFlying && Previous.gameplay_section.hook_state == HookFlying)
        End = HookPoint(Previous, S) + (End - HookPoint(Previous, S)) * Fraction;

    Mesh.Facing = UnitOr(Camera - (Start + End) * 0.5, Up);
    Mesh.AddSegment(Start, End, 0.9 * S);
    const hv::Vector3 Along = ZvkUnitOrZero(End - Start);
    const double Length = (End - Start).Length();
    const hv::Vector3 Side = ZvkUnitOrZero(hv::Cross(Along, Mesh.Facing));
    if (Length > 10.0 * S)
        for (double At = 5.0 * S; Length > At + 15.0 * S; At += 10.0 * S)
        {
            const hv::Vector3 Centre = Start + Along * At;
            // The links slant across the cable: each covers 7 units along it and 3.2 across before
            // scaling.
            Mesh.AddSegment(Centre - Along * (3.5 * S) + Side * (1.6 * S), Centre + Along * (3.5 * S) - Side * (1.6 * S), 0.7 * S);
        }

    // The head is turned from its own position, since on a long cable the view from the end
    // differs from that at the middle. Looking straight up or down leaves no level axis, so
    // Forward stands in.
    Mesh.Facing = UnitOr(Camera - End, Up);
    const hv::Vector3 A = UnitOr(hv::Cross(Mesh.Facing, Up), Forward);
    const hv::Vector3 B = ZvkUnitOrZero(hv::Cross(A, Mesh.Facing));
    if (Now.hook_state == HookFlying)
    {
        Mesh.AddSegment(End - A * (4.5 * S), End + A * (4.5 * S), 1.6 * S);
        Mesh.AddSegment(End - B * (4.5 * S), End + B * (4.5 * S), 1.6 * S);
        return;
    }
    for (int32_t Step = 0; Step < 10; ++Step)
    {
        const double From = 2.0 * std::numbers::pi * Step / 10.0;
        const double To = 2.0 * std::numbers::pi * (Step + 1) / 10.0;
        Mesh.AddSegment(End + (A * std::cos(From) + B * std::sin(From)) * (5.0 * S), End + (A * std::cos(To) + B * std::sin(To)) * (5.0 * S), 1.2 * S);
    }
}

void ZvkAddTeleportRing(double S, FZvkLineMesh& Mesh, const FZvkTeleportRing& Ring)
{
    // At 0.21 s U is 0.5, so with S = 1 the ring runs from 37 to 37 + 1.5 + 0.3 = 38.8. The 0.3
    // keeps a thin band at the very end.
    const double U = std::clamp(Ring.Age / ZvkTeleportRingSeconds, 0.0f, 1.0f);
    const double Inner = (46.0 * U + 14.0) * S;
    const double Outer = Inner + ((1.0 - U) * 3.0 + 0.3) * S;
    Mesh.Facing = Up;
    for (int32_t Segment = 0; Segment < RingSegments; ++Segment)
    {
        const double From = 2.0 * std::numbers::pi * Segment / RingSegments;
        const double To = 2.0 * std::numbers::pi * (Segment + 1) / RingSegments;
        const hv::Vector3 D0{std::cos(From), std::sin(From), 0.0};
        const hv::Vector3 D1{std::cos(To), std::sin(To), 0.0};
        Mesh.AddQuad(Ring.Position + D0 * Inner, Ring.Position + D1 * Inner, Ring.Position + D1 * Outer, Ring.Position + D0 * Outer);
    }
}
