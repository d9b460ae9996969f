/*
 * Keeps the bones of skinned draws in one uniform buffer of fixed size. The constructor allocates
 * it full of identities, Upload overwrites the front of it, and Bind attaches it to the binding
 * point that Attach gives to programs.
 */
#include "Platform/Render/ZvkGlBonePalette.h"

#include <algorithm>

namespace hv
{
namespace
{
constexpr size_t RowsPerBone = 3;
constexpr size_t FloatsPerRow = 4;
constexpr GLsizeiptr PaletteBytes = static_cast<GLsizeiptr>(SkinMaxBones * RowsPerBone * FloatsPerRow * sizeof(float));
// 3 rows of 4 floats are 48 bytes a bone; padding in SkinMatrix would shift the bones after the
// first.
static_assert(sizeof(SkinMatrix) == RowsPerBone * FloatsPerRow * sizeof(float), "the palette is uploaded as the matrices lie");
}

GlBonePalette::GlBonePalette()
{
    glGenBuffers(1, &Buffer);
    glBindBuffer(GL_UNIFORM_BUFFER, Buffer);
    // Filled with identities, so that a skinned draw without a pose of
    // its own shows the reference pose.
    const std::vector<SkinMatrix> Identities(static_cast<size_t>(SkinMaxBones));
    glBufferData(GL_UNIFORM_BUFFER, PaletteBytes, Identities.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

GlBonePalette::~GlBonePalette()
{
    glDeleteBuffers(1, &Buffer);
}

void GlBonePalette::Upload(const std::vector<SkinMatrix>& Bones)
{
    const size_t Count = std::min(Bones.size(), static_cast<size_t>(SkinMaxBones));
    glBindBuffer(GL_UNIFORM_BUFFER, Buffer);
    // An empty pose leaves the buffer as it was, and a shorter one leaves the earlier bones behind
    // its end.
    if (Count > 0)
        glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(Count * sizeof(SkinMatrix)), Bones.data());
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    Bind();
}

void GlBonePalette::Bind() const
{
    glBindBufferBase(GL_UNIFORM_BUFFER, Binding, Buffer);
}
}
