// The movement HUD's draw cost per frame with every instrument on: the
// panels recorded on the canvas, then the same canvas painted through
// OpenGL. A plain timed run; the GL half needs a display (xvfb-run).
// Optional arguments: the recorded and the GL frames to time (2000, 200),
// fewer for a run under callgrind, and a PNG file for the last GL frame, to
// compare two builds' pictures. Under valgrind --tool=callgrind
// --collect-atstart=no the timed GL frames' HUD work alone is counted.
#include "Game/Hud/Public/ZvkCgazLines.h"
#include "Game/Hud/Public/ZvkHelperClassic.h"
#include "Game/Hud/Public/ZvkHudCanvas.h"
#include "Game/Hud/Public/ZvkHudHelperPainter.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Platform/Canvas/ZvkFontFaces.h"
#include "Platform/Canvas/ZvkGlCanvasPainter.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "bench_gl.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ZVK_COUNT_INSTRUCTIONS() CALLGRIND_TOGGLE_COLLECT
#else
#define ZVK_COUNT_INSTRUCTIONS()
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int32_t Width = 1920;
constexpr int32_t Height = 1080;

FZvkHudFrame BusyFrame(int32_t Frame)
{
    FZvkHudFrame Hud;
    Hud.RunState = 1;
    Hud.RunSeconds = 42.317f + Frame * 0.008f;
    Hud.CheckpointCount = 8;
    Hud.CheckpointMask = 0b10111;
    Hud.Split = FZvkSplitTile::MakeCheckpoint(3, 19.845, {19.982, 33.12, 40.0, 41.0}, {41.514, {19.319, 32.896, 39.0, 40.5}, "^1Ve^2lo", false});
    Hud.SplitOpacity = 1.0f;
    Hud.Speed = 1200.0f + static_cast<float>(Frame % 700);
    Hud.bGrounded = true;
    Hud.StyleName = "FLUX";
    Hud.TasText = "50%";
    Hud.LoadoutName = "RLPGHS";
    Hud.bHasForceJump = true;
    Hud.ForceJumpCharge = 0.6f;
    Hud.SavePoint = {true, true, false, 0.5f, 1.0f, "", 0};
    Hud.SavePointKey = "F";
    Hud.StartSpeed = 412.4f;
    Hud.JumpSpeeds = {398, 521, 611, 693, 768, 836, 829, 905, 968, 1032, 1094, 1151};
    return Hud;
}

void DrawEveryInstrument(FZvkHudCanvas& Hud, const FZvkPreferences& Prefs, int32_t Frame, FZvkKeyFades& Fades, const std::shared_ptr<hv::Texture>& Arrow,
                         FZvkHelperMemory& Memory)
{
    const FZvkHudFrame Record = BusyFrame(Frame);
    Hud.DrawSpeedLines(Record, 3.0f, Frame * 0.008f);
    Hud.DrawRunTimer(Record, true);
    Hud.DrawSpeedometer(Record);
    Hud.DrawSavePointPanel(Record);
    FZvkHelperInput Input;
    const float Origin[3] = {0.0f, 0.0f, 1000.0f};
    zvk_ps_reset(&Input.PlayerState, Origin);
    Input.PlayerState.velocity[0] = Record.Speed;
    zvk_rules_apply_tuning(&Input.Rules, ZVK_STYLE_CPM, nullptr);
    Input.ForwardMove = 127;
    Input.RightMove = -127;
    Input.ViewYaw = 30.0f;
    FZvkHelperView View{Width, Height, Width / 2.0, Height / 2.0, Input.ViewYaw, 0.0f, 100.0f, Frame * 0.008};
    FZvkHudTriangleBatch Helper;
    FZvkHudHelperPainter Painter(Helper);
    ZvkDrawCgazLines(Input, View, Painter);
    // The classic helper too, its zones rebuilt as the speed changes every frame.
    FZvkHudInstrumentState Zones;
    ZvkBuildHelperZones(Input, ZvkHelperStyleFlags(ZvkHelperStyleClassic, Prefs), Prefs.classicOffset, Zones);
    ZvkLayoutHelperInstrument(ZvkHelperStyleClassic, Zones, View, Prefs, Painter, &Memory);
    Hud.DrawTriangleBatch(Helper);
    std::vector<FZvkShapeTriangle> Bubble;
    ZvkBuildChatBubble({Width * 0.3, Height * 0.4}, Height / 1080.0, 1.0f, Frame * 0.008, Bubble);
    Hud.DrawShapeTriangles(Bubble);
    Hud.DrawCrosshair();
    Hud.DrawMovementKeys(Frame % 2 ? 0b0101u : 0b1010u, 0.008f, Fades, Arrow);
    Hud.DrawCenterMessage("Save point set", 0.8f);
    Hud.DrawForceJumpMeter(64.0f);
    // The map's items with the deck on: flight, frags and a message here,
    // vitals, weapon, hook and haste on the deck.
    const FZvkMapGameplayHud Items = {true, true, 100 - Frame % 80, 50, {12000 + Frame, 30000, 0}, true, false, "E", true, 7, {"^3Flight ^7until the gate"}, 1.0f};
    Hud.DrawItemPanel(Items, true);
    FZvkDeckStatus Deck;
    Deck.bShowVitals = true;
    Deck.Health = Items.Health;
    Deck.Armor = 50;
    Deck.Weapon = 2;
    Deck.Ammo = 12;
    Deck.RefireMs = Frame % 800;
    Deck.Grenades = 3;
    Deck.bHasHook = true;
    Deck.HookKey = "E";
    Deck.PowerupMs = Items.PowerupMs[0];
    Hud.DrawHudDeck(Deck);
}

