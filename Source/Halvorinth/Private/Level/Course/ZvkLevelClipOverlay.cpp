/*
 * Draws the player clip brushes as an overlay and moves its pieces, along with the drawn weapon
 * doors, as the player state changes. Brushes are grouped by the mover or door that owns them, and
 * each group becomes one mesh component that can be placed by its key. The overlay is built the
 * first time it is shown and kept while hidden, until DestroyClipBrushMeshes resets everything.
 * ClipBrushMeshes and ClipOverlayKeys run in parallel and must be changed together.
 */
#include "Game/Level/Public/ZvkLevel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr const char* ClipBrushMaterial = "/Game/Materials/M_ClipBrush.M_ClipBrush";
constexpr int32_t NoOwner = -1;
constexpr int32_t ClipContents = ZVK_CONTENTS_PLAYERCLIP;
constexpr int32_t TriggerContents = ZVK_CONTENTS_TRIGGER;

// Movers use their own index from 0 up and -1 means no owner, so doors start at -2: door 0 gives
// -2 and door 1 gives -3. The three kinds of key cannot collide.
int32_t DoorKey(int32_t Door)
{
    return -(Door + 2);
}

// Ranges are cut to the list: First -2 with Count 5 claims brushes 0, 1 and 2. A later claim
// overwrites an earlier one.
void ClaimBrushes(std::vector<int32_t>& Owners, int32_t First, int32_t Count, int32_t Key)
{
    for (int32_t Brush = std::max(First, 0); Brush < First + Count && Brush < static_cast<int32_t>(Owners.size()); ++Brush)
        Owners[static_cast<size_t>(Brush)] = Key;
}

// Each brush's owner: the gameplay mover that holds it, or a weapon door,
// which is claimed last and so wins a brush both name; else none.
std::vector<int32_t> BrushOwners(const zvk_course& Loaded)
{
    std::vector<int32_t> Owners(static_cast<size_t>(zvk_world_brush_count(Loaded.world)), NoOwner);
    for (int32_t Mover = 0; Mover < zvk_gp_mover_count(&Loaded); ++Mover)
    {
        int32_t First = 0;
        int32_t Count = 0;
        // A mover the getter refuses claims nothing, and its brushes keep the owner they had.
        if (zvk_gp_mover_get(&Loaded, Mover, nullptr, nullptr, &First, &Count))
            ClaimBrushes(Owners, First, Count, Mover);
    }
    if (const zvk_weapon_course* Course = zvk_course_weapon_rules(&Loaded))
        for (int32_t Door = 0; Door < Course->door_count && Door < ZVK_MAX_WEAPON_DOORS; ++Door)
            ClaimBrushes(Owners, Course->doors[Door].first_brush, Course->doors[Door].brush_count, DoorKey(Door));
    return Owners;
}

// The faces of the group's brushes, in the game's axes.
hv::ProceduralMeshSection OverlaySection(const zvk_world& World, const std::vector<int32_t>& Brushes, double Scale)
{
    zvk_face_mesh Faces;
    zvk_mesh_init(&Faces);
    zvk_face_options Options{};
    Options.default_size = 64;
    // Keeps faces that would otherwise be dropped as tool faces.
    Options.keep_tool_faces = 1;
    for (const int32_t Brush : Brushes)
    {
        const zvk_plane* Planes = nullptr;
        const int32_t Count = zvk_world_brush_planes(&World, Brush, &Planes);
        // The sides start zeroed, so the copied shader name stays terminated and fields not set
        // below are 0.
        std::vector<zvk_brush_side> Sides(static_cast<size_t>(Count));
        for (int32_t Side = 0; Side < Count; ++Side)
        {
            std::strncpy(Sides[static_cast<size_t>(Side)].shader, "clip_overlay", ZVK_MAP_NAME - 1);
            Sides[static_cast<size_t>(Side)].plane = Planes[Side];
            Sides[static_cast<size_t>(Side)].scale_u = 1.0f;
            Sides[static_cast<size_t>(Side)].scale_v = 1.0f;
        }
        zvk_brush_build_faces(&Faces, Sides.data(), Count, &Options);
    }
    // Runs once after the faces of all brushes have been gathered, so the indices refer to one
    // shared vertex list. The loop below keeps that order, which lets the indices carry over
    // unchanged.
    zvk_mesh_build_vertex_triangles(&Faces);
    hv::ProceduralMeshSection Section;
    for (int32_t Index = 0; Index < Faces.vertex_count; ++Index)
    {
        const zvk_mesh_vertex& Vertex = Faces.vertices[Index];
        Section.Vertices.push_back(ZvkMapToWorld(Vertex.position, Scale));
        Section.Normals.push_back(ZvkMapNormalToWorld({Vertex.normal[0], Vertex.normal[1], Vertex.normal[2]}));
        Section.UV0.push_back({Vertex.u, Vertex.v});
    }
    // Mirroring y turns a triangle over; swapping its last two corners turns it back.
    for (int32_t First = 0; First + 2 < Faces.index_count; First += 3)
        Section.Triangles.insert(Section.Triangles.end(), {Faces.indices[First], Faces.indices[First + 2], Faces.indices[First + 1]});
    zvk_mesh_free(&Faces);
    return Section;
}
}

