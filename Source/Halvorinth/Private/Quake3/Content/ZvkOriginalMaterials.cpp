/*
 * Turns one JSON material entry of the manifest into an FZvkOriginalMaterial and refuses it at the
 * first value that is missing, out of range or at odds with the others. ZvkParseOriginalMaterial
 * drives the work: passes and stages come first, then the recipe, deforms and sky, and last the
 * depth-writing flag and fog, because the later readers test what the earlier ones stored. The
 * stage reader packs its numbers into float vectors, and the cross-checks read kinds back by slot,
 * so packing and checks must change together. Helpers may leave a material half filled on failure,
 * but the caller's copy is assigned only on success.
 */
#include "Game/Quake3/Content/ZvkOriginalManifest.h"

#include "Game/Quake3/Public/ZvkContentText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr size_t MaxStages = 8;
constexpr size_t MaxImageIdChars = 128;


// Whole-number test for kinds that arrive as doubles. Both bounds are included, and NaN fails the
// comparisons. The small values that pass convert to float exactly, which lets later code compare
// packed slots with == safely.
bool IsWhole(double Value, double Min, double Max)
{
    return Value >= Min && Value <= Max && std::trunc(Value) == Value;
}

FZvkOriginalVector Vector(double X, double Y, double Z, double W)
{
    return {float(X), float(Y), float(Z), float(W)};
}

// Reads a list of image ids, with both counts inclusive, so a MinCount of 0 admits an empty array.
// An empty or overlong id fails midway and leaves Out partly filled, so callers must drop it on
// false.
bool ReadIdList(const hv::FZvkJson& Value, size_t MinCount, size_t MaxCount, std::vector<std::string>& Out)
{
    if (!Value.is_array() || Value.size() < MinCount || Value.size() > MaxCount)
        return false;
    Out.clear();
    for (const hv::FZvkJson& Element : Value)
    {
        if (!Element.is_string() || Element.get_ref<const std::string&>().empty() || Element.get_ref<const std::string&>().size() > MaxImageIdChars)
            return false;
        Out.push_back(Element.get<std::string>());
    }
    return true;
}

// True for exactly one pass of that kind; the multiply and add pair matches neither of its members
// here.
bool IsPassList(const std::vector<EZvkOriginalPass>& Passes, EZvkOriginalPass Only)
{
    return Passes.size() == 1 && Passes[0] == Only;
}

bool HasPass(const std::vector<EZvkOriginalPass>& Passes, EZvkOriginalPass Pass)
{
    return std::find(Passes.begin(), Passes.end(), Pass) != Passes.end();
}

