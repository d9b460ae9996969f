/*
 * Builds simple stand-alone meshes for eight fixed asset paths and gives them weapon finishes. A
 * path selects a shape function, whose two geometry lists, Body and Trim, become mesh sections 0
 * and 1 in that order. ZvkProvideTrialWeaponMeshes registers a built mesh only where the asset
 * registry loads nothing for the path. ZvkDressTrialWeaponMesh later recognises a component's mesh
 * by that same path, so the path string is the link between building and dressing, and slots 0 and
 * 1 must keep matching the section order.
 */
#include "Game/Weapons/Public/ZvkTrialWeaponMeshes.h"

#include "Game/Weapons/Meshes/ZvkWeaponMeshKit.h"
#include "Game/Weapons/Public/ZvkWeaponFinishes.h"

#include "Platform/Scene/ZvkNamedSlotMesh.h"

#include <array>
#include <string>

namespace
{
using hv::Vector3;

constexpr const char* StunBatonPath = "/Game/Art/Weapons/StunBaton/SM_StunBaton.SM_StunBaton";
constexpr const char* StunBatonViewPath = "/Game/Art/Weapons/StunBaton/SM_StunBatonView.SM_StunBatonView";
constexpr const char* SpindleBodyPath = "/Game/Art/Weapons/MeshySpindleTrial/SM_SpindleBody.SM_SpindleBody";
constexpr const char* SpindleRotorPath = "/Game/Art/Weapons/MeshySpindleTrial/SM_SpindleRotor.SM_SpindleRotor";
constexpr const char* RocketPath = "/Game/Art/Weapons/MeshyTrial/SM_RocketV2_RearTaper.SM_RocketV2_RearTaper";
constexpr const char* PlasmaPath = "/Game/Art/Weapons/MeshyPlasmaTrial/SM_PlasmaV1.SM_PlasmaV1";
constexpr const char* GrenadePath = "/Game/Art/Weapons/MeshyGrenadeTrial/SM_GrenadeV1.SM_GrenadeV1";
constexpr const char* BfgPath = "/Game/Art/Weapons/MeshyBFG/SM_BFGV1.SM_BFGV1";

// The position in this list is the key shared with FinishKinds: SpindleRotorPath at index 3 wears
// kind 4. A new path needs an entry at the same place in both arrays and a branch in ShapeOf.
constexpr std::array<const char*, 8> Paths{StunBatonPath, StunBatonViewPath, SpindleBodyPath, SpindleRotorPath,
                                           RocketPath,    PlasmaPath,        GrenadePath,     BfgPath};

// The built-in model kind whose finishes each path wears: the pistol's for
// the baton, the assault rifle's for the Spindle, then the launchers'.
constexpr std::array<int32_t, 8> FinishKinds{8, 8, 4, 4, 1, 2, 3, 12};
// Indices into the seven-entry finish array filled when dressing. Finish 1 goes to material slot 0
// and finish 5 to slot 1, so these are not slot numbers themselves.
constexpr size_t BodyFinish = 1;
constexpr size_t AccentFinish = 5;

struct FTrialShape
{
    FZvkWeaponMeshSection Body;
    FZvkWeaponMeshSection Trim;
};

Vector3 AlongX(double X, double Y, double Z)
{
    return {X, Y, Z};
}

// The baton along +x: the sleeve round the grip at x -10, a guard, the
// shaft and the contact tip ending at the muzzle x 16.55.
FTrialShape StunBaton()
{
    FTrialShape Shape;
    // The parts meet end to end along x: pommel -18 to -17, sleeve to -3, guard to -2, shaft to
    // 13, tip to 16.55. Moving one end means moving its neighbour's as well.
    ZvkMeshFrustum(Shape.Trim, AlongX(-17.0, 0, 0), AlongX(-3.0, 0, 0), 1.7, 1.5, 12, true);
    ZvkMeshFrustum(Shape.Body, AlongX(-18.0, 0, 0), AlongX(-17.0, 0, 0), 2.0, 2.0, 12, true);
    ZvkMeshFrustum(Shape.Body, AlongX(-3.0, 0, 0), AlongX(-2.0, 0, 0), 2.6, 2.6, 12, true);
    ZvkMeshFrustum(Shape.Body, AlongX(-2.0, 0, 0), AlongX(13.0, 0, 0), 1.1, 0.9, 10, true);
    ZvkMeshFrustum(Shape.Trim, AlongX(13.0, 0, 0), AlongX(16.55, 0, 0), 1.4, 0.4, 10, true);
    return Shape;
}

// The Spindle's receiver along +x with its grip under x -22 and the
// fore grip under x -4.6; the rotor hangs in front of it from x 6.
FTrialShape SpindleBody()
{
    FTrialShape Shape;
    // Boxes take a centre and half extents: -12 with 14 spans x -26 to 2, exactly where the front
    // collar below begins.
    ZvkMeshBevelBox(Shape.Body, {-12.0, 0.0, 1.0}, {14.0, 3.0, 4.0}, 0.6);
    ZvkMeshBevelBox(Shape.Body, {-22.0, 0.0, -8.5}, {2.2, 1.8, 5.5}, 0.5, {-12.0, 0.0, 0.0});
    ZvkMeshBevelBox(Shape.Body, {-4.6, 0.0, -5.0}, {1.8, 1.6, 2.5}, 0.4);
    ZvkMeshFrustum(Shape.Body, AlongX(2.0, 0, 1.73), AlongX(6.0, 0, 1.73), 3.4, 3.0, 16, true);
    ZvkMeshBevelBox(Shape.Trim, {-14.0, 0.0, 5.6}, {6.0, 1.2, 0.6}, 0.3);
    return Shape;
}

// Three barrels round the x axis 1.73 apart from it, one on top at the
// rotor's rest, ending at x 18.1 (the muzzle's x), on a hub.
FTrialShape SpindleRotor()
{
    FTrialShape Shape;
    ZvkMeshFrustum(Shape.Trim, AlongX(6.0, 0, 0), AlongX(16.0, 0, 0), 1.2, 1.2, 12, true);
    // The offsets are 120 degrees apart on a circle of 1.73: 1.73 * sin 60 = 1.4982 and 1.73 * cos
    // 60 = 0.865. The circle is centred on the mesh's own x axis, so a turn about that axis keeps
    // the barrels on it.
    constexpr std::array<Vector3, 3> Barrels{Vector3{0.0, 0.0, 1.73}, Vector3{0.0, 1.4982, -0.865}, Vector3{0.0, -1.4982, -0.865}};
    for (const Vector3& Offset : Barrels)
        ZvkMeshFrustum(Shape.Body, AlongX(6.0, Offset.Y, Offset.Z), AlongX(18.1, Offset.Y, Offset.Z), 0.65, 0.6, 10, true);
    // The disc ties the barrels together: they reach about 1.73 + 0.61 = 2.34 from the axis here,
    // inside its 2.6 radius.
    ZvkMeshFrustum(Shape.Trim, AlongX(15.0, 0, 0), AlongX(15.8, 0, 0), 2.6, 2.6, 12, true);
    return Shape;
}

// The launchers face -x, their muzzles at the far -x end.
FTrialShape RocketLauncher()
{
    FTrialShape Shape;
    ZvkMeshFrustum(Shape.Body, AlongX(-95.0, 0, 20), AlongX(110.0, 0, 20), 17.0, 17.0, 16, true);
    // The taper starts with the tube's own radius of 17 at x 110, so the outline has no step
    // there.
    ZvkMeshFrustum(Shape.Body, AlongX(110.0, 0, 20), AlongX(140.0, 0, 20), 17.0, 10.0, 16, true);
    ZvkMeshFrustum(Shape.Trim, AlongX(-95.0, 0, 20), AlongX(-84.0, 0, 20), 20.0, 19.0, 16, true);
    ZvkMeshBevelBox(Shape.Body, {56.0, 0.0, -16.0}, {7.0, 5.0, 15.0}, 1.5, {10.0, 0.0, 0.0});
    ZvkMeshBevelBox(Shape.Body, {-43.0, 3.0, -20.0}, {6.0, 5.0, 17.0}, 1.5);
    ZvkMeshBevelBox(Shape.Trim, {20.0, 0.0, 40.0}, {30.0, 4.0, 4.0}, 1.0);
    return Shape;
}

FTrialShape PlasmaGun()
{
    FTrialShape Shape;
    // The box spans x -80 to 100, and the muzzle cone's wide end meets it at -80. The three discs
    // share the box's centre height of 22; their radius of 23 passes its half height by 3 and its
    // half width by 8, so they show as ribs all round.
    ZvkMeshBevelBox(Shape.Body, {10.0, 0.0, 22.0}, {90.0, 15.0, 20.0}, 4.0);
    ZvkMeshFrustum(Shape.Trim, AlongX(-95.0, 0, 29), AlongX(-80.0, 0, 29), 7.0, 11.0, 16, true);
    for (double X : {-60.0, -35.0, -10.0})
        ZvkMeshFrustum(Shape.Trim, AlongX(X, 0, 22), AlongX(X + 8.0, 0, 22), 23.0, 23.0, 16, true);
    ZvkMeshBevelBox(Shape.Body, {70.0, -1.5, -14.0}, {7.0, 6.0, 14.0}, 1.5, {8.0, 0.0, 0.0});
    ZvkMeshBevelBox(Shape.Body, {-28.0, -1.5, -2.0}, {6.0, 6.0, 6.0}, 1.5);
    return Shape;
}

FTrialShape GrenadeLauncher()
{
    FTrialShape Shape;
    // Barrel, drum and rear box follow each other along x, meeting at -20 and at 40 (75 - 35).
    ZvkMeshFrustum(Shape.Body, AlongX(-100.0, 0, 7.5), AlongX(-20.0, 0, 7.5), 10.0, 11.0, 16, true);
    ZvkMeshFrustum(Shape.Trim, AlongX(-20.0, 0, 5), AlongX(40.0, 0, 5), 21.0, 21.0, 18, true);
    ZvkMeshBevelBox(Shape.Body, {75.0, 0.0, 4.0}, {35.0, 8.0, 10.0}, 2.0);
    ZvkMeshBevelBox(Shape.Body, {82.0, 0.0, -17.0}, {6.0, 5.0, 13.0}, 1.5, {10.0, 0.0, 0.0});
    ZvkMeshBevelBox(Shape.Body, {-15.0, 0.0, -17.0}, {6.0, 5.0, 10.0}, 1.5);
    return Shape;
}

FTrialShape Bfg()
{
    FTrialShape Shape;
    ZvkMeshBevelBox(Shape.Body, {15.0, 0.0, 20.0}, {95.0, 22.0, 25.0}, 5.0);
    ZvkMeshFrustum(Shape.Trim, AlongX(-95.0, 0, 20), AlongX(-80.0, 0, 20), 12.0, 16.0, 18, true);
    // The band's radius of 27 exceeds the box's half height of 25 and half width of 22, so it
    // stands out on all four sides.
    ZvkMeshFrustum(Shape.Trim, AlongX(-20.0, 0, 20), AlongX(30.0, 0, 20), 27.0, 27.0, 18, true);
    ZvkMeshBevelBox(Shape.Body, {66.0, 0.0, -14.0}, {7.0, 6.0, 14.0}, 1.5, {10.0, 0.0, 0.0});
    ZvkMeshBevelBox(Shape.Body, {-52.0, 0.0, -14.0}, {6.0, 6.0, 12.0}, 1.5);
    return Shape;
}

// Picks the shape by the path's text. A path that matches no branch falls through to Bfg, so the
// caller must first have checked it with TrialPathIndex.
FTrialShape ShapeOf(std::string_view Path)
{
    if (Path == StunBatonPath || Path == StunBatonViewPath)
        return StunBaton();
    if (Path == SpindleBodyPath)
        return SpindleBody();
    if (Path == SpindleRotorPath)
        return SpindleRotor();
    if (Path == RocketPath)
        return RocketLauncher();
    if (Path == PlasmaPath)
        return PlasmaGun();
    if (Path == GrenadePath)
        return GrenadeLauncher();
    return Bfg();
}

hv::ProceduralMeshSection SectionOf(FZvkWeaponMeshSection Part)
{
    hv::ProceduralMeshSection Section;
    Section.Vertices = std::move(Part.Vertices);
    Section.Normals = std::move(Part.Normals);
    Section.Triangles = std::move(Part.Triangles);
    Section.UV0 = std::move(Part.UV0);
    return Section;
}

// -1 for a path not built here.
int32_t TrialPathIndex(std::string_view Path)
{
    for (size_t Index = 0; Index < Paths.size(); ++Index)
        if (Path == Paths[Index])
            return static_cast<int32_t>(Index);
    return -1;
}
}

