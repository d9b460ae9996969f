// Other racers on the player's screen, through the pawn on a joined
// stand-in: the labels over their figures, the followed racer the HUD
// shows, the chase camera behind it, and the console switches for them.
#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkPawnRacerFigures.h"
#include "Game/Hud/Public/Tests/ZvkHudTestSupport.h"
#include "Game/Hud/Public/ZvkHud.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Pawn/Public/ZvkPawnSpectating.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/World/ZvkNullRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr int32_t Standing = 0x01;
constexpr int32_t Typing = 0x40;

class PawnRacersOnHud : public FZvkPawnLobbyTest
{
protected:
    void JoinWithBen()
    {
        StartGame();
        JoinStandIn(RacerOptions({"roster", "racers"}));
        JoinOther("Ben");
        LeaveMenu();
    }

    // Ben, racing, stands at Spot (library units) looking along Yaw.
    void BenStandsAt(const double Spot[3], float Yaw, int32_t Flags = Standing, const FZvkHudState* Readout = nullptr)
    {
        FZvkOwnStateLine Line;
        std::copy(Spot, Spot + 3, Line.Position);
        Line.Yaw = Yaw;
        Line.Flags = Flags;
        Line.RunState = 1;
        Line.Hud = Readout;
        Line.SenderClock = hv::MonotonicSeconds();
        Other->Client.SendState(Line, nullptr, -1);
    }

    // Frames while Ben keeps standing there, until Done.
    bool BenStandsUntil(const double Spot[3], float Yaw, const std::function<bool()>& Done, int32_t Flags = Standing,
                        const FZvkHudState* Readout = nullptr)
    {
        return FramesUntil([&] {
            BenStandsAt(Spot, Yaw, Flags, Readout);
            return Done();
        });
    }

    AZvkHUD* Hud() const { return dynamic_cast<AZvkHUD*>(Game->GetPlayer()->GetHUD()); }
    // Ben's race figure and spectator avatar; null without one.
    AZvkRacerFigure* BensRaceFigure() const { return ZvkPawnRacerFiguresOf(*Pawn->Racers)->GetFigures().FindFigure(Other->Client.OwnId); }
    AZvkRacerFigure* BensAvatar() const { return ZvkPawnRacerFiguresOf(*Pawn->Racers)->GetAvatars().FindFigure(Other->Client.OwnId); }

    // 150 units ahead of the start along the view, on the start's floor.
    void SpotAhead(double (&Spot)[3]) const
    {
        const double Yaw = Pawn->View().Yaw() * std::numbers::pi / 180.0;
        Spot[0] = Pawn->Run().GetSpawnOrigin()[0] + 150.0 * std::cos(Yaw);
        Spot[1] = Pawn->Run().GetSpawnOrigin()[1] + 150.0 * std::sin(Yaw);
        Spot[2] = Pawn->Run().GetSpawnOrigin()[2];
    }

    hv::Vector3 Engine(const double Spot[3]) const
    {
        const double S = Pawn->WorldScale;
        return {Spot[0] * S, -Spot[1] * S, Spot[2] * S};
    }

    bool HudDrewText(const std::string& Text) const
    {
        for (const hv::CanvasItem& Item : Game->GetRenderer().GetLastCanvasItems())
            if (Item.Type == hv::CanvasItem::Kind::Text && Item.Text == Text)
                return true;
        return false;
    }

    size_t HudTriangles() const { return ZvkHudTriangles(Game->GetRenderer().GetLastCanvasItems()).size(); }

    // The Camera action's key, pressed for a frame.
    void PressCameraKey()
    {
        ASSERT_TRUE(Game->PressKey("P"));
        Frame(0.008f);
        ASSERT_TRUE(Game->ReleaseKey("P"));
        Frame(0.008f);
    }

    void FollowBen()
    {
        Pawn->spectate(1);
        ASSERT_TRUE(Pawn->Mode().Is(EZvkPawnMode::Spectate));
        Pawn->follow();
        ASSERT_EQ(Pawn->View().FollowedRacer(), Other->Client.OwnId);
    }
};
}

