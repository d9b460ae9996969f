#include "race_course.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace zvkcourse {
namespace {

std::string Tick(uint64_t tick) { return "tick " + std::to_string(tick); }

} // namespace

void PrintLine(const std::string &line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

// Integer arithmetic only, so no locale reaches it.
std::string Seconds(double ms)
{
    long long rounded = std::llround(ms < 0 ? 0 : ms);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld.%03lld", rounded / 1000, rounded % 1000);
    return buffer;
}

bool LoadRaceCourse(const std::string &path, const std::string &text, RaceCourse &course)
{
    PrintLine("course: " + path);
    char err[256] = {0};
    if (!zvk_map_read(course.world.get(), text.c_str(), &course.map, nullptr, nullptr, err, sizeof err)) {
        PrintLine(std::string("result: refused: ") + err);
        return false;
    }
    course.map_hash = zvk_map_text_hash(text.c_str());
    zvk_timer_clear(&course.timer);
    zvk_timer_load_map(&course.timer, course.world.get(), &course.map);
    for (int32_t i = 0; i < course.timer.volume_count; i++)
        course.volumes[course.timer.volumes[i].kind]++;
    course.spawn = zvk_map_find_entity(&course.map, "info_player_start");
    const char *refusal = !course.spawn                                   ? "the course has no info_player_start."
                          : course.volumes[ZVK_TIMER_VOLUME_START] == 0  ? "the course has no start volume."
                          : course.volumes[ZVK_TIMER_VOLUME_FINISH] == 0 ? "the course has no finish volume."
                                                                         : nullptr;
    if (refusal) {
        PrintLine(std::string("result: refused: ") + refusal);
        return false;
    }
    return true;
}

void PrintVolumes(const RaceCourse &course)
{
    PrintLine("volumes: " + std::to_string(course.volumes[ZVK_TIMER_VOLUME_START]) + " start, " +
              std::to_string(course.volumes[ZVK_TIMER_VOLUME_CHECKPOINT]) + " checkpoint, " +
              std::to_string(course.volumes[ZVK_TIMER_VOLUME_FINISH]) + " finish, " +
              std::to_string(course.volumes[ZVK_TIMER_VOLUME_RESET]) + " reset");
}

void UpdateTimer(zvk_timer &timer, const zvk_player_state &state, const float old_origin[3], uint64_t tick,
                 double tick_ms)
{
    int32_t hit_before[ZVK_TIMER_MAX_CHECKPOINTS];
    std::memcpy(hit_before, timer.checkpoint_hit, sizeof hit_before);
    const uint32_t bits = zvk_timer_update(&timer, &state, old_origin, tick);

    if (bits & ZVK_TIMER_EV_STARTED)
        PrintLine("start: " + Tick(tick));
    if (bits & ZVK_TIMER_EV_CHECKPOINT) {
        for (int32_t n = 0; n < ZVK_TIMER_MAX_CHECKPOINTS; n++) {
            if (timer.checkpoint_hit[n] && !hit_before[n])
                PrintLine("checkpoint " + std::to_string(n) + ": " + Tick(tick) + ", split " +
                          Seconds(zvk_timer_split(&timer, n, tick_ms)));
        }
    }
    if (bits & ZVK_TIMER_EV_FINISHED)
        PrintLine("finish: " + Tick(tick) + ", time " + Seconds(zvk_timer_elapsed(&timer, tick, tick_ms)));
    if (bits & ZVK_TIMER_EV_RESET)
        PrintLine("reset: " + Tick(tick));
}

} // namespace zvkcourse
