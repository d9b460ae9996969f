/*
 * Decides whether a player may stand at a spot by running a chain of checks, from solid overlap
 * through trigger volumes and liquids to simulated movement; the first one that fails supplies the
 * message. The simulations use a fresh player state and a copy of the timer, so the caller's own
 * run does not move. ZvkCheckSavePointSpot tests Spot's pointers once for all its helpers, while a
 * direct call to ZvkIsOverPit needs them set already.
 */
#include "Game/Pawn/Practice/ZvkSavePoint.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{
constexpr uint32_t LavaOrSlime = ZVK_CONTENTS_LAVA | ZVK_CONTENTS_SLIME;
constexpr double FallTestMilliseconds = 3000.0;
// Ticks of rest needed in a row, so that one slow tick does not pass for a landing.
constexpr int32_t SettledTicks = 4;
// The most height that one tick of movement may change while the spot still counts as standing on
// ground.
constexpr float MostSettleHeight = 0.5f;

bool SameName(const char* A, const char* B, bool bIgnoreCase)
{
    return bIgnoreCase ? strcasecmp(A, B) == 0 : std::strcmp(A, B) == 0;
}

// The player box at a spot: its origin, its extents about it and the
// world box they make.
struct FSpotBox
{
    const float* Origin;
    float Mins[3];
    float Maxs[3];
    float WorldMin[3];
    float WorldMax[3];
};

// Reads only the world box, so WorldMin and WorldMax must be filled in before the call.
bool Touches(const FZvkSavePointSpot& Spot, const zvk_map_entity& Entity, const FSpotBox& Box)
{
    return zvk_world_brushes_touch_box(Spot.Course->world, Entity.first_brush, Entity.brush_count, Box.WorldMin, Box.WorldMax) != 0;
}

// A trigger may be made of curved patches instead of brushes.
bool TouchesTriggerPatches(const FZvkSavePointSpot& Spot, int32_t Entity, const FSpotBox& Box)
{
    float PatchMin[3];
    float PatchMax[3];
    if (!zvk_world_patch_trigger_bounds(Spot.Course->world, Entity, PatchMin, PatchMax))
        return false;
    // The bounds rule out distant patches before the exact test; boxes that merely share a face
    // still go on to it.
    for (int Axis = 0; Axis < 3; ++Axis)
        if (PatchMax[Axis] < Box.WorldMin[Axis] || PatchMin[Axis] > Box.WorldMax[Axis])
            return false;
    return zvk_world_patch_trigger_touches(Spot.Course->world, Entity, Box.Origin, Box.Mins, Box.Maxs) != 0;
}

zvk_usercmd StillCommand(const zvk_rules& Rules, float Pitch, float Yaw)
{
    zvk_usercmd Command{};
    // At least 1, because ZvkIsOverPit divides by this to get its tick count.
    Command.msec = std::max(Rules.command_msec, 1);
    Command.angles[0] = Pitch;
    Command.angles[1] = Yaw;
    return Command;
}

// The refusal of a Quake III trigger the box stands in, if any.
std::string QuakeTriggerRefusal(const FZvkSavePointSpot& Spot, const FSpotBox& Box)
{
    const zvk_map& Map = *Spot.MapEntities;
    for (int32_t Index = 0; Index < Map.entity_count; ++Index)
    {
        // The class name only picks a candidate message; the touch tests at the end of the loop
        // decide whether it is returned, so unrelated entities cost no geometry test.
        const zvk_map_entity& Entity = Map.entities[Index];
        const char* Name = Entity.classname;
        std::string Message;
        if (SameName(Name, "trigger_teleport", true))
            Message = "Can't set a save point in a teleporter";
        else if (SameName(Name, "trigger_push", true) || SameName(Name, "trigger_push_velocity", true))
            Message = "Can't set a save point on a jump pad";
        else if (SameName(Name, "trigger_hurt", true))
            Message = "Can't set a save point in a hurt volume";
        else if (SameName(Name, "trigger_multiple", true))
        {
            // A trigger_multiple is judged by what it fires: with target "t1", a target_push whose
            // targetname is "t1" makes it a jump pad. Several entities may share the name, so the
            // scan goes on until one of them yields a message.
            const char* Target = zvk_entity_value(&Entity, "target");
            for (int32_t Other = 0; Target && *Target && Other < Map.entity_count && Message.empty(); ++Other)
            {
                const char* TargetName = zvk_entity_value(&Map.entities[Other], "targetname");
                if (!TargetName || strcasecmp(TargetName, Target) != 0)
                    continue;
                const char* Kind = Map.entities[Other].classname;
                if (SameName(Kind, "target_kill", true))
                    Message = "Can't set a save point in a kill volume";
                else if (SameName(Kind, "target_teleporter", true))
                    Message = "Can't set a save point in a teleporter";
                else if (SameName(Kind, "target_push", true))
                    Message = "Can't set a save point on a jump pad";
            }
        }
        // Brushes are tried first, then patches, which are looked up by the entity's index instead
        // of its brush range.
        if (!Message.empty() && (Touches(Spot, Entity, Box) || TouchesTriggerPatches(Spot, Index, Box)))
            return Message;
    }
    return {};
}
}

