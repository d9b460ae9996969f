// The transport drawn through OpenGL over a playing demo, and its Export
// frames button writing the demo out as pictures. Expected colours are the
// style's CSS texts turned to 8-bit by hand: the LCD digits #8fe7ee =
// (143, 231, 238), the LCD face between #071216 = (7, 18, 22) and #0b1b20 =
// (11, 27, 32), the glyphs' ink #e8ecf2 = (232, 236, 242), and a checkpoint
// tick #ffd04a = (255, 208, 74) laid at alpha 217/255 over what is under it,
// so its red is at least 255 x 217/255 = 217 and its blue at most
// 74 x 0.851 + 255 x 0.149 = 101.
#include "Game/Demos/Public/Tests/ZvkDemoPlaybackTestFixture.h"
#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"
#include "Game/RecordBook/TransportWindow/ZvkDemoControls.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Render/Tests/ZvkGlTestContext.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"
#include "ZvkGlGameEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace
{
// 249 frames of 8 ms last 1.984 s: at 60 a second, frames 0/60 .. 119/60.
constexpr int32_t StretchFrames = 249;

// Copies StretchFrames frames of Whole, from First on, into an archive of their own by decoding
// and encoding each one again. Whole must hold frames First to First + 248; a frame that fails is
// reported, but the loop goes on.
FZvkDemoArchive Stretch(const FZvkDemoArchive& Whole, int32_t First)
{
    FZvkDemoArchive Part;
    // The whole Meta is copied first and then overwritten, so what is not named below, such as
    // TickMs, stays that of the recorded run.
    Part.Meta = Whole.Meta;
    Part.Meta.Id = ZvkTestDemoId(8);
    Part.Meta.StartFrame = 0;
    Part.Meta.FinishFrame = StretchFrames - 1;
    // 249 frames have 248 steps between them: 248 x 8 ms x 0.001 = 1.984 s.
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

// The drawn picture as read back, four bytes a pixel, row after row. Widget rectangles index it
// directly, so a pixel of the picture stands for a unit of the layout.
struct FShot
{
    std::vector<uint8_t> Rgba;
    int32_t W = 0;
    int32_t H = 0;

    // No range check here; Count clamps its loops to the picture before it calls this. The cast
    // comes first so that the product is worked out in size_t.
    const uint8_t* At(int32_t X, int32_t Y) const { return &Rgba[(static_cast<size_t>(Y) * W + X) * 4]; }
    int32_t Count(const hv::UiRect& Area, const std::function<bool(int, int, int)>& Test) const
    {
        int32_t Found = 0;
        // Edges are cut to whole pixels and the far ones are left out: X 10.6 and W 4 cover
        // columns 10 to 13. An empty rectangle, as ScreenOf gives for an unknown tag, counts 0.
        for (int32_t Y = std::max(0, static_cast<int32_t>(Area.Y)); Y < std::min(H, static_cast<int32_t>(Area.Y + Area.H)); ++Y)
            for (int32_t X = std::max(0, static_cast<int32_t>(Area.X)); X < std::min(W, static_cast<int32_t>(Area.X + Area.W)); ++X)
            {
                const uint8_t* P = At(X, Y);
                Found += Test(P[0], P[1], P[2]) ? 1 : 0;
            }
        return Found;
    }
};

// Both ends count: with a slack of 12, 131 is near 143 and 130 is not.
bool Near(int Value, int Wanted, int Slack)
{
    return std::abs(Value - Wanted) <= Slack;
}

// Depth first, a parent before its children, so the first match in tree order wins. From must not
// be null; null children are skipped.
std::shared_ptr<hv::Widget> FindTagged(const std::shared_ptr<hv::Widget>& From, const std::string& Tag)
{
    if (From->Tag == Tag)
        return From;
    std::shared_ptr<hv::Widget> Found;
    // ForEachChild cannot be left early, so the callback does nothing for the children after a
    // match.
    From->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
        if (!Found && Child)
            Found = FindTagged(Child, Tag);
    });
    return Found;
}

// Reads the geometry of the last layout, so a frame has to run after a widget is added. An unknown
// tag gives an empty rectangle, which callers catch by checking the width.
hv::UiRect ScreenOf(const std::shared_ptr<hv::Widget>& Root, const std::string& Tag)
{
    const std::shared_ptr<hv::Widget> Found = FindTagged(Root, Tag);
    return Found ? Found->GetLastGeometry().ScreenRect() : hv::UiRect{};
}


