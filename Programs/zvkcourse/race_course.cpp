/*
 * Prepares a course for a timed run and turns the run timer's events into printed lines. Loading
 * fills the caller's RaceCourse with world, map, timer volumes, spawn and text hash; binding rules
 * and printing volumes both read that object, so they come after a successful load. Events reach
 * the printer either straight from a run or through UpdateTimer, which ticks a timer first.
 */
#include "race_course.h"

namespace zvkcourse {
namespace {

std::string Tick(uint64_t tick) { return "tick " + std::to_string(tick); }

// Ties the face mesh to a scope so that each return from the loader frees it; copying is deleted
// because two owners would free the same mesh.
struct MeshOwner {
    zvk_face_mesh mesh;
    MeshOwner() { zvk_mesh_init(&mesh); }
    MeshOwner(const MeshOwner &) = delete;
    MeshOwner &operator=(const MeshOwner &) = delete;
    ~MeshOwner() { zvk_mesh_free(&mesh); }
};

} // namespace

bool LoadRaceCourse(const std::string &path, const std::string &text, RaceCourse &course)
{
    PrintLine("course: " + path);
    char err[256] = {0};
    MeshOwner faces;
    if (!zvk_course_load(&course.loaded, text.c_str(), &course.map, &faces.mesh, nullptr, err, sizeof err)) {
        PrintLine(std::string("result: refused: ") + err);
        return false;
    }
    // The rails are laid from the faces, so this has to happen while the mesh is still alive; it
    // is freed when the function returns.
    zvk_world_add_course_rails(course.loaded.world, &faces.mesh); // as the game lays them
    course.map_hash = zvk_map_text_hash(text.c_str());
    zvk_timer_clear(&course.timer);
    zvk_timer_load_map(&course.timer, &course.loaded, &course.map);
    // The counts are added to what is already there, so the course must be freshly constructed.
    // Volumes of kinds start, checkpoint, checkpoint and finish give 1, 2 and 1, with reset left
    // at 0.
    for (int32_t i = 0; i < course.timer.volume_count; i++)
        course.volumes[course.timer.volumes[i].kind]++;
    course.spawn = zvk_map_find_entity(&course.map, "info_player_start");
    // The first failed test gives the reason: a course lacking both spawn and finish volume
    // reports only the spawn.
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

void BindCourseRules(zvk_rules &rules, uint32_t style, uint32_t loadout, int32_t weapon_mode, const zvk_course *course)
{
    // Replays are matched to a style by binding each style through here and comparing the rules'
    // hash, so changing a step can leave existing recordings without a match.
    zvk_rules_apply_tuning(&rules, style, nullptr);
    zvk_rules_set_loadout(&rules, course, loadout, weapon_mode);
    zvk_rules_bind_patches(&rules, course->world);
    zvk_rules_bind_gameplay(&rules, course);
}

void PrintVolumes(const RaceCourse &course)
{
    PrintLine("volumes: " + std::to_string(course.volumes[ZVK_TIMER_VOLUME_START]) + " start, " +
              std::to_string(course.volumes[ZVK_TIMER_VOLUME_CHECKPOINT]) + " checkpoint, " +
              std::to_string(course.volumes[ZVK_TIMER_VOLUME_FINISH]) + " finish, " +
              std::to_string(course.volumes[ZVK_TIMER_VOLUME_RESET]) + " reset");
}

void PrintRunEvents(const zvk_run_events &events)
{
    for (int32_t i = 0; i < events.count; i++) {
        const zvk_run_event &event = events.events[i];
        switch (event.kind) {
        case ZVK_RUN_EV_START:
            PrintLine("start: " + Tick(event.tick));
            break;
        case ZVK_RUN_EV_CHECKPOINT:
            PrintLine("checkpoint " + std::to_string(event.checkpoint) + ": " + Tick(event.tick) + ", split " +
                      Seconds(event.time_ms));
            break;
        case ZVK_RUN_EV_FINISH:
            PrintLine("finish: " + Tick(event.tick) + ", time " + Seconds(event.time_ms));
            break;
        case ZVK_RUN_EV_RESET:
            PrintLine("reset: " + Tick(event.tick));
            break;
        // Other kinds, such as the teleport event the race loop looks for, print nothing.
        default:
            break;
        }
    }
}

uint32_t UpdateTimer(zvk_timer &timer, const zvk_player_state &state, const float old_origin[3], uint64_t tick,
                     double tick_ms)
{
    zvk_run_events events;
    // The bits go back to the caller because the re-run of a recording uses those of its finishing
    // tick to decide whether that tick counts.
    const uint32_t bits = zvk_timer_update_events(&timer, &state, old_origin, tick, tick_ms, &events);
    PrintRunEvents(events);
    return bits;
}

} // namespace zvkcourse
