#pragma once

#include "Platform/Ui/Core/ZvkUiApp.h"

#include <SDL.h>

namespace hv
{
// Hands one SDL event to the widget layer: mouse, wheel, keys and
// controller buttons under their engine names, and typed text. False when no widget took it. The window's
// drawable and the viewport are taken to be the same size.
bool RouteSdlEventToUi(UiApp& App, const SDL_Event& Event);
// The SDL cursor for the widget under the mouse.
void ApplyUiCursor(CursorKind Kind);
}
