#pragma once

#include "ZvkCanvasTestFrame.h"

#include "Platform/Canvas/ZvkFontFiles.h"
#include "Platform/Canvas/ZvkGlCanvasPainter.h"

#include <filesystem>
#include <memory>
#include <string>

// A canvas test whose renderer paints through a GL canvas painter of the
// test's own, to read what a frame hands to GL; skipped without DejaVu.
class GlCanvasPainterTest : public CanvasTest
{
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(hv::DefaultFontFile))
            GTEST_SKIP() << "no font file at " << hv::DefaultFontFile << " (fonts-dejavu-core)";
        CanvasTest::SetUp();
        std::string Error;
        Fonts = hv::FontFaceCache::Create(Error);
        ASSERT_TRUE(Fonts) << Error;
        std::unique_ptr<hv::GlCanvasPainter> Made = hv::GlCanvasPainter::Create(Textures, Fonts, Error);
        ASSERT_TRUE(Made) << Error;
        Painter = Made.get();
        Renderer->SetCanvasPainter(std::move(Made));
    }
    void TearDown() override
    {
        if (Renderer)
            Renderer->SetCanvasPainter(nullptr);
        CanvasTest::TearDown();
    }

    hv::GlTextureCache Textures;
    std::shared_ptr<hv::FontFaceCache> Fonts;
    hv::GlCanvasPainter* Painter = nullptr;
};
