#include "ZvkGlTestContext.h"

#include <epoxy/gl.h>

#include <vector>

// The context draws into a framebuffer the size of the window, and what is
// cleared into it reads back exactly.
TEST(GlContext, ClearsAndReadsBackTheWholeDrawable)
{
    ZVK_REQUIRE_GL_CONTEXT(Gl, 64, 32);
    int32_t W = 0;
    int32_t H = 0;
    Gl->GetDrawableSize(W, H);
    EXPECT_EQ(W, 64);
    EXPECT_EQ(H, 32);
    glClearColor(0.25f, 0.5f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<uint8_t> Pixels(4 * W * H);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, Pixels.data());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (int32_t I : {0, W * H / 2, W * H - 1})
    {
        EXPECT_NEAR(Pixels[4 * I + 0], 64, 1);
        EXPECT_NEAR(Pixels[4 * I + 1], 128, 1);
        EXPECT_EQ(Pixels[4 * I + 2], 255);
    }
}
