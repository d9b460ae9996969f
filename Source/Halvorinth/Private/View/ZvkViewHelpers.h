#pragma once

// What the view draws around the racer beyond the course: the sky, and
// after each placement of the view the zoom, the chase camera and own
// figure, landing shadows, the ghosts, the boost trail, the mirror capture
// and the remote racers.
class IZvkViewHelpers
{
public:
    virtual ~IZvkViewHelpers() = default;

    // Once, when the pawn begins play: the checks that the view draws.
    virtual void StartVisualChecks() = 0;
    // Every frame, before the world ticks.
    virtual void UpdateSky(float DeltaSeconds) = 0;
    // After the simulation placed the view this frame.
    virtual void UpdateAfterPlacement(float DeltaSeconds) = 0;
};

// Does nothing: the view shows the course alone until the view helpers land.
class FZvkNullViewHelpers final : public IZvkViewHelpers
{
public:
    void StartVisualChecks() override {}
    void UpdateSky(float) override {}
    void UpdateAfterPlacement(float) override {}
};