// Reads the lighting recipe straight into Material, whose stages must already be parsed because
// the stage indices are checked against them. HasXonoticRecipe is set only after every check has
// passed.
bool ReadRecipe(const hv::FZvkJson& Recipe, FZvkOriginalMaterial& Material)
{
    const int32_t Stages = int32_t(Material.Stages.size());
    int32_t CubeSize = 0;
    double Intensity = 0, Exponent = 0, Alpha = 0;
    // The empty stage list is refused before Stages - 1 serves as an upper bound. A lightmapStage
    // of -1 means there is none, while baseStage must name a real stage.
    if (!Recipe.is_object() || Stages == 0 || !ZvkGetIntegerInRange(Recipe, "baseStage", 0, Stages - 1, Material.BaseStage) ||
        !ZvkGetIntegerInRange(Recipe, "lightmapStage", -1, Stages - 1, Material.LightmapStage) ||
        !ZvkGetStringField(Recipe, "normal", MaxImageIdChars, Material.NormalImage) ||
        !ZvkGetStringField(Recipe, "deluxe", MaxImageIdChars, Material.DeluxeImage) ||
        !ZvkGetStringField(Recipe, "gloss", MaxImageIdChars, Material.GlossImage) ||
        !ZvkGetStringField(Recipe, "glow", MaxImageIdChars, Material.GlowImage) ||
        !ZvkGetStringField(Recipe, "reflect", MaxImageIdChars, Material.ReflectImage) ||
        !ZvkGetStringField(Recipe, "cube", MaxImageIdChars, Material.CubeImage) || !ZvkGetIntegerInRange(Recipe, "cubeSize", -1, 2048, CubeSize) ||
        !ZvkGetNumberInRange(Recipe, "glossIntensity", 0, 1024, Intensity) || !ZvkGetNumberInRange(Recipe, "glossExponent", 0, 1024, Exponent) ||
        !ZvkGetNumberInRange(Recipe, "surfaceAlpha", 0, 1, Alpha))
        return false;
    // A positive cube size must be a power of two: 256 & 255 is 0 and passes, 96 & 95 is 64 and
    // fails. Sizes -1 and 0 skip the test.
    if (CubeSize >= 1 && (CubeSize & (CubeSize - 1)) != 0)
        return false;
    const FZvkOriginalStage& Base = Material.Stages[size_t(Material.BaseStage)];
    // The base stage must have a single image, so it cannot be animated. A[0] holds its tcGen,
    // which must be 0 once a normal image other than $white is named.
    if (Base.Textures.size() != 1 || (!hv::ZvkEqualsIgnoreCase(Material.NormalImage, "$white") && Base.A[0] != 0))
        return false;
    // The lightmap stage must use tcGen 1, the same kind that lightmapRect requires.
    if (Material.LightmapStage >= 0 && Material.Stages[size_t(Material.LightmapStage)].A[0] != 1)
        return false;
    if (!hv::ZvkEqualsIgnoreCase(Material.DeluxeImage, "$white") && Material.LightmapStage < 0)
        return false;
    Material.CubeSize = CubeSize;
    Material.GlossIntensity = float(Intensity);
    Material.GlossExponent = float(Exponent);
    Material.SurfaceAlpha = float(Alpha);
    Material.HasXonoticRecipe = true;
    return true;
}

// Decides whether a material may carry fog. It reads the passes, stages, deforms, sky and
// depth-writing flag, so all of these must be settled before the call.
bool FogQualifies(const FZvkOriginalMaterial& Material, int32_t Version)
{
    if (Material.Sky || Material.FirstStageWritesDepth || (!Material.DeformA.empty() && Version < 8))
        return false;
    // Version 8 admits deforms of kind 1 only, version 9 adds kinds 2 and 3, and kind 4 rules out
    // fog in every version.
    for (const FZvkOriginalVector& Deform : Material.DeformA)
        if (!(Deform[0] == 1 || (Version >= 9 && (Deform[0] == 2 || Deform[0] == 3))))
            return false;
    if (IsPassList(Material.Passes, EZvkOriginalPass::Opaque) || IsPassList(Material.Passes, EZvkOriginalPass::Masked))
        return true;
    if (HasPass(Material.Passes, EZvkOriginalPass::Sky))
        return false;
    if (Version >= 9)
        return true;
    // Before version 9 a blended material qualifies only with a single composite or add pass whose
    // stages all have the blend pair 1, 1. The multiply and add pair therefore needs version 9.
    const bool bBlendedPass = IsPassList(Material.Passes, EZvkOriginalPass::Composite) || IsPassList(Material.Passes, EZvkOriginalPass::Add);
    return bBlendedPass && std::all_of(Material.Stages.begin(), Material.Stages.end(),
                                       [](const FZvkOriginalStage& Stage) { return Stage.B[0] == 1 && Stage.B[1] == 1; });
}

