/*
 * Holds the GLSL 3.30 texts of the scene, fog, occlusion, bloom and final passes, some of them
 * joined from shared blocks of functions. A block must come after the declarations it uses: the
 * point light block needs the fog block before it, while the sky light and stage stack blocks rely
 * on uniforms declared by the text around them. The scene shaders also serve as templates whose
 * declarations are replaced by exact text, so their wording is part of the contract. The screen
 * passes take just vUV, from a single triangle whose corners have vUV (0, 0), (2, 0) and (0, 2),
 * so that the visible part runs from 0 to 1.
 */
#include "Platform/Render/ZvkGlShaderSources.h"

namespace hv
{
namespace
{
// The diffuse light of the ambient, the sky lights and the sun, of which
// the sky's part reaches the surface by SkyShare.
const char* const SkyLightFunctions = R"(
vec3 SkyIrradiance(vec3 N)
{
    vec3 Sum = uSkyIrradiance[0] * 0.282095 + (uSkyIrradiance[1] * N.y + uSkyIrradiance[2] * N.z + uSkyIrradiance[3] * N.x) * 0.488603
             + (uSkyIrradiance[4] * (N.x * N.y) + uSkyIrradiance[5] * (N.y * N.z) + uSkyIrradiance[7] * (N.x * N.z)) * 1.092548
             + uSkyIrradiance[6] * (0.315392 * (3.0 * N.z * N.z - 1.0)) + uSkyIrradiance[8] * (0.546274 * (N.x * N.x - N.y * N.y));
    return max(Sum, vec3(0.0));
}

vec3 SunAndSkyLight(vec3 Normal, float SkyShare)
{
    vec3 Light = (uAmbient + SkyIrradiance(Normal)) * SkyShare;
    if ((uSunChannels & uPrimitiveChannels) != 0)
        Light += uSunColor * max(dot(Normal, uSunDirection), 0.0);
    return Light;
}
)";

// Skinning adds up the vertex as moved by each bone, scaled by its weight. Bone indices are
// rounded and clamped to 0 to 127, and each bone takes three rows, which fills the 384 of the
// palette: bone 5 reads rows 15, 16 and 17. Weights are not normalised here, so they must add up
// to 1, or the position is scaled towards or away from the model's origin. The normal is brought
// back to unit length, and falls back to the unskinned one when the sum nearly cancels out. The
// flat outputs are written only with WithFlatLight on, and use the full sky share of 1.0.
const std::string SceneVertexSource = std::string(R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
// The second coordinate channel: lightmap coordinates, or the extent of
// UV0 that an emissive edge is measured against.
layout(location = 4) in vec2 aUV1;
// A skinned vertex's four bones and weights, and the posed bones: three
// rows of an affine map each, in the order of the mesh's skeleton.
layout(location = 5) in vec4 aBoneIndices;
layout(location = 6) in vec4 aBoneWeights;
uniform int uSkinned;
layout(std140) uniform BonePalette
{
    vec4 uBoneRows[384];
};
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uClipPlane;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec2 vUV1;
// On in the programs built for flat lit sections without point lights or
// occlusion: the diffuse light is then one value over each triangle, lit
// here for both its faces; the fragment shader picks the face the eye sees.
const bool WithFlatLight = false;
flat out vec3 vFlatNormal;
flat out vec3 vFrontLight;
flat out vec3 vBackLight;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uSkyIrradiance[9];
uniform int uSunChannels;
uniform int uPrimitiveChannels;
// The depth-only pass must land on the very depths the shading pass tests.
invariant gl_Position;
)") + SkyLightFunctions + R"(
void main()
{
    vec3 Position = aPosition;
    vec3 Normal = aNormal;
    if (uSkinned != 0)
    {
        vec4 Point = vec4(aPosition, 1.0);
        Position = vec3(0.0);
        Normal = vec3(0.0);
        for (int Slot = 0; Slot < 4; ++Slot)
        {
            float Weight = aBoneWeights[Slot];
            if (Weight <= 0.0)
                continue;
            int Row = clamp(int(aBoneIndices[Slot] + 0.5), 0, 127) * 3;
            vec4 X = uBoneRows[Row];
            vec4 Y = uBoneRows[Row + 1];
            vec4 Z = uBoneRows[Row + 2];
            Position += Weight * vec3(dot(X, Point), dot(Y, Point), dot(Z, Point));
            Normal += Weight * vec3(dot(X.xyz, aNormal), dot(Y.xyz, aNormal), dot(Z.xyz, aNormal));
        }
        Normal = dot(Normal, Normal) > 1e-12 ? normalize(Normal) : aNormal;
    }
    vec4 World = uModel * vec4(Position, 1.0);
    vWorld = World.xyz;
    vNormal = uNormalMatrix * Normal;
    vUV = aUV;
    vColor = aColor;
    vUV1 = aUV1;
    gl_ClipDistance[0] = dot(uClipPlane, World);
    gl_Position = uViewProjection * World;
    if (WithFlatLight)
    {
        vFlatNormal = normalize(vNormal);
        vFrontLight = SunAndSkyLight(vFlatNormal, 1.0);
        vBackLight = SunAndSkyLight(-vFlatNormal, 1.0);
    }
}
)";
}

// Points into SceneVertexSource, which is never changed, so the pointer holds for the life of the
// program. It has to stay below that string: both are set up at run time, and within one source
// file that happens in order of definition. Static initialisers in other source files have no such
// order and must not read it.
const char* const SceneVertexShader = SceneVertexSource.c_str();

// Writes no colour, so colour writes should be masked off while it is in use; the depth is the one
// the rasteriser derives from gl_Position. It has no discard either: a surface with holes cut by
// an alpha test would be filled in whole, and whatever should show through the holes would then
// fail the depth test.
const char* const DepthOnlyFragmentShader = R"(#version 330 core
void main()
{
}
)";

