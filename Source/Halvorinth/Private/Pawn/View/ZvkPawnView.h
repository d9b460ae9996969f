#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

// Where the player looks and from where: the view angles, the posed
// camera's origin, the racer the spectator camera follows and the clock
// the figures animate on, which runs at the practice tools' time scale.
class FZvkPawnView
{
public:
    float Pitch() const { return ViewPitch; }
    float Yaw() const { return ViewYaw; }
    float Roll() const { return ViewRoll; }
    void SetPitch(float Value) { ViewPitch = Value; }
    void SetYaw(float Value) { ViewYaw = Value; }
    void SetRoll(float Value) { ViewRoll = Value; }

    // Bumped whenever the run puts the view back (a respawn, a restart, a
    // rewind): the readers that smooth the view start afresh.
    int32_t ResetCount() const { return ViewResetCount; }
    void NoteReset() { ++ViewResetCount; }

    // Where a pose or a photo placed the camera.
    const float* PosedCameraOrigin() const { return PosedOrigin; }
    void SetPosedCameraOrigin(const float Origin[3]) { std::copy_n(Origin, 3, PosedOrigin); }

    // Empty for the free camera.
    const std::string& FollowedRacer() const { return Followed; }
    void SetFollowedRacer(std::string Racer) { Followed = std::move(Racer); }

    double ScaledClock() const { return Clock; }
    void AdvanceScaledClock(double Seconds) { Clock += Seconds; }

private:
    float ViewPitch = 0.0f;
    float ViewYaw = 0.0f;
    float ViewRoll = 0.0f;
    int32_t ViewResetCount = 0;
    float PosedOrigin[3] = {0.0f, 0.0f, 0.0f};
    std::string Followed;
    double Clock = 0.0;
};
