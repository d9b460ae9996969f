/*
 * Opens SDL audio under a driver chosen through the environment, once with a driver that needs no
 * hardware and once with one that does not exist. The first test checks that mixed frames are
 * really taken, the second that the game still gets a working device object and a notice.
 */
#include "Platform/Audio/ZvkSdlAudioDevice.h"
#include "Platform/Public/World/ZvkNullAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{
// Sets SDL's audio driver for one test and puts the old choice back.
class FAudioDriverChoice
{
public:
    explicit FAudioDriverChoice(const char* Driver)
    {
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* Old = std::getenv("SDL_AUDIODRIVER"))
            Previous = Old;
        setenv("SDL_AUDIODRIVER", Driver, 1);
    }
    ~FAudioDriverChoice()
    {
        if (Previous.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", Previous.c_str(), 1);
    }

private:
    std::string Previous;
};

TEST(SdlAudioDevice, TheDummyDriverOpensAndTakesMixedFrames)
{
    // The driver has to be chosen before the device is opened, since SDL reads the variable when
    // its audio starts.
    const FAudioDriverChoice Dummy("dummy");
    std::string Error;
    std::unique_ptr<hv::SdlAudioDevice> Device = hv::SdlAudioDevice::Open(Error);
    if (!Device)
        GTEST_SKIP() << "SDL's dummy audio driver cannot be opened here: " << Error;
    EXPECT_EQ(Device->GetDriverName(), "dummy");
    EXPECT_EQ(Device->GetSampleRate(), 48000);

    auto Wave = hv::NewSharedObject<hv::SoundWave>(nullptr, "S_hum");
    // One second of sound, so the voice is still live when it is counted just below.
    ASSERT_TRUE(Wave->SetPcm({48000, 1, std::vector<int16_t>(48000, 1000)}, Error)) << Error;
    Wave->SetPath("/Game/Audio/S_hum.S_hum");
    Device->PlaySound2D(Wave, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(Device->GetLiveVoiceCount(), 1);
    // The dummy driver asks for a buffer about every 21 ms.
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Frames are taken on another thread, so the test polls, and the deadline keeps a stalled
    // driver from hanging it.
    while (Device->GetFramesDelivered() == 0 && std::chrono::steady_clock::now() < Deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(Device->GetFramesDelivered(), 0u) << "the output thread takes frames from the mixer";
}

TEST(SdlAudioDevice, WithoutADeviceTheGameGetsTheNullDeviceAndASentence)
{
    const FAudioDriverChoice Missing("no-such-driver");
    std::string Notice;
    std::shared_ptr<hv::AudioDevice> Device = hv::OpenSdlAudioOrNull(Notice);
    ASSERT_TRUE(Device);
    EXPECT_TRUE(dynamic_cast<hv::NullAudioDevice*>(Device.get()));
    // Finding the text at position 0 makes this a check of the notice's beginning.
    EXPECT_EQ(Notice.rfind("No sound: ", 0), 0u) << Notice;
    EXPECT_NE(Notice.find("The game runs silent."), std::string::npos) << Notice;
}
}