bool ReadFog(const hv::FZvkJson& Fog, FZvkOriginalMaterial& Material, int32_t Version, std::string& OutError)
{
    const std::string Uncalibrated = "Invalid or uncalibrated original fog: " + Material.Name;
    std::vector<double> Colour, Plane;
    double Depth = 0;
    if (Version < 7 || !Fog.is_object() || !ZvkGetNumberListField(Fog, "colour", 3, Colour) || !ZvkGetNumberListField(Fog, "plane", 4, Plane) ||
        !ZvkGetNumberInRange(Fog, "depth", 0.000001, 1000000, Depth) || !FogQualifies(Material, Version))
        return ZvkContentFail(OutError, Uncalibrated);
    if (std::any_of(Colour.begin(), Colour.end(), [](double Component) { return Component < 0 || Component > 1; }))
        return ZvkContentFail(OutError, "Original fog colour is outside display range.");
    // A plane of four zeros means unbounded fog. Any other plane needs a normal within 0.001 of
    // unit length: 0, 0.6, 0.8, 64 has length 1 and passes, while 0, 0, 0, 64 has length 0 and
    // fails.
    const double Length = std::sqrt(Plane[0] * Plane[0] + Plane[1] * Plane[1] + Plane[2] * Plane[2]);
    const bool bUnbounded = Plane[0] == 0 && Plane[1] == 0 && Plane[2] == 0 && Plane[3] == 0;
    if (!bUnbounded && std::fabs(Length - 1) > 0.001)
        return ZvkContentFail(OutError, "Original fog boundary is not a unit plane.");
    // The depth travels in the fourth slot beside the colour; its lower bound of 0.000001 keeps it
    // above zero.
    Material.FogColourDepth = Vector(Colour[0], Colour[1], Colour[2], Depth);
    Material.FogPlane = Vector(Plane[0], Plane[1], Plane[2], Plane[3]);
    return true;
}
}

// Accepts one known pass name, or the pair multiply then add, ignoring case. OutPasses is left as
// it was on failure.
bool ZvkParseOriginalPasses(const hv::FZvkJson& Material, std::vector<EZvkOriginalPass>& OutPasses)
{
    const hv::FZvkJson* Passes = ZvkFindJsonField(Material, "passes");
    if (!Passes || !Passes->is_array() || Passes->empty() || Passes->size() > 2)
        return false;
    std::vector<std::string> Names;
    for (const hv::FZvkJson& Pass : *Passes)
    {
        if (!Pass.is_string())
            return false;
        Names.push_back(hv::ZvkLowerAscii(Pass.get<std::string>()));
    }
    static const std::pair<const char*, EZvkOriginalPass> Single[] = {
        {"opaque", EZvkOriginalPass::Opaque},     {"sky", EZvkOriginalPass::Sky},           {"masked", EZvkOriginalPass::Masked},
        {"composite", EZvkOriginalPass::Composite}, {"multiply", EZvkOriginalPass::Multiply}, {"add", EZvkOriginalPass::Add}};
    if (Names.size() == 2)
    {
        // The order counts: add before multiply is refused, as is every other pair.
        if (Names[0] != "multiply" || Names[1] != "add")
            return false;
        OutPasses = {EZvkOriginalPass::Multiply, EZvkOriginalPass::Add};
        return true;
    }
    for (const auto& [Name, Pass] : Single)
        if (Names[0] == Name)
        {
            OutPasses = {Pass};
            return true;
        }
    return false;
}

