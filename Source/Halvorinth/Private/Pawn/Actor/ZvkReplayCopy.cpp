#include "Game/Pawn/Actor/ZvkReplayCopy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Records for the library's zvk_replay_free to release; null for none.
template <typename T>
T* AllocateRecords(uint32_t Count)
{
    if (Count == 0)
        return nullptr;
    T* Records = static_cast<T*>(std::calloc(Count, sizeof(T)));
    if (!Records)
    {
        std::fprintf(stderr, "zvk: out of memory copying a replay of %u records\n", Count);
        std::abort();
    }
    return Records;
}

template <typename T>
T* CopyRecords(const T* From, uint32_t Count)
{
    T* Records = From ? AllocateRecords<T>(Count) : nullptr;
    if (Records)
        std::memcpy(Records, From, sizeof(T) * Count);
    return Records;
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

void ZvkCopyReplayAsFiled(const zvk_replay& From, zvk_replay& Out)
{
    zvk_replay_free(&Out);
    Out.rules_hash = From.rules_hash;
    Out.map_hash = From.map_hash;
    Out.run_time = From.run_time;
    std::copy(From.start_origin, From.start_origin + 3, Out.start_origin);
    Out.loadout = From.loadout & ZVK_LOADOUT_ALL;
    Out.weapon_mode = From.weapon_mode >= 2 && From.weapon_mode <= 255 ? From.weapon_mode : 0;

    Out.commands = CopyRecords(From.commands, From.command_count);
    Out.command_count = Out.commands ? From.command_count : 0;
    Out.command_capacity = static_cast<int32_t>(Out.command_count);
    for (uint32_t Index = 0; Index < Out.command_count; ++Index)
        Out.commands[Index].spare = 0;
    Out.keyframes = CopyRecords(From.keyframes, From.keyframe_count);
    Out.keyframe_count = Out.keyframes ? From.keyframe_count : 0;
    Out.keyframe_capacity = static_cast<int32_t>(Out.keyframe_count);

    // Force Jump files hold a record per keyframe, and they and files with
    // gameplay images an image per keyframe, zeroes where none was taken.
    const bool bForceJump = (Out.loadout & ZVK_LOADOUT_FJ) != 0;
    if (bForceJump)
    {
        const uint32_t Count = std::min(From.forcejump_count, Out.keyframe_count);
        Out.forcejump_records = CopyRecords(From.forcejump_records, Count);
        Out.forcejump_count = Out.forcejump_records ? Count : 0;
    }
    if ((bForceJump || From.gameplay_image_count > 0) && Out.keyframe_count > 0)
    {
        Out.gameplay_images = AllocateRecords<zvk_gameplay_section>(Out.keyframe_count);
        Out.gameplay_image_count = Out.keyframe_count;
        for (uint32_t Index = 0; Index < std::min(From.gameplay_image_count, Out.keyframe_count); ++Index)
            Out.gameplay_images[Index] = FiledPart(From.gameplay_images[Index]);
    }
}
