/*
 * Builds the dynamic material instances that draw one Quake III shader, one instance for each
 * pass. MakeMaterials answers from its cache or finds the shader, lets ChoosePasses pick the
 * passes and loads a master for each. WriteStage and WriteTcMods then store the stages as numbered
 * vector parameters, using the codes from ZvkQ3MaterialCodes. Finished instances go into Retained
 * and stages with several frames into AnimatedTextures. Only a complete set is cached, so a failed
 * shader is tried again at the next call.
 */
#include "Game/Quake3/Public/ZvkQ3Runtime.h"

#include "Game/Quake3/Content/ZvkQ3MaterialCodes.h"
#include "Game/Quake3/Look/ZvkQ3ShaderClock.h"
#include "Game/Quake3/Public/ZvkOriginalShaderParams.h"
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <algorithm>
#include <cstdio>

namespace
{
// A shader with more stages than this is refused outright, whereas tcMods beyond MostTcMods are
// dropped and the stage is still drawn.
constexpr size_t MostStages = 8;
constexpr size_t MostTcMods = 4;

// The value is sent to the material in the Global parameter, so renumbering these changes what the
// masters receive.
enum class EZvkQ3PassKind : int32_t
{
    Stack = 0,
    Multiply = 1,
    Add = 2,
    Composite = 3,
};

bool Blends(const FZvkQ3ShaderStage& Stage, std::string_view Source, std::string_view Destination)
{
    return hv::ZvkEqualsIgnoreCase(Stage.BlendSrc, Source) && hv::ZvkEqualsIgnoreCase(Stage.BlendDst, Destination);
}

// Picks how the stages are blended onto the scene. Stages must not be empty, as the first one is
// read at once. An opaque first stage hides what lies behind, so one Stack pass is enough whatever
// follows.
std::vector<EZvkQ3PassKind> ChoosePasses(const std::vector<FZvkQ3ShaderStage>& Stages)
{
    const auto Every = [&Stages](auto Test) { return std::all_of(Stages.begin(), Stages.end(), Test); };
    if (Blends(Stages.front(), "gl_one", "gl_zero"))
        return {EZvkQ3PassKind::Stack};
    // Comes before the Composite test, which would also accept stages that are all gl_one gl_one.
    if (Every([](const FZvkQ3ShaderStage& Stage) { return Blends(Stage, "gl_one", "gl_one"); }))
        return {EZvkQ3PassKind::Add};
    if (Every([](const FZvkQ3ShaderStage& Stage) { return Blends(Stage, "gl_zero", "gl_one_minus_src_color"); }))
        return {EZvkQ3PassKind::Multiply};
    // Mixed alpha and additive stages end here: one with gl_src_alpha gl_one_minus_src_alpha and
    // one with gl_one gl_one share a single Composite pass.
    if (Every([](const FZvkQ3ShaderStage& Stage) {
            return hv::ZvkEqualsIgnoreCase(Stage.BlendDst, "gl_one_minus_src_alpha") || hv::ZvkEqualsIgnoreCase(Stage.BlendDst, "gl_one");
        }))
        return {EZvkQ3PassKind::Composite};
    // Other mixes take two passes, first one that multiplies the scene and then one that adds to
    // it. A single stage with gl_dst_color gl_zero is such a case.
    return {EZvkQ3PassKind::Multiply, EZvkQ3PassKind::Add};
}

std::string MasterPath(EZvkQ3PassKind Kind, const FZvkQ3Shader& Shader)
{
    // Only Stack has a masked variant, chosen by the first stage's alphaFunc alone. Later stages
    // do not affect it.
    std::string Name = Kind == EZvkQ3PassKind::Multiply ? "M_OriginalMultiply"
                       : Kind == EZvkQ3PassKind::Add    ? "M_OriginalAdd"
                       : Kind == EZvkQ3PassKind::Composite
                           ? "M_OriginalComposite"
                           : (Shader.Stages.front().AlphaFunc.empty() ? "M_OriginalStack" : "M_OriginalStackMasked");
    if (hv::ZvkEqualsIgnoreCase(Shader.Cull, "none") || hv::ZvkEqualsIgnoreCase(Shader.Cull, "disable") || hv::ZvkEqualsIgnoreCase(Shader.Cull, "twosided"))
        Name += "TwoSided";
    // An asset path repeats the name after the dot: an additive shader with cull none gives
    // "/Game/Materials/Original/M_OriginalAddTwoSided.M_OriginalAddTwoSided".
    return "/Game/Materials/Original/" + Name + "." + Name;
}

float Argument(const std::vector<std::string>& Arguments, size_t Index, float Default)
{
    return Index < Arguments.size() ? ZvkQ3Number(Arguments[Index]) : Default;
}

float WaveOf(const std::vector<std::string>& Arguments)
{
    return Arguments.empty() ? 0.0f : static_cast<float>(ZvkQ3WaveFormCode(Arguments.front()));
}

void WriteTcMods(hv::MaterialInstanceDynamic& Instance, size_t StageIndex, const FZvkQ3ShaderStage& Stage)
{
    // Stops at the same cap as the count WriteStage sends in parameter A, so the material is not
    // told of mods that were not written.
    for (size_t Index = 0; Index < std::min(Stage.TcMods.size(), MostTcMods); ++Index)
    {
        const FZvkQ3ShaderDirective& Mod = Stage.TcMods[Index];
        const auto [ModA, ModB] = ZvkQ3TcModNumbers(Mod.Keyword, Mod.Arguments);
        char Name[48];
        // Both numbers count from 0: "Stage0Mod1A" is the first row of the second tcMod of the
        // first stage.
        std::snprintf(Name, sizeof Name, "Stage%zuMod%zuA", StageIndex, Index);
        Instance.SetVectorParameterValue(Name, {ModA[0], ModA[1], ModA[2], ModA[3]});
        std::snprintf(Name, sizeof Name, "Stage%zuMod%zuB", StageIndex, Index);
        Instance.SetVectorParameterValue(Name, {ModB[0], ModB[1], ModB[2], ModB[3]});
    }
}

void WriteStage(hv::MaterialInstanceDynamic& Instance, size_t Index, const FZvkQ3ShaderStage& Stage)
{
    const auto& Rgb = Stage.RgbGenArgs;
    const auto& Alpha = Stage.AlphaGenArgs;
    // A holds the codes that say how the other parameters of the stage are to be read, along with
    // the number of tcMods.
    Instance.SetVectorParameterValue(ZvkQ3StageParameter(Index, "A"), {static_cast<float>(ZvkQ3TcGenCode(Stage.TcGen)),
                                                                   static_cast<float>(std::min(Stage.TcMods.size(), MostTcMods)),
                                                                   static_cast<float>(ZvkQ3RgbGenCode(Stage.RgbGen)),
                                                                   static_cast<float>(ZvkQ3AlphaGenCode(Stage.AlphaGen))});
    Instance.SetVectorParameterValue(ZvkQ3StageParameter(Index, "B"), {static_cast<float>(ZvkQ3BlendFactorCode(Stage.BlendSrc)),
                                                                   static_cast<float>(ZvkQ3BlendFactorCode(Stage.BlendDst)),
                                                                   static_cast<float>(ZvkQ3AlphaFuncCode(Stage.AlphaFunc)),
                                                                   hv::ZvkEqualsIgnoreCase(Stage.DepthFunc, "equal") ? 1.0f : 0.0f});
    // The rgbGen arguments are sent in two readings, as a wave in C and the first part of D, and
    // as a colour in the rest of D. A wave "sin 0.5 0.5 0 1" gives C (0, 0.5, 0.5, 0) and D
    // starting with 1.
    Instance.SetVectorParameterValue(ZvkQ3StageParameter(Index, "C"), {WaveOf(Rgb), Argument(Rgb, 1, 0.0f), Argument(Rgb, 2, 0.0f), Argument(Rgb, 3, 0.0f)});
    // Read as a colour, the arguments 1, 0.5, 0 give D (0, 1, 0.5, 0). Missing colour parts
    // default to 1, so a stage without arguments is white.
    Instance.SetVectorParameterValue(ZvkQ3StageParameter(Index, "D"), {Argument(Rgb, 4, 0.0f), Argument(Rgb, 0, 1.0f), Argument(Rgb, 1, 1.0f), Argument(Rgb, 2, 1.0f)});
    Instance.SetVectorParameterValue(ZvkQ3StageParameter(Index, "E"),
                                     {WaveOf(Alpha), Argument(Alpha, 1, 0.0f), Argument(Alpha, 2, 0.0f), Argument(Alpha, 3, 0.0f)});
    // Alpha is split the same way: E and the first part of F are the wave, the second part of F is
    // the constant, which is 1 (opaque) when absent.
    Instance.SetVectorParameterValue(ZvkQ3StageParameter(Index, "F"), {Argument(Alpha, 4, 0.0f), Argument(Alpha, 0, 1.0f), 0.0f, 0.0f});
    // tcGen vector's two rows, laid out as the render manifest's stages
    // carry them, so that the masters draw both alike.
    const auto& Rows = Stage.TcGenArgs;
    Instance.SetVectorParameterValue(ZvkQ3StageParameter(Index, "G"), {Argument(Rows, 0, 0.0f), Argument(Rows, 1, 0.0f), Argument(Rows, 2, 0.0f), 0.0f});
    Instance.SetVectorParameterValue(ZvkQ3StageParameter(Index, "H"), {Argument(Rows, 3, 0.0f), Argument(Rows, 4, 0.0f), Argument(Rows, 5, 0.0f), 0.0f});
    WriteTcMods(Instance, Index, Stage);
}
}