// The recorded run's first 249 frames as a demo of their own, played in a
// game drawn through OpenGL with the widgets over it.
class FZvkDemoControlsPictureTest : public FZvkDemoPlaybackTest
{
protected:
    // Returns false without a recorded failure when there is no OpenGL context, which lets the
    // tests skip; the other set-up steps report through EXPECT.
    bool StartDrawnGame(int32_t InWidth, int32_t InHeight)
    {
        RecordScriptedRun();
        FZvkDemoArchive Whole;
        std::string Error;
        // The list is read before the stretch is saved, or front() could pick the stretch instead
        // of the recorded run.
        EXPECT_TRUE(ZvkLoadDemoFile(ZvkListDemoFiles().front().Path, Whole, Error)) << Error;
        std::string SavedPath;
        EXPECT_TRUE(ZvkSaveDemoToArchive(Stretch(Whole, StartFrame), SavedPath, Error)) << Error;
        Game.reset();
        hv::FZvkCommandLine::SetArguments(Arguments);
        Gl = hv::GlContext::Create({"test", InWidth, InHeight, true, false}, Error);
        if (!Gl)
            return false;
        Widgets = hv::UiViewportHost::Create(Error);
        EXPECT_TRUE(Widgets) << Error;
        Renderer = hv::GlRenderer::Create(*Gl, Error);
        EXPECT_TRUE(Renderer) << Error;
        if (!Widgets || !Renderer)
            return false;
        std::unique_ptr<hv::CanvasPainter> Painter = Widgets->PaintOverHud(Error);
        EXPECT_TRUE(Painter) << Error;
        Renderer->SetCanvasPainter(std::move(Painter));
        EXPECT_TRUE(ZvkStartGlGame(Engine, Renderer, InWidth, InHeight, Error)) << Error;
        // From here on Pawn is the drawn game's pawn, no longer the one the fixture's own game
        // had.
        Pawn = Engine.GetWorld() ? Engine.GetWorld()->FindActor<AZvkPawn>() : nullptr;
        if (!Pawn)
            return false;
        // The demos object has to be on the new pawn before PlayDemoFile is asked for below.
        Pawn->Demos.Set(std::make_shared<FZvkGameDemos>(*Pawn, nullptr));
        Engine.Tick(1.0f / 60.0f);
        EXPECT_TRUE(Playback().PlayDemoFile(ZvkTestDemoId(8))) << Playback().GetStatusText();
        Engine.Tick(1.0f / 60.0f);
        return Playback().IsPlaying();
    }

    // A standalone transport of the playback over everything.
    std::shared_ptr<SZvkDemoControls> AddStandalone(std::vector<double> Checkpoints)
    {
        // This local hides the other Arguments, which StartDrawnGame hands to the command line.
        SZvkDemoControls::FArguments Arguments;
        // Gives null once playback has ended. The callable holds the fixture's this, so the
        // transport must not use it after the test object is gone.
        Arguments.Source = ZvkMakePlaybackTransportSource([this]() -> FZvkDemoPlayback* { return Playback().IsPlaying() ? &Playback() : nullptr; });
        Arguments.bStandalone = true;
        Arguments.Title = std::string("Demo");
        Arguments.CheckpointTimes = std::move(Checkpoints);
        std::shared_ptr<SZvkDemoControls> Controls = SZvkDemoControls::Make(std::move(Arguments));
        Widgets->GetApp().AddLayer(Controls, 300);
        return Controls;
    }

    // Moves, presses and releases at the button's centre, with a frame between the steps. The
    // ASSERT leaves only this method, so a caller has to check the effect of the press itself.
    void Press(const std::shared_ptr<hv::Widget>& Root, const std::string& Tag)
    {
        const hv::UiRect Button = ScreenOf(Root, Tag);
        ASSERT_GT(Button.W, 0.0f) << Tag;
        const hv::UiVec Centre{Button.X + Button.W / 2.0f, Button.Y + Button.H / 2.0f};
        Widgets->GetApp().ProcessMouseMove(Centre);
        Engine.Tick(1.0f / 60.0f);
        Widgets->GetApp().ProcessMouseButtonDown(Centre, "LeftMouseButton");
        Engine.Tick(1.0f / 60.0f);
        Widgets->GetApp().ProcessMouseButtonUp(Centre, "LeftMouseButton");
    }