// On the far plane, so that with the depth test on it covers only what no
// surface has covered; passes over the whole output test no depth.
const char* const FullScreenVertexShader = R"(#version 330 core
out vec2 vUV;
void main()
{
    vUV = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    gl_Position = vec4(vUV * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Height fog as every program that fogs reads it.
const char* const FogFunctions = R"(
uniform vec3 uEye;
uniform bool uFog;
uniform vec3 uFogColor;
// Density and falloff per centimetre, the fog's height, its start distance.
uniform vec4 uFogParams;
uniform float uFogMaxOpacity;

float FogDensityAtEye()
{
    return uFogParams.x * exp(-uFogParams.y * (uEye.z - uFogParams.z));
}

// One minus the transmittance along the ray from the eye through density
// D * exp(-F * (z - H)): the integral has a closed form.
float FogAmount(vec3 Ray)
{
    float Distance = max(length(Ray) - uFogParams.w, 0.0);
    float Rise = uFogParams.y * Ray.z;
    float Shape = abs(Rise) > 1e-4 ? (1.0 - exp(-Rise)) / Rise : 1.0 - 0.5 * Rise;
    return clamp(1.0 - exp(-FogDensityAtEye() * Distance * Shape), 0.0, uFogMaxOpacity);
}

// The same along a ray that never ends, as the sky and the void are seen:
// upwards the integral converges to D / (F dz); level or downwards it
// never leaves the fog.
float FogAtInfinity(vec3 Direction)
{
    float DensityAtEye = FogDensityAtEye();
    if (DensityAtEye <= 0.0)
        return 0.0;
    float Rise = uFogParams.y * Direction.z;
    return Rise > 0.0 ? clamp(1.0 - exp(-DensityAtEye / Rise), 0.0, uFogMaxOpacity) : uFogMaxOpacity;
}
)";

// The arrays hold 16 lights, so uPointCount must not exceed that, and each radius must be above 0
// because it divides. Without soft radius or exponent, the fade at half the radius is (1 - 0.25)
// squared, about 0.56. FogInScattering cuts the ray with a sphere that encloses the whole tube. A
// centre 500 along the ray and 300 beside it, with a reach of 500, gives a half chord of 400, so
// the stretch from 100 to 900 is sampled at the middles of 32 steps of 25, the first at 112.5. The
// fog's start distance and the ray's end shorten that stretch.
const char* const PointLightFunctions = R"(
uniform int uPointCount;
uniform vec4 uPointPositionRadius[16];
uniform vec3 uPointColor[16];
// Half the light's tube along its axis; the falloff exponent, 0 for the
// inverse-squared window.
uniform vec4 uPointHalfTubeFalloff[16];
// The ball's radius, the soft radius, the fog scattering strength and the
// highlight's scale.
uniform vec4 uPointShape[16];

// From At to the nearest point of the light's tube; a plain point without one.
vec3 TowardsPointLight(int Index, vec3 At)
{
    vec3 HalfTube = uPointHalfTubeFalloff[Index].xyz;
    vec3 Centre = uPointPositionRadius[Index].xyz;
    float Along = dot(HalfTube, HalfTube) > 0.0 ? clamp(dot(At - Centre, HalfTube) / dot(HalfTube, HalfTube), -1.0, 1.0) : 0.0;
    return Centre + HalfTube * Along - At;
}

// The light's window at that distance, taken further out by the soft radius
// (as the square root of the two squared), so that near the source it levels off.
float PointLightFade(int Index, float Distance)
{
    float Soft = uPointShape[Index].y;
    float Reach = Soft > 0.0 ? sqrt(Distance * Distance + Soft * Soft) : Distance;
    float Window = clamp(1.0 - pow(Reach / uPointPositionRadius[Index].w, 2.0), 0.0, 1.0);
    float Falloff = uPointHalfTubeFalloff[Index].w;
    return Falloff > 0.0 ? pow(Window, Falloff) : Window * Window;
}

const int ScatterSteps = 32;

// What the point lights scatter towards the eye out of the fog along Ray
// (from the eye): over the stretch within each light's reach, the fog's
// density times the light's fade there, times what the fog before lets
// through, scattered evenly in all directions (a quarter, in the diffuse
// term's units), times the light's scattering strength.
vec3 FogInScattering(vec3 Ray)
{
    vec3 Sum = vec3(0.0);
    float Length = length(Ray);
    if (!uFog || Length <= 0.0)
        return Sum;
    vec3 Direction = Ray / Length;
    for (int Index = 0; Index < uPointCount; ++Index)
    {
        float Scattering = uPointShape[Index].z;
        if (Scattering <= 0.0)
            continue;
        vec3 ToCentre = uPointPositionRadius[Index].xyz - uEye;
        float Reach = uPointPositionRadius[Index].w + length(uPointHalfTubeFalloff[Index].xyz);
        float Along = dot(ToCentre, Direction);
        float HalfChordSquared = Reach * Reach - (dot(ToCentre, ToCentre) - Along * Along);
        if (HalfChordSquared <= 0.0)
            continue;
        float HalfChord = sqrt(HalfChordSquared);
        float Near = max(Along - HalfChord, max(uFogParams.w, 0.0));
        float Far = min(Along + HalfChord, Length);
        if (Far <= Near)
            continue;
        float Step = (Far - Near) / float(ScatterSteps);
        float Gathered = 0.0;
        for (int Sample = 0; Sample < ScatterSteps; ++Sample)
        {
            float T = Near + (float(Sample) + 0.5) * Step;
            vec3 At = uEye + Direction * T;
            float Density = uFogParams.x * exp(-uFogParams.y * (At.z - uFogParams.z));
            Gathered += Density * PointLightFade(Index, length(TowardsPointLight(Index, At))) * (1.0 - FogAmount(Direction * T));
        }
        Sum += uPointColor[Index] * (0.25 * Scattering * Gathered * Step);
    }
    return Sum;
}
)";

