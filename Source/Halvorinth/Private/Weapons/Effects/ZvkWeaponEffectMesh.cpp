/*
 * Draws projectiles and shot flashes as glowing camera-facing beams, with one mesh section for
 * each projectile kind. Build refills the sections from the current records on every call and
 * uploads those that hold anything, while materials are set again only when a section's size
 * changes. Grenades can instead be drawn as solid models, gathered over the whole pass into a
 * shell and a core section. Built keeps the last geometry, and its sizes tell the next Build what
 * has changed.
 */
#include "Game/Weapons/Public/ZvkWeaponEffectMesh.h"

#include "Game/Weapons/Effects/ZvkEffectComponents.h"
#include "Game/Weapons/Effects/ZvkEffectMesh.h"
#include "Game/Weapons/Public/ZvkGrenadeModel.h"
#include "Game/Weapons/Public/ZvkMeshBuilder.h"
#include "Game/Weapons/Public/ZvkVectorMath.h"

#include <cmath>

namespace
{
constexpr double Pi = 3.14159265358979323846;
constexpr const char* WhiteLight = "/Game/Materials/City/MI_city_white.MI_city_white";
constexpr int32_t RingSegments = 24;
constexpr int32_t BallStacks = 6;
constexpr int32_t BallSlices = 12;
constexpr int32_t GrenadeKind = 3;
// A grenade's fuse; what is left of it tells how long it has flown.
constexpr int32_t GrenadeFuseMs = 2500;

// Rockets burn orange, plasma blue and grenades green.
const hv::LinearColor KindColours[FZvkWeaponEffectMesh::Sections] = {{3.4f, 0.7f, 0.25f, 1.0f}, {0.2f, 2.2f, 3.5f, 1.0f}, {1.0f, 2.8f, 0.4f, 1.0f}};

// Corners must be given in order around the edge, because the two triangles share the diagonal
// from corner 0 to corner 2.
void AddQuad(hv::ProceduralMeshSection& Section, const std::array<hv::Vector3, 4>& Corners, const std::array<hv::Vector3, 4>& Normals)
{
    const int32_t First = static_cast<int32_t>(Section.Vertices.size());
    constexpr hv::Vector2 Uvs[4] = {{0.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}, {1.0, 0.0}};
    for (size_t Corner = 0; Corner < 4; ++Corner)
    {
        Section.Vertices.push_back(Corners[Corner]);
        Section.Normals.push_back(Normals[Corner]);
        Section.UV0.push_back(Uvs[Corner]);
    }
    Section.Triangles.insert(Section.Triangles.end(), {First, First + 1, First + 2, First, First + 2, First + 3});
}

// A ball of quads around the centre, its normals pointing out.
void AddBall(hv::ProceduralMeshSection& Section, const hv::Vector3& Centre, double Radius)
{
    // Each point is a unit vector, so it serves both as the normal and, times the radius, as the
    // offset from the centre. At the poles two corners of a quad meet, leaving a triangle in
    // effect.
    const auto Point = [](int32_t Stack, int32_t Slice) {
        const double Polar = Pi * Stack / BallStacks;
        const double Around = 2.0 * Pi * Slice / BallSlices;
        return hv::Vector3{std::sin(Polar) * std::cos(Around), std::sin(Polar) * std::sin(Around), std::cos(Polar)};
    };
    for (int32_t Stack = 0; Stack < BallStacks; ++Stack)
        for (int32_t Slice = 0; Slice < BallSlices; ++Slice)
        {
            const std::array<hv::Vector3, 4> Normals = {Point(Stack, Slice), Point(Stack + 1, Slice), Point(Stack + 1, Slice + 1), Point(Stack, Slice + 1)};
            AddQuad(Section, {Centre + Normals[0] * Radius, Centre + Normals[1] * Radius, Centre + Normals[2] * Radius, Centre + Normals[3] * Radius},
                    Normals);
        }
}

// Kind 3 is a ball with a short tail. The others are a streak trailing behind the position, 38
// units long for kind 1 and 16 otherwise, with the cross at the front.
void AddProjectile(hv::ProceduralMeshSection& Section, const FZvkProjectileRecord& Projectile, const FZvkWeaponsView& Camera, double S)
{
    const hv::Vector3& P = Projectile.Position;
    const hv::Vector3& D = Projectile.Direction;
    if (Projectile.Kind == 3)
    {
        AddBall(Section, P, 8.0 * S);
        ZvkAddBeam(Section, P, P - D * (18.0 * S), 2.0, Camera, S);
        return;
    }
    const bool bRocket = Projectile.Kind == 1;
    ZvkAddBeam(Section, P, P - D * ((bRocket ? 38.0 : 16.0) * S), bRocket ? 2.7 : 1.8, Camera, S);
    // A small cross of light at the head.
    ZvkAddBeam(Section, P - Camera.Up * (4.0 * S), P + Camera.Up * (4.0 * S), 2.0, Camera, S);
    ZvkAddBeam(Section, P - Camera.Right * (4.0 * S), P + Camera.Right * (4.0 * S), 2.0, Camera, S);
}

void AddFlashRing(hv::ProceduralMeshSection& Section, const FZvkShotFlash& Flash, const FZvkWeaponsView& Camera, double S)
{
    const FZvkFlashRing Ring = ZvkShotFlashRing(Flash.Weapon, Flash.Age, S);
    const auto Point = [&](int32_t Step) {
        // The 15 degree step closes the circle only with 24 segments, since 24 * 15 = 360; change
        // RingSegments and this must change with it.
        const double Angle = Step * 15.0 * Pi / 180.0;
        return Flash.Position + (Camera.Right * std::cos(Angle) + Camera.Up * std::sin(Angle)) * Ring.Radius;
    };
    for (int32_t Segment = 0; Segment < RingSegments; ++Segment)
        ZvkAddBeam(Section, Point(Segment), Point(Segment + 1), Ring.Width, Camera, S);
}

void Empty(hv::ProceduralMeshSection& Section)
{
    Section.Vertices.clear();
    Section.Normals.clear();
    Section.UV0.clear();
    Section.Triangles.clear();
}
}

