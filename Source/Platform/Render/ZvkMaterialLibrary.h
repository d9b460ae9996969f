#pragma once

#include "Platform/Public/World/ZvkAssets.h"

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
    // BaseColor times BaseTexture and the vertex colour; with Specular above
    // 0, the point lights' highlights of that Roughness are added.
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
    // the wall it lies on. With all six FarBox faces bound, what lies behind
    // is the far box seen along the view instead, the stages blended over
    // it, opaque draws too. Otherwise an instance with a Recipe is lit
    // further by it where it draws opaque (see ResolvedRecipe).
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

// How a Xonotic surface is lit beyond its stages, read from PREFIX +
// "Stages", "Gloss", "Reflection", "Fullbright" and PREFIX + "Normal",
// "Deluxe", "Gloss", "Glow", "Reflect", "Cube" + "Texture". Only opaque
// draws use it; the base stage's coordinates place every image but the
// deluxe map, which takes the lightmap stage's.
struct ResolvedRecipe
{
    // Whether the instance has a recipe at all ("Stages" set).
    bool bPresent = false;
    // (base stage, lightmap stage or -1, normal map in use, deluxe map in
    // use). The normal map bends the surface in a frame made from how the
    // base coordinates run across it; the deluxe map holds the direction
    // light arrives from, in Quake III's axes as 0.5 + 0.5 x, and then
    // scales the stack by the bent surface's facing over the flat one's.
    LinearColor Stages{0.0f, -1.0f, 0.0f, 0.0f};
    // (intensity, exponent, gloss map in use, glow map in use): with a
    // deluxe direction the gloss map adds intensity x gloss x the lightmap
    // stage's colour x (bent normal . half vector)^exponent; the glow map
    // adds its own colour.
    LinearColor Gloss{1.0f, 1.0f, 0.0f, 0.0f};
    // (in use, cube face size, 0, 0): adds the reflect map times the cube
    // atlas seen along the view reflected off the bent surface. The atlas
    // holds two rows of four cells: the faces in the far box's order and
    // way up (+x, +y, -x, -y above, +z, -z and two unused below).
    LinearColor Reflection{0.0f, 0.0f, 0.0f, 0.0f};
    // 1 while the surface is drawn full-bright: no shaping by the light.
    float Fullbright = 0.0f;
    // Normal, deluxe, gloss, glow, reflect, cube; white where none is bound.
    std::array<std::shared_ptr<Texture>, 6> Images;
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
    // The parameter prefix of its far-box faces, PREFIX + 0 to 5.
    std::string FarBoxParameter;
    // The parameter prefix of its lighting recipe (see ResolvedRecipe).
    std::string RecipeParameter;
    // For an input read from a parameter collection, the collection's path:
    // its parameter is then the world's value, not the instances'.
    std::array<std::string, MaterialColorSlots> ColorCollections;
    std::array<std::string, MaterialScalarSlots> ScalarCollections;
    // Drawn a little nearer than the surface it lies on: marks laid on the
    // level's own triangles would fight them for depth.
    bool bDepthBias = false;
    // False: only the side its triangles wind anticlockwise on is drawn
    // (the side its normals face), the other left to the rasteriser.
    bool bTwoSided = true;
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
    bool bTwoSided = true;
    // A box of pictures at infinity, in Quake III's axes (x forward, y
    // left, z up), faces in the order of its sky images: +x ("rt"), +y
    // ("bk"), -x ("lf"), -y ("ft"), +z ("up"), -z ("dn"). A side face shows
    // its top upwards as seen from inside; the top face's lower edge and
    // the bottom face's upper edge meet the +x face.
    std::array<std::shared_ptr<Texture>, 6> FarBox;
    ResolvedRecipe Recipe;
};

// Whether a draw of the material samples Image (its texture, a stage's, a
// far-box face or a recipe image).
bool SamplesTexture(const ResolvedMaterial& Material, const Texture* Image);

// The family's inputs at their defaults, bound to parameters of their own
// names. The default surface is a lit surface of grey 0.8.
MaterialDefinition MakeFamilyDefaults(ShadingFamily Family);

// Reads a material file:
//   {"Family": "LitSurface" | "EmissiveEdge" | "Unlit" | "Sky" | "TextureStage" | "PlanarReflection" | "CaptureReflection" | "StageStack",
//    "Blend": "Opaque" | "Translucent" | "Additive" | "Multiply",
//    "DepthBias": true | false,
//    "TwoSided": true | false (true when left out),
//    "Inputs": {"BaseColor": {"Parameter": "Tint", "Default": [r, g, b, a]},
//               "EdgeWidth": {"Default": 0.1},
//               "BaseTexture": {"Parameter": "Tex", "Default": "/Game/Textures/T.T"},
//               "EmissiveColor": {"Collection": "/Game/Materials/MPC_Look.MPC_Look", "Parameter": "Glow"},
//               "Stages": {"Parameter": "Layer"},
//               "FarBox": {"Parameter": "FarBox"},
//               "Recipe": {"Parameter": "Xonotic"}}}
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