// A stage stack keeps what it has drawn as Behind x M + A, per channel, with
// Behind what lies behind the draw. Every pair of blend factors keeps that
// form but a destination factor reading the destination colour, which would
// square Behind: it takes Behind as white. The draw's blend then writes A
// and multiplies what lies behind by M.
const char* const StageStackFunctions = R"(
vec4 StageImage(int Index, vec2 At)
{
    if ((uStageImages & (1 << Index)) == 0)
        return vec4(1.0);
    if (Index == 0) return texture(uStageImage0, At);
    if (Index == 1) return texture(uStageImage1, At);
    if (Index == 2) return texture(uStageImage2, At);
    if (Index == 3) return texture(uStageImage3, At);
    if (Index == 4) return texture(uStageImage4, At);
    if (Index == 5) return texture(uStageImage5, At);
    if (Index == 6) return texture(uStageImage6, At);
    return texture(uStageImage7, At);
}

// Quake III's axes are ours with y turned round.
vec3 MapAxes(vec3 Engine)
{
    return vec3(Engine.x, -Engine.y, Engine.z);
}

// The stage's coordinates kind as its uniforms hold it.
int StageKind(int Index)
{
    return int(uStageBlend[Index].w + 0.5);
}

vec2 StageCoordinates(int Index, int Kind)
{
    vec4 Atlas = uStageAtlas[Index];
    if (Kind == 1)
        return Atlas.x > 0.0 ? Atlas.zw + vUV1 * Atlas.xy : vUV1;
    if (Kind == 2)
    {
        vec3 Viewer = normalize(uEye - vWorld);
        vec3 Normal = normalize(vNormal);
        vec3 Reflected = MapAxes(Normal * 2.0 * dot(Normal, Viewer) - Viewer);
        return vec2(0.5 + 0.5 * Reflected.y, 0.5 - 0.5 * Reflected.z);
    }
    if (Kind == 3)
        return vec2(dot(vWorld, uStageVectorS[Index].xyz) + uStageVectorS[Index].w, dot(vWorld, uStageVectorT[Index].xyz) + uStageVectorT[Index].w);
    if (Kind == 4)
    {
        // The dome: a sphere Atlas.x above the eye whose centre lies far
        // below it, seen along the view; its place as two angles.
        const float Radius = 4096.0;
        vec3 Ray = MapAxes(normalize(vWorld - uEye));
        float Height = max(Atlas.x, 0.001);
        float Along = -Radius * Ray.z + sqrt(Radius * Radius * Ray.z * Ray.z + Height * (2.0 * Radius + Height));
        vec3 Hit = normalize(Ray * Along + vec3(0.0, 0.0, Radius));
        return vec2(acos(Hit.x), acos(Hit.y));
    }
    return vUV;
}

float VertexPart(float Mode, float Value)
{
    return Mode > 1.5 ? 1.0 - Value : Mode > 0.5 ? Value : 1.0;
}

// The stage's coordinates moved by its rows.
vec2 StageAt(int Index, int Kind)
{
    vec3 Base = vec3(StageCoordinates(Index, Kind), 1.0);
    return vec2(dot(uStageUvS[Index].xyz, Base), dot(uStageUvT[Index].xyz, Base));
}

vec4 StageColour(int Index, int Kind)
{
    vec2 At = StageAt(Index, Kind);
    vec4 Vertex = uStageVertex[Index];
    vec4 Colour = uStageColor[Index] * vec4(VertexPart(Vertex.x, vColor.r), VertexPart(Vertex.x, vColor.g), VertexPart(Vertex.x, vColor.b),
                                             VertexPart(Vertex.y, vColor.a));
    return clamp(Colour * StageImage(Index, At), 0.0, 1.0);
}

bool PassesAlphaTest(int Kind, float Alpha)
{
    return Kind == 0 || (Kind == 1 && Alpha > 0.0) || (Kind == 2 && Alpha < 0.5) || (Kind >= 3 && Alpha >= 0.5);
}

// A factor as Constant + PerDrawn x (what is drawn so far); what lies
// behind has an alpha of 1.
void BlendFactor(int Code, vec4 Source, out vec3 Constant, out float PerDrawn)
{
    PerDrawn = 0.0;
    Constant = vec3(0.0);
    if (Code == 1 || Code == 8)
        Constant = vec3(1.0);
    else if (Code == 2)
        Constant = Source.rgb;
    else if (Code == 3)
        Constant = 1.0 - Source.rgb;
    else if (Code == 4)
        PerDrawn = 1.0;
    else if (Code == 5)
    {
        Constant = vec3(1.0);
        PerDrawn = -1.0;
    }
    else if (Code == 6)
        Constant = vec3(Source.a);
    else if (Code == 7)
        Constant = vec3(1.0 - Source.a);
}

// The face of a box around the eye that a direction in Quake III's axes
// meets (+x, +y, -x, -y, +z, -z), and where on its picture: a side face's
// top is up, the top and bottom faces' pictures meet the +x face with
// their lower and upper edges.
int CubeFaceOf(vec3 Direction, out vec2 At)
{
    vec3 Along = abs(Direction);
    int Face;
    vec3 Normal;
    vec3 Top;
    if (Along.z >= Along.x && Along.z >= Along.y)
    {
        Face = Direction.z > 0.0 ? 4 : 5;
        Normal = vec3(0.0, 0.0, sign(Direction.z));
        Top = vec3(-sign(Direction.z), 0.0, 0.0);
    }
    else
    {
        Normal = Along.x >= Along.y ? vec3(sign(Direction.x), 0.0, 0.0) : vec3(0.0, sign(Direction.y), 0.0);
        Face = Along.x >= Along.y ? (Direction.x > 0.0 ? 0 : 2) : (Direction.y > 0.0 ? 1 : 3);
        Top = vec3(0.0, 0.0, 1.0);
    }
    float Depth = max(dot(Direction, Normal), 1e-6);
    At = vec2(0.5 + 0.5 * dot(Direction, cross(Normal, Top)) / Depth, 0.5 - 0.5 * dot(Direction, Top) / Depth);
    return Face;
}

