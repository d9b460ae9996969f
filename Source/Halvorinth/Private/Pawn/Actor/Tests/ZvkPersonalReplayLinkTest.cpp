// A best replay, or its appearance, that is a link to a file elsewhere:
// the next best neither copies that file into the profile nor writes
// through the link.

#include "Game/Pawn/Public/ZvkPawnPersonalReplay.h"
#include "ZvkTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
// Files a replay of 50 ticks at 8 ms each, hence the run time of 400. The test calls it twice on
// one target: first to create real files, then to meet the link.
bool FileReplay(const std::string& Target, std::string& OutError)
{
    zvk_replay Replay{};
    zvk_replay_begin(&Replay, nullptr, 0x1234, nullptr);
    zvk_usercmd Command{};
    Command.msec = 8;
    zvk_player_state State{};
    for (int Tick = 0; Tick < 50; ++Tick)
        zvk_replay_append(&Replay, &Command, &State);
    Replay.rules_hash = 0xBEEF;
    Replay.run_time = 400.0f;
    const bool bFiled = ZvkWritePersonalReplayFile(Replay, FZvkGhostAppearance{}, Target, OutError);
    zvk_replay_free(&Replay);
    return bFiled;
}

// Every file of the replays folder whose bytes equal Secret.
size_t CopiesOf(const std::string& Folder, const std::string& Secret)
{
    size_t Count = 0;
    // is_regular_file follows links, so without the is_symlink test the planted link itself would
    // read as Secret and count as a copy.
    for (const auto& Entry : std::filesystem::directory_iterator(Folder))
        if (!Entry.is_symlink() && Entry.is_regular_file() && ZvkTestReadFile(Entry.path().string()) == Secret)
            ++Count;
    return Count;
}
}

TEST(PersonalReplayLink, ALinkedReplayOrAppearanceIsRefusedAndNeverCopied)
{
    for (const char* Linked : {"best_00001234_0000beef.zvkr", "best_00001234_0000beef.zvkr.appearance.json"})
    {
        FZvkTestFolder Outside;
        FZvkTestFolder Profile;
        const std::string Secret = "bytes that belong to another folder";
        ZvkTestWriteFile(Outside / "secret", Secret);
        const std::string Replays = Profile / "replays";
        const std::string Target = Replays + "/best_00001234_0000beef.zvkr";
        std::string Error;
        ASSERT_TRUE(FileReplay(Target, Error)) << Error;
        const std::string Before = ZvkTestReadFile(Target);
        // The first filing left a real file under this name; it has to go first, since
        // create_symlink fails on a name that exists.
        std::filesystem::remove(Replays + "/" + Linked);
        std::filesystem::create_symlink(Outside / "secret", Replays + "/" + Linked);

        EXPECT_FALSE(FileReplay(Target, Error)) << Linked;
        EXPECT_NE(Error.find("link"), std::string::npos) << Error;
        EXPECT_EQ(CopiesOf(Replays, Secret), 0u) << Linked << ": the linked file was copied into the profile";
        EXPECT_EQ(ZvkTestReadFile(Outside / "secret"), Secret) << Linked << ": written through the link";
        // Replacing the link with a regular file would also leave the secret untouched, so the
        // link itself must still be there.
        EXPECT_TRUE(std::filesystem::is_symlink(Replays + "/" + Linked));
        // With the replay itself linked, reading Target would give the secret's bytes, so
        // comparing with Before only makes sense when the appearance is the link.
        if (std::string(Linked).ends_with(".zvkr"))
            continue;
        EXPECT_EQ(ZvkTestReadFile(Target), Before) << "the replay moved although the filing was refused";
    }
}