double MicrosecondsSince(std::chrono::steady_clock::time_point Start, int32_t Frames)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start).count() / Frames;
}

double CpuMicroseconds(clockid_t Clock)
{
    timespec Now{};
    clock_gettime(Clock, &Now);
    return Now.tv_sec * 1e6 + Now.tv_nsec / 1e3;
}

// CPU time this thread has used: what waiting on the software rasteriser's
// threads costs in wall time is not the HUD's CPU.
double ThreadCpuMicroseconds()
{
    return CpuMicroseconds(CLOCK_THREAD_CPUTIME_ID);
}

// CPU time of every thread of the process: on a machine without a GPU the
// rasteriser's threads spend CPU on the HUD's pixels too.
double ProcessCpuMicroseconds()
{
    return CpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID);
}

// CPU time of the process's other threads that are not the software
// rasteriser's: with Mesa's GL thread on, that thread takes the GL calls
// and sets up every corner and triangle, the GPU's work on a machine with
// one. Read from the scheduler's counts in nanoseconds.
double DriverThreadsCpuMicroseconds()
{
    const std::string Own = std::to_string(gettid());
    double Total = 0.0;
    for (const std::filesystem::directory_entry& Task : std::filesystem::directory_iterator("/proc/self/task"))
    {
        const std::string Tid = Task.path().filename().string();
        std::ifstream Name(Task.path() / "comm");
        std::string Comm;
        std::getline(Name, Comm);
        if (Tid == Own || Comm.rfind("llvmpipe", 0) == 0)
            continue;
        std::ifstream Counts(Task.path() / "schedstat");
        double Nanoseconds = 0.0;
        if (Counts >> Nanoseconds)
            Total += Nanoseconds / 1e3;
    }
    return Total;
}

double Median(std::vector<double> Values)
{
    if (Values.empty())
        return 0.0;
    std::nth_element(Values.begin(), Values.begin() + static_cast<std::ptrdiff_t>(Values.size() / 2), Values.end());
    return Values[Values.size() / 2];
}

int32_t FramesFrom(int Argc, char** Argv, int Index, int32_t Default)
{
    const int32_t Given = Index < Argc ? std::atoi(Argv[Index]) : 0;
    return Given > 0 ? Given : Default;
}
}