// Builds the stage in a local copy and moves it out at the end, so OutStage is untouched on
// failure. bVersion8 widens the ranges of rgbGen, alphaGen and alphaFunc.
bool ZvkParseOriginalStage(const hv::FZvkJson& Stage, FZvkOriginalStage& OutStage, bool bVersion8)
{
    FZvkOriginalStage Parsed;
    const hv::FZvkJson* Textures = ZvkFindJsonField(Stage, "textures");
    double Frequency = 0;
    int32_t TcGen = 0;
    std::vector<double> TcVectors, RgbGen, AlphaGen, Blend;
    double AlphaFunc = 0;
    const hv::FZvkJson* DepthEqual = ZvkFindJsonField(Stage, "depthEqual");
    const hv::FZvkJson* TcMods = ZvkFindJsonField(Stage, "tcMods");
    // Animation and image count must agree: one image needs frequency 0, two or more need a
    // frequency above 0. The list lengths asked for here are what the fixed indices below rely on,
    // so a longer or shorter list must be changed in both places.
    if (!Textures || !ReadIdList(*Textures, 1, 8, Parsed.Textures) || !ZvkGetNumberInRange(Stage, "animFrequency", 0, 1000, Frequency) ||
        (Frequency > 0) != (Parsed.Textures.size() >= 2) || !ZvkGetIntegerInRange(Stage, "tcGen", 0, 4, TcGen) ||
        !ZvkGetNumberListField(Stage, "tcVectors", 6, TcVectors) || !ZvkGetNumberListField(Stage, "rgbGen", 9, RgbGen) ||
        !ZvkGetNumberListField(Stage, "alphaGen", 7, AlphaGen) || !ZvkGetNumberListField(Stage, "blend", 2, Blend) ||
        !ZvkGetNumberInRange(Stage, "alphaFunc", 0, bVersion8 ? 5 : 3, AlphaFunc) || !DepthEqual || !DepthEqual->is_boolean() || !TcMods ||
        !TcMods->is_array() || TcMods->size() > 4)
        return false;
    // The second rgbGen number runs from 0 to 4, and may be 5 only when the kind is 6 and the
    // version flag is set.
    const bool bRgbFits = IsWhole(RgbGen[0], 0, 8) && IsWhole(RgbGen[1], 0, bVersion8 && RgbGen[0] == 6 ? 5 : 4);
    // Alpha kind 7 is never accepted, and kind 8 only with the version flag.
    const bool bAlphaFits = (IsWhole(AlphaGen[0], 0, 6) || (bVersion8 && AlphaGen[0] == 8)) && IsWhole(AlphaGen[1], 0, 4);
    if (!bRgbFits || !bAlphaFits || !IsWhole(Blend[0], 0, 10) || !IsWhole(Blend[1], 0, 9) || std::trunc(AlphaFunc) != AlphaFunc)
        return false;
    Parsed.AnimFrequency = float(Frequency);
    // The limit of four tcMods checked above matches the size of ModA and ModB, so ModCount cannot
    // index past them. Each entry's first number is its kind, from 1 to 6.
    for (const hv::FZvkJson& Mod : *TcMods)
    {
        std::vector<double> Values;
        if (!ZvkReadNumberList(Mod, 8, Values) || !IsWhole(Values[0], 1, 6))
            return false;
        Parsed.ModA[size_t(Parsed.ModCount)] = Vector(Values[0], Values[1], Values[2], Values[3]);
        Parsed.ModB[size_t(Parsed.ModCount)] = Vector(Values[4], Values[5], Values[6], Values[7]);
        ++Parsed.ModCount;
    }
    // Slots read back elsewhere in this code are A[0] for tcGen, A[3] for the alphaGen kind, B[0]
    // and B[1] for the blend pair and B[2] for alphaFunc.
    Parsed.A = Vector(TcGen, Parsed.ModCount, RgbGen[0], AlphaGen[0]);
    Parsed.B = Vector(Blend[0], Blend[1], AlphaFunc, DepthEqual->get<bool>() ? 1 : 0);
    Parsed.C = Vector(RgbGen[1], RgbGen[2], RgbGen[3], RgbGen[4]);
    Parsed.D = Vector(RgbGen[5], RgbGen[6], RgbGen[7], RgbGen[8]);
    Parsed.E = Vector(AlphaGen[1], AlphaGen[2], AlphaGen[3], AlphaGen[4]);
    Parsed.F = Vector(AlphaGen[5], AlphaGen[6], 0, 0);
    Parsed.G = Vector(TcVectors[0], TcVectors[1], TcVectors[2], 0);
    Parsed.H = Vector(TcVectors[3], TcVectors[4], TcVectors[5], 0);
    // Without this field Atlas stays all zero, and a width above 0 is how the material parser
    // later recognises an atlas.
    if (ZvkFindJsonField(Stage, "lightmapRect"))
    {
        std::vector<double> Rect;
        // The rectangle is width, height, then offsets, and must lie within the unit square: width
        // 0.5 at offset 0.5 ends at 1 and passes, at offset 0.75 it ends at 1.25 and fails. Only
        // an unanimated stage with tcGen 1 may have one.
        if (!ZvkGetNumberListField(Stage, "lightmapRect", 4, Rect) || TcGen != 1 || Frequency != 0 || Rect[0] <= 0 || Rect[1] <= 0 ||
            Rect[2] < 0 || Rect[3] < 0 || Rect[2] + Rect[0] > 1 || Rect[3] + Rect[1] > 1)
            return false;
        Parsed.Atlas = Vector(Rect[0], Rect[1], Rect[2], Rect[3]);
    }
    OutStage = std::move(Parsed);
    return true;
}

