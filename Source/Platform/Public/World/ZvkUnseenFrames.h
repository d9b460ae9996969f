#pragma once

#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkRenderer.h"

#include <typeinfo>

namespace hv
{
// A renderer whose frames nobody sees or reads back, such as a headless
// game's: the viewport neither gathers the scene nor lays out the HUD for
// it. The plain null renderer keeps its last frame for tests to read, so it
// is not one by itself.
class UnseenFrames
{
public:
    virtual ~UnseenFrames() = default;
};

// Asked many times a frame: the answer hangs on the renderer's class alone,
// so the cast is made once for each class met.
inline bool AreFramesSeen(const Renderer& Drawn)
{
    thread_local const std::type_info* SeenClass = nullptr;
    thread_local bool bSeen = true;
    const std::type_info& Class = typeid(Drawn);
    if (SeenClass != &Class)
    {
        bSeen = dynamic_cast<const UnseenFrames*>(&Drawn) == nullptr;
        SeenClass = &Class;
    }
    return bSeen;
}

// The running engine's; seen where no engine runs.
inline bool AreRunningFramesSeen()
{
    const Engine* Running = Engine::GetRunning();
    return !Running || AreFramesSeen(Running->GetRenderer());
}
}
