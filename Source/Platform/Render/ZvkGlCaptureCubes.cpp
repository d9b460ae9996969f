/*
 * Remembers the face targets that sphere captures were drawn into, so that a reflecting surface
 * can find the closest usable set. NoteDrawn fills an entry one face at a time, and NearestTo
 * drops entries whose targets have gone before it searches. Targets are held weakly, so an entry
 * keeps no texture alive.
 */
#include "Platform/Render/ZvkGlCaptureCubes.h"

#include "Platform/Scene/ZvkReflectionCapture.h"

#include <algorithm>
#include <limits>

namespace hv
{
namespace
{
// A face not drawn yet is an empty weak pointer, which counts as expired, so a half-filled cube
// fails here too.
bool AllAlive(const GlCaptureCube& Cube)
{
    return std::all_of(Cube.Faces.begin(), Cube.Faces.end(), [](const std::weak_ptr<TextureRenderTarget2D>& Face) { return !Face.expired(); });
}
}

void GlCaptureCubes::NoteDrawn(const SceneCaptureComponent2D& View)
{
    const auto* Sphere = dynamic_cast<const SphereReflectionCaptureComponent*>(View.GetOuter());
    if (!Sphere)
        return;
    const auto& Faces = Sphere->GetFaces();
    const auto Found = std::find_if(Faces.begin(), Faces.end(), [&View](const std::unique_ptr<SceneCaptureComponent2D>& Face) { return Face.get() == &View; });
    if (Found == Faces.end())
        return;
    const size_t Index = static_cast<size_t>(Found - Faces.begin());
    GlCaptureCube& Cube = Cubes[Sphere];
    const Transform At = View.GetComponentTransform();
    Cube.Centre = At.Location;
    Cube.Brightness = Sphere->Brightness;
    Cube.Faces[Index] = View.TextureTarget;
    Cube.Axes[Index] = {At.Rotation.Rotate({1.0, 0.0, 0.0}), At.Rotation.Rotate({0.0, 1.0, 0.0}), At.Rotation.Rotate({0.0, 0.0, 1.0})};
    // Worked out again after each face, so it turns true once the sixth live target is in.
    Cube.bComplete = AllAlive(Cube);
}

const GlCaptureCube* GlCaptureCubes::NearestTo(const Vector3& Point)
{
    // Only complete entries may go: one still being filled also has expired faces and would be
    // lost before its sixth came. This runs before the search because bComplete does not change
    // when a target dies.
    std::erase_if(Cubes, [](const auto& Entry) { return Entry.second.bComplete && !AllAlive(Entry.second); });
    const GlCaptureCube* Nearest = nullptr;
    double Best = std::numeric_limits<double>::max();
    for (const auto& [Key, Cube] : Cubes)
        if (const double Distance = (Cube.Centre - Point).Length(); Cube.bComplete && Distance < Best)
        {
            Best = Distance;
            Nearest = &Cube;
        }
    // Points into the map, so it holds only until that entry is erased, which a later call here
    // may do.
    return Nearest;
}
}
