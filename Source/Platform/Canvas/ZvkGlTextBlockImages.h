#pragma once

#include "Canvas/ZvkCoverageTexture.h"
#include "Canvas/ZvkGlyphAtlas.h"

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

// One single-channel texture of whole texts, each the coverage of its
// glyphs copied from the glyph atlas side by side, so that a text drawn
// again and again costs one quad instead of one a glyph. Software GL pays
// mostly per triangle, not per pixel. Filled in shelves; when it fills up,
// further texts keep their glyph quads for the frame and it starts empty
// the next one.
class GlTextBlockImages
{
public:
    static constexpr int32_t Size = 1024;

    GlTextBlockImages() = default;
    ~GlTextBlockImages();
    GlTextBlockImages(const GlTextBlockImages&) = delete;
    GlTextBlockImages& operator=(const GlTextBlockImages&) = delete;

    void BeginFrame();
    // False when the text has no ink, is larger than a shelf may hold, finds
    // no room, or when two of its glyphs put ink on one pixel: drawn one by
    // one they blend that pixel twice, which one image cannot repeat.
    bool Compose(const std::vector<TextBlockQuad>& Quads, const GlyphAtlas& Glyphs, TextBlockQuad& OutImage);
    GLuint GetTexture() const { return Texture; }
    // Changes whenever the texture starts empty: images placed before no
    // longer hold.
    uint32_t GetGeneration() const { return Generation; }

private:
    void Clear();

    GLuint Texture = 0;
    // Empty texels between images: nothing of a neighbour is ever sampled.
    CoverageShelves Shelves{Size, 1};
    bool bFull = false;
    uint32_t Generation = 0;
    std::vector<uint8_t> Composed;
};
}
