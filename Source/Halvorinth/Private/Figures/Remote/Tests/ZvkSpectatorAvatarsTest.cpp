/*
 * Checks which racers a spectator sees as avatars, and how. Place writes one sample per racer,
 * Update builds a frame with camera, followed racer and course test, and FZvkSpectatorAvatars
 * joins tracks with roster rows to create, hide or drop figures. Whether an avatar is near the
 * camera is remembered between updates, so the camera steps must keep their order.
 */
#include "Game/Figures/Public/Tests/ZvkFigureContentTest.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkSpectatorAvatars.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <gtest/gtest.h>

namespace
{
class FZvkSpectatorAvatarsTest : public FZvkFigureContentTest
{
protected:
    void Place(const std::string& Id, double X, uint32_t Flags = 0x0001u)
    {
        FZvkRacerState State;
        State.ReceivedAt = Now;
        State.Position[0] = X;
        State.RunState = 1;
        State.bHasFlags = true;
        State.Flags = Flags;
        FZvkRacerTrack& Track = Tracks[Id];
        Track.Samples.clear();
        Track.AddSample(State, ZvkWatchTrackDelay);
    }

    void Update(double CameraX, const std::string& FollowId = {}, bool bChase = false)
    {
        FZvkSpectatorAvatars::FFrame Frame;
        Frame.View.World = &World;
        Frame.View.Camera = {CameraX, 0.0, 0.0};
        Frame.View.Now = Now;
        Frame.FollowId = FollowId;
        Frame.bChaseCamera = bChase;
        // A default Course counts as on the course, so only a row that says "elsewhere" is turned
        // away.
        Frame.OnPlayersCourse = [](const FZvkLobbyPlayer& Player) { return Player.Course != "elsewhere"; };
        Avatars.Update(Frame, Tracks, LookUp());
    }

    bool Shown(const std::string& Id) const
    {
        const AZvkRacerFigure* Figure = Avatars.FindFigure(Id);
        return Figure && !Figure->IsHidden();
    }

    hv::World World;
    FZvkRacerTracks Tracks;
    FZvkSpectatorAvatars Avatars;
    double Now = 50.0;
};
}

TEST_F(FZvkSpectatorAvatarsTest, AvatarsHideNearTheCameraWithHysteresis)
{
    Place("a", 500.0);
    // The box's near face is at 485: a new avatar starts near, so 14 away
    // it stays hidden; beyond 16 it shows, and at 14 it stays shown.
    const struct
    {
        double CameraX;
        bool bShown;
    } Steps[] = {{471.0, false}, {468.0, true}, {471.0, true}, {475.0, false}, {471.0, false}};
    // 471 comes three times, 14 units from the box: hidden at first, shown after 468 at 17 units,
    // and hidden again after 475 at 10.
    for (const auto& Step : Steps)
    {
        Update(Step.CameraX);
        EXPECT_EQ(Shown("a"), Step.bShown) << Step.CameraX;
    }
}

TEST_F(FZvkSpectatorAvatarsTest, TheFollowedRacerShowsOnlyInTheChaseCamera)
{
    Place("a", 500.0);
    Place("b", 800.0);
    Update(0.0, "A");
    EXPECT_FALSE(Shown("a")) << "seen through its own eyes (ids ignore case)";
    EXPECT_TRUE(Shown("b"));
    // With the chase camera the same racer is seen from outside, so following no longer hides it.
    Update(0.0, "a", true);
    EXPECT_TRUE(Shown("a"));
}

TEST_F(FZvkSpectatorAvatarsTest, RosterRowsDecideWhoIsDrawnAndHow)
{
    FZvkLobbyPlayer Watcher;
    Watcher.Name = "Watcher";
    Watcher.bSpectating = true;
    Roster["watcher"] = Watcher;
    FZvkLobbyPlayer Away;
    Away.Name = "Away";
    Away.Course = "elsewhere";
    Roster["away"] = Away;
    FZvkLobbyPlayer Racer;
    Racer.Name = "Racer";
    Racer.Character = "android";
    Roster["racer"] = Racer;
    Place("watcher", 300.0);
    Place("away", 400.0);
    // Bit 0x0008 makes a remote racer invisible in ZvkRacerPresence, but an avatar with it is
    // still shown, at glow 0.3.
    Place("racer", 500.0, 0x0001u | 0x0008u);
    Place("stranger", 600.0);
    Update(0.0);
    // Null rather than hidden: a spectating racer or one on another course gets no figure at all.
    EXPECT_EQ(Avatars.FindFigure("watcher"), nullptr);
    EXPECT_EQ(Avatars.FindFigure("away"), nullptr);
    ASSERT_TRUE(Shown("racer"));
    EXPECT_EQ(Avatars.FindFigure("racer")->GetCharacterId(), "android");
    EXPECT_EQ(Avatars.FindFigure("racer")->GetGlowStrength(), 0.3f) << "a racer in the menus is dimmed";
    EXPECT_EQ(Avatars.FindFigure("stranger")->GetGlowStrength(), 1.0f);
    EXPECT_TRUE(Shown("stranger")) << "a racer without a row is still drawn";

    const std::vector<FZvkFigureLabel> Labels = Avatars.GetLabels(Tracks, LookUp(), Now, 1.0f, false);
    ASSERT_EQ(Labels.size(), 1u) << "only racers with a row are named";
    EXPECT_EQ(Labels[0].Name, "Racer");

    // A track exactly 3 s old still counts; later than that the avatar goes.
    Now += 3.0;
    // 50 and 53 are exact doubles, so the age is exactly 3.0 and the limit is tested as inclusive;
    // 0.001 s more drops the avatar.
    Update(0.0);
    EXPECT_NE(Avatars.FindFigure("racer"), nullptr);
    Now += 0.001;
    Update(0.0);
    EXPECT_EQ(Avatars.FindFigure("racer"), nullptr);
}