// One mesh per owner lets a moving group be placed with a single transform, while brushes without
// an owner share one mesh that stays put.
void AZvkLevel::BuildClipOverlay()
{
    const std::vector<int32_t> Owners = BrushOwners(LoadedCourse);
    std::vector<std::pair<int32_t, std::vector<int32_t>>> Groups;
    for (int32_t Brush = 0; Brush < static_cast<int32_t>(Owners.size()); ++Brush)
    {
        int32_t Contents = 0;
        // The clip bit must be set and the trigger bit clear, so a brush that has both is left
        // out.
        if (!zvk_world_brush_get(LoadedCourse.world, Brush, nullptr, nullptr, &Contents) || !(Contents & ClipContents) || (Contents & TriggerContents))
            continue;
        const int32_t Key = Owners[static_cast<size_t>(Brush)];
        // A linear search keeps the groups in the order in which their first brush appears.
        auto Group = std::find_if(Groups.begin(), Groups.end(), [Key](const auto& Made) { return Made.first == Key; });
        if (Group == Groups.end())
            Group = Groups.insert(Groups.end(), {Key, {}});
        Group->second.push_back(Brush);
        ++ClipBrushCount;
    }
    const std::shared_ptr<hv::MaterialInterface> Material = hv::LoadAsset<hv::MaterialInterface>(ClipBrushMaterial);
    for (const auto& [Key, Brushes] : Groups)
    {
        hv::ProceduralMeshSection Section = OverlaySection(*LoadedCourse.world, Brushes, WorldScale);
        // A group without any faces gets no component and no key.
        if (Section.Vertices.empty())
            continue;
        // Numbered by the components made so far, so a skipped group leaves no gap in the names.
        auto* Overlay = NewComponent<hv::ProceduralMeshComponent>("ClipBrushes" + std::to_string(ClipBrushMeshes.size()));
        Overlay->AttachToComponent(Mesh);
        Overlay->SetCollisionEnabled(false);
        Overlay->CreateMeshSection(0, std::move(Section));
        Overlay->SetMaterial(0, Material);
        Overlay->RegisterComponent();
        ClipBrushMeshes.push_back(Overlay);
        // Pushed together with the component, because PlaceClipBrushMesh pairs the two lists by
        // index.
        ClipOverlayKeys.push_back(Key);
    }
    // Set even when no clip brush was found, so later calls do not search the world again.
    bClipOverlayBuilt = true;
}

// Without a loaded world nothing is built and the built flag stays false, so showing the overlay
// again after a load still builds it. Hiding only changes visibility and keeps the meshes.
void AZvkLevel::SetClipBrushesShown(bool bShown)
{
    bClipOverlayShown = bShown;
    if (bShown && !bClipOverlayBuilt && LoadedCourse.world)
        BuildClipOverlay();
    for (hv::ProceduralMeshComponent* Overlay : ClipBrushMeshes)
        Overlay->SetVisibility(bShown, true);
}