// Ben 150 units ahead: his name over his head, drawn on the HUD; typing
// puts a bubble over it only while chat bubbles are on.
TEST_F(PawnRacersOnHud, ARacerAheadIsLabelledAndTypingShowsABubble)
{
    JoinWithBen();
    ASSERT_NE(Hud(), nullptr);
    double Spot[3];
    SpotAhead(Spot);
    ASSERT_TRUE(BenStandsUntil(Spot, 0.0f, [&] { return !Hud()->Racers->GetRacerLabels().empty(); }, Standing | Typing))
        << "Ben's figure was never labelled";
    const std::vector<FZvkRacerLabel> Labels = Hud()->Racers->GetRacerLabels();
    ASSERT_EQ(Labels.size(), 1u);
    EXPECT_EQ(Labels[0].Name, "Ben");
    const hv::Vector3 Feet = Engine(Spot);
    EXPECT_NEAR(Labels[0].Position.X, Feet.X, 1e-3);
    EXPECT_NEAR(Labels[0].Position.Y, Feet.Y, 1e-3);
    EXPECT_GT(Labels[0].Position.Z, Feet.Z) << "above the origin, at the head";
    EXPECT_EQ(Labels[0].Kind, 1) << "Ben types";
    // Racing, full opacity: (1 x 0.6 + 0.4) x 0.95.
    EXPECT_NEAR(Labels[0].Alpha, 0.95f, 1e-5f);

    Frame(0.008f);
    EXPECT_TRUE(HudDrewText("Ben"));
    const size_t WithBubble = HudTriangles();
    EXPECT_GT(WithBubble, 0u) << "the chat bubble";

    Pawn->ExecuteConsoleLine("chatbubbles off", EZvkCommandSource::Typed);
    EXPECT_FALSE(Pawn->Racers->ShowsChatBubbles());
    ASSERT_TRUE(BenStandsUntil(Spot, 0.0f, [&] {
        const auto Now = Hud()->Racers->GetRacerLabels();
        return Now.size() == 1 && Now[0].Kind == 0;
    }, Standing | Typing));
    Frame(0.008f);
    EXPECT_TRUE(HudDrewText("Ben"));
    EXPECT_LT(HudTriangles(), WithBubble) << "a plain label without the bubble";
}

// racers 0 takes every figure away at once and tells the server; the labels go with them.
TEST_F(PawnRacersOnHud, RacersOffTakesTheFiguresAndTellsTheServer)
{
    JoinWithBen();
    double Spot[3];
    SpotAhead(Spot);
    ASSERT_TRUE(BenStandsUntil(Spot, 0.0f, [&] { return BensRaceFigure() != nullptr; }));
    Pawn->racers(0);
    EXPECT_FALSE(Pawn->Racers->AreShown());
    EXPECT_EQ(BensRaceFigure(), nullptr);
    EXPECT_TRUE(Client()->RaceTracks.empty());
    for (int Index = 0; Index < 20; ++Index)
    {
        BenStandsAt(Spot, 0.0f);
        Frame(0.008f);
    }
    EXPECT_EQ(BensRaceFigure(), nullptr) << "no figure comes back while off";
    EXPECT_TRUE(Hud()->Racers->GetRacerLabels().empty());
    ASSERT_TRUE(FramesUntil([&] {
        const FZvkLobbyPlayer* Seen = Other->Client.FindPlayer(Client()->OwnId);
        return Seen && !Seen->bRacers;
    })) << "the server never heard that the player wants no racers";
}

// The "Show other racers" setting switched off and on again works as the
// racers command does.
TEST_F(PawnRacersOnHud, TheShowRacersSettingSwitchesTheRacers)
{
    JoinWithBen();
    double Spot[3];
    SpotAhead(Spot);
    ASSERT_TRUE(BenStandsUntil(Spot, 0.0f, [&] { return BensRaceFigure() != nullptr; }));
    FZvkLocalProfile& Profile = FZvkLocalProfile::Get();
    FZvkPreferences Changed = Profile.GetPreferences();
    Changed.showRacers = false;
    ASSERT_TRUE(Profile.Save(Changed)) << Profile.GetLastError();
    Frame(0.008f);
    EXPECT_FALSE(Pawn->Racers->AreShown());
    EXPECT_EQ(BensRaceFigure(), nullptr);

    Changed.showRacers = true;
    ASSERT_TRUE(Profile.Save(Changed)) << Profile.GetLastError();
    EXPECT_TRUE(BenStandsUntil(Spot, 0.0f, [&] { return BensRaceFigure() != nullptr; }))
        << "Ben's figure comes back";
    EXPECT_TRUE(Pawn->Racers->AreShown());
}

