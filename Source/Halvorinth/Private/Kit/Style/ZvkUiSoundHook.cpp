#include "Game/Kit/Style/ZvkUiSoundHook.h"

#include <thread>

namespace
{
// Static initialisation runs on the thread that goes on to run main.
const std::thread::id GameThread = std::this_thread::get_id();
}

FZvkUiSoundHook& ZvkGetUiSoundHook()
{
    static FZvkUiSoundHook Hook;
    return Hook;
}

bool ZvkIsOnGameThread()
{
    return std::this_thread::get_id() == GameThread;
}

void ZvkRequestUiSound(uint8_t Event)
{
    if (!ZvkIsOnGameThread())
        return;
    if (const FZvkUiSoundHook& Hook = ZvkGetUiSoundHook())
        Hook(Event);
}
