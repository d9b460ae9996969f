/*
 * Blends fog over the pixels that no surface covered, with one full-screen triangle. Create builds
 * the program and Draw feeds it the camera and the scene's lighting.
 */
#include "Platform/Render/ZvkGlVoidFog.h"

#include "Platform/Render/ZvkGlShaderSources.h"

namespace hv
{
std::unique_ptr<GlVoidFog> GlVoidFog::Create(std::string& OutError)
{
    std::unique_ptr<GlVoidFog> Made(new GlVoidFog());
    Made->Program = GlProgram::Build("void fog", FullScreenVertexShader, VoidFogFragmentShader.c_str(), OutError);
    // Draw uses Program unchecked, so no object leaves here without one.
    if (!Made->Program)
        return nullptr;
    return Made;
}

void GlVoidFog::Draw(const SceneLighting& Lighting, const Mat4& ViewProjection, const Vector3& Eye) const
{
    if (!Lighting.bFog)
        return;
    Program->Use();
    glUniformMatrix4fv(Program->Uniform("uInverseViewProjection"), 1, GL_FALSE, ViewProjection.Inverse().M.data());
    glUniform3f(Program->Uniform("uEye"), static_cast<float>(Eye.X), static_cast<float>(Eye.Y), static_cast<float>(Eye.Z));
    glUniform1i(Program->Uniform("uFog"), 1);
    glUniform3fv(Program->Uniform("uFogColor"), 1, Lighting.FogColor.data());
    glUniform4fv(Program->Uniform("uFogParams"), 1, Lighting.FogParams.data());
    glUniform1f(Program->Uniform("uFogMaxOpacity"), Lighting.FogMaxOpacity);
    SetPointLightUniforms(*Program, Lighting);
    glEnable(GL_DEPTH_TEST);
    // A fragment exactly at the cleared depth passes, which GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    // The depth mask stays closed on return, as do the depth test and function; a later depth
    // write or clear must open it first.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Premultiplied, so the scattered light adds where the fog is thin; the
    // clear colour's alpha stays.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    Triangle.Draw();
    glDisable(GL_BLEND);
}
}
