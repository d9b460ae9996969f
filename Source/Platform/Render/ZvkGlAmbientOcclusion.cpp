/*
 * Renders a view's ambient occlusion into a buffer of its own, in one full-screen pass over the
 * scene's depth texture. Create builds the shader program and returns null if that fails; Compute
 * sizes the buffer, sets the pass up and draws. It leaves its framebuffer, viewport and program
 * bound, with depth test and blending off, so the caller sets its own state afterwards.
 */
#include "Platform/Render/ZvkGlAmbientOcclusion.h"

#include "Platform/Render/ZvkGlShaderSources.h"

#include <algorithm>

namespace hv
{
std::unique_ptr<GlAmbientOcclusion> GlAmbientOcclusion::Create(std::string& OutError)
{
    std::unique_ptr<GlAmbientOcclusion> Made(new GlAmbientOcclusion());
    Made->Program = GlProgram::Build("ambient occlusion", FullScreenVertexShader, AmbientOcclusionFragmentShader, OutError);
    if (!Made->Program)
        return nullptr;
    return Made;
}

void GlAmbientOcclusion::Compute(const GlFramebuffer& Scene, const std::array<int32_t, 4>& Band, const Mat4& ViewProjection,
                                 const Vector3& Eye, float Radius, int32_t Divisor)
{
    // At half the size it is smoothed back up where the scene reads it: the
    // probes are the cost, and the occlusion changes slowly.
    const int32_t D = std::clamp(Divisor, 1, 2);
    // A Divisor of 4 is clamped to 2, so a 1281 by 720 scene gets 640 by 360; the lower limit of 1
    // keeps a one-pixel scene from giving an empty buffer.
    Occlusion.Ensure(std::max(Scene.GetWidth() / D, 1), std::max(Scene.GetHeight() / D, 1), GlColorFormat::Rgba8, false);
    glBindFramebuffer(GL_FRAMEBUFFER, Occlusion.GetId());
    glViewport(Band[0] / D, Band[1] / D, std::max(Band[2] / D, 1), std::max(Band[3] / D, 1));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    Program->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Scene.GetDepthTexture());
    glUniform1i(Program->Uniform("uDepth"), 0);
    glUniformMatrix4fv(Program->Uniform("uViewProjection"), 1, GL_FALSE, ViewProjection.M.data());
    glUniformMatrix4fv(Program->Uniform("uInverseViewProjection"), 1, GL_FALSE, ViewProjection.Inverse().M.data());
    glUniform3f(Program->Uniform("uEye"), static_cast<float>(Eye.X), static_cast<float>(Eye.Y), static_cast<float>(Eye.Z));
    // The band goes in undivided, in Scene's pixels, unlike the viewport above.
    glUniform4f(Program->Uniform("uViewport"), static_cast<float>(Band[0]), static_cast<float>(Band[1]), static_cast<float>(Band[2]),
                static_cast<float>(Band[3]));
    glUniform1f(Program->Uniform("uRadius"), Radius);
    Triangle.Draw();
}
}
