#pragma once

// A course loaded as the game loads one, raced under CPM with no weapons of
// its own, and runs of it recorded by the movement library's recorder: the
// source of real replays for the record ghost tests.

#include "Game/Pawn/Public/ZvkModule.h"
#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkGhostInfo.h"
#include "ZvkPawnTestFixture.h"
#include "ZvkTestSupport.h"
#include "zvk.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using FBytes = std::vector<uint8_t>;

struct FMapDeleter
{
    void operator()(zvk_map* Map) const
    {
        zvk_map_free(Map);
        delete Map;
    }
};

struct FReplay
{
    zvk_replay Replay{};
    FReplay() = default;
    FReplay(const FReplay&) = delete;
    FReplay& operator=(const FReplay&) = delete;
    ~FReplay() { zvk_replay_free(&Replay); }
};

// A course loaded as the game loads one, raced under CPM with no weapons
// of its own, and runs of it recorded by the movement library's recorder.
struct FCourse
{
    zvk_course Loaded{};
    std::unique_ptr<zvk_map, FMapDeleter> Map{new zvk_map{}};
    std::unique_ptr<zvk_timer> Timer = std::make_unique<zvk_timer>();
    zvk_rules Rules{};
    uint32_t MapHash = 0;
    const zvk_map_entity* Spawn = nullptr;

    explicit FCourse(const std::string& Path)
    {
        const std::string Text = ZvkTestReadFile(Path);
        zvk_face_mesh Faces;
        zvk_mesh_init(&Faces);
        char Error[256] = {0};
        bLoaded = zvk_course_load(&Loaded, Text.c_str(), Map.get(), &Faces, nullptr, Error, sizeof Error) != 0;
        if (bLoaded)
            zvk_world_add_course_rails(Loaded.world, &Faces);
        zvk_mesh_free(&Faces);
        MapHash = zvk_map_text_hash(Text.c_str());
        zvk_timer_clear(Timer.get());
        zvk_timer_load_map(Timer.get(), &Loaded, Map.get());
        Spawn = zvk_map_find_entity(Map.get(), "info_player_start");
        zvk_rules_apply_tuning(&Rules, ZVK_STYLE_CPM, nullptr);
        ZvkBindRulesToCourse(Rules, 0, &Loaded);
    }

    ~FCourse() { zvk_course_free(&Loaded); }
    FCourse(const FCourse&) = delete;
    FCourse& operator=(const FCourse&) = delete;

    // The rules of another style, bound to this course as the game binds them.
    zvk_rules BoundRules(uint32_t Style) const
    {
        zvk_rules Other;
        zvk_rules_apply_tuning(&Other, Style, nullptr);
        ZvkBindRulesToCourse(Other, 0, &Loaded);
        return Other;
    }

    // The run from the tick it starts in up to the one before its finish,
    // or, past the finish, every tick to the script's end.
    void Record(const std::vector<FZvkScriptRange>& Script, zvk_replay& Out, bool bPastFinish = false) const
    {
        struct FRun
        {
            zvk_sim Sim{};
            const FCourse* Course = nullptr;
            std::unique_ptr<zvk_timer> Timer;
            const std::vector<FZvkScriptRange>* Script = nullptr;
            zvk_replay* Replay = nullptr;
            bool bStarted = false;
            bool bPastFinish = false;
            float StartYaw = 0.0f;
        };
        auto Run = std::make_unique<FRun>();
        Run->Course = this;
        Run->Timer = std::make_unique<zvk_timer>(*Timer);
        Run->Script = &Script;
        Run->Replay = &Out;
        Run->bPastFinish = bPastFinish;
        Run->StartYaw = Spawn->yaw;
        zvk_sim_init(&Run->Sim, &Rules, Spawn->origin);
        const float Angles[3] = {0.0f, Spawn->yaw, 0.0f};
        zvk_sim_set_angles(&Run->Sim, Angles);
        Run->Sim.current.view_angles[1] = Spawn->yaw;
        Run->Sim.previous = Run->Sim.current;
        Run->Sim.pre_tick = [](void* User, zvk_usercmd* Command) {
            FRun& R = *static_cast<FRun*>(User);
            ZvkScriptCommand(*R.Script, R.StartYaw, R.Sim.tick_count + 1, *Command);
        };
        Run->Sim.pre_tick_user = Run.get();
        Run->Sim.post_tick = [](void* User, const zvk_usercmd* Command, zvk_sim* Sim, const zvk_player_state* Previous, uint64_t Tick) {
            FRun& R = *static_cast<FRun*>(User);
            const uint32_t Bits = zvk_timer_update(R.Timer.get(), &Sim->current, Previous->origin, Tick);
            if ((Bits & ZVK_TIMER_EV_STARTED) && !R.bStarted)
            {
                zvk_gp_restart(&R.Course->Loaded, &Sim->current, &R.Course->Rules);
                zvk_replay_begin(R.Replay, &R.Course->Rules, R.Course->MapHash, Sim->current.origin);
                R.bStarted = true;
            }
            if (R.bStarted && (R.Timer->state == ZVK_TIMER_RUNNING || R.bPastFinish))
                zvk_replay_append(R.Replay, Command, &Sim->current);
        };
        Run->Sim.post_tick_user = Run.get();
        while (Run->Sim.tick_count < ZvkScriptLastTick(Script))
            zvk_sim_advance(&Run->Sim, &Loaded, &Rules, 8000);
        Out.run_time = zvk_timer_elapsed(Run->Timer.get(), Run->Sim.tick_count, 8.0);
    }

    // The recording as the library writes it to a file.
    static FBytes FileBytes(const zvk_replay& Replay)
    {
        FZvkTestFolder Folder;
        const std::string Path = Folder / "run.zvkr";
        char Error[256] = {0};
        if (!zvk_replay_write(&Replay, Path.c_str(), Error, sizeof Error))
            return {};
        const std::string Text = ZvkTestReadFile(Path);
        return FBytes(Text.begin(), Text.end());
    }

    FZvkGhostInfo Describe(const FBytes& Bytes, float RunTime) const
    {
        FZvkGhostInfo Ghost;
        Ghost.Board = {"hv_first_steps", "CPM", MapHash, zvk_rules_hash(&Rules), ""};
        Ghost.Record = "r1";
        Ghost.Holder = "Runner";
        Ghost.Seconds = RunTime / 1000.0;
        Ghost.Sha256 = ZvkSha256Hex(Bytes.data(), static_cast<int64_t>(Bytes.size()));
        Ghost.Size = static_cast<int64_t>(Bytes.size());
        return Ghost;
    }

    bool bLoaded = false;
};

// A suite that records the bundled course's scripted run once, under CPM.
class FZvkRecordedRunSuite : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Course = new FCourse(ZvkFirstStepsMap);
        Run = new FReplay;
        Course->Record(ZvkFirstStepsScript, Run->Replay);
        RunBytes = new FBytes(FCourse::FileBytes(Run->Replay));
    }

    static void TearDownTestSuite()
    {
        delete RunBytes;
        delete Run;
        delete Course;
        RunBytes = nullptr;
        Run = nullptr;
        Course = nullptr;
    }

    static inline FCourse* Course = nullptr;
    static inline FReplay* Run = nullptr;
    static inline FBytes* RunBytes = nullptr;
};
