// The runtime's side of the shader clock: what its instances show at a time.
#include "Game/Quake3/Content/ZvkQ3MaterialCodes.h"
#include "Game/Quake3/Look/ZvkQ3ShaderClock.h"
#include "Game/Quake3/Public/ZvkOriginalShaderParams.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <algorithm>
#include <cmath>

namespace
{
// An argument the script leaves out counts as 0.
float Argument(const std::vector<std::string>& Arguments, size_t Index)
{
    return Index < Arguments.size() ? ZvkQ3Number(Arguments[Index]) : 0.0f;
}

// The wave's phase moved by the time between the shared clock and the
// wanted one, so that a master evaluating at the shared clock shows it.
void ShiftWave(const FZvkQ3Materials& Instances, const std::string& Parameter, const std::string& Generator, const std::vector<std::string>& Arguments,
               double Shift)
{
    if (!hv::ZvkEqualsIgnoreCase(Generator, "wave") || Arguments.empty())
        return;
    // The frequency stays out of this vector; only its effect over Shift goes into the phase. With
    // phase 0.25, frequency 2, shared clock 10 and wanted time 10.5, the phase becomes 1.25, and
    // 1.25 + 10 x 2 equals 0.25 + 10.5 x 2.
    const hv::LinearColor Wave{static_cast<float>(ZvkQ3WaveFormCode(Arguments[0])), Argument(Arguments, 1), Argument(Arguments, 2),
                               static_cast<float>(Argument(Arguments, 3) + Shift * Argument(Arguments, 4))};
    for (const auto& Instance : Instances)
        if (Instance)
            Instance->SetVectorParameterValue(Parameter, Wave);
}
}

void UZvkQ3Runtime::ShowShaderTime(double Time)
{
    // ApplyShaderTime measures its shift from this value.
    ShaderTime = Time;
    for (FZvkQ3AnimatedTexture& Animated : AnimatedTextures)
    {
        const int64_t Count = static_cast<int64_t>(Animated.Frames.size());
        // The second remainder keeps times before zero in range: at -0.25 s, 2 frames a second and
        // 4 frames, floor gives -1, which wraps to frame 3.
        const int64_t Frame = (static_cast<int64_t>(std::floor(Time * Animated.Frequency)) % Count + Count) % Count;
        if (Frame != Animated.ShownFrame)
        {
            Animated.Instance->SetTextureParameterValue(Animated.Parameter, Animated.Frames[static_cast<size_t>(Frame)]);
            Animated.ShownFrame = static_cast<int32_t>(Frame);
        }
    }
    for (const auto& Instance : Retained)
        ZvkQ3WriteDrawnStages(*Instance, Time, ZvkQ3RuntimeWorldScale);
}

void UZvkQ3Runtime::ApplyShaderTime(const FZvkQ3Materials& Instances, const std::string& ShaderName, double Time)
{
    const FZvkQ3Shader* Shader = FindShader(ZvkQ3ShaderKey(ShaderName));
    if (!Shader)
        return;
    for (size_t Index = 0; Index < Shader->Stages.size(); ++Index)
    {
        const FZvkQ3ShaderStage& Stage = Shader->Stages[Index];
        if (Stage.Textures.size() > 1 && Stage.AnimFrequency > 0.0f)
        {
            // Times before zero hold the first frame here, as a negative value must not reach the
            // unsigned cast. With 3 textures at 2 a second, 2.2 s gives 4, then frame 1.
            const auto Frame = static_cast<size_t>(std::floor(std::max(0.0, Time * Stage.AnimFrequency))) % Stage.Textures.size();
            if (auto Texture = FindTexture(Stage.Textures[Frame], Stage.bClamp, Shader->NoMipMaps))
                for (const auto& Instance : Instances)
                    if (Instance)
                        Instance->SetTextureParameterValue(ZvkQ3StageParameter(Index, "Texture"), Texture);
        }
        // The shift starts from the script's arguments, not from the instance's current value, so
        // repeated calls do not add up.
        ShiftWave(Instances, ZvkQ3StageParameter(Index, "C"), Stage.RgbGen, Stage.RgbGenArgs, Time - ShaderTime);
        ShiftWave(Instances, ZvkQ3StageParameter(Index, "E"), Stage.AlphaGen, Stage.AlphaGenArgs, Time - ShaderTime);
    }
    // This comes after the changes above so that the stack shows them. It evaluates at ShaderTime
    // because the phases already hold the difference; Time would count it twice.
    for (const auto& Instance : Instances)
        if (Instance)
            ZvkQ3WriteDrawnStages(*Instance, ShaderTime, ZvkQ3RuntimeWorldScale);
}
