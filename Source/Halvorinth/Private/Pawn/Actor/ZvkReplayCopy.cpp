#include "Game/Pawn/Actor/ZvkReplayCopy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// The records trimmed to Count, for the library's zvk_replay_free to
// release; null for none. Past Size, they read as zeroes.
template <typename T>
T* Resized(T* Records, uint32_t Size, uint32_t Count)
{
    if (Count == 0)
    {
        std::free(Records);
        return nullptr;
    }
    T* Kept = static_cast<T*>(std::realloc(Records, sizeof(T) * Count));
    if (!Kept)
    {
        std::fprintf(stderr, "zvk: out of memory keeping a replay of %u records\n", Count);
        std::abort();
    }
    if (Size < Count)
        std::memset(static_cast<void*>(Kept + Size), 0, sizeof(T) * (Count - Size));
    return Kept;
}

// A file keeps an inactive image as zeroes and an active one up to its
// counts; the rest reads back as zeroes.
zvk_gameplay_section FiledPart(const zvk_gameplay_section& Image)
{
    if (!Image.active)
        return zvk_gameplay_section{};
    zvk_gameplay_section Kept = Image;
    std::fill(Kept.item_ready + std::clamp(Kept.item_count, 0, ZVK_GP_MAX_ITEMS), Kept.item_ready + ZVK_GP_MAX_ITEMS, 0);
    std::fill(Kept.timer + std::clamp(Kept.timer_count, 0, ZVK_GP_MAX_TIMERS), Kept.timer + ZVK_GP_MAX_TIMERS, 0);
    std::fill(Kept.mover_state + std::clamp(Kept.mover_count, 0, ZVK_GP_MAX_MOVERS), Kept.mover_state + ZVK_GP_MAX_MOVERS,
              zvk_gp_mover_state{});
    return Kept;
}
}

void ZvkTakeReplayAsFiled(zvk_replay& From, zvk_replay& Out)
{
    zvk_replay_free(&Out);
    Out = From;
    From = zvk_replay{};
    Out.loadout = Out.loadout & ZVK_LOADOUT_ALL;
    Out.weapon_mode = Out.weapon_mode >= 2 && Out.weapon_mode <= 255 ? Out.weapon_mode : 0;

    Out.commands = Resized(Out.commands, Out.command_count, Out.commands ? Out.command_count : 0);
    Out.command_count = Out.commands ? Out.command_count : 0;
    Out.command_capacity = static_cast<int32_t>(Out.command_count);
    for (uint32_t Index = 0; Index < Out.command_count; ++Index)
        Out.commands[Index].spare = 0;
    Out.keyframes = Resized(Out.keyframes, Out.keyframe_count, Out.keyframes ? Out.keyframe_count : 0);
    Out.keyframe_count = Out.keyframes ? Out.keyframe_count : 0;
    Out.keyframe_capacity = static_cast<int32_t>(Out.keyframe_count);

    // Force Jump files hold a record per keyframe, and they and files with
    // gameplay images an image per keyframe, zeroes where none was taken.
    const bool bForceJump = (Out.loadout & ZVK_LOADOUT_FJ) != 0;
    const uint32_t ForceJumps = bForceJump && Out.forcejump_records ? std::min(Out.forcejump_count, Out.keyframe_count) : 0;
    Out.forcejump_records = Resized(Out.forcejump_records, ForceJumps, ForceJumps);
    Out.forcejump_count = ForceJumps;
    const uint32_t Images = (bForceJump || Out.gameplay_image_count > 0) ? Out.keyframe_count : 0;
    const uint32_t Taken = std::min(Out.gameplay_image_count, Images);
    Out.gameplay_images = Resized(Out.gameplay_images, Taken, Images);
    Out.gameplay_image_count = Images;
    for (uint32_t Index = 0; Index < Taken; ++Index)
        Out.gameplay_images[Index] = FiledPart(Out.gameplay_images[Index]);
}
