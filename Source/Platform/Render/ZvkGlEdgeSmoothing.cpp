#include "Platform/Render/ZvkGlEdgeSmoothing.h"

#include "Platform/Render/ZvkGlShaderSources.h"

namespace hv
{
namespace
{
// Brightness from the four diagonal neighbours gives the edge's normal;
// two and four taps along the edge (bilinear, so each tap mixes two rows)
// are averaged, and the wider average is kept unless it reaches past the
// brightness range of the neighbourhood (it crossed another edge). Flat
// areas, where the range stays under the thresholds, are left as they are.
const char* const EdgeSmoothingFragmentShader = R"(#version 330 core
in vec2 vUV;
out vec4 oColor;
uniform sampler2D uPicture;
uniform vec2 uTexel;
float Luma(vec3 C) { return dot(C, vec3(0.299, 0.587, 0.114)); }
void main()
{
    vec3 M = texture(uPicture, vUV).rgb;
    float LumaNW = Luma(texture(uPicture, vUV + vec2(-1.0, 1.0) * uTexel).rgb);
    float LumaNE = Luma(texture(uPicture, vUV + vec2(1.0, 1.0) * uTexel).rgb);
    float LumaSW = Luma(texture(uPicture, vUV + vec2(-1.0, -1.0) * uTexel).rgb);
    float LumaSE = Luma(texture(uPicture, vUV + vec2(1.0, -1.0) * uTexel).rgb);
    float LumaM = Luma(M);
    float Low = min(LumaM, min(min(LumaNW, LumaNE), min(LumaSW, LumaSE)));
    float High = max(LumaM, max(max(LumaNW, LumaNE), max(LumaSW, LumaSE)));
    if (High - Low < max(1.0 / 24.0, High * 0.125))
    {
        oColor = vec4(M, 1.0);
        return;
    }
    vec2 Along = vec2(-((LumaNW + LumaNE) - (LumaSW + LumaSE)), (LumaNW + LumaSW) - (LumaNE + LumaSE));
    float Damp = max((LumaNW + LumaNE + LumaSW + LumaSE) * 0.03125, 1.0 / 128.0);
    float Scale = 1.0 / (min(abs(Along.x), abs(Along.y)) + Damp);
    Along = clamp(Along * Scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 Near = 0.5 * (texture(uPicture, vUV - Along / 6.0).rgb + texture(uPicture, vUV + Along / 6.0).rgb);
    vec3 Wide = 0.5 * Near + 0.25 * (texture(uPicture, vUV - Along * 0.5).rgb + texture(uPicture, vUV + Along * 0.5).rgb);
    float LumaWide = Luma(Wide);
    oColor = vec4(LumaWide < Low || LumaWide > High ? Near : Wide, 1.0);
}
)";
}

std::unique_ptr<GlEdgeSmoothing> GlEdgeSmoothing::Create(std::string& OutError)
{
    std::unique_ptr<GlEdgeSmoothing> Made(new GlEdgeSmoothing());
    Made->Program = GlProgram::Build("edge smoothing", FullScreenVertexShader, EdgeSmoothingFragmentShader, OutError);
    if (!Made->Program)
        return nullptr;
    return Made;
}

const GlFramebuffer& GlEdgeSmoothing::Source(const GlFramebuffer& Output)
{
    Unsmoothed.Ensure(Output.GetWidth(), Output.GetHeight(), GlColorFormat::Rgba8, false);
    return Unsmoothed;
}

void GlEdgeSmoothing::Apply(const GlFramebuffer& Output)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    Output.Bind();
    Program->Use();
    glUniform1i(Program->Uniform("uPicture"), 0);
    glUniform2f(Program->Uniform("uTexel"), 1.0f / static_cast<float>(Unsmoothed.GetWidth()), 1.0f / static_cast<float>(Unsmoothed.GetHeight()));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Unsmoothed.GetColorTexture());
    Triangle.Draw();
}
}
