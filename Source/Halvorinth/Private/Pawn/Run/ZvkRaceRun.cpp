// The race run's life cycle, its simulation and its rules.

#include "Game/Pawn/Public/ZvkRaceRun.h"

#include "Game/Pawn/Public/ZvkModule.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkRunSpeedTracker.h"

// The pawn is held by reference and must outlive the run.
FZvkRaceRun::FZvkRaceRun(AZvkPawn& InPawn) : Pawn(InPawn) {}

FZvkRaceRun::~FZvkRaceRun()
{
    zvk_replay_free(&RunReplay);
    zvk_replay_free(&BestReplay);
}

void FZvkRaceRun::BeginPlay(const float Origin[3])
{
    for (int32_t Axis = 0; Axis < 3; ++Axis)
        SpawnOrigin[Axis] = Origin[Axis];
    InitSimulation(SpawnOrigin, false);
    zvk_replay_free(&RunReplay);
    // The spill holds the older part of RunReplay, so the two are emptied together; otherwise the
    // last run's records could be put back into the next one.
    RunSpill.Reset();
    zvk_replay_free(&BestReplay);
    ResetRun();
}

void FZvkRaceRun::EndPlay()
{
    GetRunStore().WaitForBestSplitWrites();
    zvk_replay_free(&RunReplay);
    RunSpill.Reset();
    zvk_replay_free(&BestReplay);
}

IZvkRunStore& FZvkRaceRun::GetRunStore() const
{
    // A store set on the run takes the place of the local profile.
    return RunStore ? *RunStore : FZvkLocalProfile::Get();
}

FZvkRunSpeedTracker& FZvkRaceRun::SpeedTracker() const
{
    return ZvkFindRunSpeedTracker(Pawn);
}

// Starts the simulation afresh from the present rules, facing where the view looks. The tick count
// is read before the init and put back after it when the caller needs the count to run on.
void FZvkRaceRun::InitSimulation(const float Origin[3], bool bKeepTickCount)
{
    const uint64_t Ticks = Sim.tick_count;
    zvk_sim_init(&Sim, &Rules, Origin);
    if (bKeepTickCount)
        Sim.tick_count = Ticks;
    const float Angles[3] = {Pawn.View().Pitch(), Pawn.View().Yaw(), Pawn.View().Roll()};
    zvk_sim_set_angles(&Sim, Angles);
    Pawn.Weapons->LoadTrialWeapons();
}

// Unlike InitSimulation, this takes the angles from the caller, resets the timer and leaves the
// weapons alone.
void FZvkRaceRun::PoseAt(const float Point[3], const float Angles[3], bool bKeepTickCount)
{
    const uint64_t Ticks = Sim.tick_count;
    zvk_sim_init(&Sim, &Rules, Point);
    zvk_sim_set_angles(&Sim, Angles);
    zvk_timer_reset(&Timer);
    if (bKeepTickCount)
        Sim.tick_count = Ticks;
}

// Moves and angles are set before the frame is advanced, so that its ticks run on this frame's
// input. The hooks are static and get the run back through the last member, this. The course is
// handed over on every call, so a newly loaded one is picked up.
void FZvkRaceRun::Advance(int32_t Forward, int32_t Right, int32_t Up, uint32_t Buttons, const float Angles[3], int64_t Microseconds)
{
    const zvk_run_hooks Hooks = {&FZvkRaceRun::BeforeMoveHook, &FZvkRaceRun::AfterMoveHook, &FZvkRaceRun::AfterTimerHook,
                                 &FZvkRaceRun::AfterTickHook, this};
    zvk_sim_set_moves(&Sim, Forward, Right, Up, Buttons);
    zvk_sim_set_angles(&Sim, Angles);
    Race.course = Pawn.GetLoadedCourse();
    zvk_run_advance_frame(&Race, Microseconds, &Hooks);
}

void FZvkRaceRun::SetAngles(const float Angles[3])
{
    zvk_sim_set_angles(&Sim, Angles);
}

// Current and previous are made alike, so blending between them shows just this state, and the
// time left over from the last frame is dropped.
void FZvkRaceRun::ShowState(const zvk_player_state& State)
{
    Sim.current = State;
    Sim.previous = State;
    Sim.accumulator = 0;
}

void FZvkRaceRun::ResetTimer()
{
    zvk_timer_reset(&Timer);
}

