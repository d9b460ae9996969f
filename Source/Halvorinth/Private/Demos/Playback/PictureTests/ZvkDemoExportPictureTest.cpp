#include "Game/Demos/Public/Tests/ZvkDemoPlaybackTestFixture.h"

#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"

#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Render/Tests/ZvkGlTestContext.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "ZvkGlGameEngine.h"

#include <cstdio>
#include <cstdlib>

namespace
{
constexpr int32_t PictureWidth = 192;
constexpr int32_t PictureHeight = 108;
// 249 frames of 8 ms last 1.984 s: at 60 a second, frames 0/60 .. 119/60.
constexpr int32_t StretchFrames = 249;

// The recorded demo's frames from its start, as a demo of its own.
FZvkDemoArchive Stretch(const FZvkDemoArchive& Whole, int32_t First)
{
    FZvkDemoArchive Part;
    Part.Meta = Whole.Meta;
    Part.Meta.Id = ZvkTestDemoId(7);
    Part.Meta.StartFrame = 0;
    Part.Meta.FinishFrame = StretchFrames - 1;
    Part.Meta.Seconds = (StretchFrames - 1) * Whole.Meta.TickMs * 0.001;
    std::vector<uint8_t> Payload;
    for (int32_t Index = First; Index < First + StretchFrames; ++Index)
    {
        FZvkDemoFrame Frame;
        EXPECT_TRUE(Whole.DecodeFrame(Index, Frame));
        EXPECT_TRUE(ZvkEncodeDemoFrame(Frame, Payload));
        Part.AppendPayload(Payload);
    }
    return Part;
}

double PictureDifference(const hv::Image& A, const hv::Image& B)
{
    double Sum = 0.0;
    for (size_t Index = 0; Index < A.Rgba.size(); ++Index)
        Sum += std::abs(static_cast<int>(A.Rgba[Index]) - static_cast<int>(B.Rgba[Index]));
    return Sum / static_cast<double>(A.Rgba.size());
}
}

// The stretch drawn for real through OpenGL in a hidden window: the export
// writes one PNG per 1/60 s of demo time, and each was drawn from the
// recorded racer's own position at its time.
TEST_F(FZvkDemoPlaybackTest, AnExportOfTwoSecondsAtSixtyGivesOneHundredTwentyPictures)
{
    RecordScriptedRun();
    FZvkDemoArchive Whole;
    std::string Error;
    ASSERT_TRUE(ZvkLoadDemoFile(ZvkListDemoFiles().front().Path, Whole, Error)) << Error;
    std::string SavedPath;
    ASSERT_TRUE(ZvkSaveDemoToArchive(Stretch(Whole, StartFrame), SavedPath, Error)) << Error;
    Game.reset();
    // The harness took its command line with it; the engine below reads the test's.
    hv::FZvkCommandLine::SetArguments(Arguments);

    ZVK_REQUIRE_GL_CONTEXT(Gl, PictureWidth, PictureHeight);
    std::shared_ptr<hv::GlRenderer> Renderer = hv::GlRenderer::Create(*Gl, Error);
    ASSERT_TRUE(Renderer) << Error;
    hv::Engine Engine;
    ASSERT_TRUE(ZvkStartGlGame(Engine, Renderer, PictureWidth, PictureHeight, Error)) << Error;
    Pawn = Engine.GetWorld()->FindActor<AZvkPawn>();
    ASSERT_NE(Pawn, nullptr);
    Pawn->Demos.Set(std::make_shared<FZvkGameDemos>(*Pawn, nullptr));
    Engine.Tick(1.0f / 60.0f);

    ASSERT_TRUE(Playback().PlayDemoFile(ZvkTestDemoId(7))) << Playback().GetStatusText();
    // The time and the eye of every frame drawn, to match with the files.
    std::vector<std::pair<double, hv::Vector3>> Drawn;
    Engine.OnFrameStep = [&](const char* Step) {
        if (std::string_view(Step) == "draw")
            Drawn.push_back({Playback().GetTime(), Pawn->Camera->GetComponentLocation()});
    };
    Pawn->ExecuteConsoleLine("demo_export 60", EZvkCommandSource::Typed);
    ASSERT_TRUE(Playback().IsExporting());
    EXPECT_TRUE(Engine.bUseFixedFrameRate);
    for (int Frame = 0; Frame < 400 && Playback().IsExporting(); ++Frame)
        Engine.Tick(0.5f);
    EXPECT_FALSE(Playback().IsExporting());
    EXPECT_FALSE(Engine.bUseFixedFrameRate) << "the engine's own rate comes back";
    Engine.OnFrameStep = nullptr;

    std::vector<std::string> Folders;
    for (const auto& Entry : std::filesystem::directory_iterator(ZvkGetDemoFolder() + "/Renders"))
        Folders.push_back(Entry.path().string());
    ASSERT_EQ(Folders.size(), 1u);
    const std::string Folder = Folders.front();
    EXPECT_EQ(std::filesystem::path(Folder).filename().string().size(), 32u + 1 + 8 + 1 + 6);
    EXPECT_TRUE(HasConsoleLine(Pawn->GetConsoleLines(), "DEMO: Frames exported to " + Folder));
    std::vector<std::string> Files;
    ASSERT_TRUE(hv::ZvkListFiles(Folder, ".png", Files));
    ASSERT_EQ(Files.size(), 120u);

    std::vector<hv::Image> Pictures(120);
    for (int32_t Number = 0; Number < 120; ++Number)
    {
        char Name[32];
        std::snprintf(Name, sizeof Name, "/frame-%06d.png", Number);
        ASSERT_TRUE(hv::ReadImageFile(Folder + Name, Pictures[Number], Error)) << Name << ": " << Error;
        EXPECT_EQ(Pictures[Number].Width, PictureWidth);
        EXPECT_EQ(Pictures[Number].Height, PictureHeight);
        // The frame drawn at exactly k / 60 s, from the racer's eye there.
        const double Time = Number / 60.0;
        const auto At = std::find_if(Drawn.begin(), Drawn.end(), [Time](const auto& Each) { return std::abs(Each.first - Time) < 1e-9; });
        ASSERT_NE(At, Drawn.end()) << Name;
        const std::array<float, 3> Racer = RunPositionAt(StartFrame * 0.008 + Time);
        const hv::Vector3 Expected = Pawn->CoreToWorld(Racer.data());
        EXPECT_NEAR(At->second.X, Expected.X, 0.05) << Name;
        EXPECT_NEAR(At->second.Y, Expected.Y, 0.05) << Name;
    }
    // The racer runs on through the stretch, so its view changes with it.
    EXPECT_GT(PictureDifference(Pictures[0], Pictures[119]), 2.0);
    const std::string Readme = ZvkTestReadFile(Folder + "/README.txt");
    EXPECT_EQ(Readme.substr(0, 44), "Image sequence from a Halvorinth run demo.\r\n");
    EXPECT_NE(Readme.find("ffmpeg -framerate 60 -i frame-%06d.png"), std::string::npos);
    std::filesystem::copy_file(Folder + "/frame-000000.png", std::filesystem::current_path() / "demo_export_first.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(Folder + "/frame-000119.png", std::filesystem::current_path() / "demo_export_last.png",
                               std::filesystem::copy_options::overwrite_existing);
    Playback().Stop();
    Engine.Stop();
}
