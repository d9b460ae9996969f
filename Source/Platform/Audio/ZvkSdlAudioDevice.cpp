/*
 * Connects the mixing device to SDL, which pulls sound by calling FillOutput on its own thread.
 * Open starts SDL's audio, builds the device, opens the output and only then lets it run; the
 * destructor undoes this in reverse. OpenSdlAudioOrNull falls back to a silent device when any of
 * that fails.
 */
#include "Platform/Audio/ZvkSdlAudioDevice.h"

#include "Platform/Public/World/ZvkNullAudio.h"

#include <SDL.h>

namespace hv
{
namespace
{
// About 21 ms at 48 kHz: short enough for footsteps to land with the step.
constexpr Uint16 OutputBufferFrames = 1024;
constexpr int BytesPerFrame = 2 * int(sizeof(int16_t));
}

SdlAudioDevice::SdlAudioDevice() : MixingAudioDevice(OutputSampleRate)
{
}

SdlAudioDevice::~SdlAudioDevice()
{
    // Closing waits for a running callback, so the mixer outlives it.
    if (Output != 0)
        SDL_CloseAudioDevice(Output);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& OutError)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        OutError = std::string("No sound: SDL's audio could not start (") + SDL_GetError() + ").";
        return nullptr;
    }
    // From here on the destructor balances the SDL_InitSubSystem above, also when opening fails
    // and Output is still 0. The constructor is private, which rules out std::make_unique.
    std::unique_ptr<SdlAudioDevice> Made(new SdlAudioDevice());
    SDL_AudioSpec Wanted{};
    Wanted.freq = OutputSampleRate;
    Wanted.format = AUDIO_S16SYS;
    Wanted.channels = 2;
    Wanted.samples = OutputBufferFrames;
    Wanted.callback = &SdlAudioDevice::FillOutput;
    Wanted.userdata = Made.get();
    SDL_AudioSpec Obtained{};
    // With no changes allowed, SDL keeps to the wanted format, and FillOutput can count on 16-bit
    // stereo.
    Made->Output = SDL_OpenAudioDevice(nullptr, 0, &Wanted, &Obtained, 0);
    if (Made->Output == 0)
    {
        OutError = std::string("No sound: the default audio device could not be opened (") + SDL_GetError() + ").";
        return nullptr;
    }
    // SDL opens a device paused; the callbacks start here.
    SDL_PauseAudioDevice(Made->Output, 0);
    return Made;
}

void SdlAudioDevice::FillOutput(void* Self, uint8_t* Stream, int Bytes)
{
    SdlAudioDevice& Device = *static_cast<SdlAudioDevice*>(Self);
    // Four bytes a frame, so 4096 bytes are 1024 frames.
    const int32_t Frames = Bytes / BytesPerFrame;
    Device.Render(reinterpret_cast<int16_t*>(Stream), Frames);
    Device.FramesDelivered += uint64_t(Frames);
}

std::string SdlAudioDevice::GetDriverName() const
{
    const char* Driver = SDL_GetCurrentAudioDriver();
    // SDL gives null when no driver is running, and a std::string must not be built from that.
    return Driver ? Driver : "";
}

std::shared_ptr<AudioDevice> OpenSdlAudioOrNull(std::string& OutNotice)
{
    if (std::shared_ptr<AudioDevice> Opened = SdlAudioDevice::Open(OutNotice))
        return Opened;
    OutNotice += " The game runs silent.";
    return std::make_shared<NullAudioDevice>();
}
}