// A missing deforms field is fine, but one that is present must hold one to three entries. Entries
// are appended, so the material's lists should start empty; DeformA, DeformB and DeformC stay
// parallel, one element per deform.
bool ZvkParseOriginalDeforms(const hv::FZvkJson& Material, FZvkOriginalMaterial& InOutMaterial)
{
    const hv::FZvkJson* Deforms = ZvkFindJsonField(Material, "deforms");
    if (!Deforms)
        return true;
    if (!Deforms->is_array() || Deforms->empty() || Deforms->size() > 3)
        return false;
    for (const hv::FZvkJson& Deform : *Deforms)
    {
        std::vector<double> V;
        if (!ZvkReadNumberList(Deform, 10, V) || !IsWhole(V[0], 1, 4) || !IsWhole(V[1], 0, 4))
            return false;
        // Kinds 3 and 4 also set VertexMode, and a material may have only one of them: kinds 1, 3
        // give mode 3, while 3, 4 are refused.
        if (V[0] >= 3)
        {
            if (InOutMaterial.VertexMode != 0)
                return false;
            InOutMaterial.VertexMode = int32_t(V[0]);
        }
        InOutMaterial.DeformA.push_back(Vector(V[0], V[1], V[2], V[3]));
        InOutMaterial.DeformB.push_back(Vector(V[4], V[5], V[6], 0));
        InOutMaterial.DeformC.push_back(Vector(V[7], V[8], V[9], 0));
    }
    return true;
}

// The sky object and a lone sky pass must occur together, so Passes has to be parsed before this
// call.
bool ZvkParseOriginalSky(const hv::FZvkJson& Material, FZvkOriginalMaterial& InOutMaterial)
{
    const hv::FZvkJson* Sky = ZvkFindJsonField(Material, "sky");
    const bool bSkyPasses = IsPassList(InOutMaterial.Passes, EZvkOriginalPass::Sky);
    if (!Sky)
        return !bSkyPasses;
    const hv::FZvkJson* FarBox = Sky->is_object() ? ZvkFindJsonField(*Sky, "farBox") : nullptr;
    double CloudHeight = 0;
    // The far box is either absent, as an empty list, or complete with six images; one to five are
    // refused.
    if (!bSkyPasses || !FarBox || !ReadIdList(*FarBox, 0, 6, InOutMaterial.FarBox) ||
        (InOutMaterial.FarBox.size() != 0 && InOutMaterial.FarBox.size() != 6) || !ZvkGetNumberInRange(*Sky, "cloudHeight", 0.001, 65536, CloudHeight))
        return false;
    InOutMaterial.Sky = true;
    InOutMaterial.CloudHeight = float(CloudHeight);
    return true;
}

