// The platform's widgets in a real window. -ZvkScreenshot=FILE.png writes the
// picture of the last frame; -ZvkQuitAfterFrames=N ends after N frames;
// -kit shows the game's interface kit instead, in the kit's own fonts when
// -ZvkProjectDir=DIR names the project whose Content holds them.
#include "GalleryPage.h"
#include "KitPage.h"

#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Render/ZvkGlContext.h"
#include "Platform/Render/ZvkGlFramebuffer.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Draw/ZvkUiGlPainter.h"
#include "Platform/Ui/Window/ZvkUiSdlInput.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

namespace
{
// The defaults mean the widget page, no picture and no frame limit. Since 0 stands for "no limit",
// ParseArguments refuses it as a value for the switch.
struct GalleryOptions
{
    std::string ScreenshotPath;
    uint64_t QuitAfterFrames = 0;
    bool bKitPage = false;
};

// Stops at the first bad argument with a sentence in OutError, and Out may then be partly filled.
// When a switch is repeated, the last one counts.
bool ParseArguments(int argc, char** argv, GalleryOptions& Out, std::string& OutError)
{
    for (int Index = 1; Index < argc; ++Index)
    {
        const std::string_view Argument = argv[Index];
        constexpr std::string_view Shot = "-ZvkScreenshot=";
        constexpr std::string_view Quit = "-ZvkQuitAfterFrames=";
        constexpr std::string_view Project = "-ZvkProjectDir=";
        // Accepted here without being stored, so that it is not reported as unknown; main has
        // already handed the whole command line to FZvkCommandLine.
        if (Argument.starts_with(Project))
            continue;
        if (Argument == "-kit")
            Out.bKitPage = true;
        else if (Argument.starts_with(Shot))
            Out.ScreenshotPath = std::string(Argument.substr(Shot.size()));
        else if (Argument.starts_with(Quit))
        {
            // A copy, because strtoull needs a terminated string and End points into it
            // afterwards.
            const std::string Count(Argument.substr(Quit.size()));
            char* End = nullptr;
            Out.QuitAfterFrames = std::strtoull(Count.c_str(), &End, 10);
            // "120" leaves End on the terminator and passes. "12a" stops at the a, an empty count
            // has no digits, and "0" parses but would mean no limit, so all three are refused.
            if (Count.empty() || *End != '\0' || Out.QuitAfterFrames == 0)
            {
                OutError = "The frame count \"" + Count + "\" is not a whole number above 0.";
                return false;
            }
        }
        else
        {
            OutError = "Unknown switch \"" + std::string(Argument) + "\"; the gallery takes -kit, -ZvkProjectDir=DIR, -ZvkScreenshot=FILE.png and -ZvkQuitAfterFrames=N.";
            return false;
        }
    }
    return true;
}

// Reads the back buffer, so it has to run after painting and before SwapBuffers, which leaves that
// buffer's contents undefined.
bool WriteScreenshot(int32_t Width, int32_t Height, const std::string& Path, std::string& OutError)
{
    hv::Image Picture{Width, Height, std::vector<uint8_t>(static_cast<size_t>(Width) * Height * 4)};
    glReadBuffer(GL_BACK);
    // Rows follow each other without padding, matching the Width * Height * 4 bytes allocated
    // above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, Picture.Rgba.data());
    // GL's rows start at the bottom.
    const size_t Row = static_cast<size_t>(Width) * 4;
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 and then 1 and 3 change
    // places, and row 2 stays.
    for (int32_t Top = 0, Bottom = Height - 1; Top < Bottom; ++Top, --Bottom)
        std::swap_ranges(Picture.Rgba.begin() + Top * Row, Picture.Rgba.begin() + (Top + 1) * Row, Picture.Rgba.begin() + Bottom * Row);
    // Blending can leave any alpha in the framebuffer, which a PNG viewer would show as
    // see-through areas.
    for (size_t Alpha = 3; Alpha < Picture.Rgba.size(); Alpha += 4)
        Picture.Rgba[Alpha] = 255;
    return hv::WritePngFile(Path, Picture, OutError);
}
}

int main(int argc, char** argv)
{
    hv::FZvkCommandLine::Set(argc, argv);
    GalleryOptions Options;
    std::string Error;
    if (!ParseArguments(argc, argv, Options, Error))
    {
        std::fprintf(stderr, "widgetgallery: %s\n", Error.c_str());
        return 2;
    }
    std::unique_ptr<hv::GlContext> Window = hv::GlContext::Create({"Halvorinth widget gallery", 1280, 720, false, true}, Error);
    if (!Window)
    {
        std::fprintf(stderr, "widgetgallery: %s\n", Error.c_str());
        return 1;
    }
    std::shared_ptr<hv::HarfBuzzShaper> Shaper = hv::HarfBuzzShaper::Create(Error);
    // Locals are destroyed in reverse, so the painter goes before this cache, and both go before
    // the window that owns the GL context.
    hv::GlTextureCache Textures;
    // When the shaper fails, the painter stays null and Error keeps the shaper's message, so one
    // check below covers both.
    std::unique_ptr<hv::UiGlPainter> Painter = Shaper ? hv::UiGlPainter::Create(Textures, Shaper, Error) : nullptr;
    if (!Painter)
    {
        std::fprintf(stderr, "widgetgallery: %s\n", Error.c_str());
        return 1;
    }
    Window->SetSwapInterval(1);
    hv::UiApp App(Shaper, {1280.0f, 720.0f});
    App.SetClipboard(std::make_shared<hv::SdlClipboard>());
    App.AddLayer(Options.bKitPage ? BuildKitPage(App, *Shaper) : BuildGalleryPage());
    // SDL sends typed characters as text events only while text input is on.
    SDL_StartTextInput();

    auto Last = std::chrono::steady_clock::now();
    for (uint64_t Frame = 1;; ++Frame)
    {
        SDL_Event Event;
        bool bQuit = false;
        // A quit event does not leave the loop at once: the frame is still drawn, so a requested
        // screenshot is written on that way out too.
        while (SDL_PollEvent(&Event))
        {
            bQuit = bQuit || Event.type == SDL_QUIT;
            hv::RouteSdlEventToUi(App, Event);
        }
        int32_t Width = 0;
        int32_t Height = 0;
        Window->GetDrawableSize(Width, Height);
        App.SetViewportSize({static_cast<float>(Width), static_cast<float>(Height)});
        const auto Now = std::chrono::steady_clock::now();
        // After a stall of 2 seconds the interface advances by 0.25 and the rest is dropped,
        // because Last moves to Now regardless.
        App.RunFrame(std::min(0.25f, std::chrono::duration<float>(Now - Last).count()));
        Last = Now;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        Painter->Paint(App.GetDrawList(), Width, Height);
        hv::ApplyUiCursor(App.GetCurrentCursor());
        // Frame counts from 1, so a limit of 3 draws exactly three frames unless a quit comes
        // sooner.
        const bool bLast = bQuit || (Options.QuitAfterFrames > 0 && Frame >= Options.QuitAfterFrames);
        if (bLast && !Options.ScreenshotPath.empty() && !WriteScreenshot(Width, Height, Options.ScreenshotPath, Error))
        {
            std::fprintf(stderr, "widgetgallery: %s\n", Error.c_str());
            return 1;
        }
        Window->SwapBuffers();
        if (bLast)
            break;
    }
    // What the painter gathered over the whole run is printed once here and does not change the
    // exit status.
    for (const std::string& Problem : Painter->GetProblems())
        std::fprintf(stderr, "widgetgallery: %s\n", Problem.c_str());
    return 0;
}