bool ZvkIsOverPit(const FZvkSavePointSpot& Spot, const float Origin[3], float Pitch, float Yaw)
{
    auto State = std::make_unique<zvk_player_state>();
    zvk_ps_reset(State.get(), Origin);
    // Reset and update both change the timer, so they work on a copy and leave Spot.Timer as it
    // was.
    auto Timer = std::make_unique<zvk_timer>(*Spot.Timer);
    zvk_timer_reset(Timer.get());
    const zvk_usercmd Command = StillCommand(*Spot.Rules, Pitch, Yaw);
    // Rounding up covers the whole test time: 8 ms commands give 375 ticks, 7 ms commands give
    // 429.
    const int32_t Ticks = static_cast<int32_t>(std::ceil(FallTestMilliseconds / Command.msec));
    int32_t Settled = 0;
    for (int32_t Tick = 1; Tick <= Ticks; ++Tick)
    {
        float Before[3];
        std::memcpy(Before, State->origin, sizeof Before);
        zvk_pmove(Spot.Course, State.get(), &Command, Spot.Rules);
        const uint32_t Events = zvk_timer_update(Timer.get(), State.get(), Before, static_cast<uint64_t>(Tick));
        // Tested before the rest check, so a racer who lands inside a reset volume still counts as
        // fallen.
        if (State->origin[2] < Spot.KillHeight || (Events & ZVK_TIMER_EV_RESET))
            return true;
        const bool bStill = State->walking != 0 && zvk_ps_horizontal_speed(State.get()) < 1.0f && std::fabs(State->velocity[2]) < 1.0f;
        // One moving tick starts the count over.
        Settled = bStill ? Settled + 1 : 0;
        if (Settled >= SettledTicks)
            return false;
    }
    // Still moving when the time is up, without having met a pit, counts as no pit.
    return false;
}

std::string ZvkCheckSavePointSpot(const FZvkSavePointSpot& Spot, const float Origin[3], float Pitch, float Yaw)
{
    if (!Spot.Course || !Spot.Course->world || !Spot.MapEntities || !Spot.Timer || !Spot.Rules)
        return "No course to set a save point on";
    auto Fresh = std::make_unique<zvk_player_state>();
    zvk_ps_reset(Fresh.get(), Origin);
    FSpotBox Box{Origin, {}, {}, {}, {}};
    zvk_pm_bounds(Fresh.get(), Box.Mins, Box.Maxs);
    zvk_trace_result Trace{};
    // Start and end are the same point, so the trace only tells whether the box is already in
    // solid.
    zvk_trace_box(Spot.Course->world, &Trace, Origin, Origin, Box.Mins, Box.Maxs, ZVK_MASK_PLAYER);
    if (Trace.startsolid || Trace.allsolid)
        return "Can't set a save point here: no room to stand";
    // The brush and patch tests below depend on this world box, as does the feet height.
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        Box.WorldMin[Axis] = Origin[Axis] + Box.Mins[Axis];
        Box.WorldMax[Axis] = Origin[Axis] + Box.Maxs[Axis];
    }
    for (int32_t Volume = 0; Volume < Spot.Timer->volume_count; ++Volume)
        if (Spot.Timer->volumes[Volume].kind == ZVK_TIMER_VOLUME_RESET && zvk_timer_touches_trigger(Spot.Timer, Volume, Fresh.get()))
            return "Can't set a save point in a pit";

    const zvk_map& Map = *Spot.MapEntities;
    for (int32_t Index = 0; Index < Map.entity_count; ++Index)
    {
        const zvk_map_entity& Entity = Map.entities[Index];
        const bool bLaunch = SameName(Entity.classname, "trigger_launch", false) || SameName(Entity.classname, "trigger_launch_directed", false);
        // The mere presence of a preserve_speed key matters here, not its value; a
        // trigger_teleport without one is refused only by the Quake III check below.
        const bool bTeleport = SameName(Entity.classname, "trigger_teleport", false) && zvk_entity_value(&Entity, "preserve_speed");
        if ((bLaunch || bTeleport) && Touches(Spot, Entity, Box))
            return bLaunch ? "Can't set a save point on a launch pad" : "Can't set a save point in a teleporter";
    }
    if (zvk_gp_has_quake_items(Spot.Course))
    {
        const std::string Refusal = QuakeTriggerRefusal(Spot, Box);
        if (!Refusal.empty())
            return Refusal;
    }
    // A second point, one unit above the bottom of the box, catches liquid too shallow to reach
    // the origin.
    const float Feet[3] = {Origin[0], Origin[1], Box.WorldMin[2] + 1.0f};
    if ((zvk_world_point_contents(Spot.Course->world, Origin, nullptr) | zvk_world_point_contents(Spot.Course->world, Feet, nullptr)) & LavaOrSlime)
        return "Can't set a save point in lava or slime";
    if (ZvkIsOverPit(Spot, Origin, Pitch, Yaw))
        return "Can't set a save point over a pit";

    const zvk_usercmd Command = StillCommand(*Spot.Rules, 0.0f, 0.0f);
    // This moves Fresh, so it has to come after the reset volume check, which needs the player
    // exactly at the spot.
    zvk_pmove(Spot.Course, Fresh.get(), &Command, Spot.Rules);
    // With the player walking, settling from height 100 to 99.5 still passes, while 99.4 is
    // refused.
    if (Fresh->walking == 0 || std::fabs(Fresh->origin[2] - Origin[2]) > MostSettleHeight)
        return "Can't set a save point in mid-air";
    return {};
}
