/*
 * Turns the scene's light and fog components into the plain numbers the shaders take.
 * GatherLighting goes through the lights in scene order and AddLight sorts each by type into a
 * SceneLighting, where sky lights add up while the sun and the point lights are first come, first
 * served. SetPointLightUniforms later sends the point lights to a program, relying on the limit
 * AddLight kept.
 */
#include "Platform/Render/ZvkGlSceneLighting.h"

#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Render/ZvkGlProgram.h"
#include "Platform/Render/ZvkGlShaderSources.h"
#include "Platform/Scene/ZvkTextureCube.h"

#include <algorithm>
#include <string>
#include <utility>

namespace hv
{
namespace
{
// The fog's numbers are per 1000 cm.
constexpr float FogScale = 1.0f / 1000.0f;

std::array<float, 3> Radiance(const LightComponentBase& Light)
{
    return {Light.LightColor.R * Light.Intensity, Light.LightColor.G * Light.Intensity, Light.LightColor.B * Light.Intensity};
}

// bSunTaken belongs to one gathering and lets the first directional light win. A light of any
// other type than the three below adds nothing.
void AddLight(const LightComponentBase& Light, const ShowFlags& Flags, SkyIrradianceCache& Skies, bool& bSunTaken, SceneLighting& Into)
{
    if (dynamic_cast<const DirectionalLightComponent*>(&Light))
    {
        if (std::exchange(bSunTaken, true))
            return;
        // A light shines along its own X axis, and the shader wants the way back to it: one
        // pointing straight down, (0, 0, -1), is stored as (0, 0, 1).
        const Vector3 Forward = Light.GetComponentTransform().Rotation.Rotate({1, 0, 0});
        Into.SunDirection = {static_cast<float>(-Forward.X), static_cast<float>(-Forward.Y), static_cast<float>(-Forward.Z)};
        Into.SunColor = Radiance(Light);
        Into.SunSpecularScale = std::max(Light.SpecularScale, 0.0f);
        Into.SunChannels = static_cast<int32_t>(Light.LightingChannels.Bits());
    }
    else if (const auto* SkyLight = dynamic_cast<const SkyLightComponent*>(&Light))
    {
        if (!Flags.Get(ShowFlag::SkyLighting))
            return;
        const std::array<float, 3> Sky = Radiance(Light);
        // Without a cubemap the sky light is the same from all sides and goes into the flat
        // ambient colour.
        if (!SkyLight->Cubemap)
        {
            for (size_t Channel = 0; Channel < 3; ++Channel)
                Into.Ambient[Channel] += Sky[Channel];
            return;
        }
        const SkyIrradiance& Seen = Skies.IrradianceOf(*SkyLight->Cubemap);
        // The terms are weighted sums of light, so several skies can be added term by term, each
        // scaled by its own colour and intensity.
        for (size_t Term = 0; Term < Seen.Terms.size(); ++Term)
            for (size_t Channel = 0; Channel < 3; ++Channel)
                Into.Sky.Terms[Term][Channel] += Seen.Terms[Term][Channel] * Sky[Channel];
    }
    else if (const auto* Point = dynamic_cast<const PointLightComponent*>(&Light))
    {
        // The limit keeps the indices within the shader's uniform arrays. Lights beyond it are
        // dropped in scene order, not by distance or brightness, and a light without reach does
        // not use up a place.
        if (Into.Points.size() >= static_cast<size_t>(MaxPointLights) || Point->AttenuationRadius <= 0.0f)
            return;
        const Vector3 At = Point->GetComponentLocation();
        // Half the tube, from its middle to one end: a SourceLength of 100 gives a vector 50 long.
        const Vector3 HalfTube = Point->GetComponentTransform().Rotation.Rotate({1, 0, 0}) * (std::max(Point->SourceLength, 0.0f) * 0.5);
        // 0 is the mark for inverse-squared falloff, so an exponent of 0 or less is raised to
        // 0.001 to stay distinct from it.
        const float Falloff = Point->bUseInverseSquaredFalloff ? 0.0f : std::max(Point->LightFalloffExponent, 1e-3f);
        Into.Points.push_back({{static_cast<float>(At.X), static_cast<float>(At.Y), static_cast<float>(At.Z), Point->AttenuationRadius},
                               Radiance(*Point),
                               {static_cast<float>(HalfTube.X), static_cast<float>(HalfTube.Y), static_cast<float>(HalfTube.Z), Falloff},
                               {std::max(Point->SourceRadius, 0.0f), std::max(Point->SoftSourceRadius, 0.0f), std::max(Point->VolumetricScatteringIntensity, 0.0f), std::max(Point->SpecularScale, 0.0f)},
                               static_cast<int32_t>(Point->LightingChannels.Bits())});
    }
}
}

// The lights are gathered even when bLit comes out false, so whoever reads the result has to check
// that flag.
SceneLighting GatherLighting(const SceneContents& Scene, const ShowFlags& Flags, SkyIrradianceCache& Skies)
{
    SceneLighting Lighting;
    // The unlit view mode flag only allows a view to be switched to unlit;
    // the Lighting flag decides, as fullbright turns it off.
    Lighting.bLit = Flags.Get(ShowFlag::Lighting);
    bool bSunTaken = false;
    for (const SceneLight& Light : Scene.Lights)
        if (Light.Component)
            AddLight(*Light.Component, Flags, Skies, bSunTaken, Lighting);
    // Only the first entry is looked at: if it is null there is no fog, even when others follow.
    if (Flags.Get(ShowFlag::Fog) && !Scene.Fogs.empty() && Scene.Fogs.front())
    {
        const ExponentialHeightFogComponent& Fog = *Scene.Fogs.front();
        Lighting.bFog = true;
        Lighting.FogColor = {Fog.FogInscatteringColor.R, Fog.FogInscatteringColor.G, Fog.FogInscatteringColor.B};
        // A density of 5 per 1000 cm becomes 0.005 per centimetre, in step with world positions.
        // The fog's height is that of its component.
        Lighting.FogParams = {Fog.FogDensity * FogScale, Fog.FogHeightFalloff * FogScale, static_cast<float>(Fog.GetComponentLocation().Z), Fog.StartDistance};
        Lighting.FogMaxOpacity = std::clamp(Fog.FogMaxOpacity, 0.0f, 1.0f);
    }
    return Lighting;
}

// The program must be the one in use, since glUniform calls write to the current program. Array
// elements past uPointCount keep their earlier values, so the shader may read only that many.
void SetPointLightUniforms(const GlProgram& Program, const SceneLighting& Lighting)
{
    const GLsizei Points = static_cast<GLsizei>(Lighting.Points.size());
    glUniform1i(Program.Uniform("uPointCount"), Points);
    for (GLsizei Index = 0; Index < Points; ++Index)
    {
        // Each element of a uniform array is looked up by its full name, such as "uPointColor[3]".
        const std::string Suffix = "[" + std::to_string(Index) + "]";
        glUniform4fv(Program.Uniform(("uPointPositionRadius" + Suffix).c_str()), 1, Lighting.Points[Index].PositionRadius.data());
        glUniform3fv(Program.Uniform(("uPointColor" + Suffix).c_str()), 1, Lighting.Points[Index].Color.data());
        glUniform4fv(Program.Uniform(("uPointHalfTubeFalloff" + Suffix).c_str()), 1, Lighting.Points[Index].HalfTubeFalloff.data());
        glUniform4fv(Program.Uniform(("uPointShape" + Suffix).c_str()), 1, Lighting.Points[Index].Shape.data());
        glUniform1i(Program.Uniform(("uPointChannels" + Suffix).c_str()), Lighting.Points[Index].Channels);
    }
}
}
