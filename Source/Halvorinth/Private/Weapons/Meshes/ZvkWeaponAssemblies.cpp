/*
 * Assembles gun models from primitive solids, appending geometry to the numbered sections of a
 * model the caller passes in. Grip, scope and rail are reusable parts placed by a reference point,
 * and the launcher and plasma gun functions call them among their own boxes, cylinders and rings.
 * Guns run along +x with the muzzle at the high end, y is the side and z is up. Parts are
 * overlapped rather than joined, so many dimensions depend on those of a neighbour.
 */
#include "Game/Weapons/Meshes/ZvkWeaponAssemblies.h"

#include "Game/Weapons/Meshes/ZvkWeaponMeshKit.h"

#include <array>

namespace
{
using hv::Vector2;
using hv::Vector3;

FZvkWeaponMeshSection& In(FZvkWeaponModel& Model, int32_t Section)
{
    return Model.Sections[static_cast<size_t>(Section)];
}

// A round part along an axis, closed at both ends.
void Cylinder(FZvkWeaponModel& Model, int32_t Section, const Vector3& Start, const Vector3& End, double Radius, int32_t Segments)
{
    ZvkMeshFrustum(In(Model, Section), Start, End, Radius, Radius, Segments, true);
}
}

// X and Z name the point where the grip meets the body, not its centre. The rocket launcher's 16,
// -5.4 puts the grip's centre at 14.8, -9.6.
void ZvkMeshGripAssembly(FZvkWeaponModel& Model, double X, double Z, double HalfWidth)
{
    // The grip leans back like a hand's wrist: its centre sits below and
    // behind the point where it meets the body.
    const Vector3 GripCentre{X - 1.2, 0.0, Z - 4.2};
    ZvkMeshBevelBox(In(Model, 1), GripCentre, {1.9, HalfWidth, 4.4}, 0.5, {-16.0, 0.0, 0.0});
    for (int32_t Groove = 0; Groove < 6; ++Groove)
    {
        // Six grooves run from -3.0 to 3.0 in steps of 1.2, evenly about the grip's centre.
        const double Along = -3.0 + 1.2 * Groove;
        const hv::Quat Lean = hv::Quat::FromRotator({-16.0, 0.0, 0.0});
        // The offset is turned by the grip's own lean before it is added, so the grooves follow
        // the slanted front face. They reach 1.85 + 0.18 = 2.03, just proud of the face at 1.9.
        // The angle here must match the one given to both boxes.
        const Vector3 Front = GripCentre + Lean.Rotate({1.85, 0.0, Along});
        ZvkMeshBevelBox(In(Model, 3), Front, {0.18, HalfWidth * 0.92, 0.22}, 0.05, {-16.0, 0.0, 0.0});
    }
    // The guard's lower bar and front post overlap at the corner, and the tilted trigger hangs
    // inside them, clear of the bar.
    ZvkMeshBevelBox(In(Model, 2), {X + 3.4, 0.0, Z - 2.9}, {2.6, 0.35, 0.22}, 0.08);
    ZvkMeshBevelBox(In(Model, 2), {X + 5.8, 0.0, Z - 1.6}, {0.22, 0.35, 1.35}, 0.08);
    ZvkMeshBevelBox(In(Model, 2), {X + 3.2, 0.0, Z - 1.3}, {0.2, 0.25, 1.0}, 0.06, {15.0, 0.0, 0.0});
}