vec3 FarBoxSeen()
{
    vec2 At;
    int Face = CubeFaceOf(MapAxes(vWorld - uEye), At);
    vec4 Seen = Face == 0 ? texture(uCubeFace0, At) : Face == 1 ? texture(uCubeFace1, At) : Face == 2 ? texture(uCubeFace2, At)
              : Face == 3 ? texture(uCubeFace3, At) : Face == 4 ? texture(uCubeFace4, At) : texture(uCubeFace5, At);
    return Seen.rgb;
}

// The recipe's images share the far box's units: normal, deluxe, gloss,
// glow, reflect, cube.
vec4 RecipeImage(int Role, vec2 At)
{
    if ((uRecipeImages & (1 << Role)) == 0)
        return vec4(1.0);
    return Role == 0 ? texture(uCubeFace0, At) : Role == 1 ? texture(uCubeFace1, At) : Role == 2 ? texture(uCubeFace2, At)
         : Role == 3 ? texture(uCubeFace3, At) : Role == 4 ? texture(uCubeFace4, At) : texture(uCubeFace5, At);
}

// The normal map's (x along s, y along t, z out of the surface) in the frame
// the coordinates run in across the pixel, which needs no tangents.
vec3 BentNormal(vec2 At, vec3 Flat)
{
    vec3 Bent = RecipeImage(0, At).xyz * 2.0 - 1.0;
    vec3 AcrossY = cross(dFdy(vWorld), Flat);
    vec3 AcrossX = cross(Flat, dFdx(vWorld));
    vec2 AtX = dFdx(At);
    vec2 AtY = dFdy(At);
    vec3 AlongS = AcrossY * AtX.x + AcrossX * AtY.x;
    vec3 AlongT = AcrossY * AtX.y + AcrossX * AtY.y;
    float Scale = inversesqrt(max(max(dot(AlongS, AlongS), dot(AlongT, AlongT)), 1e-20));
    return normalize(AlongS * Scale * Bent.x + AlongT * Scale * Bent.y + Flat * Bent.z);
}

// The cube atlas along a direction in Quake III's axes: two rows of four
// cells holding the faces in the far box's order and way up, the last two
// cells unused.
vec3 CubeAtlasSeen(vec3 Direction)
{
    vec2 At;
    int Face = CubeFaceOf(Direction, At);
    vec2 Cell = vec2(float(Face % 4), float(Face / 4));
    return RecipeImage(5, (Cell + clamp(At, 0.001, 0.999)) / vec2(4.0, 2.0)).rgb;
}

// A Xonotic surface's light beyond its stages (see ResolvedRecipe), on the
// stack's colour A.
vec3 ApplyRecipe(vec3 A)
{
    int Base = int(floor(uRecipeStages.x + 0.5));
    int Lightmap = int(floor(uRecipeStages.y + 0.5));
    if (Base < 0 || Base >= uStageCount)
        return A;
    vec2 At = StageAt(Base, StageKind(Base));
    vec3 Viewer = normalize(uEye - vWorld);
    vec3 Flat = normalize(vNormal);
    if (dot(Flat, Viewer) < 0.0)
        Flat = -Flat;
    vec3 Normal = uRecipeStages.z > 0.5 ? BentNormal(At, Flat) : Flat;
    bool Lit = uRecipeFullbright < 0.5 && uRecipeStages.w > 0.5 && Lightmap >= 0 && Lightmap < uStageCount;
    if (Lit)
    {
        vec3 Light = normalize(MapAxes(RecipeImage(1, StageAt(Lightmap, StageKind(Lightmap))).xyz * 2.0 - 1.0));
        if (uRecipeStages.z > 0.5)
            A *= max(dot(Normal, Light), 0.0) / max(dot(Flat, Light), 0.05);
        if (uRecipeGloss.z > 0.5)
        {
            float Facing = max(dot(Normal, normalize(Light + Viewer)), 0.0);
            A += uRecipeGloss.x * RecipeImage(2, At).rgb * StageColour(Lightmap, StageKind(Lightmap)).rgb * pow(Facing, max(uRecipeGloss.y, 0.0));
        }
    }
    if (uRecipeGloss.w > 0.5)
        A += RecipeImage(3, At).rgb;
    if (uRecipeReflection.x > 0.5)
        A += RecipeImage(4, At).rgb * CubeAtlasSeen(MapAxes(reflect(-Viewer, Normal)));
    return A;
}

// One stage laid over what the stack holds: its coordinates kind, alpha
// test and blend codes as the stage's uniforms hold them, or as literals in
// a program built for one stack's shape, which then keeps only their code.
void StackStage(int Index, int Kind, int Test, int SourceCode, int BehindCode, inout vec3 M, inout vec3 A)
{
    vec4 Source = StageColour(Index, Kind);
    if (!PassesAlphaTest(Test, Source.a))
    {
        if (Index == 0)
            discard;
        return;
    }
    vec3 SourceConstant, BehindConstant;
    float SourcePerDrawn, BehindPerDrawn;
    BlendFactor(SourceCode, Source, SourceConstant, SourcePerDrawn);
    BlendFactor(BehindCode, Source, BehindConstant, BehindPerDrawn);
    vec3 Behind = BehindConstant + BehindPerDrawn * (M + A);
    vec3 NextM = Source.rgb * SourcePerDrawn * M + M * Behind;
    vec3 NextA = Source.rgb * (SourceConstant + SourcePerDrawn * A) + A * Behind;
    M = NextM;
    A = NextA;
}