    // Playback stops while its engine still runs, then the engine stops, and only then do the
    // drawing objects go, before the fixture's own clean-up.
    void TearDown() override
    {
        if (Pawn && Playback().IsPlaying())
            Playback().Stop();
        Engine.Stop();
        // The renderer was given the painter that Widgets made, so it is let go first.
        Renderer.reset();
        Widgets.reset();
        FZvkDemoPlaybackTest::TearDown();
    }

    // Members are destroyed in reverse order, so the context, declared first, outlives the
    // renderer and widgets made for it.
    std::unique_ptr<hv::GlContext> Gl;
    std::unique_ptr<hv::UiViewportHost> Widgets;
    std::shared_ptr<hv::GlRenderer> Renderer;
    hv::Engine Engine;
};
}  // namespace

TEST_F(FZvkDemoControlsPictureTest, TheTransportIsDrawnInItsColours)
{
    constexpr int32_t Width = 1280;
    constexpr int32_t Height = 720;
    if (!StartDrawnGame(Width, Height))
    {
        // Only a clean false means there is no context; a failure recorded during the set-up must
        // fail the test, not skip it.
        ASSERT_FALSE(HasFailure());
        GTEST_SKIP() << "no OpenGL context";
    }
    // The front end put up its own transport window, on top, by itself.
    EXPECT_EQ(Pawn->FrontEnd->GetWindowManager().GetFocusedOpenWindow(), "Win.DemoTransport");
    EXPECT_TRUE(Pawn->InputWindows->FocusDemoControls());
    // Paused, the position stays at exactly 1.0 s; running, the six frames below would carry it
    // about 0.1 s further and the text would not be 00:01.000.
    Playback().Pause();
    Playback().Seek(1.0);
    // Checkpoints at 0.5 s and 1.5 s of the 1.984 s.
    const std::shared_ptr<SZvkDemoControls> Controls = AddStandalone({0.5, 1.5});
    for (int32_t Frame = 0; Frame < 6; ++Frame)
        Engine.Tick(1.0f / 60.0f);

    FShot Shot;
    std::string Error;
    ASSERT_TRUE(Renderer->ReadPixels(Shot.Rgba, Shot.W, Shot.H));
    ASSERT_EQ(Shot.W, Width);
    // A copy, so making it opaque leaves the pixels counted below as they were read.
    hv::Image Saved{Shot.W, Shot.H, Shot.Rgba};
    for (size_t Alpha = 3; Alpha < Saved.Rgba.size(); Alpha += 4)
        Saved.Rgba[Alpha] = 255;
    EXPECT_TRUE(hv::WritePngFile((std::filesystem::current_path() / "demo_transport.png").string(), Saved, Error)) << Error;

    EXPECT_EQ(Controls->GetTransport().GetPositionText(), "00:01.000");
    const hv::UiRect Digits = ScreenOf(Controls, "DemoControlPosition");
    ASSERT_GT(Digits.W, 0.0f);
    // The LCD: 240 x 50 around its centred digits.
    const hv::UiRect Lcd{Digits.X + Digits.W / 2.0f - 116.0f, Digits.Y + Digits.H / 2.0f - 22.0f, 232.0f, 44.0f};
    // Lcd is the LCD drawn in by 4 px at the sides and 3 px at top and bottom, which keeps its
    // border out of the counts.
    EXPECT_GT(Shot.Count(Lcd, [](int R, int G, int B) { return Near(R, 143, 12) && Near(G, 231, 12) && Near(B, 238, 12); }), 60) << "the digits";
    // The ranges are the two face colours with 2 to spare: red 7 - 2 = 5 to 11 + 2 = 13. Lcd has
    // 232 x 44 = 10208 pixels, so about two fifths must be dark.
    EXPECT_GT(Shot.Count(Lcd, [](int R, int G, int B) { return R >= 5 && R <= 13 && G >= 16 && G <= 29 && B >= 20 && B <= 34; }), 4000)
        << "the LCD's dark face";
    const hv::UiRect Rate = ScreenOf(Controls, "DemoControlRate");
    EXPECT_GT(Shot.Count(Rate, [](int R, int G, int B) { return Near(R, 143, 12) && Near(G, 231, 12) && Near(B, 238, 12); }), 30) << "the 1.00x digits";

    // Paused: the play triangle in ink inside the Play / pause button.
    const hv::UiRect Play = ScreenOf(Controls, "DemoControlPlayPause");
    EXPECT_GT(Shot.Count(Play, [](int R, int G, int B) { return Near(R, 232, 10) && Near(G, 236, 10) && Near(B, 242, 10); }), 40) << "the play sign";

    // The ticks at 0.5/1.984 and 1.5/1.984 of the marks' width, 14 to 36 down.
    const hv::UiRect Marks = ScreenOf(Controls, "DemoTimelineMarks");
    ASSERT_GT(Marks.W, 100.0f);
    // Red and blue are the limits worked out at the top with 3 to spare. Green is 208 x 0.851 =
    // 177 over black and 215 over white, taken as 170 to 220.
    const auto Tick = [](int R, int G, int B) { return R >= 214 && G >= 170 && G <= 220 && B <= 104; };
    for (const double Time : {0.5, 1.5})
    {
        const float X = Marks.X + static_cast<float>(Time / 1.984) * Marks.W;
        // The box runs from 16 to 34 down, 2 px inside the tick's ends, so 18 hits amount to one
        // full column.
        EXPECT_GE(Shot.Count({X - 2.0f, Marks.Y + 16.0f, 4.0f, 18.0f}, Tick), 18) << "the tick at " << Time;
    }
    // The ticks stand at 25% and 76% of the width, so the strip from 40% to 50% must hold none of
    // their colour.
    EXPECT_EQ(Shot.Count({Marks.X + Marks.W * 0.4f, Marks.Y + 16.0f, Marks.W * 0.1f, 18.0f}, Tick), 0) << "no tick between them";

}