// Adds a quad from A to B, turned about its length to face the camera. W is a half width: W = 2 at
// scale 1 gives a beam 4 units wide.
void ZvkAddBeam(hv::ProceduralMeshSection& Section, const hv::Vector3& A, const hv::Vector3& B, double W, const FZvkWeaponsView& Camera, double S)
{
    const hv::Vector3 Facing = -Camera.Forward;
    const hv::Vector3 Across = hv::Cross(B - A, Facing);
    const double Squared = hv::Dot(Across, Across);
    // A beam seen end on, or one with no length, has no sideways direction. It collapses to zero
    // width rather than dividing by almost zero, yet still adds four vertices, so the section's
    // size does not depend on the view.
    const hv::Vector3 D = Squared < 1e-8 ? hv::Vector3{} : Across * (W * S / std::sqrt(Squared));
    AddQuad(Section, {A - D, A + D, B + D, B - D}, {Facing, Facing, Facing, Facing});
}

// Creates the mesh and its materials once, and later calls return at the first test. If the mesh
// cannot be made, the next Build tries again. A material that could not be made is left null and
// does not count as failure.
bool FZvkWeaponEffectMesh::Ensure(hv::Actor& Owner)
{
    if (Mesh)
        return true;
    Mesh = ZvkCreateEffectMesh(Owner, Name.empty() ? std::string("WeaponEffects") : Name);
    if (!Mesh)
        return false;
    Mesh->SetVisibility(true);
    for (int32_t Section = 0; Section < Sections; ++Section)
    {
        Materials[static_cast<size_t>(Section)] = ZvkMakeEffectMaterial(WhiteLight, {}, &Owner);
        if (Materials[static_cast<size_t>(Section)])
            Materials[static_cast<size_t>(Section)]->SetVectorParameterValue("LightColor", KindColours[Section]);
    }
    return true;
}

