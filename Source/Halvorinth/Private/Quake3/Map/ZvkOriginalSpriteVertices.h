#pragma once

#include "Game/Quake3/Content/ZvkOriginalManifest.h"
#include "Platform/Public/World/ZvkMath.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Texture-coordinate channels of a draw, one pair per local vertex.
using FZvkUvChannel = std::vector<std::array<double, 2>>;

// The per-vertex sprite data of an autoSprite (VertexMode 3) or
// autoSprite2 (any other mode) section, written over the channels: for
// autoSprite UV0 the corner's texture place, UV2 and UV3.x the offset to
// the quad's centre, UV3.y the corner; for autoSprite2 UV1, UV2 and UV3 the
// offset to the middle of the vertex's short edge and the long axis.
// Indices[First .. First + Count - 1] must be quads of four consecutive
// source vertices, each of which LocalOf maps to a local vertex.
bool ZvkBuildAutoSpriteVertices(int32_t VertexMode, const std::vector<uint32_t>& Indices, int32_t First, int32_t Count,
                                const std::map<uint32_t, int32_t>& LocalOf, const std::vector<hv::Vector3>& Positions, FZvkUvChannel& UV0,
                                FZvkUvChannel& UV1, FZvkUvChannel& UV2, FZvkUvChannel& UV3, std::string& OutError);

// How far the material's deforms can move a vertex of the draw from its
// rest place (engine units at WorldScale); 0 without deforms.
double ZvkDeformReach(const FZvkOriginalMaterial& Material, const std::vector<hv::Vector3>& Positions, const FZvkUvChannel& UV1,
                      const FZvkUvChannel& UV2, const FZvkUvChannel& UV3, double WorldScale);
