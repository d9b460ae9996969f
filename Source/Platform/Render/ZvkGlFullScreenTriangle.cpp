/*
 * Draws three vertices without attribute data; the empty array exists because a core context
 * cannot draw with none bound.
 */
#include "Platform/Render/ZvkGlFullScreenTriangle.h"

namespace hv
{
GlFullScreenTriangle::GlFullScreenTriangle()
{
    glGenVertexArrays(1, &EmptyVertexArray);
}

GlFullScreenTriangle::~GlFullScreenTriangle()
{
    glDeleteVertexArrays(1, &EmptyVertexArray);
}

void GlFullScreenTriangle::Draw() const
{
    glBindVertexArray(EmptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}
}