int main(int Argc, char** Argv)
{
    // The HUD's faces resolve through the source tree's content, as the
    // game's do through its own.
    hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZVK_SOURCE_ROOT});
    std::string Error;
    if (!hv::ClassRegistry::Get().ProcessRecords(Error))
    {
        std::fprintf(stderr, "hud_bench: %s\n", Error.c_str());
        return 1;
    }
    const FZvkHudFonts Fonts = FZvkHudFonts::MakeDefault(FZvkUiStyle::GetXoloniumFamily());
    const FZvkPreferences Prefs = [] {
        FZvkPreferences Made = FZvkPreferences::MakeDefault();
        Made.startSpeed = true;
        Made.jumpSpeeds = true;
        Made.classicLine = 4; // the afterimage keeps a trail between frames
        return Made;
    }();
    // The key arrows' own picture, as the HUD loads it.
    std::shared_ptr<hv::Texture> Arrow = hv::LoadAsset<hv::Texture>("/Game/UI/HUD/T_MovementArrow.T_MovementArrow");
    if (!Arrow)
    {
        std::fprintf(stderr, "hud_bench: the movement arrow texture is missing\n");
        return 1;
    }
    FZvkKeyFades Fades{};
    FZvkHelperMemory Memory;

    const int32_t Frames = FramesFrom(Argc, Argv, 1, 2000);
    hv::Canvas Recorded(Width, Height);
    // The HUD measures its texts with the real fonts, here as in the game.
    std::shared_ptr<hv::FontFaceCache> Faces = hv::FontFaceCache::Create(Error);
    if (!Faces)
    {
        std::fprintf(stderr, "hud_bench: %s\n", Error.c_str());
        return 1;
    }
    Recorded.SetTextMeasurer(std::make_shared<hv::FreeTypeTextMeasurer>(Faces));
    size_t Items = 0;
    size_t BatchTriangles = 0;
    size_t SweptLines = 0;
    const auto RecordStart = std::chrono::steady_clock::now();
    for (int32_t Frame = 0; Frame < Frames; ++Frame)
    {
        Recorded.Clear();
        FZvkHudCanvas Hud(&Recorded, Fonts, Prefs);
        DrawEveryInstrument(Hud, Prefs, Frame, Fades, Arrow, Memory);
        Items = Recorded.GetItems().size();
    }
    const double RecordMicroseconds = MicrosecondsSince(RecordStart, Frames);
    for (const hv::CanvasItem& Item : Recorded.GetItems())
    {
        BatchTriangles += Item.Corners.size() / 3;
        SweptLines += Item.SweptLines.size();
    }
    // The GL canvas draws each swept line's four triangles as one quad.
    std::printf("hud_bench: recording canvas, %zu items a frame (%zu triangles in batches, %zu lines of 4 among them): %.1f us of CPU a frame\n", Items,
                BatchTriangles, SweptLines, RecordMicroseconds);

    const FZvkBenchWindow Window = ZvkOpenBenchWindow("hud_bench", Width, Height, Error);
    if (!Window.Renderer)
    {
        std::printf("hud_bench: GL canvas skipped: %s\n", Error.c_str());
        return 0;
    }
    hv::GlRenderer* Renderer = Window.Renderer.get();
    // A painter of the bench's own, as the renderer's, to read what a frame
    // hands to GL.
    hv::GlTextureCache Textures;
    std::unique_ptr<hv::GlCanvasPainter> Made = hv::GlCanvasPainter::Create(Textures, Faces, Error);
    if (!Made)
    {
        std::fprintf(stderr, "hud_bench: %s\n", Error.c_str());
        return 1;
    }
    const hv::GlCanvasPainter& Painter = *Made;
    Renderer->SetCanvasPainter(std::move(Made));
    // As in the game, the HUD measures its texts with the renderer's fonts.
    Recorded.SetTextMeasurer(Renderer->GetTextMeasurer());
    const int32_t GlFrames = FramesFrom(Argc, Argv, 2, 200);
    // The first frames compile the rasteriser's shader variants (hundreds
    // of milliseconds, once a run): they are drawn before the timing.
    constexpr int32_t WarmFrames = 8;
    // The HUD's own CPU share: recording and handing the canvas to GL;
    // the whole frame adds what the software rasteriser spends on pixels.
    // The median shrugs off the frames that other work on a shared machine
    // stretched.
    std::vector<double> SubmitCpuMicroseconds;
    // Of that, the batcher's End: handing the frame to GL. Without Mesa's GL
    // thread, software GL sets up every corner and triangle here too.
    std::vector<double> HandOverCpuMicroseconds;
    // Every thread's CPU from the frame's start until it is on screen, the
    // rasteriser's work on the HUD's pixels included.
    std::vector<double> FrameCpuMicroseconds;
    double SubmitMicroseconds = 0.0;
    std::chrono::steady_clock::time_point GlStart;
    double DriverCpuAtStart = 0.0;
    for (int32_t Frame = 0; Frame < WarmFrames + GlFrames; ++Frame)
    {
        if (Frame == WarmFrames)
        {
            GlStart = std::chrono::steady_clock::now();
            DriverCpuAtStart = DriverThreadsCpuMicroseconds();
        }
        const double FrameCpu = ProcessCpuMicroseconds();
        Renderer->BeginFrame(static_cast<uint64_t>(Frame));
        const auto Submit = std::chrono::steady_clock::now();
        const double SubmitCpu = ThreadCpuMicroseconds();
        if (Frame >= WarmFrames)
            ZVK_COUNT_INSTRUCTIONS();
        Recorded.Clear();
        FZvkHudCanvas Hud(&Recorded, Fonts, Prefs);
        DrawEveryInstrument(Hud, Prefs, Frame, Fades, Arrow, Memory);
        Renderer->DrawCanvas(Recorded);
        if (Frame >= WarmFrames)
        {
            ZVK_COUNT_INSTRUCTIONS();
            SubmitCpuMicroseconds.push_back(ThreadCpuMicroseconds() - SubmitCpu);
            HandOverCpuMicroseconds.push_back(Painter.GetLastFrameStats().EndCpuMicroseconds);
            SubmitMicroseconds += MicrosecondsSince(Submit, 1);
        }
        Renderer->EndFrame();
        if (Frame >= WarmFrames)
            FrameCpuMicroseconds.push_back(ProcessCpuMicroseconds() - FrameCpu);
    }
    const hv::CanvasBatchStats& Handed = Painter.GetLastFrameStats();
    std::printf("hud_bench: GL canvas, the last frame: %zu triangles of %zu corners in %d draw calls\n", Handed.Indices / 3, Handed.Vertices,
                Handed.DrawCalls);
    const double MeanCpu = std::accumulate(SubmitCpuMicroseconds.begin(), SubmitCpuMicroseconds.end(), 0.0) / GlFrames;
    std::printf("hud_bench: GL canvas, HUD drawn and submitted: %.1f us of CPU a frame, median %.1f us (%.1f us of wall time, waits on the rasteriser "
                "included)\n",
                MeanCpu, Median(SubmitCpuMicroseconds), SubmitMicroseconds / GlFrames);
    std::vector<double> BeforeHandOver(SubmitCpuMicroseconds.size());
    for (size_t Frame = 0; Frame < BeforeHandOver.size(); ++Frame)
        BeforeHandOver[Frame] = SubmitCpuMicroseconds[Frame] - HandOverCpuMicroseconds[Frame];
    std::printf("hud_bench: GL canvas, of that: median %.1f us of CPU a frame recorded and painted into the batcher, median %.1f us in the batcher's "
                "End (handing the frame to GL)\n",
                Median(BeforeHandOver), Median(HandOverCpuMicroseconds));
    std::vector<uint8_t> Pixels;
    int32_t W = 0;
    int32_t H = 0;
    Renderer->ReadPixels(Pixels, W, H);
    // The read-back waits for GL's thread to finish the frames.
    const double DriverCpuWithHud = (DriverThreadsCpuMicroseconds() - DriverCpuAtStart) / GlFrames;
    std::printf("hud_bench: GL canvas at %dx%d (software GL included): %.1f us a frame\n", W, H, MicrosecondsSince(GlStart, GlFrames));
    for (const std::string& Problem : Renderer->GetProblems())
        std::printf("hud_bench: the renderer reports: %s\n", Problem.c_str());
    if (Argc > 3 && !hv::WritePngFile(Argv[3], hv::Image{W, H, Pixels}, Error))
    {
        std::fprintf(stderr, "hud_bench: %s\n", Error.c_str());
        return 1;
    }
    // The same frames with nothing on the canvas: what the frame costs
    // without the HUD (clearing, showing the picture).
    std::vector<double> BareFrameCpuMicroseconds;
    const double DriverCpuBeforeBare = DriverThreadsCpuMicroseconds();
    for (int32_t Frame = 0; Frame < GlFrames; ++Frame)
    {
        const double FrameCpu = ProcessCpuMicroseconds();
        Renderer->BeginFrame(static_cast<uint64_t>(WarmFrames + GlFrames + Frame));
        Recorded.Clear();
        Renderer->DrawCanvas(Recorded);
        Renderer->EndFrame();
        BareFrameCpuMicroseconds.push_back(ProcessCpuMicroseconds() - FrameCpu);
    }
    Renderer->ReadPixels(Pixels, W, H);
    const double DriverCpuWithoutHud = (DriverThreadsCpuMicroseconds() - DriverCpuBeforeBare) / GlFrames;
    std::printf("hud_bench: GL canvas, GL's own thread (with Mesa's GL thread on; software GL sets up every corner and triangle there, the GPU's "
                "work on a machine with one): %.1f us of CPU a frame with the HUD, %.1f us without, so %.1f us for the HUD\n",
                DriverCpuWithHud, DriverCpuWithoutHud, DriverCpuWithHud - DriverCpuWithoutHud);
    const double WithHud = Median(FrameCpuMicroseconds);
    const double WithoutHud = Median(BareFrameCpuMicroseconds);
    std::printf("hud_bench: GL canvas, the whole frame in all threads of the process: median %.1f us of CPU with the HUD, %.1f us without, so the HUD "
                "costs %.1f us of CPU a frame in all threads, rasterising included\n",
                WithHud, WithoutHud, WithHud - WithoutHud);
    return 0;
}
