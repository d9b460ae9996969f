#pragma once

#include <epoxy/gl.h>

namespace hv
{
// The one triangle that covers the viewport, its corners made by the full
// screen vertex shader from the vertex number: it needs a vertex array but
// no buffer.
class GlFullScreenTriangle
{
public:
    GlFullScreenTriangle();
    ~GlFullScreenTriangle();
    GlFullScreenTriangle(const GlFullScreenTriangle&) = delete;
    GlFullScreenTriangle& operator=(const GlFullScreenTriangle&) = delete;

    void Draw() const;

private:
    GLuint EmptyVertexArray = 0;
};
}