void AZvkLevel::PlaceClipBrushMesh(int32_t Key, const hv::Vector3& Origin, const hv::Vector3& Pivot, const hv::Rotator& Angles, bool bVisible)
{
    // Callers may pass bVisible as true at any time, as the door update does; without this exit
    // they would unhide an overlay that was switched off.
    if (!bClipOverlayShown)
        return;
    // Yaw and roll change sign because the world mirrors the map's y axis.
    const hv::Quat Rotation = hv::Quat::FromRotator({Angles.Pitch, -Angles.Yaw, -Angles.Roll});
    // The vertices are already in world coordinates, so turning the component would swing them
    // round the world's origin. Subtracting the rotated pivot corrects this: a vertex at Pivot
    // ends up at Origin + Pivot whatever the angles are.
    const hv::Vector3 Location = ZvkMapToWorld((Origin + Pivot) * WorldScale, 1.0) - Rotation.Rotate(ZvkMapToWorld(Pivot * WorldScale, 1.0));
    for (size_t Index = 0; Index < ClipBrushMeshes.size(); ++Index)
    {
        if (ClipOverlayKeys[Index] != Key)
            continue;
        ClipBrushMeshes[Index]->SetWorldLocationAndRotation(Location, Rotation.ToRotator());
        ClipBrushMeshes[Index]->SetVisibility(bVisible, true);
    }
}

// Does nothing on a course without weapon rules. The offset of each door is worked out once and
// used twice, for its clip overlay and for its drawn sections in Mesh.
void AZvkLevel::UpdateClipBrushMovers(const zvk_player_state& State)
{
    const zvk_weapon_course* Course = zvk_course_weapon_rules(&LoadedCourse);
    if (!Course)
        return;
    std::vector<hv::Vector3> Offsets;
    // The second bound keeps the index inside the door_timer array.
    for (int32_t Door = 0; Door < Course->door_count && Door < ZVK_MAX_WEAPON_DOORS; ++Door)
    {
        float Offset[3] = {0.0f, 0.0f, 0.0f};
        zvk_weapon_door_offset(&Course->doors[Door], State.weapon_section.state.door_timer[Door], Offset);
        Offsets.push_back({Offset[0], Offset[1], Offset[2]});
        PlaceClipBrushMesh(DoorKey(Door), Offsets.back(), {}, {}, true);
    }
    for (const auto& [Section, Door] : WeaponDoorSections)
    {
        if (Door < 0 || Door >= static_cast<int32_t>(Offsets.size()))
            continue;
        const hv::Vector3 Offset = ZvkMapToWorld(Offsets[static_cast<size_t>(Door)] * WorldScale, 1.0);
        // Measured against the offset last applied, not the one last seen, so slow movement adds
        // up. A door moving 0.0006 per call is skipped once and then moved by 0.0012. A door at
        // rest costs no mesh rebuild.
        const hv::Vector3 Moved = Offset - WeaponDoorOffsets[Section];
        if (std::abs(Moved.X) <= 0.001 && std::abs(Moved.Y) <= 0.001 && std::abs(Moved.Z) <= 0.001)
            continue;
        const hv::ProceduralMeshSection* Current = Mesh->GetSection(Section);
        if (!Current)
            continue;
        // Works on a copy, because Current points at the very section that CreateMeshSection
        // replaces.
        hv::ProceduralMeshSection Replaced = *Current;
        const std::vector<hv::Vector3>& Base = WeaponDoorBaseVertices[Section];
        // Starts from the stored base positions and not from the current ones, so rounding errors
        // do not build up over many moves.
        for (size_t Vertex = 0; Vertex < Replaced.Vertices.size() && Vertex < Base.size(); ++Vertex)
            Replaced.Vertices[Vertex] = Base[Vertex] + Offset;
        Mesh->CreateMeshSection(Section, std::move(Replaced));
        WeaponDoorOffsets[Section] = Offset;
    }
}

// Resets the flags with the lists, so the next showing builds an overlay for the world loaded by
// then. The count must return to 0, as BuildClipOverlay only adds to it.
void AZvkLevel::DestroyClipBrushMeshes()
{
    for (hv::ProceduralMeshComponent* Overlay : ClipBrushMeshes)
        if (Overlay)
            Overlay->DestroyComponent();
    ClipBrushMeshes.clear();
    ClipOverlayKeys.clear();
    bClipOverlayBuilt = false;
    bClipOverlayShown = false;
    ClipBrushCount = 0;
}