void FZvkRaceRun::LoadCourseTimer(const zvk_course* Course, const zvk_map* Map)
{
    // Cleared even without a map, so that nothing of the last course stays in the timer.
    zvk_timer_clear(&Timer);
    if (Map)
        zvk_timer_load_map(&Timer, Course, Map);
}

// Builds the tuning from the library's defaults and the pawn's settings, then applies it to the
// present style. The loadout is bound last, after the tuning has been written.
void FZvkRaceRun::RebuildRules()
{
    // A tuning change voids the attempt under way.
    if (Pawn.HasBegunPlay())
        bRunCounts = false;
    zvk_tuning Tuning;
    zvk_tuning_defaults(&Tuning);
    Tuning.speed = Pawn.BaseSpeed;
    Tuning.air_control = Pawn.AirControl;
    Tuning.surf_accelerate = Pawn.SurfAccelerate;
    Tuning.surf_wish_speed = Pawn.SurfWishspeedCap;
    Tuning.boost = Pawn.bBoostEnabled ? 1 : 0;
    Tuning.boost_cooldown_msec = Pawn.BoostCooldownMs;
    Tuning.boost_fill_cap = Pawn.BoostExcessCap;
    Tuning.auto_jump = Pawn.bAutoHop ? 1 : 0;
    Tuning.snap_velocity = Pawn.bSnapVelocity ? 1 : 0;
    Tuning.revision = ZvkGetRulesRevision();
    zvk_rules_apply_tuning(&Rules, Rules.style, &Tuning);
    ++RulesWriteCount;
    BindLoadoutToLevel();
}

void FZvkRaceRun::BindLoadoutToLevel()
{
    // Counted before the branch, so that both ways of writing the loadout are covered. Counting
    // twice within one rebuild does no harm, since the hash only asks whether the count differs.
    ++RulesWriteCount;
    // A roguelite run's perks own the rules.
    if (Pawn.RogueRun->IsActive())
    {
        Rules.loadout = 0;
        return;
    }
    // LoadoutMask itself is kept when weapons are not supported; only the mask handed on becomes
    // 0.
    ZvkBindRulesToCourse(Rules, ZvkMovementWeaponsSupported() ? LoadoutMask : 0u, Pawn.GetLoadedCourse());
}

void FZvkRaceRun::SetStyleDefaults(uint32_t Style)
{
    zvk_rules_defaults(&Rules, Style);
    ++RulesWriteCount;
}

void FZvkRaceRun::SetRules(const zvk_rules& InRules, uint8_t InLoadoutMask)
{
    Rules = InRules;
    ++RulesWriteCount;
    LoadoutMask = InLoadoutMask;
}

uint32_t FZvkRaceRun::GetRulesHash() const
{
    // Every write of the rules moves their count on.
    if (HashedWriteCount != RulesWriteCount)
    {
        HashOfRules = zvk_rules_hash(&Rules);
        HashedWriteCount = RulesWriteCount;
    }
    return HashOfRules;
}

// Returns whether the rules really changed. RebuildRules voids the attempt in any case, so the
// flag is saved and put back when the hash is the same, for instance when the mask is held back
// because weapons are not supported. The new mask is kept either way.
bool FZvkRaceRun::ChangeLoadout(uint32_t Mask)
{
    const uint32_t HashBefore = GetRulesHash();
    const bool bCountedBefore = bRunCounts;
    LoadoutMask = static_cast<uint8_t>(Mask);
    RebuildRules();
    if (GetRulesHash() == HashBefore)
    {
        bRunCounts = bCountedBefore;
        return false;
    }
    // Needed before play has begun too, when RebuildRules leaves the flag alone.
    bRunCounts = false;
    return true;
}

std::string FZvkRaceRun::GetStyleName() const
{
    return zvk_style_name(Rules.style);
}

std::string FZvkRaceRun::GetLoadoutName() const
{
    return zvk_loadout_name(Rules.loadout);
}

void FZvkRaceRun::DropRunReplay()
{
    bSkipRunReplay = true;
    zvk_replay_free(&RunReplay);
    RunSpill.Reset();
}

void FZvkRaceRun::SetLastSplit(int32_t Index, float Seconds)
{
    LastSplitIndex = Index;
    LastSplitSeconds = Seconds;
}

void FZvkRaceRun::SetTargets(const FZvkRunTarget& PersonalBest, const FZvkRunTarget& Split)
{
    PersonalBestTarget = PersonalBest;
    SplitTarget = Split;
}
