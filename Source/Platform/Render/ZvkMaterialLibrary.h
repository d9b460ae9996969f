#pragma once

#include "ZvkAssets.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hv
{
class MaterialParameterCollectionInstance;

// The ways a surface is shaded. Each reads a few inputs, kept in numbered
// colour and scalar slots that the scene shader knows by family.
enum class ShadingFamily : uint8_t
{
    // BaseColor x (sky light + directional + point lights) + EmissiveColor,
    // BaseColor times BaseTexture and the vertex colour.
    LitSurface,
    // FillColor inside, EdgeColor x EdgeIntensity within EdgeWidth (in UV)
    // of the border of the UV rectangle from 0 to the section's UV1 (the
    // unit square where it has none); not lit.
    EmissiveEdge,
    // Color times Texture and the vertex colour, its alpha also times
    // Opacity and Fade; not lit.
    Unlit,
    // HorizonColor to ZenithColor by the view direction's height,
    // pow(up, HorizonFalloff); not lit, not fogged.
    Sky,
    // One texture stage: StageColor x StageTexture sampled at the
    // coordinates moved by the affine rows StageUvS and StageUvT
    // ((u, v, 1) dotted with their x, y, z), times the vertex colour
    // weighted by StageVertex (0 ignores it, 1 uses it whole); not lit.
    TextureStage,
    // ReflectionColor x ReflectionTexture sampled where the fragment is on
    // the screen, left and right swapped while MirrorFlip is 1 (a capture
    // from a mirrored view); not lit.
    PlanarReflection,
    // BaseColor x the vertex colour mixed by ReflectionAmount towards
    // ReflectionColor x what the nearest sphere capture saw along the view
    // reflected off the surface (black before any capture). The base is lit
    // as a LitSurface's when BaseLighting is 1 and the view is lit.
    CaptureReflection,
    // Up to eight texture stages read from the instance's parameters named
    // by the Stages prefix, each blended over the ones before it by its own
    // pair of blend factors, as Quake III draws a shader's stages; the
    // first blends over what lies behind. Opaque draws take what lies
    // behind as black. Where ReceiveWeaponLight is 1, an opaque draw is
    // also lit by the weapon light (WeaponLightPositionRadius,
    // WeaponLightColour). Not lit otherwise. Where DepthBias is 1 the
    // surface's depth is pulled towards the eye, so that a decal wins over
    // the wall it lies on.
    StageStack,
};

enum class BlendMode : uint8_t
{
    Opaque,
    // Over what is behind by the colour's alpha.
    Translucent,
    // Added to what is behind.
    Additive,
    // What is behind times the colour.
    Multiply,
};

inline constexpr size_t MaterialColorSlots = 3;
inline constexpr size_t MaterialScalarSlots = 2;
inline constexpr size_t MaterialMaxStages = 8;

// One stage of a stage stack, read from the parameters PREFIX + index +
// "Color", "UvS", "UvT", "Blend", "Vertex", "Atlas", "VectorS", "VectorT"
// and "Texture"; PREFIX + "Count" gives the number of stages.
struct ResolvedStage
{
    LinearColor Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Affine rows moving the generated coordinates: (u, v, 1) dotted with
    // their x, y, z.
    LinearColor UvS{1.0f, 0.0f, 0.0f, 0.0f};
    LinearColor UvT{0.0f, 1.0f, 0.0f, 0.0f};
    // Source and destination blend factor codes (0 zero, 1 one, 2 source
    // colour, 3 one minus source colour, 4 destination colour, 5 one minus
    // destination colour, 6 source alpha, 7 one minus source alpha, 8
    // destination alpha, 9 one minus destination alpha, 10 source alpha
    // saturated), the alpha test (0 none, 1 above 0, 2 below 0.5, 3 to 5 at
    // least 0.5) and the coordinates (0 the mesh's UV0, 1 its UV1, 2 the
    // environment seen in the surface, 3 the world position dotted with
    // VectorS and VectorT, 4 the sky dome at the height Atlas.x).
    LinearColor Blend{1.0f, 0.0f, 0.0f, 0.0f};
    // How the vertex colour counts for the colour (x) and the alpha (y):
    // 0 not at all, 1 times it, 2 times one minus it.
    LinearColor Vertex{0.0f, 0.0f, 0.0f, 0.0f};
    // UV1 placed in a part of the texture: (width, height, left, top); a
    // width of 0 leaves it whole.
    LinearColor Atlas{0.0f, 0.0f, 0.0f, 0.0f};
    LinearColor VectorS{0.0f, 0.0f, 0.0f, 0.0f};
    LinearColor VectorT{0.0f, 0.0f, 0.0f, 0.0f};
    // White where none is bound.
    std::shared_ptr<Texture> Image;
};

// A material file as loaded: its family, blend, and for each input the
// parameter that overrides it and its default.
struct MaterialDefinition
{
    ShadingFamily Family = ShadingFamily::LitSurface;
    BlendMode Blend = BlendMode::Opaque;
    std::array<std::string, MaterialColorSlots> ColorParameters;
    std::array<LinearColor, MaterialColorSlots> ColorDefaults;
    std::array<std::string, MaterialScalarSlots> ScalarParameters;
    std::array<float, MaterialScalarSlots> ScalarDefaults{};
    std::string TextureParameter;
    // A content path ("/Game/Textures/T_Grid.T_Grid"); empty for none.
    std::string TextureDefault;
    // The parameter prefix of a stage stack's stages.
    std::string StagesParameter;
    // For an input read from a parameter collection, the collection's path:
    // its parameter is then the world's value, not the instances'.
    std::array<std::string, MaterialColorSlots> ColorCollections;
    std::array<std::string, MaterialScalarSlots> ScalarCollections;
    // Drawn a little nearer than the surface it lies on: marks laid on the
    // level's own triangles would fight them for depth.
    bool bDepthBias = false;
};

// What one draw uses: the definition's defaults with the overrides of the
// dynamic instances applied.
struct ResolvedMaterial
{
    ShadingFamily Family = ShadingFamily::LitSurface;
    BlendMode Blend = BlendMode::Opaque;
    std::array<LinearColor, MaterialColorSlots> Colors;
    std::array<float, MaterialScalarSlots> Scalars{};
    std::shared_ptr<Texture> BoundTexture;
    std::vector<ResolvedStage> Stages;
    bool bDepthBias = false;
};

// The family's inputs at their defaults, bound to parameters of their own
// names. The default surface is a lit surface of grey 0.8.
MaterialDefinition MakeFamilyDefaults(ShadingFamily Family);

// Reads a material file:
//   {"Family": "LitSurface" | "EmissiveEdge" | "Unlit" | "Sky" | "TextureStage" | "PlanarReflection" | "CaptureReflection" | "StageStack",
//    "Blend": "Opaque" | "Translucent" | "Additive" | "Multiply",
//    "DepthBias": true | false,
//    "Inputs": {"BaseColor": {"Parameter": "Tint", "Default": [r, g, b, a]},
//               "EdgeWidth": {"Default": 0.1},
//               "BaseTexture": {"Parameter": "Tex", "Default": "/Game/Textures/T.T"},
//               "EmissiveColor": {"Collection": "/Game/Materials/MPC_Look.MPC_Look", "Parameter": "Glow"},
//               "Stages": {"Parameter": "Layer"}}}
// Inputs left out keep the family's defaults.
bool ParseMaterialDefinition(std::string_view Text, MaterialDefinition& Out, std::string& OutError);

// Material files by content path ("/Game/Materials/M_Foo.M_Foo" is
// Content/Materials/M_Foo.json), read once each.
class MaterialLibrary
{
public:
    // Never fails: no material, or one whose file is missing or broken, is
    // drawn with the default surface; the reason of a failure is noted once
    // in GetProblems().
    // Inputs read from a parameter collection take the value of the matching
    // world values given, else the collection's default.
    ResolvedMaterial Resolve(const MaterialInterface* Used, const std::vector<const MaterialParameterCollectionInstance*>* Collections = nullptr);
    const std::vector<std::string>& GetProblems() const { return Problems; }

private:
    const MaterialDefinition& DefinitionFor(const std::string& Path);

    std::map<std::string, MaterialDefinition> Definitions;
    std::vector<std::string> Problems;
};
}