// X is the rear end and the scope extends Length forward along the axis at Y, Z.
void ZvkMeshScopeAssembly(FZvkWeaponModel& Model, double X, double Y, double Z, double Length)
{
    const double Radius = 1.35;
    ZvkMeshBevelBox(In(Model, 2), {X + 0.25 * Length, Y, Z - 1.9}, {0.8, 0.9, 0.9}, 0.2);
    ZvkMeshBevelBox(In(Model, 2), {X + 0.75 * Length, Y, Z - 1.9}, {0.8, 0.9, 0.9}, 0.2);
    // Each bell takes 18 percent of the length and narrows to the middle tube's radius, so the
    // three pieces join without a step. With X 8 and Length 12 the joints lie at 10.16 and 17.84.
    const double BellEnd = X + 0.18 * Length, BellStart = X + 0.82 * Length;
    ZvkMeshFrustum(In(Model, 1), {X, Y, Z}, {BellEnd, Y, Z}, Radius * 1.3, Radius, 16, true);
    ZvkMeshFrustum(In(Model, 1), {BellEnd, Y, Z}, {BellStart, Y, Z}, Radius, Radius, 16, true);
    ZvkMeshFrustum(In(Model, 1), {BellStart, Y, Z}, {X + Length, Y, Z}, Radius, Radius * 1.3, 16, true);
    ZvkMeshRing(Model, 2, X - 0.3, 0.5, Radius * 1.45, Radius * 1.1, Y, Z, 16);
    ZvkMeshRing(Model, 2, X + Length - 0.2, 0.5, Radius * 1.45, Radius * 1.1, Y, Z, 16);
    ZvkMeshDome(Model, X, Y, Z, Radius * 1.2, 0.35, -1.0);
    ZvkMeshDome(Model, X + Length, Y, Z, Radius * 1.2, 0.35, 1.0);
    // The bands start at 30, 42, 54 and 66 percent of the length, all on the straight middle tube.
    // Their inner radius lies below its surface, so no gap shows.
    for (int32_t Band = 0; Band < 4; ++Band)
        ZvkMeshRing(Model, 4, X + Length * (0.3 + 0.12 * Band), 0.2, Radius * 1.06, Radius * 0.9, Y, Z, 16);
}

void ZvkMeshRailAssembly(FZvkWeaponModel& Model, const Vector3& Point, bool bOnTop)
{
    // The standing variant turns the rail on its side, slots facing outwards.
    const hv::Rotator Turn = bOnTop ? hv::Rotator{} : hv::Rotator{0.0, 0.0, 90.0};
    const hv::Quat Rotation = hv::Quat::FromRotator(Turn);
    ZvkMeshBevelBox(In(Model, 3), Point, {3.0, 0.75, 0.3}, 0.1, Turn);
    // Offsets of -1.65, -0.55, 0.55 and 1.65 centre the row on the rail. They go through the same
    // rotation as the rail, so the row stays on its outer face when it is turned on its side.
    for (int32_t Slot = 0; Slot < 4; ++Slot)
        ZvkMeshBevelBox(In(Model, 3), Point + Rotation.Rotate({-1.65 + 1.1 * Slot, 0.0, 0.34}), {0.25, 0.8, 0.12}, 0.04, Turn);
}

