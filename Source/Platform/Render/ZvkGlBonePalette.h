#pragma once

#include "Platform/Public/World/ZvkAnimation.h"
#include "Platform/Render/ZvkGlProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace hv
{
// The uniform buffer the scene's vertex shader reads a skinned draw's
// posed bones from ("BonePalette", three vec4 rows a bone).
class GlBonePalette
{
public:
    static constexpr GLuint Binding = 0;

    GlBonePalette();
    ~GlBonePalette();
    GlBonePalette(const GlBonePalette&) = delete;
    GlBonePalette& operator=(const GlBonePalette&) = delete;

    // Points the program's block at the buffer's binding.
    static void Attach(const GlProgram& Program) { Program.BindUniformBlock("BonePalette", Binding); }
    // Writes at most SkinMaxBones bones and binds the buffer; a draw
    // that follows reads them.
    void Upload(const std::vector<SkinMatrix>& Bones);
    void Bind() const;

private:
    GLuint Buffer = 0;
};
}
