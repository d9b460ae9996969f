/*
 * Runs the engine with the OpenGL renderer and follows one course's thumbnail from its first
 * rendering to a new one after an edit. Each round asks FZvkLocalMapThumbnails for the key, starts
 * a rendering under it, lets the engine tick once and finishes it, then looks at the stored file.
 */
#include "Game/Online/Thumbnails/ZvkLocalMapThumbnails.h"
#include "Game/Online/Thumbnails/ZvkThumbnailFiles.h"

#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Render/Tests/ZvkGlTestContext.h"
#include "ZvkGlGameEngine.h"

#include <filesystem>

// A local course's picture rendered for real through OpenGL: made once,
// found again by its key, made anew when the course file changes.
TEST_F(FZvkGameTest, ALocalCoursePictureIsRenderedOnceAndAgainAfterAnEdit)
{
    const std::string Course = ProfileDir + "/maps/hv_my_course.map";
    std::filesystem::copy_file(ZvkFirstStepsMap, Course);
    // The file was copied in behind the catalog's back, and GetCacheKey gives no key for a course
    // the catalog does not find.
    FZvkCourseCatalog::Get().MarkForRescan();

    ZVK_REQUIRE_GL_CONTEXT(Gl, 320, 180);
    std::string Error;
    std::shared_ptr<hv::GlRenderer> Renderer = hv::GlRenderer::Create(*Gl, Error);
    ASSERT_TRUE(Renderer) << Error;
    hv::Engine Engine;
    ASSERT_TRUE(ZvkStartGlGame(Engine, Renderer, 320, 180, Error)) << Error;
    AZvkPawn* Player = Engine.GetWorld()->FindActor<AZvkPawn>();
    ASSERT_NE(Player, nullptr);
    Engine.Tick(0.016f);
    // The start, raised by the view height, looking along its yaw.
    const float Eye[3] = {Player->Run().GetSpawnOrigin()[0], Player->Run().GetSpawnOrigin()[1], Player->Run().GetSpawnOrigin()[2] + 26.0f};
    const hv::Vector3 From = Player->CoreToWorld(Eye);
    // The view's yaw changes sign on its way to the engine's rotator. Pitch and roll stay level.
    const hv::Rotator Along{0.0, -Player->View().Yaw(), 0.0};
    const std::string Folder = FZvkLocalMapThumbnails::GetFolder();

    // Tells whether a picture was really rendered: Start also succeeds when one is stored, but
    // then nothing is waiting. The tick must lie between Start and Finish, as Finish reads what
    // was drawn in the meantime.
    const auto Render = [&](const std::string& Key) {
        FZvkThumbnailRendering Rendering;
        EXPECT_TRUE(Rendering.Start(Engine.GetWorld(), From, Along, Folder, Key, Error)) << Error;
        if (!Rendering.IsWaiting())
            return false;
        Engine.Tick(0.016f);
        EXPECT_TRUE(Rendering.Finish(Error)) << Error;
        return true;
    };
    const std::string First = FZvkLocalMapThumbnails::GetCacheKey("hv_my_course");
    ASSERT_TRUE(ZvkIsThumbnailKey(First));
    EXPECT_TRUE(Render(First)) << "nothing stored yet: rendered";
    std::vector<uint8_t> Pixels;
    ASSERT_TRUE(ZvkLoadThumbnailPixels(Folder, First, Pixels));
    // An opaque picture of the course, not the target's black clear.
    size_t Lit = 0;
    for (size_t Index = 0; Index < ZvkThumbnailPixels; ++Index)
    {
        EXPECT_EQ(Pixels[Index * 4 + 3], 255);
        // The three colours add up to at most 765. A sum of 30 still counts as dark and 31 as lit,
        // so a clear that was never drawn over gives 0 lit pixels.
        Lit += Pixels[Index * 4] + Pixels[Index * 4 + 1] + Pixels[Index * 4 + 2] > 30 ? 1 : 0;
    }
    EXPECT_GT(Lit, ZvkThumbnailPixels / 2);
    EXPECT_EQ(FZvkLocalMapThumbnails::GetCacheKey("hv_my_course"), First);
    EXPECT_FALSE(Render(First)) << "found by its key: not rendered again";

    // The added line changes the file's size, so the remembered key no longer applies even if the
    // clock has not moved on.
    ZvkTestWriteFile(Course, ZvkTestReadFile(Course) + "// edited\n");
    const std::string Edited = FZvkLocalMapThumbnails::GetCacheKey("hv_my_course");
    ASSERT_NE(Edited, First);
    EXPECT_TRUE(Render(Edited)) << "a changed course gets a new picture";
    EXPECT_TRUE(std::filesystem::exists(ZvkThumbnailPath(Folder, Edited)));
    // Leaves a copy in the working directory to look at. Overwriting lets the test run there
    // again.
    std::filesystem::copy_file(ZvkThumbnailPath(Folder, Edited), std::filesystem::current_path() / "local_map_thumbnail.png",
                               std::filesystem::copy_options::overwrite_existing);
    Engine.Stop();
}
