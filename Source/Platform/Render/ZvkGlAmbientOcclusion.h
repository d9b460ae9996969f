#pragma once

#include "Platform/Render/ZvkGlFramebuffer.h"
#include "Platform/Render/ZvkGlFullScreenTriangle.h"
#include "Platform/Render/ZvkGlMatrices.h"
#include "Platform/Render/ZvkGlProgram.h"

#include <array>
#include <memory>
#include <string>

namespace hv
{
// Screen-space ambient occlusion: from a view's depth, how much of the sky
// each pixel's surface sees, for the scene pass to darken the sky light by.
class GlAmbientOcclusion
{
public:
    static std::unique_ptr<GlAmbientOcclusion> Create(std::string& OutError);
    GlAmbientOcclusion(const GlAmbientOcclusion&) = delete;
    GlAmbientOcclusion& operator=(const GlAmbientOcclusion&) = delete;

    // Fills the band (left, bottom, width, height in Scene's pixels) of the
    // occlusion buffer, Scene's size over Divisor (1 or 2), from Scene's
    // depth seen through ViewProjection from Eye; Radius in game units.
    void Compute(const GlFramebuffer& Scene, const std::array<int32_t, 4>& Band, const Mat4& ViewProjection, const Vector3& Eye,
                 float Radius, int32_t Divisor);
    int32_t GetWidth() const { return Occlusion.GetWidth(); }
    int32_t GetHeight() const { return Occlusion.GetHeight(); }
    GLuint GetTexture() const { return Occlusion.GetColorTexture(); }

private:
    GlAmbientOcclusion() = default;

    std::unique_ptr<GlProgram> Program;
    GlFullScreenTriangle Triangle;
    GlFramebuffer Occlusion;
};
}