void DrawStageStack()
{
    vec3 M = vec3(1.0);
    vec3 A = vec3(0.0);
    for (int Index = 0; Index < uStageCount; ++Index)
        StackStage(Index, StageKind(Index), int(uStageBlend[Index].z + 0.5), int(uStageBlend[Index].x + 0.5), int(uStageBlend[Index].y + 0.5), M, A);
    bool Opaque = uBlend == 0;
    if (Opaque && uRecipe)
        A = ApplyRecipe(A);
    vec4 Light = uColor[0];
    if (Opaque && uScalar[0] > 0.5 && Light.w > 0.0)
        A += A * uColor[1].rgb * max(1.0 - length(vWorld - Light.xyz) / Light.w, 0.0);
    if (uFog)
    {
        // The fog covers what the draw covers of what lies behind.
        float Fog = FogAmount(vWorld - uEye);
        A = A * (1.0 - Fog) + uFogColor * Fog * (Opaque ? vec3(1.0) : 1.0 - M);
        if (Opaque)
            A += FogInScattering(vWorld - uEye);
    }
    if (uFarBox)
    {
        // The box is what lies behind: drawn here, nothing behind it shows.
        A += FarBoxSeen() * M;
        M = vec3(0.0);
    }
    oColor = vec4(A, Opaque ? 1.0 : 0.0);
    oBehindFactor = vec4(M, 1.0);
}
)";