void ZvkAssembleLongGun(FZvkWeaponModel& Model)
{
    // A station holds x, half width, lower z and upper z.
    const std::array<FZvkLoftStation, 6> Receiver{{{-1, 2.95f, -4.2f, 3.1f}, {4, 3.4f, -4.6f, 3.5f}, {10, 3.8f, -4.8f, 3.7f}, {17, 3.8f, -4.6f, 3.6f}, {24, 3.5f, -4.0f, 3.2f}, {29, 3.1f, -3.4f, 2.8f}}};
    ZvkMeshLoft(In(Model, 1), Receiver, 1.2);
    const std::array<FZvkLoftStation, 7> UpperShroud{{{19, 2.9f, 0.2f, 2.9f}, {28, 2.7f, 0.2f, 2.7f}, {38, 2.3f, 0.2f, 2.4f}, {48, 1.9f, 0.2f, 2.0f}, {57, 1.4f, 0.2f, 1.6f}, {64, 0.9f, 0.2f, 1.2f}, {69, 0.65f, 0.2f, 0.9f}}};
    // Both shroud halves use the same x and half width at each station, and the z gap from 0.1 to
    // 0.2 leaves an even seam between them. Change a station in both lists together.
    const std::array<FZvkLoftStation, 7> LowerShroud{{{19, 2.9f, -3.2f, 0.1f}, {28, 2.7f, -2.9f, 0.1f}, {38, 2.3f, -2.4f, 0.1f}, {48, 1.9f, -1.9f, 0.1f}, {57, 1.4f, -1.4f, 0.1f}, {64, 0.9f, -0.9f, 0.1f}, {69, 0.65f, -0.6f, 0.1f}}};
    ZvkMeshLoft(In(Model, 0), UpperShroud, 0.8);
    ZvkMeshLoft(In(Model, 2), LowerShroud, 0.8);
    for (const double Side : {-1.0, 1.0})
    {
        const float Y = static_cast<float>(Side * 0.9);
        const std::array<FZvkLoftStation, 6> Strip{{{7, 0.22f, 3.0f, 3.35f}, {19, 0.22f, 3.1f, 3.4f}, {31, 0.2f, 2.6f, 2.9f}, {43, 0.18f, 2.15f, 2.4f}, {55, 0.16f, 1.75f, 1.95f}, {67.5f, 0.14f, 1.15f, 1.3f}}};
        // Lofts are centred on y = 0: build there and shift each strip to its side.
        FZvkWeaponMeshSection Built;
        ZvkMeshLoft(Built, Strip, 0.1);
        // Must be read before the vertices are appended. Built counts its indices from 0, so with
        // 40 vertices already in the section its index 3 becomes 43. The second strip is a shifted
        // copy, not a mirrored one, so normals and triangle winding stay valid.
        const int32_t Base = static_cast<int32_t>(In(Model, 5).Vertices.size());
        for (Vector3& Vertex : Built.Vertices)
            Vertex.Y += Y;
        FZvkWeaponMeshSection& Strips = In(Model, 5);
        Strips.Vertices.insert(Strips.Vertices.end(), Built.Vertices.begin(), Built.Vertices.end());
        Strips.Normals.insert(Strips.Normals.end(), Built.Normals.begin(), Built.Normals.end());
        Strips.UV0.insert(Strips.UV0.end(), Built.UV0.begin(), Built.UV0.end());
        for (int32_t Index : Built.Triangles)
            Strips.Triangles.push_back(Base + Index);
    }
    const std::array<Vector2, 8> Stock{{{-13, -9.5}, {-13, 1.6}, {-9, 2.4}, {-1, 2.2}, {-1, -3.4}, {-5, -4.2}, {-9, -6.4}, {-12, -9.8}}};
    ZvkMeshProfilePlate(In(Model, 1), Stock, 0.0, 2.4, 0.35, 0.0);
    // Outline points are x and z. The top edge at -4.4 lies above the receiver's underside there,
    // about -4.5 to -4.8, so the grip sinks into it.
    const std::array<Vector2, 6> Grip{{{3, -4.4}, {9, -4.4}, {7.2, -9.5}, {5.6, -14.8}, {1.8, -14.4}, {1.4, -8.0}}};
    ZvkMeshProfilePlate(In(Model, 3), Grip, 0.0, 1.9, 0.3, 0.0);
    for (const double Side : {-1.0, 1.0})
    {
        const std::array<Vector2, 5> Flank{{{3, -3.2}, {20, -3.2}, {22, 0.4}, {12, 1.8}, {3, 1.4}}};
        // The last argument changes sign along with the y position, which keeps the two plates
        // mirrored.
        ZvkMeshProfilePlate(In(Model, 2), Flank, Side * 3.85, 0.2, 0.08, Side * 0.004);
    }
    ZvkMeshBevelBox(In(Model, 2), {2.5, 0.0, 4.2}, {1.2, 0.9, 0.8}, 0.25);
    ZvkMeshBevelBox(In(Model, 2), {61.0, 0.0, 2.1}, {0.6, 0.3, 0.9}, 0.15);
    ZvkMeshBevelBox(In(Model, 4), {14.0, 0.0, -5.4}, {3.2, 1.2, 0.8}, 0.3);
    ZvkMeshBevelBox(In(Model, 4), {24.0, 0.0, 3.5}, {2.0, 1.0, 0.3}, 0.1);
    for (const double Side : {-1.0, 1.0})
    {
        // The rods close in from y 2.6 to 1.8 to follow the shroud, whose half width falls from
        // about 2.62 to 1.79 over the same stretch.
        ZvkMeshFrustum(In(Model, 5), {30.0, Side * 2.6, -1.2}, {50.0, Side * 1.8, -0.8}, 0.18, 0.18, 6, true);
        ZvkMeshFrustum(In(Model, 5), {8.0, Side * 3.9, -2.0}, {18.0, Side * 3.9, -2.0}, 0.15, 0.15, 6, true);
    }
    ZvkMeshRing(Model, 2, 62.0, 2.5, 1.25, 0.75, 0.0, 0.16, 16);
    Cylinder(Model, 0, {62.0, 0.0, 0.16}, {64.5, 0.0, 0.16}, 0.7, 12);
    Cylinder(Model, 0, {64.5, 0.0, 0.16}, {69.0, 0.0, 0.16}, 0.45, 12);
    ZvkMeshDome(Model, 64.5, 0.0, 0.16, 0.7, 0.3, 1.0);
}

