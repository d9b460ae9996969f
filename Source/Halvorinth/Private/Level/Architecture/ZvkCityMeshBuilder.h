#pragma once

#include "Platform/Public/World/ZvkAssets.h"

#include <array>
#include <cstdint>
#include <vector>

// Mesh sections filled quad by quad, with one triangle counter over all of
// them and a cap beyond which quads are dropped.
class FZvkCityMeshBuilder
{
public:
    FZvkCityMeshBuilder(int32_t SectionCount, int32_t TriangleLimit);

    // Four corners in order round the quad; the normal is turned to face
    // Outward, and each triangle is wound so that (b - a) x (c - a) points
    // against it.
    void AddQuad(int32_t Section, const hv::Vector3& P0, const hv::Vector3& P1, const hv::Vector3& P2, const hv::Vector3& P3,
                 const hv::Vector3& Outward);
    // A box of Width by Height round the segment Start..End, its height
    // along Up.
    void AddBox(int32_t Section, const hv::Vector3& Start, const hv::Vector3& End, double Width, double Height, const hv::Vector3& Up);

    int32_t GetTriangleCount() const { return Triangles; }
    std::vector<hv::ProceduralMeshSection>& GetSections() { return Sections; }
    const std::vector<hv::ProceduralMeshSection>& GetSections() const { return Sections; }

private:
    std::vector<hv::ProceduralMeshSection> Sections;
    int32_t TriangleLimit;
    int32_t Triangles = 0;
};

// The unit vector, or the zero vector for one too short to turn into one.
hv::Vector3 ZvkCityNormal(const hv::Vector3& V);
// Shorter than 0.0001 in every component.
bool ZvkCityNearlyZero(const hv::Vector3& V);