// Following Ben: the HUD gets his state with his roster name, in the
// arsenal build's Quake III look; the look override keeps following the
// profile.
TEST_F(PawnRacersOnHud, TheFollowedRacerFeedsTheHud)
{
    JoinWithBen();
    ASSERT_NE(Hud(), nullptr);
    FollowBen();
    EXPECT_TRUE(Hud()->Racers->HasChosenRacer());
    const double Spot[3] = {Pawn->Run().GetSpawnOrigin()[0], Pawn->Run().GetSpawnOrigin()[1], Pawn->Run().GetSpawnOrigin()[2] + 40.0};
    FZvkHudState Readout;
    Readout.bValid = true;
    Readout.MovementWeapon = 0;
    Readout.Ammo = 7;
    Readout.AmmoCapacity = 30;
    Readout.ReloadRemainingMs = 300;
    Readout.ReloadLengthMs = 900;
    Readout.GunReadoutAlpha = 255;
    FZvkFollowedRacer Racer;
    ASSERT_TRUE(BenStandsUntil(Spot, 30.0f, [&] { return Hud()->Racers->GetFollowedRacer(Racer) && Racer.State.Hud.bValid; }, Standing, &Readout));
    EXPECT_EQ(Racer.Name, "Ben");
    EXPECT_NEAR(Racer.State.Position[2], Spot[2], 1e-3);
    EXPECT_FLOAT_EQ(Racer.State.Yaw, 30.0f);
    EXPECT_TRUE(Racer.State.Hud.bHasQ3Look && Racer.State.Hud.bQ3Look);
    EXPECT_EQ(Racer.State.Hud.Ammo, 0) << "a catalogue gun shows no ammo in the Quake III look";
    EXPECT_EQ(Racer.State.Hud.AmmoCapacity, 1);
    EXPECT_EQ(Racer.State.Hud.ReloadRemainingMs, 0);
    EXPECT_EQ(Racer.State.Hud.ReloadLengthMs, 0);
    EXPECT_EQ(Racer.State.Hud.GunReadoutAlpha, 0);
    EXPECT_EQ(ZvkGetQ3LookOverride(), -1);

    Pawn->Spectating->StopFollowing();
    EXPECT_FALSE(Hud()->Racers->HasChosenRacer());
    EXPECT_FALSE(Hud()->Racers->GetFollowedRacer(Racer));
}

