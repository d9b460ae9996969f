/*
 * Cuts the culled sections of a draw plan down to the index runs seen from the view's cluster.
 * Take keeps a full copy of each section's indices, and Update finds the cluster of the view point
 * and refills the sections from those copies when it has changed. Take must come first, since
 * Update does nothing without sections.
 */
#include "Game/Quake3/Map/ZvkOriginalClusterCulling.h"

void FZvkOriginalClusterCulling::Take(const FZvkOriginalDrawPlan& Plan, const std::vector<hv::ProceduralMeshComponent*>& Meshes)
{
    Reset();
    if (!Plan.Visibility)
        return;
    for (const FZvkOriginalCulledSection& Culled : Plan.Culled)
    {
        hv::ProceduralMeshComponent* Mesh = Culled.Mesh < Meshes.size() ? Meshes[Culled.Mesh] : nullptr;
        const hv::ProceduralMeshSection* Section = Mesh ? Mesh->GetSection(Culled.Section) : nullptr;
        // The copy is needed because Update overwrites the mesh's own triangles, and the runs
        // index into the full list.
        if (Section && !Section->Triangles.empty())
            Sections.push_back({Mesh, Culled.Section, Section->Triangles, Culled.Runs});
    }
    Visibility = Plan.Visibility;
}

void FZvkOriginalClusterCulling::Reset()
{
    Visibility.reset();
    Sections.clear();
    // Differs from the -1 of a leaf without a cluster, so the first update goes through.
    Cluster = -2;
}

bool FZvkOriginalClusterCulling::Update(const hv::Vector3& ViewPoint, float WorldScale)
{
    if (!Visibility || Sections.empty() || !(WorldScale > 0.0f))
        return false;
    hv::ProceduralMeshComponent* First = Sections.front().Mesh.Get();
    // The first mesh's transform stands for all sections.
    const hv::Vector3 Local = First ? First->GetComponentTransform().MakeRelative(hv::Transform(ViewPoint, {})).Location : ViewPoint;
    // Engine axes mirror the map's y.
    const int32_t Now =
        ZvkQ3ClusterAt(Visibility->Tree, {static_cast<float>(Local.X / WorldScale), static_cast<float>(-Local.Y / WorldScale),
                                          static_cast<float>(Local.Z / WorldScale)});
    if (Now == Cluster)
        return false;
    Cluster = Now;
    for (FSection& Section : Sections)
    {
        hv::ProceduralMeshComponent* Mesh = Section.Mesh.Get();
        if (!Mesh)
            continue;
        Seen.clear();
        for (const FZvkOriginalVisibleRun& Run : Section.Runs)
            if (ZvkOriginalRunSeen(Visibility->Tree, Run, Cluster))
                Seen.insert(Seen.end(), Section.All.begin() + Run.FirstIndex, Section.All.begin() + Run.FirstIndex + Run.IndexCount);
        Mesh->SetMeshSectionVisible(Section.Index, !Seen.empty());
        // A hidden section keeps its old triangles.
        if (!Seen.empty())
            Mesh->UpdateMeshSectionTriangles(Section.Index, Seen);
    }
    return true;
}
