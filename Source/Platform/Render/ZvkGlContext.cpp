#include "Platform/Render/ZvkGlContext.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <mutex>

namespace hv
{
namespace
{
// SDL's video subsystem counts its users; each context holds one.
bool StartVideo(std::string& OutError)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        return true;
    OutError = std::string("No display to open a window on (") + SDL_GetError() + ").";
    return false;
}

// Mesa can take the GL calls on a thread of its own, as a GPU takes them
// beside the CPU: on a machine without a GPU, software GL then sets up
// every corner and triangle there instead of on the game's thread. It reads
// the wish when the first window opens. A choice already made in the
// environment stands.
void AskForTheDriversThread()
{
    static std::once_flag Asked;
    std::call_once(Asked, [] { setenv("mesa_glthread", "true", 0); });
}
}

GlContext::~GlContext()
{
    if (Context)
        SDL_GL_DeleteContext(Context);
    if (Window)
        SDL_DestroyWindow(Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<GlContext> GlContext::Create(const Options& With, std::string& OutError)
{
    AskForTheDriversThread();
    if (!StartVideo(OutError))
        return nullptr;
    std::unique_ptr<GlContext> Made(new GlContext());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 Flags = SDL_WINDOW_OPENGL | (With.bHidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (With.bResizable)
        Flags |= SDL_WINDOW_RESIZABLE;
    Made->Window = SDL_CreateWindow(With.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, With.Width, With.Height, Flags);
    if (!Made->Window)
    {
        OutError = std::string("The window could not be opened (") + SDL_GetError() + ").";
        return nullptr;
    }
    Made->Context = SDL_GL_CreateContext(Made->Window);
    if (!Made->Context)
    {
        OutError = std::string("No OpenGL 3.3 core context could be made (") + SDL_GetError() + ").";
        return nullptr;
    }
    if (epoxy_gl_version() < 33)
    {
        OutError = "The OpenGL driver offers only version " + std::to_string(epoxy_gl_version() / 10) + "." +
                   std::to_string(epoxy_gl_version() % 10) + "; the game needs 3.3.";
        return nullptr;
    }
    return Made;
}

void GlContext::MakeCurrent()
{
    SDL_GL_MakeCurrent(Window, Context);
}

void GlContext::SwapBuffers()
{
    SDL_GL_SwapWindow(Window);
    ++Presents;
}

void GlContext::GetDrawableSize(int32_t& OutWidth, int32_t& OutHeight) const
{
    int W = 0;
    int H = 0;
    SDL_GL_GetDrawableSize(Window, &W, &H);
    OutWidth = W;
    OutHeight = H;
}

bool GlContext::SetSwapInterval(int32_t Interval)
{
    return SDL_GL_SetSwapInterval(Interval) == 0;
}
}