std::span<const char* const> ZvkTrialWeaponMeshPaths()
{
    return Paths;
}

std::shared_ptr<hv::StaticMesh> ZvkBuildTrialWeaponMesh(std::string_view Path)
{
    if (TrialPathIndex(Path) < 0)
        return nullptr;
    FTrialShape Shape = ShapeOf(Path);
    // The mesh is named after the part behind the last dot, for example SM_RocketV2_RearTaper.
    // Each path in the list has such a dot.
    const size_t Dot = Path.rfind('.');
    auto Mesh = hv::NewSharedObject<hv::StaticMesh>(nullptr, std::string(Path.substr(Dot + 1)));
    std::vector<hv::ProceduralMeshSection> Sections;
    // Body must go in first: the dressing code names and paints section 0 as the body and section
    // 1 as the trim.
    Sections.push_back(SectionOf(std::move(Shape.Body)));
    Sections.push_back(SectionOf(std::move(Shape.Trim)));
    Mesh->SetSections(std::move(Sections));
    Mesh->SetPath(std::string(Path));
    return Mesh;
}

void ZvkProvideTrialWeaponMeshes()
{
    hv::AssetRegistry& Registry = hv::AssetRegistry::Get();
    for (const char* Path : Paths)
        if (!Registry.Load<hv::StaticMesh>(Path))
            Registry.AddInMemory(Path, ZvkBuildTrialWeaponMesh(Path));
}

