#pragma once

#include "Platform/Public/World/ZvkRenderer.h"
#include "Platform/Render/ZvkSkyIrradiance.h"

#include <array>
#include <vector>

namespace hv
{
// The lights and fog of a frame as the scene shader takes them, in world
// space (game units).
struct SceneLighting
{
    struct PointLight
    {
        std::array<float, 4> PositionRadius{};
        std::array<float, 3> Color{};
        // Half the tube along its axis, and the falloff exponent; 0 for the
        // inverse-squared window.
        std::array<float, 4> HalfTubeFalloff{};
        // The ball's radius, the soft radius, the fog scattering strength and
        // the highlight's scale.
        std::array<float, 4> Shape{};
        // The lighting channels it reaches, one bit each.
        int32_t Channels = 1;
    };
    bool bLit = true;
    // Towards the light.
    std::array<float, 3> SunDirection{0.0f, 0.0f, 1.0f};
    std::array<float, 3> SunColor{};
    float SunSpecularScale = 1.0f;
    int32_t SunChannels = 1;
    std::array<float, 3> Ambient{};
    // What sky lights with cubemaps add on top of Ambient, by normal.
    SkyIrradiance Sky;
    std::vector<PointLight> Points;
    bool bFog = false;
    std::array<float, 3> FogColor{};
    // Density and falloff per centimetre, height, start distance.
    std::array<float, 4> FogParams{};
    float FogMaxOpacity = 1.0f;
};

// The first directional light, the sky lights summed, the first point
// lights up to the shader's limit and the first fog, as the show flags let
// them: Lighting off or the unlit view shows base colours only, SkyLighting
// off drops the sky light, Fog off the fog. Skies holds what the sky lights'
// cubemaps give.
SceneLighting GatherLighting(const SceneContents& Scene, const ShowFlags& Flags, SkyIrradianceCache& Skies);

class GlProgram;
// The point lights' uniforms, for a program that uses them (in use).
void SetPointLightUniforms(const GlProgram& Program, const SceneLighting& Lighting);
}