// Joined in order of use, as GLSL needs names declared first. Family 7 returns early because
// DrawStageStack does its own fogging and writes both outputs; the others leave oBehindFactor at
// 0. Fog follows the blend: mode 2 fades the colour to black and mode 3 to white, which leave what
// is behind unchanged under adding and multiplying. At fog 0.25, a mode 3 colour of 0.2 becomes
// 0.4. Only opaque draws, mode 0, gain scattered light, or it would count twice. In a stack, a
// failed alpha test discards the pixel at stage 0 but merely skips any later stage.
const std::string SceneFragmentShader = std::string(R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec2 vUV1;
layout(location = 0, index = 0) out vec4 oColor;
// What lies behind is multiplied by this where a stage stack blends.
layout(location = 0, index = 1) out vec4 oBehindFactor;
uniform int uFamily;
uniform int uBlend;
uniform vec4 uColor[3];
uniform float uScalar[2];
uniform sampler2D uTexture;
uniform bool uHasTexture;
// Off in the programs built for lit surfaces without highlights: the
// rasteriser would step through their code for every pixel all the same.
const bool WithHighlights = true;
// See the vertex shader.
const bool WithFlatLight = false;
flat in vec3 vFlatNormal;
flat in vec3 vFrontLight;
flat in vec3 vBackLight;
uniform bool uLit;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSunSpecularScale;
uniform vec3 uAmbient;
// Sky lights with cubemaps: spherical-harmonic terms of their irradiance.
uniform vec3 uSkyIrradiance[9];
// What each pixel's surface sees of the sky (the view's ambient occlusion,
// at half its size) and how much of the sky light the rest takes away; 0
// leaves it whole.
uniform sampler2D uOcclusion;
uniform float uOcclusionStrength;
// How many of the view's pixels, along each side, one occlusion pixel covers.
uniform float uOcclusionDivisor;
// Lighting channels, one bit each: a light reaches a surface sharing one.
uniform int uPointChannels[16];
uniform int uSunChannels;
uniform int uPrimitiveChannels;
// The view's viewport: left, bottom, width, height in pixels.
uniform vec4 uViewport;
// The nearest sphere capture: its six faces and the axes each was seen along.
uniform bool uHasCube;
uniform float uCubeBrightness;
uniform sampler2D uCubeFace0;
uniform sampler2D uCubeFace1;
uniform sampler2D uCubeFace2;
uniform sampler2D uCubeFace3;
uniform sampler2D uCubeFace4;
uniform sampler2D uCubeFace5;
uniform vec3 uCubeForward[6];
uniform vec3 uCubeRight[6];
uniform vec3 uCubeUp[6];
// A stage stack's stages (see ResolvedStage), their images on units 8 to
// 15, one bit each in uStageImages where an image is bound.
uniform int uStageCount;
uniform int uStageImages;
uniform vec4 uStageColor[8];
uniform vec4 uStageUvS[8];
uniform vec4 uStageUvT[8];
uniform vec4 uStageBlend[8];
uniform vec4 uStageVertex[8];
uniform vec4 uStageAtlas[8];
uniform vec4 uStageVectorS[8];
uniform vec4 uStageVectorT[8];
uniform sampler2D uStageImage0;
uniform sampler2D uStageImage1;
uniform sampler2D uStageImage2;
uniform sampler2D uStageImage3;
uniform sampler2D uStageImage4;
uniform sampler2D uStageImage5;
uniform sampler2D uStageImage6;
uniform sampler2D uStageImage7;
// The far box's faces are bound on the capture face units; without a far
// box, a lighting recipe's images are.
uniform bool uFarBox;
uniform bool uRecipe;
uniform int uRecipeImages;
uniform vec4 uRecipeStages;
uniform vec4 uRecipeGloss;
uniform vec4 uRecipeReflection;
uniform float uRecipeFullbright;
)") + FogFunctions + PointLightFunctions + R"(

// What the capture saw along a direction: the face it looks most along,
// at the point the direction meets that face's picture.
vec4 CubeSample(vec3 Direction)
{
    int Face = 0;
    for (int Index = 1; Index < 6; ++Index)
        if (dot(Direction, uCubeForward[Index]) > dot(Direction, uCubeForward[Face]))
            Face = Index;
    float Depth = max(dot(Direction, uCubeForward[Face]), 1e-4);
    vec2 At = 0.5 + 0.5 * vec2(dot(Direction, uCubeRight[Face]), dot(Direction, uCubeUp[Face])) / Depth;
    vec4 Seen = Face == 0 ? texture(uCubeFace0, At) : Face == 1 ? texture(uCubeFace1, At) : Face == 2 ? texture(uCubeFace2, At)
              : Face == 3 ? texture(uCubeFace3, At) : Face == 4 ? texture(uCubeFace4, At) : texture(uCubeFace5, At);
    return vec4(Seen.rgb * uCubeBrightness, 1.0);
}

vec4 TexturedColor()
{
    vec4 Color = uColor[0] * vColor;
    if (uHasTexture)
        Color *= texture(uTexture, vUV);
    return Color;
}

float SkySeen()
{
    if (uOcclusionStrength <= 0.0)
        return 1.0;
    vec2 At = gl_FragCoord.xy / (uOcclusionDivisor * vec2(textureSize(uOcclusion, 0)));
    return 1.0 - uOcclusionStrength * (1.0 - texture(uOcclusion, At).r);
}

// A ball seen at angle asin(SinAlpha) lights a surface a little past where
// its centre sets: the cosine is wrapped smoothly from SinAlpha down to
// -SinAlpha.
float BallFacing(float Facing, float SinAlpha)
{
    if (Facing >= SinAlpha)
        return Facing;
    float Wrapped = max(Facing, -SinAlpha) + SinAlpha;
    return Wrapped * Wrapped / (4.0 * SinAlpha);
}

)" + SkyLightFunctions + R"(
vec3 LightArriving(vec3 Normal)
{
    vec3 Light = SunAndSkyLight(Normal, SkySeen());
    for (int Index = 0; Index < uPointCount; ++Index)
    {
        if ((uPointChannels[Index] & uPrimitiveChannels) == 0)
            continue;
        vec3 ToLight = TowardsPointLight(Index, vWorld);
        float Distance = length(ToLight);
        float Facing = dot(Normal, ToLight / max(Distance, 1e-3));
        float Ball = uPointShape[Index].x;
        Facing = Ball > 0.0 ? BallFacing(Facing, min(Ball / max(Distance, 1e-3), 1.0)) : max(Facing, 0.0);
        Light += uPointColor[Index] * Facing * PointLightFade(Index, Distance);
    }
    return Light;
}

const float Pi = 3.14159265;

// GGX highlights of the sun and the point lights, in the diffuse term's
// units (which leave out Lambert's 1/pi): reflectance 0.08 x Specular at
// normal incidence, Schlick's Fresnel, Smith-Schlick visibility with
// k = a / 2, a = Roughness^2, each light's highlight times its specular
// scale. A ball or tube shines from its representative point, the one of
// its points nearest the reflected ray (on the tube first, then on the ball
// round that point); the lobe it widens is renormalised by (a / a')^2 for
// the ball, a' = a + radius / (2 d), and by a / a'' for the tube,
// a'' = a + half length / (2 d), d the distance to that point.
float Glint(vec3 Normal, vec3 View, vec3 L, float A, float Normal0)
{
    float K = 0.5 * A;
    vec3 H = normalize(L + View);
    float NoL = max(dot(Normal, L), 0.0);
    float NoV = max(dot(Normal, View), 1e-4);
    float NoH = max(dot(Normal, H), 0.0);
    float Lobe = NoH * NoH * (A * A - 1.0) + 1.0;
    float D = A * A / (Pi * Lobe * Lobe);
    float Visibility = 0.25 / ((NoL * (1.0 - K) + K) * (NoV * (1.0 - K) + K));
    float Fresnel = Normal0 + (1.0 - Normal0) * pow(1.0 - max(dot(View, H), 0.0), 5.0);
    return Pi * D * Visibility * Fresnel * NoL;
}

vec3 Highlights(vec3 Normal, float Specular, float Roughness)
{
    vec3 View = normalize(uEye - vWorld);
    vec3 Reflected = reflect(-View, Normal);
    float A = max(Roughness * Roughness, 2e-3);
    float Normal0 = 0.08 * Specular;
    vec3 Sum = vec3(0.0);
    if ((uSunChannels & uPrimitiveChannels) != 0 && uSunSpecularScale > 0.0)
        Sum += uSunColor * (Glint(Normal, View, uSunDirection, A, Normal0) * uSunSpecularScale);
    for (int Index = 0; Index < uPointCount; ++Index)
    {
        if ((uPointChannels[Index] & uPrimitiveChannels) == 0 || uPointShape[Index].w <= 0.0)
            continue;
        vec3 HalfTube = uPointHalfTubeFalloff[Index].xyz;
        vec3 ToLight = uPointPositionRadius[Index].xyz - vWorld;
        float Energy = 1.0;
        float HalfLength = length(HalfTube);
        if (HalfLength > 0.0)
        {
            vec3 From = ToLight - HalfTube;
            vec3 Span = 2.0 * HalfTube;
            float RoS = dot(Reflected, Span);
            float Denominator = max(dot(Span, Span) - RoS * RoS, 1e-6);
            ToLight = From + Span * clamp((dot(Reflected, From) * RoS - dot(From, Span)) / Denominator, 0.0, 1.0);
            Energy *= A / min(A + HalfLength / (2.0 * max(length(ToLight), 1e-3)), 1.0);
        }
        float Ball = uPointShape[Index].x;
        if (Ball > 0.0)
        {
            vec3 CentreToRay = dot(ToLight, Reflected) * Reflected - ToLight;
            ToLight += CentreToRay * clamp(Ball / max(length(CentreToRay), 1e-4), 0.0, 1.0);
            float Widened = min(A + Ball / (2.0 * max(length(ToLight), 1e-3)), 1.0);
            Energy *= (A / Widened) * (A / Widened);
        }
        float Fade = PointLightFade(Index, length(TowardsPointLight(Index, vWorld)));
        Sum += uPointColor[Index] * (Glint(Normal, View, normalize(ToLight), A, Normal0) * Fade * Energy * uPointShape[Index].w);
    }
    return Sum;
}

float EdgeDistance()
{
    vec2 Inside = min(vUV, vUV1 - vUV);
    return min(Inside.x, Inside.y);
}
)" + StageStackFunctions + R"(

void main()
{
    oBehindFactor = vec4(0.0);
    if (uFamily == 7)
    {
        DrawStageStack();
        return;
    }
    vec4 Color;
    if (uFamily == 0)
    {
        vec4 Base = TexturedColor();
        // Both faces are lit as the one facing the eye.
        vec3 Normal;
        vec3 Light;
        if (WithFlatLight)
        {
            // The face seen is still told per pixel: a normal need not
            // stand square on its triangle's plane.
            bool Behind = dot(vFlatNormal, uEye - vWorld) < 0.0;
            Normal = Behind ? -vFlatNormal : vFlatNormal;
            Light = Behind ? vBackLight : vFrontLight;
        }
        else
        {
            Normal = normalize(vNormal);
            if (dot(Normal, uEye - vWorld) < 0.0)
                Normal = -Normal;
            Light = uLit ? LightArriving(Normal) : vec3(0.0);
        }
        Color = uLit ? vec4(Base.rgb * Light + uColor[1].rgb, Base.a) : Base;
        if (WithHighlights && uLit && uScalar[0] > 0.0)
            Color.rgb += Highlights(Normal, uScalar[0], uScalar[1]);
    }
    else if (uFamily == 1)
        Color = EdgeDistance() < uScalar[0] ? vec4(uColor[1].rgb * uScalar[1], uColor[1].a) : uColor[0] * vColor;
    else if (uFamily == 2)
    {
        Color = TexturedColor();
        Color.a *= uScalar[0] * uScalar[1];
    }
    else if (uFamily == 4)
    {
        vec3 Base = vec3(vUV, 1.0);
        Color = uColor[0] * mix(vec4(1.0), vColor, uScalar[0]);
        if (uHasTexture)
            Color *= texture(uTexture, vec2(dot(uColor[1].xyz, Base), dot(uColor[2].xyz, Base)));
    }
    else if (uFamily == 5)
    {
        vec2 Screen = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw;
        if (uScalar[0] > 0.5)
            Screen.x = 1.0 - Screen.x;
        Color = uColor[0];
        if (uHasTexture)
            Color *= texture(uTexture, Screen);
    }
    else if (uFamily == 6)
    {
        vec3 Ray = normalize(vWorld - uEye);
        vec3 Normal = normalize(vNormal);
        if (dot(Normal, Ray) > 0.0)
            Normal = -Normal;
        vec3 Seen = uHasCube ? CubeSample(reflect(Ray, Normal)).rgb : vec3(0.0);
        vec3 Base = uColor[0].rgb * vColor.rgb;
        if (uLit && uScalar[1] > 0.5)
            Base *= LightArriving(Normal);
        Color = vec4(mix(Base, uColor[1].rgb * Seen, uScalar[0]), uColor[0].a * vColor.a);
    }
    else
    {
        float Up = clamp(normalize(vWorld - uEye).z, 0.0, 1.0);
        Color = vec4(mix(uColor[0].rgb, uColor[1].rgb, pow(Up, uScalar[0])), 1.0);
    }
    if (uFog)
    {
        // The sky stands for what lies infinitely far.
        float Fog = uFamily == 3 ? FogAtInfinity(normalize(vWorld - uEye)) : FogAmount(vWorld - uEye);
        Color.rgb = uBlend == 2 ? Color.rgb * (1.0 - Fog) : uBlend == 3 ? mix(Color.rgb, vec3(1.0), Fog) : mix(Color.rgb, uFogColor, Fog);
        // What lies behind a see-through draw already holds the light the fog scatters.
        if (uBlend == 0)
            Color.rgb += FogInScattering(uFamily == 3 ? normalize(vWorld - uEye) * 1e7 : vWorld - uEye);
    }
    if (uBlend == 0)
        Color.a = 1.0;
    oColor = Color;
}
)";