void ZvkDressTrialWeaponMesh(hv::StaticMeshComponent& Mesh, hv::Object* Outer)
{
    const std::shared_ptr<hv::StaticMesh>& Shown = Mesh.GetStaticMesh();
    // No mesh, or a mesh from another path, gives -1 and leaves the component untouched below.
    const int32_t Index = Shown ? TrialPathIndex(Shown->GetPath()) : -1;
    // The built baton's trim is its sleeve, which a hand hides.
    if (auto* Named = dynamic_cast<hv::NamedSlotMeshComponent*>(&Mesh); Named && Index >= 0)
    {
        const bool bBaton = Shown->GetPath() == StunBatonPath || Shown->GetPath() == StunBatonViewPath;
        Named->SetMaterialSlotName(0, "Body");
        Named->SetMaterialSlotName(1, bBaton ? "Sleeve" : "Trim");
    }
    // A material already present in slot 0 wins and neither slot is changed. The slot names above
    // are set even in that case.
    if (Index < 0 || Mesh.GetMaterial(0))
        return;
    const int32_t Kind = FinishKinds[static_cast<size_t>(Index)];
    std::array<std::shared_ptr<hv::MaterialInstanceDynamic>, 7> Finishes{};
    // The base is fetched anew for each slot because Create consumes the pointer. Just entries 1
    // and 5 are filled, the other five stay null, and with no base material for the kind those two
    // stay null too. The slot number keeps the names apart, ending in Finish1 and Finish5.
    for (const size_t Slot : {BodyFinish, AccentFinish})
        if (std::shared_ptr<hv::MaterialInterface> Base = ZvkWeaponBaseMaterial(Kind))
            Finishes[Slot] = hv::MaterialInstanceDynamic::Create(std::move(Base), Outer, Mesh.GetName() + "Finish" + std::to_string(Slot));
    ZvkApplyWeaponFinishes(Finishes, Kind);
    Mesh.SetMaterial(0, Finishes[BodyFinish]);
    Mesh.SetMaterial(1, Finishes[AccentFinish]);
}

void ZvkClearOverrideMaterials(hv::PrimitiveComponent& Mesh)
{
    for (int32_t Slot = 0; Slot < Mesh.GetNumMaterials(); ++Slot)
        Mesh.SetMaterial(Slot, nullptr);
}
