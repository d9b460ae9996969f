#pragma once

#include <cstdint>

namespace hv
{
enum class WindowMode : uint8_t
{
    Windowed,
    // Fills the desktop at its own resolution.
    Borderless,
    // Takes the display over at the window's size.
    Fullscreen,
};
}
