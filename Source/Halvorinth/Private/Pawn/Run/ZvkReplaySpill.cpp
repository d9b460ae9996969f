#include "Game/Pawn/Run/ZvkReplaySpill.h"

#include "Platform/Public/Services/ZvkSpoolFile.h"

#include <cstdlib>
#include <cstring>

namespace
{
constexpr uint32_t PartCommands = FZvkReplaySpill::PartKeyframes * ZVK_REPLAY_KEYFRAME_INTERVAL;
constexpr size_t CommandBytes = PartCommands * sizeof(zvk_replay_command);
constexpr size_t PartBytes = CommandBytes + FZvkReplaySpill::PartKeyframes * sizeof(zvk_keyframe);

// The library's rule for record arrays, whose room follows from their
// count: a doubling from 256.
size_t RecordRoomFor(uint32_t Count)
{
    size_t Room = 256;
    while (Room < Count)
        Room *= 2;
    return Room;
}

template <typename T>
T* Allocated(size_t Count, bool bZeroed)
{
    return static_cast<T*>(bZeroed ? std::calloc(Count ? Count : 1, sizeof(T)) : std::malloc((Count ? Count : 1) * sizeof(T)));
}
}

FZvkReplaySpill::FZvkReplaySpill() = default;
FZvkReplaySpill::~FZvkReplaySpill() = default;

void FZvkReplaySpill::Reset()
{
    if (Spool && Spool.use_count() == 1)
        Spool->Forget(0);
    Parts.clear();
    Commands = 0;
    Keyframes = 0;
}

void FZvkReplaySpill::SetAsideOldest(zvk_replay& Replay)
{
    // Images and Force Jump records are kept a record a keyframe from the
    // first; a replay that has them keeps everything at hand.
    if (Replay.gameplay_image_count || Replay.forcejump_count || (Replay.loadout & ZVK_LOADOUT_FJ))
        return;
    if (!bSpoolTried)
    {
        bSpoolTried = true;
        Spool = hv::FZvkSpoolFile::Open();
    }
    if (!Spool)
        return;
    // A keyframe names the commands applied before it: those at hand count
    // from the first command at hand, those set aside from the run's start.
    std::vector<zvk_keyframe> Going(Replay.keyframes, Replay.keyframes + PartKeyframes);
    for (zvk_keyframe& Keyframe : Going)
        Keyframe.tick += Commands;
    // Made of its two halves as they are copied, with no zeros written first.
    std::vector<uint8_t> Part;
    Part.reserve(PartBytes);
    const auto* GoingCommands = reinterpret_cast<const uint8_t*>(Replay.commands);
    const auto* GoingKeyframes = reinterpret_cast<const uint8_t*>(Going.data());
    Part.insert(Part.end(), GoingCommands, GoingCommands + CommandBytes);
    Part.insert(Part.end(), GoingKeyframes, GoingKeyframes + PartKeyframes * sizeof(zvk_keyframe));
    const std::optional<hv::FZvkSpoolRun> Spooled = Spool->AppendRun(Part);
    if (!Spooled)
        return;
    Parts.push_back(*Spooled);
    Replay.command_count -= PartCommands;
    Replay.keyframe_count -= PartKeyframes;
    std::memmove(Replay.commands, Replay.commands + PartCommands, Replay.command_count * sizeof(zvk_replay_command));
    std::memmove(Replay.keyframes, Replay.keyframes + PartKeyframes, Replay.keyframe_count * sizeof(zvk_keyframe));
    for (uint32_t Index = 0; Index < Replay.keyframe_count; ++Index)
        Replay.keyframes[Index].tick -= PartCommands;
    Commands += PartCommands;
    Keyframes += PartKeyframes;
}

bool FZvkReplaySpill::Restore(zvk_replay& Replay)
{
    if (Parts.empty())
        return true;
    const uint32_t AllCommands = Commands + Replay.command_count;
    const uint32_t AllKeyframes = Keyframes + Replay.keyframe_count;
    zvk_replay_command* NewCommands = Allocated<zvk_replay_command>(AllCommands, false);
    zvk_keyframe* NewKeyframes = Allocated<zvk_keyframe>(AllKeyframes, false);
    zvk_gameplay_section* NewImages = Replay.gameplay_image_count ? Allocated<zvk_gameplay_section>(RecordRoomFor(Keyframes + Replay.gameplay_image_count), true) : nullptr;
    bool bRead = NewCommands && NewKeyframes && (NewImages || !Replay.gameplay_image_count);
    std::vector<uint8_t> Part;
    for (size_t Index = 0; bRead && Index < Parts.size(); ++Index)
    {
        bRead = Spool->ReadRun(Parts[Index], Part);
        if (!bRead)
            break;
        std::memcpy(NewCommands + Index * PartCommands, Part.data(), CommandBytes);
        std::memcpy(NewKeyframes + Index * PartKeyframes, Part.data() + CommandBytes, PartKeyframes * sizeof(zvk_keyframe));
    }
    if (!bRead)
    {
        std::free(NewCommands);
        std::free(NewKeyframes);
        std::free(NewImages);
        return false;
    }
    std::memcpy(NewCommands + Commands, Replay.commands, Replay.command_count * sizeof(zvk_replay_command));
    std::memcpy(NewKeyframes + Keyframes, Replay.keyframes, Replay.keyframe_count * sizeof(zvk_keyframe));
    for (uint32_t Index = Keyframes; Index < AllKeyframes; ++Index)
        NewKeyframes[Index].tick += Commands;
    // Images that began after a part was set aside: the keyframes before
    // them had none, as the library's own padding keeps them.
    if (NewImages)
    {
        std::memcpy(NewImages + Keyframes, Replay.gameplay_images, Replay.gameplay_image_count * sizeof(zvk_gameplay_section));
        std::free(Replay.gameplay_images);
        Replay.gameplay_images = NewImages;
        Replay.gameplay_image_count += Keyframes;
    }
    std::free(Replay.commands);
    std::free(Replay.keyframes);
    Replay.commands = NewCommands;
    Replay.command_count = AllCommands;
    Replay.command_capacity = static_cast<int32_t>(AllCommands ? AllCommands : 1);
    Replay.keyframes = NewKeyframes;
    Replay.keyframe_count = AllKeyframes;
    Replay.keyframe_capacity = static_cast<int32_t>(AllKeyframes ? AllKeyframes : 1);
    Reset();
    return true;
}