FZvkQ3Materials UZvkQ3Runtime::MakeMaterials(const std::string& ShaderName)
{
    std::string Ignored;
    return MakeMaterials(ShaderName, Ignored);
}

FZvkQ3Materials UZvkQ3Runtime::MakeMaterials(const std::string& ShaderName, std::string& OutError)
{
    OutError.clear();
    const std::string Key = ZvkQ3ShaderKey(ShaderName);
    // Callers asking for the same key share the same instances, so a parameter set on one is seen
    // by all of them.
    if (const auto Found = Materials.find(Key); Found != Materials.end())
        return Found->second;
    // Declared out here because Shader may point to it until the end of the function.
    FZvkQ3Shader Implicit;
    const FZvkQ3Shader* Shader = FindShader(Key);
    if (!Shader)
    {
        // MD3 surfaces often name a bare image where a shader would be.
        FZvkQ3ShaderStage Stage;
        Stage.Textures = {Key};
        Stage.RgbGen = "lightingdiffuse";
        Implicit.Name = Key;
        Implicit.Stages = {Stage};
        Shader = &Implicit;
    }
    // Must come before the code below, which takes the first stage without asking whether there is
    // one.
    if (Shader->Stages.empty() || Shader->Stages.size() > MostStages)
    {
        OutError = Shader->Stages.empty() ? "The shader " + Key + " has no stage to draw."
                                          : "The shader " + Key + " has more than " + std::to_string(MostStages) + " stages.";
        return {};
    }
    const FZvkQ3ShaderStage& First = Shader->Stages.front();
    // Depth is decided once for the whole shader, from its first stage: either it is opaque or it
    // asks for depth writes itself.
    const bool bWritesDepth = Blends(First, "gl_one", "gl_zero") || First.bDepthWrite;
    FZvkQ3Materials Made;
    for (const EZvkQ3PassKind Kind : ChoosePasses(Shader->Stages))
    {
        const std::string Path = MasterPath(Kind, *Shader);
        const auto Master = hv::LoadAsset<hv::MaterialInterface>(Path);
        if (!Master)
        {
            OutError = "The master material " + Path + " of the shader " + Key + " is missing.";
            return {};
        }
        auto Instance = hv::MaterialInstanceDynamic::Create(Master, nullptr, Key);
        Retained.push_back(Instance);
        Made.push_back(Instance);
        // Global carries the stage count, the pass kind and, in its last part, the polygon offset
        // flag.
        Instance->SetVectorParameterValue("Global", {static_cast<float>(Shader->Stages.size()), static_cast<float>(Kind), 0.0f,
                                                     Shader->PolygonOffset ? 1.0f : 0.0f});
        Instance->SetVectorParameterValue("Vertex", {0.0f, 0.0f, 0.0f, 0.0f});
        Instance->SetVectorParameterValue("DepthRule", {bWritesDepth ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f});
        // Each pass gets all the stages, not a share of them; the passes differ in their master
        // and in the kind sent in Global.
        for (size_t Index = 0; Index < Shader->Stages.size(); ++Index)
        {
            const FZvkQ3ShaderStage& Stage = Shader->Stages[Index];
            WriteStage(*Instance, Index, Stage);
            std::vector<std::shared_ptr<hv::Texture2D>> Frames;
            // Frames that cannot be found are left out, so an animation may run with fewer images
            // than the shader names. If none is found, the white image stands in and the stage
            // still has a texture.
            for (const std::string& Image : Stage.Textures)
                if (auto Texture = FindTexture(Image, Stage.bClamp, Shader->NoMipMaps))
                    Frames.push_back(std::move(Texture));
            if (Frames.empty())
                Frames.push_back(FindTexture("$whiteimage", false, false));
            const std::string Parameter = ZvkQ3StageParameter(Index, "Texture");
            // The first frame is set before Frames is moved into the animation list below. A stage
            // with one frame is not listed, as its texture never has to change.
            Instance->SetTextureParameterValue(Parameter, Frames.front());
            if (Frames.size() > 1)
                AnimatedTextures.push_back({Instance, Parameter, std::move(Frames), Stage.AnimFrequency, -1});
        }
        // Takes the present ShaderTime, since an instance may be made long after the clock
        // started.
        ZvkQ3WriteDrawnStages(*Instance, ShaderTime, ZvkQ3RuntimeWorldScale);
    }
    // Reached only when every pass found its master, so the cache does not hold half a set.
    Materials.emplace(Key, Made);
    return Made;
}
