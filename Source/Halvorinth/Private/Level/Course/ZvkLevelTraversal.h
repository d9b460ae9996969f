#pragma once
// What the course does to the racer, drawn: launch pad decks and lift walls,
// the tops of reset volumes (and of flat teleport pads on weapon courses),
// and warning strips along floor edges a fall from which lands in a reset
// volume. Worked in map units and axes; converted only when stored.
#include "Game/Profile/Public/ZvkCityPalette.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "zvk.h"

#include <string>
#include <vector>

namespace hv
{
class ProceduralMeshComponent;
}

// Sections stay small enough on huge maps; quads past this are dropped.
inline constexpr size_t ZvkTraversalVertexLimit = 48000;

enum EZvkTraversalSection : int32_t
{
    ZvkLaunchDeckSection = 0,
    ZvkLaunchLiftSection = 1,
    ZvkResetFieldSection = 2,
    ZvkResetEdgeSection = 3,
};

// One mesh section filled quad by quad. UV0 runs over the quad in map units;
// UV1 holds the quad's size.
struct FZvkTraversalSection
{
    std::vector<hv::Vector3> Vertices;
    std::vector<hv::Vector3> Normals;
    std::vector<hv::Vector2> UV0;
    std::vector<hv::Vector2> UV1;
    std::vector<int32_t> Triangles;

    bool IsFull() const { return Vertices.size() >= ZvkTraversalVertexLimit; }
    // Corners in order, map units; Width and Height of the quad in map units.
    void AddQuad(const hv::Vector3& P1, const hv::Vector3& P2, const hv::Vector3& P3, const hv::Vector3& P4, double Width, double Height, double Scale);
    // The section with "/Game/Materials/Traversal/<Name>.<Name>" and its
    // "AccentColor"; nothing without vertices or without the material.
    void Commit(hv::ProceduralMeshComponent& Component, int32_t Index, const std::string& MaterialName, const hv::LinearColor& Accent) const;
};

struct FZvkTraversalStats
{
    int32_t LaunchPads = 0;
    int32_t ResetVolumes = 0;
    int32_t ResetEdges = 0;
    int32_t Vertices = 0;
};

// A box in map units.
struct FZvkMapBox
{
    hv::Vector3 Min;
    hv::Vector3 Max;
    bool bValid = false;
};

// Clears the component's sections, then builds the four sections; all zero
// without a component, a course world or a usable scale.
FZvkTraversalStats ZvkBuildTraversalVisuals(const zvk_map& Entities, const zvk_course* Course, const zvk_face_mesh& Faces,
                                            hv::ProceduralMeshComponent* Component, float WorldScale, const FZvkCityPalette& Palette);

// Beam-source brushes that sit inside launch triggers.
std::vector<FZvkMapBox> ZvkCollectBeamBoxes(const zvk_map& Entities, const zvk_world* World);
// A "city/glass" triangle lying on a face of a beam box: left out so the
// beam is not walled in glass.
bool ZvkIsHiddenBeamGlass(const std::vector<FZvkMapBox>& BeamBoxes, const std::string& Shader, const float A[3], const float B[3], const float C[3]);

// Whether a fall from Point over the edge (Out pointing away from the top
// face) lands in one of the reset boxes.
bool ZvkProbeResetEdge(const zvk_world* World, const hv::Vector3& Point, const hv::Vector3& TopNormal, const hv::Vector3& Out,
                       const std::vector<FZvkMapBox>& ResetBoxes);