// Finds each pixel's view direction by taking a point at clip depth 0 back into the world; any
// depth inside the view would do, since only the direction is used. The length of 1e7 stands in
// for an endless ray, and only has to reach past the lights, as each light's stretch is cut to its
// own reach. The colour is already multiplied by the fog, so it needs a blend of one and one minus
// source alpha: a fog of 0.25 keeps 0.75 of what is behind. FogAtInfinity does not read uFog, so
// that switch stops only the scattering here.
const std::string VoidFogFragmentShader = std::string(R"(#version 330 core
in vec2 vUV;
out vec4 oColor;
uniform mat4 uInverseViewProjection;
)") + FogFunctions + PointLightFunctions + R"(
// Premultiplied: the fog's colour by its amount, and what the lights scatter
// out of it added.
void main()
{
    vec4 Ahead = uInverseViewProjection * vec4(vUV * 2.0 - 1.0, 0.0, 1.0);
    vec3 Direction = normalize(Ahead.xyz / Ahead.w - uEye);
    float Fog = FogAtInfinity(Direction);
    oColor = vec4(uFogColor * Fog + FogInScattering(Direction * 1e7), Fog);
}
)";

// Rebuilds world positions from depth and gives the open share of 16 probes around each surface
// point. Pixels at depth 1.0, or whose neighbours span no plane, come out white. Probes rise from
// a height of 0.03 to 0.97 and reach from about 0.2 of uRadius to all of it. With a radius of 50,
// a probe counts as hidden if the surface seen there is more than 1 but less than 50 units nearer
// the eye: the lower bound stops a surface from shading itself, the upper one ignores things far
// in front. Probes outside the view count as open; 4 hidden ones give 0.75.
const char* const AmbientOcclusionFragmentShader = R"(#version 330 core
in vec2 vUV;
out vec4 oColor;
uniform sampler2D uDepth;
uniform mat4 uViewProjection;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
// The view's band of the buffer: left, bottom, width, height in pixels.
uniform vec4 uViewport;
uniform float uRadius;
const int Samples = 16;

vec2 BufferUV(vec2 BandUV)
{
    return (uViewport.xy + BandUV * uViewport.zw) / vec2(textureSize(uDepth, 0));
}

vec3 SurfaceAt(vec2 BandUV)
{
    float Depth = texture(uDepth, BufferUV(BandUV)).r;
    vec4 Point = uInverseViewProjection * vec4(BandUV * 2.0 - 1.0, Depth * 2.0 - 1.0, 1.0);
    return Point.xyz / Point.w;
}