// The Camera key while following hangs the camera behind Ben, where his
// avatar shows; again, and the view is his eyes with the avatar hidden.
TEST_F(PawnRacersOnHud, TheCameraKeySwitchesBetweenTheChaseCameraAndTheEyes)
{
    JoinWithBen();
    FollowBen();
    double Spot[3];
    SpotAhead(Spot);
    Spot[2] += 40.0;
    const float Yaw = Pawn->View().Yaw();
    const hv::Vector3 Eyes = Engine(Spot) + hv::Vector3{0.0, 0.0, 26.0 * Pawn->WorldScale};
    ASSERT_TRUE(BenStandsUntil(Spot, Yaw, [&] { return (Pawn->Camera->GetComponentLocation() - Eyes).Length() < 0.01 * Pawn->WorldScale; }))
        << "the view never reached Ben's eyes";
    const hv::Handle<AZvkRacerFigure> Avatar = BensAvatar();
    ASSERT_TRUE(Avatar.IsValid());
    EXPECT_TRUE(Avatar->IsHidden()) << "through his eyes his figure is not drawn";
    ASSERT_NE(Hud(), nullptr);
    EXPECT_FALSE(Hud()->Racers->IsFollowingInThirdPerson());

    PressCameraKey();
    ASSERT_TRUE(Pawn->Racers->GetSpectator()->IsChaseCameraOn());
    EXPECT_TRUE(Hud()->Racers->IsFollowingInThirdPerson()) << "the HUD's hints for the chase camera";
    const hv::Vector3 Forward{std::cos(Yaw * std::numbers::pi / 180.0), -std::sin(Yaw * std::numbers::pi / 180.0), 0.0};
    ASSERT_TRUE(BenStandsUntil(Spot, Yaw, [&] {
        const hv::Vector3 Back = Pawn->Camera->GetComponentLocation() - Eyes;
        return Back.X * Forward.X + Back.Y * Forward.Y < -20.0 * Pawn->WorldScale && !Avatar->IsHidden();
    })) << "the chase camera never hung behind Ben with his figure in view";
    const hv::Vector3 Back = Pawn->Camera->GetComponentLocation() - Eyes;
    EXPECT_LE(Back.Length(), 170.0 * Pawn->WorldScale) << "no farther than the chase distance and the pivot's rise";

    PressCameraKey();
    EXPECT_FALSE(Pawn->Racers->GetSpectator()->IsChaseCameraOn());
    EXPECT_FALSE(Hud()->Racers->IsFollowingInThirdPerson());
    ASSERT_TRUE(BenStandsUntil(Spot, Yaw, [&] { return (Pawn->Camera->GetComponentLocation() - Eyes).Length() < 0.01 * Pawn->WorldScale; }));
    EXPECT_TRUE(Avatar->IsHidden());
}

// racerfigure: 0 gives plain bodies, any positive style the character's,
// and the avatars are made anew; the figure body stays 1 after 0 then 5.
TEST_F(PawnRacersOnHud, RacerFigureRemakesTheAvatarsWithTheChosenBody)
{
    JoinWithBen();
    FollowBen();
    Pawn->Spectating->StopFollowing();
    const double Spot[3] = {Pawn->Run().GetSpawnOrigin()[0], Pawn->Run().GetSpawnOrigin()[1], Pawn->Run().GetSpawnOrigin()[2] + 200.0};
    ASSERT_TRUE(BenStandsUntil(Spot, 0.0f, [&] { return BensAvatar() != nullptr; }));
    const hv::Handle<AZvkRacerFigure> First = BensAvatar();

    Game->GetPlayer()->ConsoleCommand("racerfigure 0");
    EXPECT_EQ(Pawn->Racers->GetFigureKind(), 0);
    EXPECT_FALSE(First.IsValid()) << "the avatar was destroyed";
    ASSERT_TRUE(BenStandsUntil(Spot, 0.0f, [&] { return BensAvatar() != nullptr; })) << "the avatar comes back";
    Pawn->racerfigure(5);
    EXPECT_EQ(Pawn->Racers->GetFigureKind(), 1);
    Pawn->racerfigure(0);
    Pawn->racerfigure(5);
    EXPECT_EQ(Pawn->Racers->GetFigureKind(), 1);
}

// later runs its command once the time has passed, never at once, even for
// 0 seconds; without a command it does nothing.
TEST_F(PawnRacersOnHud, LaterRunsItsCommandAfterItsTime)
{
    StartGame();
    LeaveMenu();
    Pawn->later(0.0f, "chatbubbles 0");
    EXPECT_TRUE(Pawn->Racers->ShowsChatBubbles()) << "not at once";
    Game->Step(1, 0.02f);
    EXPECT_FALSE(Pawn->Racers->ShowsChatBubbles()) << "after 0.01 s";

    Pawn->later(0.05f, "chatbubbles 1");
    Game->Step(1, 0.02f);
    EXPECT_FALSE(Pawn->Racers->ShowsChatBubbles());
    Game->Step(1, 0.04f);
    EXPECT_TRUE(Pawn->Racers->ShowsChatBubbles());

    Pawn->later(5.0f, "");
    Game->Step(1, 6.0f);
    EXPECT_TRUE(Pawn->Racers->ShowsChatBubbles());
}
