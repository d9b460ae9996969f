// SDL2's functions, as its header declares them, defined here to open
// libSDL2 on the first call: a run without a window or sound device (a
// headless race, a tool) then never maps it and the fifty libraries it
// pulls in. The program is linked without it.
#include <SDL.h>

#include "Platform/Public/Services/ZvkLibraryOnUse.h"

namespace
{
// Each function: its return, name, parameters, arguments and the value it
// gives when the library cannot be opened (SDL's own failure value).
#define ZVK_SDL_FUNCTIONS(X)                                                                                                               \
    X(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID Device), (Device), void())                                                            \
    X(SDL_Cursor*, SDL_CreateSystemCursor, (SDL_SystemCursor Id), (Id), nullptr)                                                           \
    X(SDL_Window*, SDL_CreateWindow, (const char* Title, int X, int Y, int W, int H, Uint32 Flags), (Title, X, Y, W, H, Flags), nullptr)   \
    X(void, SDL_Delay, (Uint32 Milliseconds), (Milliseconds), void())                                                                      \
    X(void, SDL_DestroyWindow, (SDL_Window * Window), (Window), void())                                                                    \
    X(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * Window), (Window), nullptr)                                                       \
    X(void, SDL_GL_DeleteContext, (SDL_GLContext Context), (Context), void())                                                              \
    X(void, SDL_GL_GetDrawableSize, (SDL_Window * Window, int* W, int* H), (Window, W, H), void())                                         \
    X(int, SDL_GL_GetSwapInterval, (void), (), 0)                                                                                          \
    X(int, SDL_GL_MakeCurrent, (SDL_Window * Window, SDL_GLContext Context), (Window, Context), -1)                                        \
    X(int, SDL_GL_SetAttribute, (SDL_GLattr Attribute, int Value), (Attribute, Value), -1)                                                 \
    X(int, SDL_GL_SetSwapInterval, (int Interval), (Interval), -1)                                                                         \
    X(void, SDL_GL_SwapWindow, (SDL_Window * Window), (Window), void())                                                                    \
    X(void, SDL_GameControllerClose, (SDL_GameController * Controller), (Controller), void())                                              \
    X(SDL_Joystick*, SDL_GameControllerGetJoystick, (SDL_GameController * Controller), (Controller), nullptr)                              \
    X(SDL_GameController*, SDL_GameControllerOpen, (int JoystickIndex), (JoystickIndex), nullptr)                                          \
    X(char*, SDL_GetClipboardText, (void), (), nullptr)                                                                                    \
    X(const char*, SDL_GetCurrentAudioDriver, (void), (), nullptr)                                                                         \
    X(const char*, SDL_GetCurrentVideoDriver, (void), (), nullptr)                                                                         \
    X(int, SDL_GetDesktopDisplayMode, (int DisplayIndex, SDL_DisplayMode* Mode), (DisplayIndex, Mode), -1)                                 \
    X(int, SDL_GetDisplayMode, (int DisplayIndex, int ModeIndex, SDL_DisplayMode* Mode), (DisplayIndex, ModeIndex, Mode), -1)              \
    X(SDL_Keymod, SDL_GetModState, (void), (), KMOD_NONE)                                                                                  \
    X(Uint32, SDL_GetMouseState, (int* X, int* Y), (X, Y), 0)                                                                              \
    X(int, SDL_GetNumDisplayModes, (int DisplayIndex), (DisplayIndex), -1)                                                                 \
    X(int, SDL_GetWindowDisplayIndex, (SDL_Window * Window), (Window), -1)                                                                 \
    X(Uint32, SDL_GetWindowFlags, (SDL_Window * Window), (Window), 0)                                                                      \
    X(Uint32, SDL_GetWindowID, (SDL_Window * Window), (Window), 0)                                                                         \
    X(void, SDL_GetWindowSize, (SDL_Window * Window, int* W, int* H), (Window, W, H), void())                                              \
    X(SDL_bool, SDL_HasClipboardText, (void), (), SDL_FALSE)                                                                               \
    X(int, SDL_InitSubSystem, (Uint32 Flags), (Flags), -1)                                                                                 \
    X(int, SDL_JoystickAttachVirtualEx, (const SDL_VirtualJoystickDesc* Description), (Description), -1)                                   \
    X(void, SDL_JoystickClose, (SDL_Joystick * Joystick), (Joystick), void())                                                              \
    X(int, SDL_JoystickDetachVirtual, (int DeviceIndex), (DeviceIndex), -1)                                                                \
    X(SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick * Joystick), (Joystick), -1)                                                   \
    X(SDL_Joystick*, SDL_JoystickOpen, (int DeviceIndex), (DeviceIndex), nullptr)                                                          \
    X(int, SDL_JoystickSetVirtualAxis, (SDL_Joystick * Joystick, int Axis, Sint16 Value), (Joystick, Axis, Value), -1)                     \
    X(int, SDL_JoystickSetVirtualButton, (SDL_Joystick * Joystick, int Button, Uint8 Value), (Joystick, Button, Value), -1)                \
    X(void, SDL_JoystickUpdate, (void), (), void())                                                                                        \
    X(SDL_AudioDeviceID, SDL_OpenAudioDevice,                                                                                              \
      (const char* Device, int bCapture, const SDL_AudioSpec* Desired, SDL_AudioSpec* Obtained, int AllowedChanges),                       \
      (Device, bCapture, Desired, Obtained, AllowedChanges), 0)                                                                            \
    X(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID Device, int bPause), (Device, bPause), void())                                        \
    X(int, SDL_PollEvent, (SDL_Event * Event), (Event), 0)                                                                                 \
    X(void, SDL_PumpEvents, (void), (), void())                                                                                            \
    X(int, SDL_PushEvent, (SDL_Event * Event), (Event), -1)                                                                                \
    X(int, SDL_SetClipboardText, (const char* Text), (Text), -1)                                                                           \
    X(void, SDL_SetCursor, (SDL_Cursor * Cursor), (Cursor), void())                                                                        \
    X(int, SDL_SetRelativeMouseMode, (SDL_bool bEnabled), (bEnabled), -1)                                                                  \
    X(int, SDL_SetWindowDisplayMode, (SDL_Window * Window, const SDL_DisplayMode* Mode), (Window, Mode), -1)                               \
    X(int, SDL_SetWindowFullscreen, (SDL_Window * Window, Uint32 Flags), (Window, Flags), -1)                                              \
    X(void, SDL_SetWindowSize, (SDL_Window * Window, int W, int H), (Window, W, H), void())                                                \
    X(int, SDL_ShowCursor, (int Toggle), (Toggle), -1)                                                                                     \
    X(void, SDL_StartTextInput, (void), (), void())                                                                                        \
    X(void, SDL_free, (void* Memory), (Memory), void())