void FZvkWeaponEffectMesh::Build(hv::Actor& Owner, const std::vector<FZvkProjectileRecord>& Projectiles, const std::vector<FZvkShotFlash>& Flashes,
                                 const FZvkWeaponsView& Camera, double S, int32_t* Rebuilds, bool bGrenadeModels)
{
    if (!Ensure(Owner))
        return;
    // These are local, so the grenade models start from nothing on each call.
    hv::ProceduralMeshSection Shell;
    hv::ProceduralMeshSection Core;
    // Kinds count from 1 and mesh sections from 0, hence Kind - 1 throughout. A flash goes into
    // the section whose kind equals its weapon number.
    for (int32_t Kind = 1; Kind <= Sections; ++Kind)
    {
        hv::ProceduralMeshSection& Section = Built[static_cast<size_t>(Kind - 1)];
        // The old sizes must be read before Empty wipes them.
        const size_t VerticesBefore = Section.Vertices.size();
        const size_t IndicesBefore = Section.Triangles.size();
        Empty(Section);
        for (const FZvkProjectileRecord& Projectile : Projectiles)
        {
            if (Projectile.Kind != Kind)
                continue;
            // Life counts down from the fuse, so a grenade with 1900 ms left has flown for (2500 -
            // 1900) * 0.001 = 0.6 s.
            if (Kind == GrenadeKind && bGrenadeModels)
                ZvkPlaceGrenadeModel(Projectile.Position, Projectile.Direction, S, (GrenadeFuseMs - Projectile.Life) * 0.001, Shell, Core);
            else
                AddProjectile(Section, Projectile, Camera, S);
        }
        for (const FZvkShotFlash& Flash : Flashes)
            if (Flash.Weapon == Kind)
                AddFlashRing(Section, Flash, Camera, S);
        // Only the counts are compared. Geometry that moved but kept its size is still uploaded
        // below, without setting the material or adding to Rebuilds.
        const bool bReshaped = Section.Vertices.size() != VerticesBefore || Section.Triangles.size() != IndicesBefore;
        if (Section.Vertices.empty())
        {
            // A section that has just become empty is cleared once and counted; one that was empty
            // already needs nothing.
            if (VerticesBefore > 0)
            {
                Mesh->ClearMeshSection(Kind - 1);
                if (Rebuilds)
                    ++*Rebuilds;
            }
            continue;
        }
        ZvkPutEffectSection(*Mesh, Kind - 1, Section);
        if (bReshaped)
        {
            Mesh->SetMaterial(Kind - 1, Materials[static_cast<size_t>(Kind - 1)]);
            if (Rebuilds)
                ++*Rebuilds;
        }
    }
    // Runs after the loop, when every grenade has been added to Shell and Core.
    BuildGrenadeModels(Owner, Shell, Core, Rebuilds);
}

void FZvkWeaponEffectMesh::BuildGrenadeModels(hv::Actor& Owner, const hv::ProceduralMeshSection& Shell, const hv::ProceduralMeshSection& Core,
                                              int32_t* Rebuilds)
{
    // The finishes are made when the first model appears and then kept. After that both sections
    // are passed on at each build, even when empty, so the mesh hears of the last grenade going.
    if (!Shell.Vertices.empty() && !bGrenadeFinishesMade)
    {
        GrenadeFinishes = {ZvkMakeGrenadeFinish(&Owner, 0), ZvkMakeGrenadeFinish(&Owner, 1)};
        bGrenadeFinishesMade = true;
    }
    // Until a first model is placed the two sections stay untouched.
    if (!bGrenadeFinishesMade)
        return;
    // The section call stands first in the condition so that it runs even when Rebuilds is null.
    if (ZvkSetMeshSection(*Mesh, GrenadeShellSection, Shell, GrenadeFinishes[0]) && Rebuilds)
        ++*Rebuilds;
    if (ZvkSetMeshSection(*Mesh, GrenadeCoreSection, Core, GrenadeFinishes[1]) && Rebuilds)
        ++*Rebuilds;
}

// Built is emptied along with the mesh, so the next Build finds old sizes of zero, treats each
// filled section as reshaped and sets its material again. The mesh component and materials are
// kept.
void FZvkWeaponEffectMesh::Clear()
{
    if (!Mesh || Mesh->GetNumSections() == 0)
        return;
    Mesh->ClearAllMeshSections();
    for (hv::ProceduralMeshSection& Section : Built)
        Empty(Section);
}
