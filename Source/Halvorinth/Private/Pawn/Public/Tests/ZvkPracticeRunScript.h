#pragma once

#include "ZvkPawnTestFixture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The bundled course's first stretch out of the start volume, then back and
// forth on it with jumps and turns: the run keeps going for thirty seconds.
inline std::vector<FZvkScriptRange> ZvkBackAndForthScript()
{
    constexpr uint64_t ThirtySeconds = 3750;
    std::vector<FZvkScriptRange> Script = {ZvkFirstStepsScript[0], ZvkFirstStepsScript[1]};
    uint64_t First = 101;
    for (int Leg = 0; First <= ThirtySeconds; ++Leg)
    {
        const uint64_t Last = std::min<uint64_t>(First + 149, ThirtySeconds);
        const bool bBack = Leg % 2 == 0;
        Script.push_back({First, Last, static_cast<int8_t>(bBack ? -127 : 127), static_cast<int8_t>(Leg % 3 == 0 ? 127 : -64), Leg % 4 != 1,
                          -20.0f + 10.0f * static_cast<float>(Leg % 5), 15.0f - 7.0f * static_cast<float>(Leg % 3)});
        First = Last + 1;
    }
    return Script;
}

// The script on the run's own ticks: a rewind or a restored position moves
// the run back while the simulation's clock goes on, so the commands
// follow the run.
class FZvkRunTickInput final : public IZvkPawnTickInput
{
public:
    FZvkRunTickInput(std::vector<FZvkScriptRange> InScript, float InStartYaw) : Script(std::move(InScript)), StartYaw(InStartYaw) {}
    void FillCommand(uint64_t Tick, zvk_usercmd& Command) override { ZvkScriptCommand(Script, StartYaw, Tick - Offset, Command); }
    void HoldAngles(const float Angles[3]) override { StartYaw = Angles[1]; }
    int64_t FrameMicroseconds() const override { return 8000; }
    uint64_t Offset = 0;

private:
    std::vector<FZvkScriptRange> Script;
    float StartYaw;
};
