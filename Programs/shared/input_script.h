// Input scripts: the held moves, buttons and view angles of a scripted race,
// one range of simulation ticks a line.
//
//   # comment
//   1-40      forward
//   41-60     forward right jump yaw=10..30
//   61        yaw=45 pitch=-10
//
// A line is a tick or a range FIRST-LAST (ticks count from 1, ranges in
// ascending order without overlap) followed by words: moves forward, back,
// left, right, up, down (full, or =1..127), buttons jump, boost, attack,
// use, grip, weapon=1..7, and angles pitch=, yaw=, roll= in degrees, either
// one value or FROM..TO turned evenly over the range. Moves and buttons hold
// for their range only; an angle holds until a line sets it again. Ticks
// between ranges hold nothing and keep the angles.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zvkprogram {

struct ScriptRange {
    uint64_t first = 0;
    uint64_t last = 0;
    int8_t forward = 0;
    int8_t right = 0;
    int8_t up = 0;
    uint32_t buttons = 0;
    bool has_angle[3] = {false, false, false}; // pitch, yaw, roll
    float angle_from[3] = {0, 0, 0};
    float angle_to[3] = {0, 0, 0};
};

struct InputScript {
    std::vector<ScriptRange> ranges;
    uint64_t LastTick() const { return ranges.empty() ? 0 : ranges.back().last; }
};

// The most ticks a script may cover (over two hours at 125 ticks a second).
inline constexpr uint64_t kScriptMaxTick = 1000000;

// Reads a whole script. On a bad line the script is left as it was and
// error gets one sentence beginning "line N: ".
bool ParseInputScript(std::string_view text, InputScript &script, std::string &error);

// The input of one tick.
struct TickInput {
    int8_t forward = 0;
    int8_t right = 0;
    int8_t up = 0;
    uint32_t buttons = 0;
    float angles[3] = {0, 0, 0};
};

// Plays a script tick by tick; ticks must be asked for in ascending order.
class ScriptCursor {
public:
    ScriptCursor(const InputScript &script, const float start_angles[3]);
    TickInput At(uint64_t tick);
    // The facing from here on for every angle the script does not set (after a teleport).
    void HoldAngles(const float angles[3]);

private:
    const InputScript &script_;
    std::size_t next_ = 0;
    float held_[3];
};

} // namespace zvkprogram