// Of the two neighbours along an axis, the one on the same surface: the
// nearer in depth, so that an edge does not bend the normal.
vec3 Along(vec3 Centre, vec2 Step)
{
    vec3 Ahead = SurfaceAt(vUV + Step) - Centre;
    vec3 Behind = Centre - SurfaceAt(vUV - Step);
    float AheadLength = dot(Ahead, Ahead);
    float BehindLength = dot(Behind, Behind);
    // At the border one neighbour is the pixel itself.
    return AheadLength > 0.0 && (AheadLength < BehindLength || BehindLength <= 0.0) ? Ahead : Behind;
}

void main()
{
    if (texture(uDepth, BufferUV(vUV)).r >= 1.0)
    {
        oColor = vec4(1.0);
        return;
    }
    vec3 Centre = SurfaceAt(vUV);
    vec2 Pixel = 1.0 / uViewport.zw;
    vec3 Across = cross(Along(Centre, vec2(Pixel.x, 0.0)), Along(Centre, vec2(0.0, Pixel.y)));
    if (dot(Across, Across) <= 0.0)
    {
        oColor = vec4(1.0);
        return;
    }
    vec3 Normal = normalize(Across);
    if (dot(Normal, uEye - Centre) < 0.0)
        Normal = -Normal;
    vec3 Tangent = normalize(cross(abs(Normal.z) < 0.9 ? vec3(0.0, 0.0, 1.0) : vec3(1.0, 0.0, 0.0), Normal));
    vec3 Bitangent = cross(Normal, Tangent);
    float Hidden = 0.0;
    for (int Index = 0; Index < Samples; ++Index)
    {
        // A fixed spiral over the hemisphere, denser near the point.
        float Height = (float(Index) + 0.5) / float(Samples);
        float Turn = 2.39996323 * float(Index);
        float Reach = uRadius * mix(0.2, 1.0, pow((float(Index) + 1.0) / float(Samples), 2.0));
        vec3 Offset = vec3(sqrt(1.0 - Height * Height) * vec2(cos(Turn), sin(Turn)), Height) * Reach;
        vec3 Probe = Centre + Tangent * Offset.x + Bitangent * Offset.y + Normal * Offset.z;
        vec4 Clip = uViewProjection * vec4(Probe, 1.0);
        if (Clip.w <= 0.0)
            continue;
        vec2 At = Clip.xy / Clip.w * 0.5 + 0.5;
        if (any(lessThan(At, vec2(0.0))) || any(greaterThan(At, vec2(1.0))))
            continue;
        // Hidden when a surface stands between the eye and the probe, near
        // enough to the point to shade it.
        float ToProbe = length(Probe - uEye);
        float ToSurface = length(SurfaceAt(At) - uEye);
        if (ToSurface < ToProbe - 0.02 * uRadius && ToProbe - ToSurface < uRadius)
            Hidden += 1.0;
    }
    oColor = vec4(vec3(1.0 - Hidden / float(Samples)), 1.0);
}
)";

// The order matters: bloom is added before the exposure, so both are scaled alike, and the
// vignette darkens before the gamma curve is applied. The vignette grows with the squared distance
// from the centre, which is 1 at the middle of a side and 2 in a corner: at 0.4 those are scaled
// by 0.8 and 0.6. Negative colours are raised to 0 first, because pow is undefined for them.
// uInverseGamma is the exponent itself, so a gamma of 2.2 is passed as about 0.45. With no bloom
// intensity the bloom texture is not read.
const char* const CompositeFragmentShader = R"(#version 330 core
in vec2 vUV;
out vec4 oColor;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomIntensity;
uniform float uVignette;
uniform float uExposure;
uniform float uInverseGamma;
void main()
{
    vec3 Color = texture(uScene, vUV).rgb;
    if (uBloomIntensity > 0.0)
        Color += uBloomIntensity * texture(uBloom, vUV).rgb;
    Color *= uExposure;
    if (uVignette > 0.0)
    {
        vec2 FromCentre = vUV * 2.0 - 1.0;
        Color *= clamp(1.0 - uVignette * 0.5 * dot(FromCentre, FromCentre), 0.0, 1.0);
    }
    oColor = vec4(pow(max(Color, vec3(0.0)), vec3(uInverseGamma)), 1.0);
}
)";

// Takes the threshold off each channel rather than cutting at it, so a pixel that rises slowly
// past the threshold starts to glow gradually instead of popping in. With a threshold of 1, a
// colour of (1.5, 0.9, 0.2) leaves (0.5, 0, 0). The floor at 0 matters because a negative
// remainder would darken its surroundings once blurred and added to the scene.
const char* const BrightPassFragmentShader = R"(#version 330 core
in vec2 vUV;
out vec4 oColor;
uniform sampler2D uSource;
uniform float uThreshold;
void main()
{
    oColor = vec4(max(texture(uSource, vUV).rgb - vec3(uThreshold), vec3(0.0)), 1.0);
}
)";

// Blurs along one direction only, with nine reads: the centre and four on either side. A round
// blur takes two passes, one with uStep across and one with it down, for 18 reads a pixel where a
// square of the same width would need 81. uStep is in texture coordinates, so one texel across a
// 512 wide source is (1/512, 0). The centre weight plus twice the other four comes to 1 within
// rounding, which keeps the overall brightness; changed weights must keep that sum. The target
// must be another texture than uSource, as OpenGL leaves reading from the one being drawn to
// undefined.
const char* const BlurFragmentShader = R"(#version 330 core
in vec2 vUV;
out vec4 oColor;
uniform sampler2D uSource;
uniform vec2 uStep;
void main()
{
    const float Weights[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec3 Sum = texture(uSource, vUV).rgb * Weights[0];
    for (int Tap = 1; Tap < 5; ++Tap)
    {
        Sum += texture(uSource, vUV + uStep * float(Tap)).rgb * Weights[Tap];
        Sum += texture(uSource, vUV - uStep * float(Tap)).rgb * Weights[Tap];
    }
    oColor = vec4(Sum, 1.0);
}
)";
}
