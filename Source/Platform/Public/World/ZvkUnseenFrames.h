#pragma once

#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkRenderer.h"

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

inline bool AreFramesSeen(const Renderer& Drawn)
{
    return dynamic_cast<const UnseenFrames*>(&Drawn) == nullptr;
}

// The running engine's; seen where no engine runs.
inline bool AreRunningFramesSeen()
{
    const Engine* Running = Engine::GetRunning();
    return !Running || AreFramesSeen(Running->GetRenderer());
}
}
