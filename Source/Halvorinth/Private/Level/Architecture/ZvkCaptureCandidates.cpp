/*
 * Samples the triangles of the city floor, ramp and landing groups and turns the usable samples
 * into engine-space points. A sample counts when its grid cell is still free and a downward probe
 * of the world finds a flat enough surface. The cell is taken after the probe succeeds, so a
 * failed sample leaves it open for a later triangle. The first good sample in mesh order therefore
 * stands for its cell.
 */
#include "Game/Level/Architecture/ZvkCaptureCandidates.h"

#include "Game/Level/Architecture/ZvkCityProbe.h"
#include "Game/Level/Architecture/ZvkFacadeFaces.h"

#include <array>
#include <cmath>
#include <set>
#include <strings.h>
#include <tuple>

namespace
{
constexpr double FlatNormalZ = 0.65;
constexpr double CellWidth = 550.0;
constexpr double CellHeight = 350.0;
constexpr double Rise = 128.0;
constexpr double Drop = 32.0;
constexpr double TowardCorner = 0.6;

bool IsCaptureFloor(const char* Shader)
{
    return strcasecmp(Shader, "city/floor") == 0 || strcasecmp(Shader, "city/ramp") == 0 || strcasecmp(Shader, "city/landing") == 0;
}
}

std::vector<hv::Vector3> ZvkCollectCaptureCandidates(const zvk_face_mesh& Mesh, const zvk_world& World, float WorldScale)
{
    std::vector<hv::Vector3> Candidates;
    if (!Mesh.vertices || !Mesh.indices || !Mesh.materials)
        return Candidates;
    std::set<std::tuple<double, double, double>> Taken;
    for (int32_t Group = 0; Group < Mesh.material_count; ++Group)
    {
        if (!IsCaptureFloor(Mesh.materials[Group].shader))
            continue;
        for (const int32_t* Triangle : ZvkFaceGroupTriangles(Mesh, Group))
        {
            if (!ZvkIsMeshTriangle(Mesh, Triangle))
                continue;
            std::array<hv::Vector3, 3> Corners;
            bool bFlat = true;
            for (size_t Corner = 0; Corner < 3; ++Corner)
            {
                const zvk_mesh_vertex& Vertex = Mesh.vertices[Triangle[Corner]];
                Corners[Corner] = {Vertex.position[0], Vertex.position[1], Vertex.position[2]};
                bFlat = bFlat && Vertex.normal[2] >= FlatNormalZ;
            }
            if (!bFlat)
                continue;
            const hv::Vector3 Centre = (Corners[0] + Corners[1] + Corners[2]) * (1.0 / 3.0);
            // The centre and three points 0.6 of the way from it to the corners all lie inside the
            // triangle, so one large triangle can fill several cells.
            for (const hv::Vector3& Sample : {Centre, Centre + (Corners[0] - Centre) * TowardCorner, Centre + (Corners[1] - Centre) * TowardCorner,
                                              Centre + (Corners[2] - Centre) * TowardCorner})
            {
                // The height cell is that of the raised point: a floor at z = 200 gives floor(328
                // / 350) = 0, one at 230 gives floor(358 / 350) = 1.
                const std::tuple<double, double, double> Cell{std::floor(Sample.X / CellWidth), std::floor(Sample.Y / CellWidth),
                                                              std::floor((Sample.Z + Rise) / CellHeight)};
                if (Taken.contains(Cell))
                    continue;
                // The ray starts at the candidate point itself, and that point is stored, not the
                // hit.
                const hv::Vector3 Top{Sample.X, Sample.Y, Sample.Z + Rise};
                const FZvkCityProbe Probe = ZvkCityProbe(World, Top, {Sample.X, Sample.Y, Sample.Z - Drop});
                if (!Probe.bHit || Probe.Normal.Z < FlatNormalZ)
                    continue;
                Taken.insert(Cell);
                Candidates.push_back(ZvkCityEnginePoint(Top, WorldScale));
            }
        }
    }
    return Candidates;
}
