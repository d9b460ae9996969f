#pragma once
// The course editor speaks through the developer's on-screen lines only.
#include "Game/Pawn/Commands/ZvkDebugScreen.h"

#include <string>

inline void ZvkPrintEditorLine(IZvkDebugScreen& Screen, const std::string& Text)
{
    constexpr float EditorLineSeconds = 4.0f;
    Screen.AddMessage(Text, EditorLineSeconds, hv::LinearColor{0.0f, 1.0f, 1.0f, 1.0f});
}
