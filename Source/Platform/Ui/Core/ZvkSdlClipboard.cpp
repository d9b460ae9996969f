/*
 * Carries UTF-8 text to and from the system clipboard through SDL's clipboard calls.
 */
#include "Platform/Ui/Core/ZvkClipboard.h"

#include <SDL.h>

namespace hv
{
bool SdlClipboard::SetText(const std::string& Utf8, std::string& OutError)
{
    if (SDL_SetClipboardText(Utf8.c_str()) != 0)
    {
        OutError = "The text could not be placed on the clipboard: " + std::string(SDL_GetError()) + ".";
        return false;
    }
    return true;
}

std::string SdlClipboard::GetText() const
{
    if (!SDL_HasClipboardText())
        return {};
    char* Held = SDL_GetClipboardText();
    std::string Text = Held ? Held : "";
    // SDL allocated this string, so SDL must free it, after the copy is made.
    SDL_free(Held);
    return Text;
}
}