// Questions about a library never opened, answered without opening it.
#define ZVK_SDL_QUERIES(X)                                                                                                                 \
    X(const char*, SDL_GetError, (void), ())                                                                                               \
    X(void, SDL_QuitSubSystem, (Uint32 Flags), (Flags))                                                                                    \
    X(Uint32, SDL_WasInit, (Uint32 Flags), (Flags))

// The names to look up in the library, made from the same two lists as the indices below. Each
// name listed here has to exist in the installed libSDL2: loading fails as a whole when one is
// missing, and then every function in the first list gives its failure value. The three queries
// are in the table too, although they never cause the load themselves. Being constexpr, the table
// is ready before any static initialiser can call SDL.
constexpr const char* FunctionNames[] = {ZVK_SDL_FUNCTIONS(ZVK_ON_USE_NAME) ZVK_SDL_QUERIES(ZVK_ON_USE_NAME)};
// A function's place in FunctionNames. Both expand the function list first and the query list
// second, so the positions agree: SDL_CloseAudioDevice is 0, SDL_CreateSystemCursor is 1, and the
// queries follow the last function. Changing the order in one place only would make a call jump to
// another function's address with the wrong signature. A new row in either list reaches both
// tables by itself.
enum EFunctionIndex
{
    ZVK_SDL_FUNCTIONS(ZVK_ON_USE_INDEX) ZVK_SDL_QUERIES(ZVK_ON_USE_INDEX)
};

// The one library object that the definitions below share. It is made on first use, so a call from
// another file's static initialiser finds it ready, and the language makes that first construction
// happen once even when threads race for it. Constructing it opens nothing; the library is mapped
// only by a load.
hv::FZvkLibraryOnUse& Library()
{
    // Never destroyed: SDL may still be called while the program's other
    // statics are torn down.
    static hv::FZvkLibraryOnUse* Sdl = new hv::FZvkLibraryOnUse("libSDL2-2.0.so.0", "The window and sound library", FunctionNames);
    return *Sdl;
}

// Gives the address of a query's real function if an earlier call has already loaded the library,
// and null otherwise. It never starts a load itself, which is what sets the queries apart from the
// functions in the first list. FunctionType is a pointer type taken with decltype from SDL's own
// declaration, so the signature cannot drift from the header. Callers must test the result before
// calling it.
template <typename FunctionType>
FunctionType IfLoaded(EFunctionIndex Index)
{
    // The loaded check has to come first: a null answer then needs no address lookup in a library
    // that is not there.
    return Library().IsLoaded() ? hv::ZvkFunctionOnUse<FunctionType>(Library(), Index) : nullptr;
}
}

// Defines each function of the first list, outside the unnamed namespace because the rest of the
// program links against these names. When the library cannot be opened, a call gives the last
// column of its row, so ordinary SDL error handling still works: SDL_InitSubSystem gives -1,
// SDL_CreateWindow null, and SDL_PollEvent 0, which ends an event loop at once. Rows without a
// result use void(), an expression of type void, so that they fit the same macro. The queries are
// left out here, since these definitions open the library.
ZVK_SDL_FUNCTIONS(ZVK_ON_USE_DEFINE)

extern "C" const char* SDL_GetError(void)
{
    // There are three cases. With the library loaded, SDL's own message is returned. After a
    // failed load it is the sentence that names the library and the reason, so a caller that
    // prints SDL_GetError after SDL_InitSubSystem gave -1 reports the true cause. Before any load
    // has been tried the text is empty, as SDL's is when no error has been set.
    const auto Function = IfLoaded<decltype(&SDL_GetError)>(SDL_GetErrorIndex);
    return Function ? Function() : Library().Error().c_str();
}

// With the library not loaded there is nothing to shut down, because SDL_InitSubSystem would have
// had to load it first. Shutdown code can therefore call this without a condition, and a headless
// run still ends without mapping libSDL2.
extern "C" void SDL_QuitSubSystem(Uint32 Flags)
{
    if (const auto Function = IfLoaded<decltype(&SDL_QuitSubSystem)>(SDL_QuitSubSystemIndex))
        Function(Flags);
}

extern "C" Uint32 SDL_WasInit(Uint32 Flags)
{
    // SDL answers with a mask of the subsystems that are running. None can be running in a library
    // that was never loaded, so 0 is the true answer then and not an error value: a test such as
    // SDL_WasInit(SDL_INIT_VIDEO) != 0 simply comes out false.
    const auto Function = IfLoaded<decltype(&SDL_WasInit)>(SDL_WasInitIndex);
    return Function ? Function(Flags) : 0;
}
