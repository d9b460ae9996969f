#pragma once

#include <cstdint>
#include <optional>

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
    // The camera hangs behind the racer now.
    virtual bool IsThirdPersonActive() const = 0;
    // 0 first person, 1 third person, below 0 the other one; bSave keeps
    // the choice in the profile.
    virtual void ChooseCameraMode(int32_t Mode, bool bSave) = 0;
    virtual void SetZoomHeld(bool bHeld) = 0;
    // The zoomed field of view over the unzoomed one: the mouse turns the
    // view that much slower while zoomed.
    virtual float GetZoomSensitivityScale() const = 0;
    // How far the own figure's lower body turns from the view yaw, while
    // the chase camera shows the figure; nothing otherwise.
    virtual std::optional<double> GetOwnFigureBodyYawOffset() const = 0;
    // A rewind or restored position: the chase camera starts afresh and the
    // own figure is made again for the restored moment.
    virtual void RestartAtRestoredMoment() = 0;
};

// Does nothing: the view shows the course alone until the view helpers land.
class FZvkNullViewHelpers final : public IZvkViewHelpers
{
public:
    void StartVisualChecks() override {}
    void UpdateSky(float) override {}
    void UpdateAfterPlacement(float) override {}
    bool IsThirdPersonActive() const override { return false; }
    void ChooseCameraMode(int32_t, bool) override {}
    void SetZoomHeld(bool) override {}
    float GetZoomSensitivityScale() const override { return 1.0f; }
    std::optional<double> GetOwnFigureBodyYawOffset() const override { return std::nullopt; }
    void RestartAtRestoredMoment() override {}
};
