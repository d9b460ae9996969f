// The player's HUD reads the racers from the pawn: it is told once, and a
// HUD that takes its place is told in the next frame.
#include "ZvkPawnTestFixture.h"

#include <vector>

namespace
{
// Tells every HUD it is offered but the one told last, as the game's link does.
class FZvkRecordingHudLink final : public IZvkHudLink
{
public:
    hv::Actor* ShowRacers(const hv::PlayerController* Controller, const std::shared_ptr<IZvkHudRacers>&,
                          const hv::Actor* AlreadyTold) override
    {
        hv::Actor* Hud = Controller ? Controller->GetHUD() : nullptr;
        if (!Hud || Hud == AlreadyTold)
            return nullptr;
        Told.push_back(Hud);
        return Hud;
    }

    std::vector<const hv::Actor*> Told;
};

class FZvkPawnRacersHudTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        LeaveMenu();
        ASSERT_NE(Game->GetPlayer()->GetHUD(), nullptr) << "the game's HUD, told in the pawn's first frames";
        Pawn->HudLink.Set(Link);
    }

    const hv::Actor* Hud() const { return Game->GetPlayer()->GetHUD(); }

    std::shared_ptr<FZvkRecordingHudLink> Link = std::make_shared<FZvkRecordingHudLink>();
};

TEST_F(FZvkPawnRacersHudTest, TheHudToldIsNotToldAgainFrameAfterFrame)
{
    Game->Step(3, 0.008f);
    EXPECT_TRUE(Link->Told.empty());
}

TEST_F(FZvkPawnRacersHudTest, EachHudThatReplacesTheToldOneIsToldOnce)
{
    for (size_t Replacement = 1; Replacement <= 2; ++Replacement)
    {
        SCOPED_TRACE(Replacement);
        Game->GetPlayer()->ClientSetHUD(hv::Hud::StaticClass());
        ASSERT_NE(Hud(), nullptr);
        Game->Step(2, 0.008f);
        ASSERT_EQ(Link->Told.size(), Replacement) << "the new HUD is told in the next frame, and once";
        EXPECT_EQ(Link->Told.back(), Hud());
    }
}
}
