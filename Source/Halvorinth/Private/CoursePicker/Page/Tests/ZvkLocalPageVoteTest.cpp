// The Local page online: where the server picks the courses, "Select map"
// and Enter send a course vote; where racers pick, the course is asked for.
#include "Game/CoursePicker/Public/ZvkCourseList.h"
#include "Game/CoursePicker/Public/ZvkLocalPage.h"
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"

#include <algorithm>
#include <filesystem>

namespace
{
// Searches depth first: the widget itself is tested before its children, and the first match in
// child order wins. A null start gives null.
template <typename T> std::shared_ptr<T> FindWidget(const std::shared_ptr<hv::Widget>& From, const std::function<bool(const T&)>& Match)
{
    if (!From)
        return nullptr;
    if (const auto Typed = std::dynamic_pointer_cast<T>(From); Typed && Match(*Typed))
        return Typed;
    std::shared_ptr<T> Found;
    // The callback returns nothing, so it cannot stop the walk. Once something is found, the
    // remaining siblings are still visited but skipped by the check on Found.
    From->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) {
        if (!Found)
            Found = FindWidget<T>(Child, Match);
    });
    return Found;
}

class FZvkLocalPageVoteTest : public FZvkPawnLobbyTest
{
protected:
    void TearDown() override
    {
        // Game and host go in the reverse of the order in which JoinAndPick made them, and both
        // before the base fixture takes down what it set up itself.
        Game.reset();
        Host.reset();
        FZvkPawnLobbyTest::TearDown();
    }

    template <typename T> std::shared_ptr<T> Find(const std::function<bool(const T&)>& Match = [](const T&) { return true; }) const
    {
        for (const std::shared_ptr<hv::Widget>& Root : Host->GetApp().GetRoots())
            if (std::shared_ptr<T> Found = FindWidget<T>(Root, Match))
                return Found;
        return nullptr;
    }

    // Joined to a peer that runs the bundled course and also offers
    // hv_second_go, the Local page shown with hv_second_go picked.
    void JoinAndPick(const std::string& Features)
    {
        // The second course has to be on disk and the catalog marked for a rescan before the game
        // starts, because the picker can only select a course that it lists.
        std::filesystem::copy_file(ZvkFirstStepsMap, Profile("maps/hv_second_go.map"));
        FZvkCourseCatalog::Get().MarkForRescan();
        std::string Error;
        Host = hv::UiViewportHost::Create(Error);
        ASSERT_TRUE(Host) << Error;
        StartGame();
        Peer = std::make_unique<FZvkScriptedPeer>();
        ASSERT_TRUE(Peer->IsListening());
        Pawn->ConnectLobby("127.0.0.1", Peer->Port());
        ASSERT_TRUE(FramesUntil([&] { return Peer->HeardLineWith("\"hello\""); }));
        // Features is pasted unescaped between the brackets of a JSON array, so a caller passes
        // either nothing or names with their quotes, such as "map_sessions".
        Peer->Say(R"({"type":"welcome","protocol":1,"course":"hv_first_steps","mode":"cpm","id":"me","features":[)" + Features +
                  R"(],"courses":["hv_first_steps","hv_second_go"]})"
                  "\n");
        ASSERT_TRUE(FramesUntil([&] { return Client() && Client()->bWelcomed && Pawn->CourseState().GetServerCourseId() == "hv_first_steps"; }));
        Pawn->frontendpage("local");
        Game->Step(3, 0.016f);
        Menu = Find<SZvkMainMenu>();
        Page = Find<SZvkLocalPage>();
        ASSERT_TRUE(Menu && Page);
        Page->GetGrid()->SelectIndex(Page->GetGrid()->IndexOfEntry("hv_second_go"));
        ASSERT_EQ(Page->GetState().SelectedCourseId, "hv_second_go");
        // Enter is sent through the application rather than to the page, so the page needs the
        // focus for its own key handler to get it.
        Host->GetApp().SetKeyboardFocus(Page);
    }

    // Returns true as soon as either request arrives, the wrong one included. Each test must
    // therefore check which message the peer heard.
    bool PressEnterAndListen()
    {
        Host->GetApp().ProcessKeyDown({"Enter", {}, false});
        return FramesUntil([&] { return Peer->HeardLineWith("\"vote_map\"") || Peer->HeardLineWith("\"select_course\""); });
    }

    std::unique_ptr<hv::UiViewportHost> Host;
    std::shared_ptr<SZvkMainMenu> Menu;
    std::shared_ptr<SZvkLocalPage> Page;
};
}

TEST_F(FZvkLocalPageVoteTest, WhereTheServerPicksThePickedCourseIsVotedFor)
{
    ASSERT_NO_FATAL_FAILURE(JoinAndPick(""));
    ASSERT_TRUE(PressEnterAndListen());
    EXPECT_TRUE(Peer->HeardLineWith(R"({"type":"vote_map","course":"hv_second_go"})")) << Peer->Received;
    EXPECT_FALSE(Peer->HeardLineWith("\"select_course\""));
    EXPECT_EQ(Menu->GetPending().GetStatusText(), "Course vote sent to the lobby.");
    EXPECT_FALSE(Menu->GetPending().IsStatusError());
    const std::vector<std::string> Server = NoticesTagged("SERVER");
    EXPECT_EQ(std::count(Server.begin(), Server.end(), "This server picks the course."), 0) << "the vote is the way to ask";
    EXPECT_EQ(Pawn->GetCourseId(), "hv_first_steps") << "the course changes only when the vote passes";
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu)) << "the menu stays to show the status";
}

TEST_F(FZvkLocalPageVoteTest, WhereRacersPickTheCourseIsAskedForAndNoVoteIsSent)
{
    ASSERT_NO_FATAL_FAILURE(JoinAndPick(R"("map_sessions")"));
    ASSERT_TRUE(PressEnterAndListen());
    EXPECT_TRUE(Peer->HeardLineWith(R"({"type":"select_course","course":"hv_second_go"})")) << Peer->Received;
    EXPECT_FALSE(Peer->HeardLineWith("\"vote_map\""));
    EXPECT_NE(Menu->GetPending().GetStatusText(), "Course vote sent to the lobby.");
}

TEST_F(FZvkLocalPageVoteTest, PendingSettingsHoldTheVoteBack)
{
    ASSERT_NO_FATAL_FAILURE(JoinAndPick(""));
    // A changed player name together with the dirty mark puts the menu in the state where settings
    // wait to be applied.
    Menu->GetPending().PendingPreferences.player = "Someone Else";
    Menu->MarkSettingsDirty();
    // Calls the menu directly. Enter would already be stopped by the page's own check for pending
    // settings, and the menu's refusal would go untested.
    Menu->VoteCourse("hv_second_go");
    // A message that must not come can only be ruled out by waiting: 20 frames of 0.008 s give a
    // vote 0.16 s of game time to reach the peer.
    for (int Frame = 0; Frame < 20; ++Frame)
        this->Frame(0.008f);
    EXPECT_FALSE(Peer->HeardLineWith("\"vote_map\""));
    EXPECT_NE(Menu->GetPending().SettingsStatusText, "Course vote sent to the lobby.");
}