// Parses and cross-checks a whole entry. Manifest must already carry its Version and
// XonoticProfile, since both decide which features are allowed.
bool ZvkParseOriginalMaterial(const hv::FZvkJson& Entry, const FZvkOriginalManifest& Manifest, FZvkOriginalMaterial& OutMaterial, std::string& OutError)
{
    if (!Entry.is_object())
        return ZvkContentFail(OutError, "Invalid original material entry.");
    FZvkOriginalMaterial Material;
    const bool bNameFits = ZvkGetStringField(Entry, "name", 240, Material.Name);
    const int32_t Version = Manifest.Version;
    std::string Cull;
    double Sort = 0;
    const hv::FZvkJson* PolygonOffset = ZvkFindJsonField(Entry, "polygonOffset");
    const hv::FZvkJson* Stages = ZvkFindJsonField(Entry, "stages");
    // Passes are parsed within this condition before the stage count is judged, because only a
    // lone sky pass may go without stages.
    if (!bNameFits || !ZvkParseOriginalPasses(Entry, Material.Passes) || !ZvkGetStringField(Entry, "cull", 8, Cull) ||
        !(hv::ZvkEqualsIgnoreCase(Cull, "front") || hv::ZvkEqualsIgnoreCase(Cull, "back") || hv::ZvkEqualsIgnoreCase(Cull, "none")) ||
        !ZvkGetNumberInRange(Entry, "sort", 0, 128, Sort) || !PolygonOffset || !PolygonOffset->is_boolean() || !Stages || !Stages->is_array() ||
        Stages->size() > MaxStages || (Stages->empty() && !IsPassList(Material.Passes, EZvkOriginalPass::Sky)))
        return ZvkContentFail(OutError, "Invalid original material passes, cull, sort or stage list: " + Material.Name);
    // With cull set to front, both flags stay false.
    Material.TwoSided = hv::ZvkEqualsIgnoreCase(Cull, "none");
    Material.CullBack = hv::ZvkEqualsIgnoreCase(Cull, "back");
    Material.PolygonOffset = PolygonOffset->get<bool>();

    for (const hv::FZvkJson& StageEntry : *Stages)
    {
        FZvkOriginalStage Stage;
        if (!StageEntry.is_object() || !ZvkParseOriginalStage(StageEntry, Stage, Version >= 8))
            return ZvkContentFail(OutError, "Invalid original shader stage: " + Material.Name);
        if (Stage.Atlas[0] > 0 && Version < 5)
            return ZvkContentFail(OutError, "Lightmap atlases need a zvk-original-render-v5 manifest: " + Material.Name);
        Material.Stages.push_back(std::move(Stage));
    }
    // The recipe is optional, but where present it needs the manifest's Xonotic profile and the
    // stages parsed above.
    if (const hv::FZvkJson* Recipe = ZvkFindJsonField(Entry, "xonotic"); Recipe && (!Manifest.XonoticProfile || !ReadRecipe(*Recipe, Material)))
        return ZvkContentFail(OutError, "Invalid Xonotic material lighting recipe: " + Material.Name);
    if (!ZvkParseOriginalDeforms(Entry, Material) || !ZvkParseOriginalSky(Entry, Material))
        return ZvkContentFail(OutError, "Invalid original deforms or sky: " + Material.Name);
    if ((!Material.DeformA.empty() || Material.Sky) && Version < 4)
        return ZvkContentFail(OutError, "Deforms and skies need a zvk-original-render-v4 manifest: " + Material.Name);
    for (const FZvkOriginalStage& Stage : Material.Stages)
        if ((Stage.A[0] == 4) != Material.Sky || (Material.VertexMode == 4 && Stage.A[0] == 1))
            return ZvkContentFail(OutError, "Original stage coordinates do not fit the material kind: " + Material.Name);
    if (Material.Sky && !Material.DeformA.empty())
        return ZvkContentFail(OutError, "Original sky with deforms: " + Material.Name);
    if (const hv::FZvkJson* Band = ZvkFindJsonField(Entry, "firstStageWritesDepth"))
    {
        // The field's mere presence demands all of this, even when its value is false. The first
        // stage's alphaFunc must be 5, a value the stage reader accepts only from version 8.
        const bool bFits = Version >= 8 && Band->is_boolean() && !Material.Sky && !HasPass(Material.Passes, EZvkOriginalPass::Opaque) &&
                           !HasPass(Material.Passes, EZvkOriginalPass::Masked) && !Material.Stages.empty() && Material.Stages[0].B[2] == 5;
        if (!bFits)
            return ZvkContentFail(OutError, "Invalid original depth-writing band: " + Material.Name);
        Material.FirstStageWritesDepth = Band->get<bool>();
    }
    if (Material.Sky && std::any_of(Material.Stages.begin(), Material.Stages.end(), [](const FZvkOriginalStage& Stage) { return Stage.A[3] == 8; }))
        return ZvkContentFail(OutError, "Original sky with lightingSpecular: " + Material.Name);
    // Fog comes last because its check depends on the deforms, sky and depth-writing flag set
    // above. ReadFog fills OutError itself, so its failure is passed on unchanged.
    if (const hv::FZvkJson* Fog = ZvkFindJsonField(Entry, "fog"); Fog && !ReadFog(*Fog, Material, Version, OutError))
        return false;
    OutMaterial = std::move(Material);
    return true;
}
