#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace hv
{
// An SDL window with an OpenGL 3.3 core context current on this thread.
// Hidden windows serve off-screen drawing and tests; the context's default
// framebuffer is the window's size.
class GlContext
{
public:
    struct Options
    {
        std::string Title = "Halvorinth";
        int32_t Width = 1280;
        int32_t Height = 720;
        bool bHidden = false;
        bool bResizable = false;
    };

    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Null with a sentence in OutError when there is no display or no
    // OpenGL 3.3 core context to be had.
    static std::unique_ptr<GlContext> Create(const Options& With, std::string& OutError);

    SDL_Window* GetWindow() const { return Window; }
    void MakeCurrent();
    // Shows the back buffer: once a frame, as each present waits for the
    // display's blank while the swap interval is on.
    void SwapBuffers();
    // Presents since the context was made.
    uint64_t GetPresentCount() const { return Presents; }
    // The drawable's size in pixels.
    void GetDrawableSize(int32_t& OutWidth, int32_t& OutHeight) const;
    // 0 off, 1 on, -1 adaptive; false when the driver refuses.
    bool SetSwapInterval(int32_t Interval);

private:
    GlContext() = default;
    SDL_Window* Window = nullptr;
    void* Context = nullptr;
    uint64_t Presents = 0;
};
}