void ZvkAssembleRocketLauncher(FZvkWeaponModel& Model)
{
    constexpr double Axis = 1.0;
    Cylinder(Model, 0, {1.0, 0.0, Axis}, {23.0, 0.0, Axis}, 6.0, 24);
    Cylinder(Model, 0, {32.0, 0.0, Axis}, {64.0, 0.0, Axis}, 5.5, 24);
    // Fills the gap between the tubes at x 23 and 32: it spans 22.5 to 32.5 and overlaps each by
    // 0.5.
    ZvkMeshBevelBox(In(Model, 1), {27.5, 0.0, Axis}, {5.0, 4.4, 4.4}, 1.0);
    ZvkMeshBevelBox(In(Model, 1), {27.5, 0.0, Axis - 4.6}, {4.0, 2.6, 1.2}, 0.4);
    Cylinder(Model, 3, {0.2, 0.0, Axis}, {1.0, 0.0, Axis}, 4.8, 24);
    ZvkMeshRing(Model, 2, 0.0, 1.2, 6.65, 5.9, 0.0, Axis, 24);
    ZvkMeshRing(Model, 2, 35.0, 1.6, 6.9, 5.4, 0.0, Axis, 24);
    ZvkMeshRing(Model, 2, 58.0, 7.2, 7.2, 5.4, 0.0, Axis, 24);
    ZvkMeshRing(Model, 2, 64.5, 0.6, 7.38, 5.0, 0.0, Axis, 24);
    ZvkMeshRing(Model, 2, 65.3, 0.5, 7.0, 5.2, 0.0, Axis, 24);
    Cylinder(Model, 3, {57.0, 0.0, Axis}, {57.6, 0.0, Axis}, 4.65, 24);
    // The front tube is closed at x 64, so this disc shows 0.3 in front of it, within the opening
    // of the muzzle rings.
    Cylinder(Model, 4, {63.6, 0.0, Axis}, {64.3, 0.0, Axis}, 1.8, 12);
    // This height is absolute, unlike its neighbours: a change of Axis must be carried over by
    // hand.
    ZvkMeshGripAssembly(Model, 16.0, -5.4, 2.4);
    ZvkMeshBevelBox(In(Model, 2), {40.0, 0.0, Axis + 6.6}, {1.2, 0.5, 1.3}, 0.3);
    ZvkMeshBevelBox(In(Model, 1), {12.0, 0.0, Axis + 5.9}, {6.0, 2.0, 0.8}, 0.4);
    ZvkMeshBevelBox(In(Model, 2), {46.0, 0.0, Axis - 5.9}, {7.0, 1.4, 0.7}, 0.3);
    ZvkMeshBevelBox(In(Model, 4), {12.0, 4.2, Axis + 4.2}, {8.0, 0.25, 0.25}, 0.08);
    ZvkMeshBevelBox(In(Model, 5), {48.0, 0.0, Axis + 5.55}, {8.0, 0.3, 0.12}, 0.05);
    ZvkMeshBevelBox(In(Model, 6), {5.0, 0.0, Axis + 6.05}, {1.0, 0.5, 0.12}, 0.05);
    // The rail's underside, 7.0 - 0.3, rests exactly on the top of the box at 5.9 + 0.8 above the
    // axis.
    ZvkMeshRailAssembly(Model, {14.0, 0.0, Axis + 7.0}, true);
}

