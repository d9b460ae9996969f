/*
 * Steps the game with a stub lobby behind the HUD and reads back the canvas items of the last
 * frame. Follow() prepares the scene and hands out the lobby, which the HUD shares with the test.
 * A test edits that object and must call Step again before it looks, because the queries see only
 * what was last drawn.
 */
#include "Game/Hud/Public/Tests/ZvkHudTestSupport.h"
#include "Game/Hud/Public/ZvkHud.h"
#include "Platform/Public/World/ZvkNullRenderer.h"
#include "ZvkPawnTestFixture.h"

namespace
{
// A lobby that follows one racer on a server's course.
class FZvkOneFollowedRacer final : public IZvkHudRacers
{
public:
    std::vector<FZvkRacerLabel> GetRacerLabels() const override { return {}; }
    bool HasChosenRacer() const override { return true; }
    bool GetFollowedRacer(FZvkFollowedRacer& Out) const override
    {
        // The racer is copied out even when bArrived is false; the return value alone says whether
        // there is one to show.
        Out = Racer;
        return bArrived;
    }
    std::string GetServerCourseId() const override { return "hv_night_ridge"; }

    FZvkFollowedRacer Racer;
    bool bArrived = true;
};

class FZvkHudSpectatorGameTest : public FZvkGameTest
{
protected:
    // The game must be running and out of the menu first, as Hud() goes through the player. The
    // lobby is set before the pawn enters spectate mode, so the mode starts with a racer to
    // follow.
    std::shared_ptr<FZvkOneFollowedRacer> Follow()
    {
        StartGame();
        LeaveMenu();
        auto Lobby = std::make_shared<FZvkOneFollowedRacer>();
        Lobby->Racer.Name = "Velo";
        Lobby->Racer.StyleText = "CPM";
        Lobby->Racer.State.Velocity[0] = 600.0;
        Lobby->Racer.State.Velocity[1] = -800.0;
        Lobby->Racer.State.RunState = 1;
        Lobby->Racer.State.RunSeconds = 3.0;
        Lobby->Racer.State.Hud.bValid = true;
        Lobby->Racer.State.Hud.bAirborne = true;
        // W and A held, as the helper's sample racer does.
        Lobby->Racer.State.Hud.MoveKeys = 1 | 2;
        Lobby->Racer.State.Hud.MovementWeapon = 1;
        Lobby->Racer.State.Hud.Ammo = 9;
        Hud()->Racers.Set(Lobby);
        Pawn->EnterMode(EZvkPawnMode::Spectate);
        return Lobby;
    }

    // Null when the player's HUD is of another class.
    AZvkHUD* Hud() const { return dynamic_cast<AZvkHUD*>(Game->GetPlayer()->GetHUD()); }

    bool Shows(const std::string& Text) const
    {
        for (const hv::CanvasItem& Item : Game->GetRenderer().GetLastCanvasItems())
            if (Item.Type == hv::CanvasItem::Kind::Text && Item.Text == Text)
                return true;
        return false;
    }

    // The speedometer's digits: the 40 px readout font without an outline.
    std::string SpeedDigits() const
    {
        std::string Shown;
        for (const hv::CanvasItem& Item : Game->GetRenderer().GetLastCanvasItems())
            if (Item.Type == hv::CanvasItem::Kind::Text && Item.FontPath == "/Game/UI/FF_XoloniumBold.FF_XoloniumBold" && Item.FontSize == 40.0 &&
                Item.OutlineSize == 0.0)
                Shown += Item.Text;
        return Shown;
    }

    // Counts the triangles of the whole frame, not just the helper's, so a test has to compare two
    // frames.
    size_t HelperTriangles() const
    {
        return ZvkHudTriangles(Game->GetRenderer().GetLastCanvasItems()).size();
    }
};
}

// The followed racer's speed (600, -800: 1000 u/s), weapon and banner
// replace the waiting text.
TEST_F(FZvkHudSpectatorGameTest, FollowedRacersPanelsReplaceTheWaitingText)
{
    const auto Lobby = Follow();
    ASSERT_NE(Hud(), nullptr);
    Game->Step(1, 0.008f);
    EXPECT_EQ(SpeedDigits(), "1000");
    EXPECT_TRUE(Shows("SPECTATING \xC2\xB7 hv_night_ridge"));
    EXPECT_TRUE(Shows("Velo"));
    EXPECT_TRUE(Shows("ROCKET")) << "the deck's weapon tile";
    EXPECT_FALSE(Shows("WAITING FOR RACER"));

    // The racer's data stays in place and only the answer changes, so the old speed must vanish
    // along with the panels.
    Lobby->bArrived = false;
    Game->Step(1, 0.008f);
    EXPECT_TRUE(Shows("WAITING FOR RACER"));
    EXPECT_EQ(SpeedDigits(), "");
}

// An away racer: the title says so and no strafe helper is drawn.
TEST_F(FZvkHudSpectatorGameTest, AwayRacerShowsNoHelper)
{
    const auto Lobby = Follow();
    Hud()->HelperStyleOverride = 1;
    Game->Step(1, 0.008f);
    const size_t InTheAir = HelperTriangles();
    EXPECT_GT(InTheAir, 0u) << "the classic helper for a racer in the air";

    // Both fields are needed: the flags count only while bHasFlags is set. Bit 8 marks the racer
    // as away.
    Lobby->Racer.State.bHasFlags = true;
    Lobby->Racer.State.Flags = 8;
    Game->Step(1, 0.008f);
    EXPECT_TRUE(Shows("SPECTATING \xC2\xB7 AWAY \xC2\xB7 hv_night_ridge"));
    // Fewer rather than none, since other panels may draw triangles too.
    EXPECT_LT(HelperTriangles(), InTheAir);
}
