#pragma once

#include "Platform/Render/ZvkGlProgram.h"
#include "Platform/Render/ZvkMaterialLibrary.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hv
{
// What a view's lighting and a draw ask of its shading, beyond its family:
// each feature left out is compiled out, so the rasteriser does not step
// through its code for every pixel (it runs both sides of a branch).
struct GlSceneFeatures
{
    bool bLit = true;
    bool bFog = true;
    bool bPointLights = true;
    // The view's ambient occlusion is read.
    bool bOcclusion = true;
    // The draw's own: a texture bound, a lit surface's highlights.
    bool bTexture = true;
    bool bHighlights = true;
    // A lit surface's section whose triangles each have one normal, in a
    // view without point lights or occlusion: its diffuse light is worked
    // out per vertex, not per pixel.
    bool bFlatLight = false;

    uint32_t Bits() const
    {
        return (bLit ? 1u : 0u) | (bFog ? 2u : 0u) | (bPointLights ? 4u : 0u) | (bOcclusion ? 8u : 0u) | (bTexture ? 16u : 0u) | (bHighlights ? 32u : 0u) |
               (bFlatLight ? 64u : 0u);
    }
    // Whether a lit surface may be lit flat with these features.
    bool AllowFlatLight() const { return bLit && !bPointLights && !bOcclusion; }
};
inline constexpr size_t GlSceneFeatureSets = 128;

// What a stage stack's program is built for: per stage its coordinates
// kind, alpha test and blend codes (as ResolvedStage's Blend holds them),
// which stages have an image bound, and whether the far box or the
// lighting recipe is drawn. Stacks of one shape share a program.
struct GlStageStackShape
{
    struct Stage
    {
        int32_t Coordinates = 0;
        int32_t AlphaTest = 0;
        int32_t SourceBlend = 1;
        int32_t BehindBlend = 0;
    };
    std::vector<Stage> Stages;
    int32_t Images = 0;
    bool bFarBox = false;
    bool bRecipe = false;

    std::string Key() const;
};

// The scene's shading program, and beside it one per shading family and
// set of view features with those fixed, built when first asked for: the
// rasteriser then runs only that family's code, and families that never
// discard keep their early depth test. A program that fails to build falls
// back to the general one.
class GlScenePrograms
{
public:
    // Null with the compiler's log in OutError.
    static std::unique_ptr<GlScenePrograms> Build(std::string& OutError);

    const GlProgram& General() const { return *Generic; }
    const GlProgram& For(ShadingFamily Family, GlSceneFeatures Features = {});
    // A stage stack's program for its shape, the family's own where no more
    // shapes may be built or this one fails to build.
    const GlProgram& ForStack(GlSceneFeatures Features, const GlStageStackShape& Shape);
    int32_t GetStackPrograms() const { return static_cast<int32_t>(Stacks.size()); }
    // How many families' own programs could not be built.
    int32_t GetFailedFamilies() const { return Failed; }
    // The fragment source of a family's program with those features.
    static std::string FragmentSourceFor(ShadingFamily Family, GlSceneFeatures Features);
    // The vertex source that goes with it.
    static std::string VertexSourceFor(GlSceneFeatures Features);
    // The stage stack's with the stages unrolled and their kinds, tests,
    // blends and images fixed; empty where the shape cannot be fixed.
    static std::string StackSourceFor(GlSceneFeatures Features, const GlStageStackShape& Shape);
    // More shapes than a map's shaders hold between them; each program costs
    // its compile on first use.
    static constexpr size_t MaxStackPrograms = 1024;

private:
    static constexpr size_t FamilyCount = static_cast<size_t>(ShadingFamily::StageStack) + 1;
    std::unique_ptr<GlProgram> Generic;
    std::array<std::array<std::unique_ptr<GlProgram>, GlSceneFeatureSets>, FamilyCount> Families;
    std::array<std::array<bool, GlSceneFeatureSets>, FamilyCount> Tried{};
    int32_t Failed = 0;
    // By features and shape; null where the build failed.
    std::map<std::string, std::unique_ptr<GlProgram>> Stacks;
};
}