// Export frames, pressed on the window at a small size: 2 s at 60 a second
// are 120 pictures in the demo folder's Renders.
TEST_F(FZvkDemoControlsPictureTest, ExportFramesWritesOneHundredTwentyPictures)
{
    constexpr int32_t Width = 320;
    constexpr int32_t Height = 180;
    if (!StartDrawnGame(Width, Height))
    {
        ASSERT_FALSE(HasFailure());
        GTEST_SKIP() << "no OpenGL context";
    }
    const std::shared_ptr<SZvkDemoControls> Controls = AddStandalone({});
    // Lays the new transport out; without a frame Press would find no width.
    Engine.Tick(1.0f / 60.0f);
    Press(Controls, "DemoControlExport");
    ASSERT_TRUE(Playback().IsExporting());
    // This transport is taken away by hand; the front end's own must have gone by itself, as the
    // next line checks.
    Widgets->GetApp().RemoveLayer(Controls);
    EXPECT_FALSE(Pawn->InputWindows->FocusDemoControls()) << "the front end's transport left for the export";
    // The limit of 400 turns a stuck export into a failure instead of an endless loop. Four ticks
    // of half a second would cover the whole demo, so 120 pictures show that the export keeps its
    // own pace of 60 a second.
    for (int Frame = 0; Frame < 400 && Playback().IsExporting(); ++Frame)
        Engine.Tick(0.5f);
    EXPECT_FALSE(Playback().IsExporting());

    std::vector<std::string> Folders;
    for (const auto& Entry : std::filesystem::directory_iterator(ZvkGetDemoFolder() + "/Renders"))
        Folders.push_back(Entry.path().string());
    // Must hold before front() is used below, which needs an entry.
    ASSERT_EQ(Folders.size(), 1u);
    std::vector<std::string> Files;
    ASSERT_TRUE(hv::ZvkListFiles(Folders.front(), ".png", Files));
    EXPECT_EQ(Files.size(), 120u);
    std::string Error;
    hv::Image Last;
    // Pictures are numbered from 0: 119/60 = 1.983 s is still within 1.984 s, and 120/60 = 2 s is
    // past it.
    ASSERT_TRUE(hv::ReadImageFile(Folders.front() + "/frame-000119.png", Last, Error)) << Error;
    EXPECT_EQ(Last.Width, Width);
    EXPECT_EQ(Last.Height, Height);
    EXPECT_FALSE(std::filesystem::exists(Folders.front() + "/frame-000120.png"));
}
