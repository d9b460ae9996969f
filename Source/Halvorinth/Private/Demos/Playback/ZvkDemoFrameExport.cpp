// The fixed-rate PNG sequence: the engine runs at the export rate, the clock
// is set to frame number / rate before each capture and waits for each
// frame's file, so a slow frame or disk never drops or doubles a frame.
#include "Game/Demos/Public/ZvkDemoPlayback.h"

#include "Game/Demos/Public/ZvkDemoStore.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Render/ZvkImageFiles.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace
{
constexpr int32_t SlowestExport = 1;
constexpr int32_t FastestExport = 240;

std::string LocalStamp()
{
    const std::time_t Now = std::time(nullptr);
    std::tm Local{};
    localtime_r(&Now, &Local);
    std::array<char, 32> Text{};
    std::strftime(Text.data(), Text.size(), "%Y%m%d-%H%M%S", &Local);
    return Text.data();
}

// Six digits with leading zeros, so frame 42 becomes frame-000042.png. The pattern in EncodingNote
// must stay the same, or the command it gives would not find the files.
std::string FrameFileName(int32_t Frame)
{
    std::array<char, 32> Name{};
    std::snprintf(Name.data(), Name.size(), "frame-%06d.png", Frame);
    return Name.data();
}

std::string EncodingNote(int32_t Fps)
{
    return "Image sequence from a Halvorinth run demo.\r\nNo audio track is exported.\r\nFrom this folder, encode with:\r\nffmpeg -framerate " +
           std::to_string(Fps) + " -i frame-%06d.png -c:v libx264 -crf 18 -pix_fmt yuv420p run.mp4\r\n";
}
}

// Everything that can refuse comes before the engine's frame rate is touched, so a refused export
// has no rate to put back.
void FZvkDemoPlayback::StartFrameExport(int32_t FramesPerSecond)
{
    if (!Player)
        return;
    if (Player->Mode != EZvkDemoPlayerMode::Local)
    {
        Print("Frame export is available for your local demos only.");
        return;
    }
    hv::Engine* Running = hv::Engine::GetRunning();
    if (IsExporting() || !Running)
        return;
    if (FramesPerSecond < SlowestExport || FramesPerSecond > FastestExport)
    {
        Print("Use /demo_export 1..240 (frames per second).");
        return;
    }
    // This must come before Export is filled in, because Seek does nothing while an export runs.
    Seek(0.0);
    const std::string Folder = (std::filesystem::path(ZvkGetDemoFolder()) / "Renders" / (Player->Archive.Meta.Id + "-" + LocalStamp())).string();
    std::error_code Failure;
    std::filesystem::create_directories(Folder, Failure);
    if (Failure || !std::filesystem::is_directory(Folder))
    {
        Print("Cannot create frame export folder.");
        return;
    }
    // From here the non-zero rate makes Tick step the export clock instead of the normal one.
    // Counting starts at frame 0, which is time 0.
    Player->Export = {FramesPerSecond, 0, Folder, false, false, {}};
    Player->bPaused = true;
    // The engine's own settings are kept before they are overwritten; bEngineRateSaved tells
    // RestoreEngineFrameRate that there is something to put back.
    bSavedUseFixedFrameRate = Running->bUseFixedFrameRate;
    SavedFixedFrameRate = Running->FixedFrameRate;
    bEngineRateSaved = true;
    Running->FixedFrameRate = static_cast<float>(FramesPerSecond);
    Running->bUseFixedFrameRate = true;
    Pawn.SetFrontEndOpen(false, false);
    const std::string Note = EncodingNote(FramesPerSecond);
    hv::ZvkReplaceFileWith(Folder + "/README.txt", Note.data(), Note.size());
    Print("Exporting a fixed-rate PNG sequence. Use /demo_stop to cancel.");
    RequestExportCapture();
}

// Runs from Tick, before the figure state is updated. Time moves only after the last frame's file
// was handled; until then each tick shows the same moment again.
void FZvkDemoPlayback::StepExportClock()
{
    FZvkDemoExport& Export = Player->Export;
    // Checked before bFrameWritten, since a failed write sets that flag too.
    if (!Export.Error.empty())
    {
        Print("Frame export stopped: " + Export.Error);
        FinishExport();
        return;
    }
    if (!Export.bFrameWritten)
        return;
    ++Export.Frame;
    Export.bFrameWritten = false;
    const double Next = static_cast<double>(Export.Frame) / Export.Fps;
    // A frame exactly at the end is still exported: 2 seconds at 30 per second gives frames 0 to
    // 60, and frame 61 ends the export.
    if (Next > Player->Duration())
    {
        const std::string Folder = Export.Folder;
        FinishExport();
        Print("Frames exported to " + Folder);
        return;
    }
    Player->Time = Next;
}

void FZvkDemoPlayback::FinishExport()
{
    *Alive = false;
    // A capture still under way holds the old token, now false, and is ignored. Later exports need
    // a new one.
    Alive = std::make_shared<bool>(true);
    Player->Export.Fps = 0;
    Player->Export.bCapturePending = false;
    Player->bPaused = true;
    RestoreEngineFrameRate();
}

// At most one capture is pending at a time. Tick calls this after each shown frame, so repeated
// calls while one is pending must do nothing.
void FZvkDemoPlayback::RequestExportCapture()
{
    hv::Engine* Running = hv::Engine::GetRunning();
    if (!Player || Player->Export.Fps == 0 || Player->Export.bCapturePending || !Running)
        return;
    Player->Export.bCapturePending = true;
    // The callback may run after this object is gone, so it looks at the token before it touches
    // any member.
    std::weak_ptr<bool> Watch = Alive;
    Running->RequestCapture(false, [this, Watch](int32_t Width, int32_t Height, const std::vector<uint8_t>& Rgba) {
        if (const std::shared_ptr<bool> Still = Watch.lock(); Still && *Still)
            WriteExportFrame(Width, Height, Rgba);
    });
}

void FZvkDemoPlayback::WriteExportFrame(int32_t Width, int32_t Height, const std::vector<uint8_t>& Rgba)
{
    if (!Player || !Player->Export.bCapturePending)
        return;
    FZvkDemoExport& Export = Player->Export;
    const std::string Path = Export.Folder + "/" + FrameFileName(Export.Frame);
    hv::Image Picture;
    Picture.Width = Width;
    Picture.Height = Height;
    Picture.Rgba = Rgba;
    std::string Error;
    // An empty picture counts as a failed write without trying the file. StepExportClock reports
    // the error on the next tick.
    if (Width <= 0 || Height <= 0 || !hv::WritePngFile(Path, Picture, Error))
        Export.Error = "Cannot write " + Path;
    Export.bCapturePending = false;
    Export.bFrameWritten = true;
}

// Can be called any number of times: only the first call after a save restores the rate, so the
// stop, finish and destruction paths can all use it.
void FZvkDemoPlayback::RestoreEngineFrameRate()
{
    if (!bEngineRateSaved)
        return;
    if (hv::Engine* Running = hv::Engine::GetRunning())
    {
        Running->bUseFixedFrameRate = bSavedUseFixedFrameRate;
        Running->FixedFrameRate = SavedFixedFrameRate;
    }
    bEngineRateSaved = false;
}
