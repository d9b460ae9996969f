// The appearance filed beside a personal replay names the replay file's
// digest: that of the bytes on the disk, however many pieces they were
// written in, and that of the new replay when one replaces another.

#include "Game/Pawn/Public/ZvkPawnPersonalReplay.h"
#include "ZvkOpenSslDigest.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
bool FileReplay(const std::string& Target, int Ticks, float Yaw, std::string& OutError)
{
    zvk_replay Replay{};
    zvk_replay_begin(&Replay, nullptr, 0x1234, nullptr);
    zvk_usercmd Command{};
    Command.msec = 8;
    Command.angles[1] = Yaw;
    zvk_player_state State{};
    for (int Tick = 0; Tick < Ticks; ++Tick)
        zvk_replay_append(&Replay, &Command, &State);
    Replay.rules_hash = 0xBEEF;
    Replay.run_time = 8.0f * static_cast<float>(Ticks);
    FZvkGhostAppearance Appearance;
    Appearance.Gun = 7;
    const bool bFiled = ZvkWritePersonalReplayFile(Replay, Appearance, Target, OutError);
    zvk_replay_free(&Replay);
    return bFiled;
}
}

TEST(PersonalReplayDigest, TheAppearanceNamesTheDigestOfTheReplayOnDisk)
{
    struct FCase
    {
        const char* What;
        int Ticks;
    };
    // A tick's command is 20 bytes and every 125th keeps a keyframe of 2,204:
    // the longest run's file is some 650 KB.
    const FCase Cases[] = {{"one tick", 1}, {"a short run", 300}, {"a long run", 20000}};
    for (const FCase& Case : Cases)
    {
        FZvkTestFolder Profile;
        const std::string Target = Profile / "replays/best_00001234_0000beef.zvkr";
        std::string Error;
        // The second filing replaces the first with other bytes.
        for (const float Yaw : {10.0f, 20.0f})
        {
            ASSERT_TRUE(FileReplay(Target, Case.Ticks, Yaw, Error)) << Case.What << ": " << Error;
            const std::string Bytes = ZvkTestReadFile(Target);
            const std::string Appearance = ZvkTestReadFile(Target + ".appearance.json");
            EXPECT_NE(Appearance.find("\"" + ZvkTestOpenSslSha256(Bytes.data(), Bytes.size()) + "\""), std::string::npos)
                << Case.What << ", yaw " << Yaw << ": " << Appearance;
            EXPECT_EQ(ZvkLoadGhostAppearance(Target).Gun, 7) << Case.What << ", yaw " << Yaw;
        }
    }
}
