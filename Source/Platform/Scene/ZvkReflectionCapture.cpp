/*
 * Drives sphere reflection captures through a frame and queues work for the render side. A dirty
 * capture is asked for by UpdateReflectionCaptures, puts its six face views into the scene in
 * AddReflectionCaptureViews, and is settled by FinishReflectionCaptures once the scene is drawn,
 * so the three must run in that order. PassUndrawnReflectionCaptures does the last two steps for a
 * frame without a gathered scene. Separately, EnqueueRenderCommand collects functions under a lock
 * and RunRenderCommands runs them.
 */
#include "Platform/Scene/ZvkReflectionCapture.h"

#include "Platform/Public/World/ZvkNullRenderer.h"
#include "Platform/Public/World/ZvkRenderer.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

namespace hv
{
namespace
{
// Each face's pixels: enough to say what lies round the capture.
constexpr int32_t FaceSize = 32;
// In the order of GetFaces: +X, -X, +Y, -Y, +Z, -Z. AddViews pairs them with Faces by index.
constexpr std::array<Rotator, 6> FaceRotations{{{0.0, 0.0, 0.0}, {0.0, 180.0, 0.0}, {0.0, 90.0, 0.0}, {0.0, -90.0, 0.0}, {90.0, 0.0, 0.0},
                                                {-90.0, 0.0, 0.0}}};

// A function-local static is built on first use, so commands can be handed over even while other
// globals are still being constructed.
std::mutex& CommandLock()
{
    static std::mutex Lock;
    return Lock;
}

// Touch this list only while holding CommandLock.
std::vector<std::function<void()>>& PendingCommands()
{
    static std::vector<std::function<void()>> Commands;
    return Commands;
}

// Set, under the lock, while commands wait: most frames hand over none and
// run without taking the lock.
std::atomic<bool> CommandsWaiting{false};

// Captures in being, so a world without any is not searched for them every
// frame, component by component.
std::atomic<int64_t> LiveCaptures{0};

template <class Visit>
void ForEachCapture(const World& Where, Visit&& Do)
{
    // The count covers captures of every world, registered or not, so zero rules this world out
    // but any other value still needs the walk.
    if (LiveCaptures.load(std::memory_order_relaxed) == 0)
        return;
    for (Actor* Each : Where.GetActors())
        for (ActorComponent* Component : Each->GetComponents())
            if (auto* Capture = dynamic_cast<SphereReflectionCaptureComponent*>(Component);
                Capture && Capture->IsRegistered() && !Capture->IsBeingDestroyed())
                Do(*Capture);
}
}

SphereReflectionCaptureComponent::SphereReflectionCaptureComponent()
{
    LiveCaptures.fetch_add(1, std::memory_order_relaxed);
    for (size_t Index = 0; Index < Faces.size(); ++Index)
    {
        // Six square views of 90 degrees cover every direction without overlap. Both automatic
        // capture flags start off, so a face draws only in a frame for which AddViews turns it on.
        auto Face = NewObject<SceneCaptureComponent2D>(this, "ReflectionFace" + std::to_string(Index));
        Face->FieldOfView = 90.0f;
        Face->bCaptureEveryFrame = false;
        Face->bCaptureOnMovement = false;
        // Absolute placement keeps the faces on the world axes however the capture or its parent
        // is turned.
        Face->SetUsingAbsoluteLocation(true);
        Face->SetUsingAbsoluteRotation(true);
        Face->TextureTarget = NewSharedObject<TextureRenderTarget2D>(this, "ReflectionFaceTarget" + std::to_string(Index));
        Face->TextureTarget->InitAutoFormat(FaceSize, FaceSize);
        Faces[Index] = std::move(Face);
    }
}

SphereReflectionCaptureComponent::~SphereReflectionCaptureComponent()
{
    LiveCaptures.fetch_sub(1, std::memory_order_relaxed);
}

// This does not ask for a capture itself; the next UpdateReflectionCaptures turns the dirty flag
// into a request. New captures start dirty and so need no call.
void SphereReflectionCaptureComponent::MarkDirtyForRecapture()
{
    bDirty = true;
    bHasCapturedData = false;
}

void UpdateReflectionCaptures(World& Where)
{
    ForEachCapture(Where,
                   [](SphereReflectionCaptureComponent& Capture)
                   {
                       if (Capture.bDirty)
                           Capture.bCaptureAsked = true;
                   });
}

void SphereReflectionCaptureComponent::AddViews(SceneContents& Scene)
{
    // The slot is taken on the first gathered frame, even when no capture was asked for.
    bHasSlot = true;
    // Remembers whether this frame's scene holds the views, so that FinishFrame does not clear a
    // request that came after gathering.
    bInScene = bCaptureAsked;
    if (!bCaptureAsked)
        return;
    for (size_t Index = 0; Index < Faces.size(); ++Index)
    {
        SceneCaptureComponent2D& Face = *Faces[Index];
        // Placed at gathering time, so the faces follow a capture that has moved since the last
        // one.
        Face.SetWorldLocation(GetComponentLocation());
        Face.SetWorldRotation(FaceRotations[Index]);
        // Drawn once now, and not again until asked again.
        Face.bCaptureEveryFrame = true;
        // The scene receives plain pointers to faces this component owns, so it must not be used
        // after the component is gone.
        Scene.Captures.push_back(&Face);
    }
}

void SphereReflectionCaptureComponent::FinishFrame(const Renderer& Drawn)
{
    if (!bInScene)
        return;
    for (const std::unique_ptr<SceneCaptureComponent2D>& Face : Faces)
        Face->bCaptureEveryFrame = false;
    bInScene = false;
    bCaptureAsked = false;
    // With the null renderer the request is spent but the capture stays dirty, so the next
    // UpdateReflectionCaptures asks again.
    if (!DrawsForReal(Drawn))
        return;
    bDirty = false;
    bHasCapturedData = true;
}

void AddReflectionCaptureViews(const World& Where, SceneContents& Scene)
{
    ForEachCapture(Where, [&](SphereReflectionCaptureComponent& Capture) { Capture.AddViews(Scene); });
}

void FinishReflectionCaptures(const World& Where, const Renderer& Drawn)
{
    ForEachCapture(Where, [&](SphereReflectionCaptureComponent& Capture) { Capture.FinishFrame(Drawn); });
}

void PassUndrawnReflectionCaptures(const World& Where, const Renderer& Drawn)
{
    // Made only when the world holds a capture: most hold none.
    std::optional<SceneContents> Unseen;
    ForEachCapture(Where,
                   [&](SphereReflectionCaptureComponent& Capture)
                   {
                       if (!Unseen)
                           Unseen.emplace();
                       // The views go into a scene nobody draws; running both steps leaves the
                       // flags as a gathered frame would.
                       Capture.AddViews(*Unseen);
                       Capture.FinishFrame(Drawn);
                   });
}

bool DrawsForReal(const Renderer& Drawn)
{
    // A renderer derived from NullRenderer also counts as not drawing.
    return dynamic_cast<const NullRenderer*>(&Drawn) == nullptr;
}

void EnqueueRenderCommand(std::function<void()> Command)
{
    // The flag is raised inside the lock, after the push, so it cannot be cleared by a swap that
    // missed this command.
    std::lock_guard<std::mutex> Held(CommandLock());
    PendingCommands().push_back(std::move(Command));
    CommandsWaiting.store(true, std::memory_order_release);
}

void RunRenderCommands()
{
    // If a command is handed over just after this check, it stays queued and the flag stays set
    // for the next call.
    if (!CommandsWaiting.load(std::memory_order_acquire))
        return;
    // The list is swapped out and run without the lock, so a command may enqueue another without
    // deadlocking. That one goes to the emptied list and waits for the next call.
    std::vector<std::function<void()>> Due;
    {
        std::lock_guard<std::mutex> Held(CommandLock());
        Due.swap(PendingCommands());
        CommandsWaiting.store(false, std::memory_order_relaxed);
    }
    for (std::function<void()>& Command : Due)
        Command();
}
}
