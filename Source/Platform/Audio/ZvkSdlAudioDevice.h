#pragma once

#include "Platform/Audio/ZvkMixingAudioDevice.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace hv
{
// The mixer played on the machine's default SDL2 output at 48 kHz, signed
// 16-bit stereo; SDL converts when the hardware wants another format.
class SdlAudioDevice : public MixingAudioDevice
{
public:
    static constexpr int32_t OutputSampleRate = 48000;

    // Null with a sentence in OutError when there is no sound device to open.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& OutError);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // The name of SDL's audio driver in use ("pulseaudio", "dummy", ...).
    std::string GetDriverName() const;
    // How many frames the output has taken so far.
    uint64_t GetFramesDelivered() const { return FramesDelivered.load(); }

private:
    SdlAudioDevice();
    static void FillOutput(void* Self, uint8_t* Stream, int Bytes);

    uint32_t Output = 0;
    std::atomic<uint64_t> FramesDelivered{0};
};

// The SDL device, else the null device with the reason in OutNotice, so
// that a machine without sound still runs the game.
std::shared_ptr<AudioDevice> OpenSdlAudioOrNull(std::string& OutNotice);
}
