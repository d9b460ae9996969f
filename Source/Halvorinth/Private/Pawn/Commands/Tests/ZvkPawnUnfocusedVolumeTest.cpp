// The game's volume while another window has the focus: from ui.json as
// the console is made, and from s_muteWhenUnfocused.
#include "ZvkPawnTestFixture.h"

#include "Platform/Public/World/ZvkAudioDevice.h"
#include "Platform/Public/World/ZvkEngineLoop.h"

#include <fstream>

namespace
{
class FZvkPawnUnfocusedVolumeTest : public FZvkGameTest
{
protected:
    // Asked for at each call, so a check made after another StartGame reads the device of the game
    // then running.
    hv::AudioDevice& Audio() { return Game->GetEngine().GetAudioDevice(); }
    std::vector<std::string> Type(const std::string& Line)
    {
        std::vector<std::string> Answers;
        // The handler holds a reference to the local list and must be removed before returning;
        // left in place, the next printed line would write to a vector that no longer exists. It
        // is added per call because StartGame may have put another pawn in place.
        auto Heard = Pawn->OnConsolePrinted.Add([&Answers](const std::string&, const std::string& Text) { Answers.push_back(Text); });
        Pawn->SubmitConsoleInput(Line);
        Pawn->OnConsolePrinted.Remove(Heard);
        return Answers;
    }
};
}

TEST_F(FZvkPawnUnfocusedVolumeTest, AStoredMuteSetsTheVolumeOfAnUnfocusedWindowAtStart)
{
    const struct
    {
        const char* UiJson;
        float Multiplier;
    } Cases[] = {
        {R"({"muteWhenUnfocused": true})", 0.0f},
        {R"({"muteWhenUnfocused": false})", 1.0f},
        {R"({"muteWhenUnfocused": 1})", 0.0f},
        {R"({"muteWhenUnfocused": 0})", 1.0f},
        {R"({"muteWhenUnfocused": "yes"})", 1.0f},
        {R"({"muteWhenUnfocused": -1})", 1.0f},
        {R"({"consoleHeight": 0.5})", 1.0f},
        {nullptr, 1.0f},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.UiJson ? Case.UiJson : "no ui.json");
        // Removed first so that no row sees the file of the row before, above all the last row,
        // which needs no file at all. The file has to be in place before StartGame, which reads
        // it.
        std::filesystem::remove(Profile("ui.json"));
        // The temporary stream closes at the end of its statement, so the text is on disk before
        // the game starts.
        if (Case.UiJson)
            std::ofstream(Profile("ui.json")) << Case.UiJson;
        StartGame();
        EXPECT_EQ(Audio().GetUnfocusedVolumeMultiplier(), Case.Multiplier);
    }
}

TEST_F(FZvkPawnUnfocusedVolumeTest, SMuteWhenUnfocusedAnswersSetsTheVolumeAndKeepsItForTheNextStart)
{
    const struct
    {
        const char* Line;
        std::vector<std::string> Answer;
        float Multiplier;
    } Cases[] = {
        {"s_muteWhenUnfocused 1", {"The game is silent while another window has the focus."}, 0.0f},
        {"s_muteWhenUnfocused loud", {"s_muteWhenUnfocused takes 0 or 1."}, 0.0f},
        {"s_muteWhenUnfocused 2", {"s_muteWhenUnfocused takes 0 or 1."}, 0.0f},
        {"s_muteWhenUnfocused 0", {"The game keeps playing sound while another window has the focus."}, 1.0f},
    };
    StartGame();
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        EXPECT_EQ(Type(Case.Line), Case.Answer);
        // Checked twice, at once for the running game and again after a restart for the stored
        // value.
        EXPECT_EQ(Audio().GetUnfocusedVolumeMultiplier(), Case.Multiplier);
        // The next game reads what ui.json kept.
        StartGame();
        EXPECT_EQ(Audio().GetUnfocusedVolumeMultiplier(), Case.Multiplier);
    }
}

TEST_F(FZvkPawnUnfocusedVolumeTest, WithoutAStoredValueTheNameReadsTheEnginesVolume)
{
    StartGame();
    const struct
    {
        float Multiplier;
        const char* Shown;
    } Cases[] = {{1.0f, "s_muteWhenUnfocused: 0"}, {0.0f, "s_muteWhenUnfocused: 1"}, {0.5f, "s_muteWhenUnfocused: 0"}};
    for (const auto& Case : Cases)
    {
        Audio().SetUnfocusedVolumeMultiplier(Case.Multiplier);
        const std::vector<std::string> Answer = Type("s_muteWhenUnfocused");
        ASSERT_FALSE(Answer.empty()) << Case.Multiplier;
        // Just the beginning is compared, which leaves the rest of the line free to change.
        EXPECT_TRUE(Answer.front().starts_with(Case.Shown)) << Answer.front();
    }
}
