/*
 * Makes specialised GLSL programs by editing the text of the general scene shaders: a uniform's
 * declaration is swapped for a constant of the same name, so the rest of the source stays as it is
 * while the GLSL compiler can drop the branches the constant decides. The source functions hand
 * back an empty string when a declaration is not found or a combination is not allowed, and the
 * lookups count that as a failed build. ForStack falls back to For, and For falls back to Generic,
 * which is why Build gives no object at all without a Generic program. Results are kept after the
 * first request, failures included.
 */
#include "Platform/Render/ZvkGlScenePrograms.h"

#include "Platform/Render/ZvkGlBonePalette.h"
#include "Platform/Render/ZvkGlShaderSources.h"

namespace hv
{
namespace
{
// Replaces the uniform's declaration with a constant; false where the
// source has no such declaration.
bool Fix(std::string& Source, const char* Declaration, const std::string& Constant)
{
    // The match is on exact text, spaces and line breaks included, and only the first occurrence
    // is replaced. Rewording or respacing a declaration in the shader sources therefore has to be
    // matched in the strings passed here.
    const size_t At = Source.find(Declaration);
    if (At == std::string::npos)
        return false;
    Source.replace(At, std::char_traits<char>::length(Declaration), Constant);
    return true;
}
}

std::unique_ptr<GlScenePrograms> GlScenePrograms::Build(std::string& OutError)
{
    std::unique_ptr<GlScenePrograms> Made(new GlScenePrograms());
    Made->Generic = GlProgram::Build("scene", SceneVertexShader, SceneFragmentShader.c_str(), OutError);
    if (!Made->Generic)
        return nullptr;
    // Every program made in this class, general or specialised, is attached to the bone palette
    // straight after its build, because they all come from the vertex shader that declares the
    // BonePalette block.
    GlBonePalette::Attach(*Made->Generic);
    return Made;
}

std::string GlScenePrograms::FragmentSourceFor(ShadingFamily Family, GlSceneFeatures Features)
{
    std::string Source = SceneFragmentShader;
    // The family becomes a literal, for example "const int uFamily = 7;" for a value of 7, which
    // settles the whole chain of family tests in the shader's main. The enum's values must
    // therefore agree with the numbers compared there.
    if (!Fix(Source, "uniform int uFamily;", "const int uFamily = " + std::to_string(static_cast<int>(Family)) + ";"))
        return {};
    // A feature left in keeps its uniform: the view still says how much.
    const struct
    {
        bool bKept;
        const char* Declaration;
        const char* Constant;
    } LeftOut[] = {
        {Features.bLit, "uniform bool uLit;", "const bool uLit = false;"},
        {Features.bFog, "uniform bool uFog;", "const bool uFog = false;"},
        {Features.bPointLights, "uniform int uPointCount;", "const int uPointCount = 0;"},
        {Features.bOcclusion, "uniform float uOcclusionStrength;", "const float uOcclusionStrength = 0.0;"},
        {Features.bTexture, "uniform bool uHasTexture;", "const bool uHasTexture = false;"},
        {Features.bHighlights, "const bool WithHighlights = true;", "const bool WithHighlights = false;"},
    };
    // Only features that are off are edited, so default features leave all six declarations alone.
    // With bFog false, uFog becomes a constant false and the fog branches fall away. The
    // highlights have no uniform: their entry flips a constant that is true in the source.
    for (const auto& Each : LeftOut)
        if (!Each.bKept && !Fix(Source, Each.Declaration, Each.Constant))
            return {};
    // The light per vertex holds only for lit surfaces without point lights or occlusion.
    if (Features.bFlatLight &&
        (Family != ShadingFamily::LitSurface || !Features.AllowFlatLight() || !Fix(Source, "const bool WithFlatLight = false;", "const bool WithFlatLight = true;")))
        return {};
    return Source;
}

std::string GlScenePrograms::VertexSourceFor(GlSceneFeatures Features)
{
    std::string Source = SceneVertexShader;
    // The switch has to stand the same in both stages: a fragment shader with it on reads
    // vFlatNormal, vFrontLight and vBackLight, which the vertex shader writes only with it on.
    // Whether flat light is allowed is not checked here but in FragmentSourceFor, and For builds
    // only when both texts are there.
    if (Features.bFlatLight && !Fix(Source, "const bool WithFlatLight = false;", "const bool WithFlatLight = true;"))
        return {};
    return Source;
}

// The separators keep different shapes apart: without them the codes 1, 12 and 11, 2 would both
// read 112. One default stage with Images at 1 and neither flag set gives "0,0,1,0;1". A field
// added to the shape that changes the generated source must be added here too, or two shapes would
// share one program.
std::string GlStageStackShape::Key() const
{
    std::string Made;
    for (const Stage& Each : Stages)
        Made += std::to_string(Each.Coordinates) + "," + std::to_string(Each.AlphaTest) + "," + std::to_string(Each.SourceBlend) + "," +
                std::to_string(Each.BehindBlend) + ";";
    return Made + std::to_string(Images) + (bFarBox ? "b" : "") + (bRecipe ? "r" : "");
}

std::string GlScenePrograms::StackSourceFor(GlSceneFeatures Features, const GlStageStackShape& Shape)
{
    std::string Source = FragmentSourceFor(ShadingFamily::StageStack, Features);
    // An empty source means the family's own edits already failed; a flat-light request does so,
    // as flat light is only for lit surfaces. The stage limit is checked before any index is
    // written out as a literal.
    if (Source.empty() || Shape.Stages.size() > MaterialMaxStages)
        return {};
    std::string Unrolled;
    for (size_t Index = 0; Index < Shape.Stages.size(); ++Index)
    {
        const GlStageStackShape::Stage& Each = Shape.Stages[Index];
        // The argument order follows StackStage: index, coordinates kind, alpha test, source code,
        // behind code. A default stage at index 0 becomes "StackStage(0, 0, 0, 1, 0, M, A);". Its
        // codes 1 and 0 replace what is below: the factor for what is behind is 0, so M becomes 0
        // and A the stage's own colour.
        Unrolled += "    StackStage(" + std::to_string(Index) + ", " + std::to_string(Each.Coordinates) + ", " + std::to_string(Each.AlphaTest) + ", " +
                    std::to_string(Each.SourceBlend) + ", " + std::to_string(Each.BehindBlend) + ", M, A);\n";
    }
    const std::string Count = std::to_string(Shape.Stages.size());
    // The loop is replaced along with its indentation and line breaks, so this text must stay
    // equal to the loop in DrawStageStack. The count is still needed as a constant, because
    // ApplyRecipe compares its stage indices with uStageCount. With no stages the loop is replaced
    // by nothing and the count is 0. One failed edit rejects the whole source, so a half-edited
    // text is never compiled.
    const bool bFixed =
        Fix(Source,
            "    for (int Index = 0; Index < uStageCount; ++Index)\n        StackStage(Index, StageKind(Index), int(uStageBlend[Index].z + 0.5), "
            "int(uStageBlend[Index].x + 0.5), int(uStageBlend[Index].y + 0.5), M, A);\n",
            Unrolled) &&
        Fix(Source, "uniform int uStageCount;", "const int uStageCount = " + Count + ";") &&
        Fix(Source, "uniform int uStageImages;", "const int uStageImages = " + std::to_string(Shape.Images) + ";") &&
        Fix(Source, "uniform bool uFarBox;", Shape.bFarBox ? "const bool uFarBox = true;" : "const bool uFarBox = false;") &&
        Fix(Source, "uniform bool uRecipe;", Shape.bRecipe ? "const bool uRecipe = true;" : "const bool uRecipe = false;");
    return bFixed ? Source : std::string();
}

const GlProgram& GlScenePrograms::ForStack(GlSceneFeatures Features, const GlStageStackShape& Shape)
{
    // The feature bits come first, so the same shape under other view features is another program.
    // With default features, whose bits add up to 63, a key starts with "63:".
    const std::string Key = std::to_string(Features.Bits()) + ":" + Shape.Key();
    auto Found = Stacks.find(Key);
    if (Found == Stacks.end())
    {
        // The limit holds back only new shapes; those already in the map are found above and keep
        // their program. Nothing is stored for a refused shape.
        if (Stacks.size() >= MaxStackPrograms)
            return For(ShadingFamily::StageStack, Features);
        const std::string Source = StackSourceFor(Features, Shape);
        std::string Error;
        std::unique_ptr<GlProgram> Made;
        // The unedited vertex shader fits here, since a source with flat light switched on cannot
        // come out of StackSourceFor.
        if (!Source.empty())
            Made = GlProgram::Build("stage stack " + Key, SceneVertexShader, Source.c_str(), Error);
        if (Made)
            GlBonePalette::Attach(*Made);
        else
            ++Failed;
        // A null program is stored as well, so a shape that failed is not compiled again on each
        // draw. The map owns the programs, and its nodes do not move as it grows, so references
        // handed out earlier stay valid.
        Found = Stacks.emplace(Key, std::move(Made)).first;
    }
    return Found->second ? *Found->second : For(ShadingFamily::StageStack, Features);
}

const GlProgram& GlScenePrograms::For(ShadingFamily Family, GlSceneFeatures Features)
{
    const size_t Index = static_cast<size_t>(Family);
    const size_t Set = Features.Bits();
    // Seven feature bits give values from 0 to 127, which is what GlSceneFeatureSets allows for; a
    // further feature bit needs that constant doubled, or its sets would all end up with the
    // general program.
    if (Index >= FamilyCount || Set >= GlSceneFeatureSets)
        return *Generic;
    // A reference to the slot itself, so that the build below stores its result in the table.
    std::unique_ptr<GlProgram>& Made = Families[Index][Set];
    if (!Tried[Index][Set])
    {
        // Marked before the attempt, so a null slot with this flag set means a failed build and is
        // not tried again.
        Tried[Index][Set] = true;
        const std::string Source = FragmentSourceFor(Family, Features);
        const std::string Vertex = VertexSourceFor(Features);
        std::string Error;
        if (!Source.empty() && !Vertex.empty())
            Made = GlProgram::Build("scene family " + std::to_string(Index), Vertex.c_str(), Source.c_str(), Error);
        if (Made)
            GlBonePalette::Attach(*Made);
        else
            ++Failed;
    }
    return Made ? *Made : *Generic;
}
}
