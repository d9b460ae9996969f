#include "ZvkGlTestContext.h"

#include "Platform/Canvas/ZvkGlCanvasBatcher.h"
#include "Platform/Canvas/ZvkGlCanvasImageLayers.h"
#include "Platform/Render/ZvkGlFramebuffer.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr int32_t Size = 96;

// A texture as the renderer's cache makes one from a content file:
// repeating, trilinear, its levels made by the driver. Each texel differs
// from its neighbours, so that any change in filtering shows.
GLuint ContentTexture(int32_t Side, int32_t Seed)
{
    std::vector<uint8_t> Texels;
    for (int32_t Y = 0; Y < Side; ++Y)
        for (int32_t X = 0; X < Side; ++X)
            Texels.insert(Texels.end(), {static_cast<uint8_t>(X * 15 + Seed * 70), static_cast<uint8_t>(Y * 15), static_cast<uint8_t>(((X ^ Y) & 1) * 255),
                                         static_cast<uint8_t>(128 + X * 7)});
    GLuint Made = 0;
    glGenTextures(1, &Made);
    glBindTexture(GL_TEXTURE_2D, Made);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Side, Side, 0, GL_RGBA, GL_UNSIGNED_BYTE, Texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1000);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return Made;
}

struct Placement
{
    float CentreX;
    float CentreY;
    float Side;
    float Degrees;
    // Texture coordinates run 0 to Reach: past 1 the image repeats.
    float Reach;
};

void Corners(const Placement& Where, hv::CanvasVertex (&Out)[4])
{
    const float Turn = Where.Degrees * 3.14159265f / 180.0f;
    const float Sides[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int Each = 0; Each < 4; ++Each)
    {
        const float X = Sides[Each][0] * Where.Side / 2.0f;
        const float Y = Sides[Each][1] * Where.Side / 2.0f;
        Out[Each] = {Where.CentreX + X * std::cos(Turn) - Y * std::sin(Turn), Where.CentreY + X * std::sin(Turn) + Y * std::cos(Turn),
                     Sides[Each][0] > 0 ? Where.Reach : 0.0f, Sides[Each][1] > 0 ? Where.Reach : 0.0f, {1.0f, 1.0f, 1.0f, 0.9f}};
    }
}
}

// Icons drawn shrunk and turned (between mip levels), and one enlarged and
// repeated, come out of their layers byte for byte as the driver samples
// their own textures, in one draw call instead of one each.
TEST(GlCanvasImageLayers, SamplesALayerAsTheImagesOwnTextureInOneDrawCall)
{
    ZVK_REQUIRE_GL_CONTEXT(Gl, Size, Size);
    std::string Error;
    std::unique_ptr<hv::GlCanvasBatcher> Batcher = hv::GlCanvasBatcher::Create(Error);
    ASSERT_TRUE(Batcher) << Error;
    const Placement Places[] = {{24, 24, 11, 135, 1}, {64, 32, 44, 10, 2.5f}, {20, 72, 5, 315, 1}, {70, 76, 23, 0, 1}};
    std::vector<std::shared_ptr<hv::Texture>> Images;
    std::vector<GLuint> Textures;
    for (int32_t Each = 0; Each < 4; ++Each)
    {
        Images.push_back(std::make_shared<hv::Texture>());
        Textures.push_back(ContentTexture(16, Each));
    }
    hv::GlFramebuffer Picture;
    Picture.Ensure(Size, Size, hv::GlColorFormat::Rgba8, false);
    hv::GlCanvasImageLayers Layers;
    const auto Draw = [&](bool bLayered, std::vector<uint8_t>& OutRgba) {
        Picture.Bind();
        Picture.Clear({0.1f, 0.2f, 0.3f, 1.0f});
        Batcher->Begin(Size, Size);
        for (size_t Each = 0; Each < Images.size(); ++Each)
        {
            hv::CanvasVertex Quad[4];
            Corners(Places[Each], Quad);
            hv::CanvasImageLayer Layer;
            if (bLayered)
            {
                ASSERT_TRUE(Layers.Find(Images[Each], Textures[Each], Layer)) << "image " << Each;
                Batcher->AddLayerQuad(Layer.Array, Layer.Layer, Quad);
            }
            else
                Batcher->AddQuad(Textures[Each], hv::CanvasSampling::Color, Quad);
        }
        Batcher->End();
        Picture.ReadRgba8(OutRgba);
    };
    std::vector<uint8_t> Own;
    std::vector<uint8_t> Layered;
    Draw(false, Own);
    EXPECT_EQ(Batcher->GetLastFrameStats().DrawCalls, 4);
    Draw(true, Layered);
    EXPECT_EQ(Batcher->GetLastFrameStats().DrawCalls, 1);
    EXPECT_EQ(glGetError(), 0u);
    ASSERT_EQ(Own.size(), Layered.size());
    size_t Differing = 0;
    for (size_t Each = 0; Each < Own.size(); ++Each)
        Differing += Own[Each] != Layered[Each];
    EXPECT_EQ(Differing, 0u);
    // Something was drawn: the middle of the enlarged icon is not the background.
    const uint8_t* Middle = &Own[4 * (32 * Size + 64)];
    EXPECT_NE(Middle[2], static_cast<uint8_t>(std::lround(0.3 * 255)));
    glDeleteTextures(static_cast<GLsizei>(Textures.size()), Textures.data());
}

// Images a layer cannot stand for keep their own texture: pixels the game
// writes (they change), large images, and one more than an array holds.
TEST(GlCanvasImageLayers, LeavesOutWhatALayerCannotHold)
{
    ZVK_REQUIRE_GL_CONTEXT(Gl, Size, Size);
    const GLuint Small = ContentTexture(16, 0);
    const GLuint Large = ContentTexture(128, 0);
    hv::GlCanvasImageLayers Layers;
    hv::CanvasImageLayer Layer;
    const std::shared_ptr<hv::Texture2D> Written = hv::Texture2D::CreateTransient(16, 16);
    ASSERT_TRUE(Written->WritePixels(std::vector<uint8_t>(16 * 16 * 4, 255)));
    EXPECT_FALSE(Layers.Find(Written, Small, Layer)) << "written pixels";
    EXPECT_FALSE(Layers.Find(std::make_shared<hv::Texture>(), Large, Layer)) << "128 texels wide";
    EXPECT_FALSE(Layers.Find(std::make_shared<hv::Texture>(), 0, Layer)) << "no texture";
    EXPECT_FALSE(Layers.Find(nullptr, Small, Layer)) << "no image";
    std::vector<std::shared_ptr<hv::Texture>> Kept;
    for (uint32_t Each = 0; Each < hv::GlCanvasImageLayers::LayersPerArray; ++Each)
    {
        Kept.push_back(std::make_shared<hv::Texture>());
        ASSERT_TRUE(Layers.Find(Kept.back(), Small, Layer)) << "layer " << Each;
        EXPECT_EQ(Layer.Layer, Each);
    }
    Kept.push_back(std::make_shared<hv::Texture>());
    EXPECT_FALSE(Layers.Find(Kept.back(), Small, Layer)) << "the array is full";
    EXPECT_TRUE(Layers.Find(Kept.front(), Small, Layer)) << "an image placed before keeps its layer";
    EXPECT_EQ(Layer.Layer, 0u);
    EXPECT_EQ(glGetError(), 0u);
    glDeleteTextures(1, &Small);
    glDeleteTextures(1, &Large);
}