void ZvkAssemblePlasmaGun(FZvkWeaponModel& Model)
{
    constexpr double Axis = 1.3;
    ZvkMeshBevelBox(In(Model, 1), {11.0, 0.0, Axis}, {10.5, 3.0, 3.4}, 0.8);
    ZvkMeshBevelBox(In(Model, 1), {14.0, 0.0, Axis + 3.6}, {6.0, 2.0, 0.6}, 0.3);
    ZvkMeshBevelBox(In(Model, 1), {21.8, 0.0, Axis}, {0.6, 2.6, 2.6}, 0.3);
    // The fins' inner faces lie at 4.15 - 1.15 = 3.0, flush with the body's side. Each further one
    // sits 5 forward and 0.4 lower.
    for (const double Side : {-1.0, 1.0})
        for (int32_t Fin = 0; Fin < 3; ++Fin)
            ZvkMeshBevelBox(In(Model, 2), {6.0 + 5.0 * Fin, Side * 4.15, Axis + 0.6 - 0.4 * Fin}, {1.4, 1.15, 2.2}, 0.25);
    Cylinder(Model, 5, {22.0, 0.0, Axis}, {47.0, 0.0, Axis}, 2.15, 16);
    // The core runs 3 past the outer tube's end at 47, and the dome of equal radius rounds it off
    // at 50.
    Cylinder(Model, 6, {22.0, 0.0, Axis}, {50.0, 0.0, Axis}, 1.75, 16);
    for (const double X : {23.0, 31.0, 39.0, 47.0})
    {
        ZvkMeshRing(Model, 2, X, 1.2, 3.35, 2.2, 0.0, Axis, 16);
        ZvkMeshRing(Model, 4, X + 1.2, 0.6, 3.5, 2.2, 0.0, Axis, 16);
    }
    ZvkMeshRing(Model, 2, 48.6, 0.8, 2.6, 1.8, 0.0, Axis, 16);
    ZvkMeshDome(Model, 50.0, 0.0, Axis, 1.75, 0.9, 1.0);
    ZvkMeshGripAssembly(Model, 10.0, -4.4, 2.15);
    ZvkMeshRailAssembly(Model, {16.0, 0.0, 5.45}, true);
}

void ZvkAssembleGrenadeLauncher(FZvkWeaponModel& Model)
{
    constexpr double DrumX = 27.0, DrumZ = -2.0, ChamberCircle = 4.8;
    // The drum's axis runs across the gun, along y. The coaxial parts below get longer as they get
    // thinner, from 5.2 to 6.2 each way, so each shows as a step at both ends.
    Cylinder(Model, 0, {DrumX, -5.2, DrumZ}, {DrumX, 5.2, DrumZ}, 6.35, 24);
    for (int32_t Chamber = 0; Chamber < 6; ++Chamber)
    {
        const double Angle = Chamber * 60.0 * 3.14159265358979323846 / 180.0;
        // The chambers sit 60 degrees apart in the x-z plane: chamber 0 at 31.8, -2 and chamber 1
        // at 29.4, 2.16. Neighbours are 4.8 apart, more than their 3.5 diameter, so they don't
        // touch.
        const double X = DrumX + ChamberCircle * std::cos(Angle), Z = DrumZ + ChamberCircle * std::sin(Angle);
        Cylinder(Model, 1, {X, -5.35, Z}, {X, 5.35, Z}, 1.75, 12);
        Cylinder(Model, 4, {X, 5.35, Z}, {X, 5.55, Z}, 1.22, 12);
    }
    Cylinder(Model, 2, {DrumX, -5.6, DrumZ}, {DrumX, 5.6, DrumZ}, 3.0, 16);
    Cylinder(Model, 0, {DrumX, -5.9, DrumZ}, {DrumX, 5.9, DrumZ}, 2.25, 16);
    Cylinder(Model, 5, {DrumX, -6.2, DrumZ}, {DrumX, 6.2, DrumZ}, 0.9, 16);
    Cylinder(Model, 1, {33.0, 0.0, 1.1}, {55.0, 0.0, 1.1}, 3.45, 16);
    for (const double X : {35.0, 39.0, 43.0, 47.0})
        ZvkMeshRing(Model, 2, X, 1.0, 4.0, 3.45, 0.0, 1.1, 16);
    // Spans x 0 to 21, running slightly into the drum's rear at 20.65 and into the stock box,
    // which ends at 0.5.
    ZvkMeshBevelBox(In(Model, 1), {10.5, 0.0, 1.0}, {10.5, 2.6, 3.4}, 0.7);
    ZvkMeshBevelBox(In(Model, 1), {-4.0, 0.0, -0.5}, {4.5, 1.8, 3.0}, 0.6);
    ZvkMeshScopeAssembly(Model, 8.0, 0.0, 9.6, 12.0);
    ZvkMeshGripAssembly(Model, 10.0, -4.4, 2.1);
}
