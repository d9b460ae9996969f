#pragma once

#include "Game/Quake3/Content/ZvkOriginalManifest.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hv
{
class MaterialInstanceDynamic;
class Texture2D;
}

using FZvkOriginalTextureMap = std::map<std::string, std::shared_ptr<hv::Texture2D>, FZvkOriginalIdLess>;

// A stage of several frames, stepped by the presentation's clock.
struct FZvkOriginalTextureAnimation
{
    std::weak_ptr<hv::MaterialInstanceDynamic> MaterialInstance;
    std::string Parameter;
    std::vector<std::weak_ptr<hv::Texture2D>> Frames;
    float Frequency = 0.0f;
    // The frame last bound; -1 before the first.
    int32_t CurrentFrame = -1;
};

// A stage whose look changes with full-bright rendering: a lightmap stage
// or a vertex-lit one.
struct FZvkOriginalLightingBinding
{
    std::weak_ptr<hv::MaterialInstanceDynamic> MaterialInstance;
    std::string TextureParameter;
    std::string VectorParameter;
    std::weak_ptr<hv::Texture2D> LightingTexture;
    FZvkOriginalVector StageA{};
    bool VertexLit = false;
};

struct FZvkOriginalMaterialSet
{
    std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>> Materials;
    // Per manifest material, one instance per pass in pass order.
    std::vector<std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>>> InstancesOf;
    std::vector<FZvkOriginalTextureAnimation> TextureAnimations;
    std::vector<FZvkOriginalLightingBinding> LightingBindings;
};

// The master of a pass ("TwoSided" added for a two-sided non-sky material)
// and its code in "Global".
std::string ZvkOriginalPassMaterialName(EZvkOriginalPass Pass, bool bTwoSided);
int32_t ZvkOriginalPassShaderCode(EZvkOriginalPass Pass);
// Everything of a material but its name: equal keys share instances.
std::string ZvkOriginalMaterialKey(const FZvkOriginalMaterial& Material);

// The manifest's textures as textures of the renderer, clamped or wrapped
// as the manifest says.
FZvkOriginalTextureMap ZvkMakeOriginalTextures(const FZvkOriginalManifest& Manifest);
// Instances of the original-look masters for every material of the
// manifest, materials of one key sharing them. Stops at the first failure
// with its sentence; OutSet is filled only on success.
bool ZvkMakeOriginalMaterialInstances(const FZvkOriginalManifest& Manifest, const FZvkOriginalTextureMap& Textures, FZvkOriginalMaterialSet& OutSet,
                                      std::string& OutError);
