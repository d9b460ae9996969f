#pragma once

#include "Platform/Canvas/ZvkCoverageTexture.h"
#include "Platform/Canvas/ZvkGlyphAtlas.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace hv
{
// A glyph of a laid-out text, or the image of a whole text: whole pixels
// from the text's top left (the rounded draw point) and its place in the
// glyph atlas or in the texts' images.
struct TextBlockQuad
{
    int32_t X0 = 0;
    int32_t Y0 = 0;
    int32_t X1 = 0;
    int32_t Y1 = 0;
    float U0 = 0.0f;
    float V0 = 0.0f;
    float U1 = 0.0f;
    float V1 = 0.0f;
};

// Images of whole texts, each the coverage of its glyphs copied from the
// glyph atlas side by side, so that a text drawn again and again costs one
// quad instead of one a glyph: software GL pays per triangle. They fill, in
// shelves, the square of the atlas's texture below its glyphs; when it
// fills up, further texts keep their glyph quads for the frame and it
// starts empty the next one.
class GlTextBlockImages
{
public:
    static constexpr int32_t Size = GlyphAtlas::Size;

    // After the atlas's own: its texture holds the images.
    void BeginFrame(const GlyphAtlas& Glyphs);
    // False when the text has no ink, is larger than a shelf may hold, finds
    // no room, or when two of its glyphs put ink on one pixel: drawn one by
    // one they blend that pixel twice, which one image cannot repeat.
    bool Compose(const std::vector<TextBlockQuad>& Quads, const GlyphAtlas& Glyphs, TextBlockQuad& OutImage);
    // Changes whenever the texture starts empty: images placed before no
    // longer hold.
    uint32_t GetGeneration() const { return Generation; }

private:
    void Clear(GLuint Texture);

    // The texture the images were placed in.
    GLuint Texture = 0;
    // Empty texels between images: nothing of a neighbour is ever sampled.
    CoverageShelves Shelves{Size, 1};
    bool bFull = false;
    uint32_t Generation = 0;
    std::vector<uint8_t> Composed;
};
}
