#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace hv
{
// The newest output of the process's mixing device, left and right
// interleaved, oldest first: up to Frames frames; none when nothing mixes.
// For whoever shows the sound, on any thread.
std::vector<int16_t> CopyRecentAudioOutput(int32_t Frames);

// The mixing device says where its output is read; an empty source stops it.
using RecentAudioOutputSource = std::function<std::vector<int16_t>(int32_t Frames)>;
void SetRecentAudioOutputSource(const void* Owner, RecentAudioOutputSource Source);
}
