#include "Game/Hud/Public/Tests/ZvkHudTestSupport.h"
#include "Game/Hud/Public/ZvkHud.h"
#include "Platform/Public/World/ZvkNullRenderer.h"
#include "Platform/Public/World/ZvkViewport.h"
#include "ZvkPawnTestFixture.h"

#include <cmath>
#include <cstdio>

namespace
{
constexpr const char* ReadoutFontPath = "/Game/UI/FF_XoloniumBold.FF_XoloniumBold";

class FZvkHudGameTest : public FZvkGameTest
{
protected:
    // The speedometer's digits: the 40 px readout font without an outline
    // (the timer's digits are outlined, the deck's labels are 12 px).
    std::vector<hv::CanvasItem> SpeedDigits() const
    {
        std::vector<hv::CanvasItem> Digits;
        for (const hv::CanvasItem& Item : Game->GetRenderer().GetLastCanvasItems())
            if (Item.Type == hv::CanvasItem::Kind::Text && Item.FontPath == ReadoutFontPath && Item.FontSize == 40.0 && Item.OutlineSize == 0.0)
                Digits.push_back(Item);
        return Digits;
    }

    void ExpectSpeedShownWhereTheLayoutPutsIt()
    {
        const double W = Game->GetEngine().GetGameViewport()->SizeX;
        const double H = Game->GetEngine().GetGameViewport()->SizeY;
        const double U = std::min(W / 480.0, H / 1080.0);
        char Speed[32];
        std::snprintf(Speed, sizeof Speed, "%.0f", zvk_ps_horizontal_speed(&Pawn->Run().GetSim().current));
        const std::vector<hv::CanvasItem> Digits = SpeedDigits();
        std::string Shown;
        for (const hv::CanvasItem& Digit : Digits)
            Shown += Digit.Text;
        ASSERT_EQ(Shown, Speed);
        // 88 u high digits in 44 u cells, centred, their top 186 u above the bottom.
        const double Cell = 44.0 * U;
        for (size_t I = 0; I < Digits.size(); ++I)
        {
            EXPECT_NEAR(Digits[I].X, (W - Cell * Digits.size()) / 2.0 + Cell * I, 1e-6) << I;
            EXPECT_NEAR(Digits[I].Y, H - 186.0 * U, 1e-6);
        }
    }
};
}

TEST_F(FZvkHudGameTest, SpeedDigitsFollowTheRacerAlongTheBundledCourse)
{
    StartGame();
    Pawn->Input().SetTickInput(std::make_shared<FZvkScriptedPawnInput>(ZvkFirstStepsScript, Pawn->View().Yaw()));
    LeaveMenu();
    Game->Step(1, 0.008f);
    ExpectSpeedShownWhereTheLayoutPutsIt();
    std::set<std::string> SpeedsSeen;
    for (uint64_t Stop : {60u, 140u, 260u})
    {
        while (Pawn->Run().GetSim().tick_count < Stop)
            Game->Step(1, 0.008f);
        ExpectSpeedShownWhereTheLayoutPutsIt();
        std::string Shown;
        for (const hv::CanvasItem& Digit : SpeedDigits())
            Shown += Digit.Text;
        SpeedsSeen.insert(Shown);
    }
    EXPECT_EQ(SpeedsSeen.size(), 3u) << "the number changes while racing";
}

// The split tile is the run's own as each frame leaves it: each checkpoint's
// in turn, then the finish's, timed as the movement library alone times the
// same run.
TEST_F(FZvkHudGameTest, TheSplitTileIsTheRunsLatestCheckpointOrFinish)
{
    struct FTile
    {
        int32_t Index;
        double Seconds;
    };
    std::vector<FTile> Want;
    for (const std::string& Line : ZvkLibraryRace(ZvkFirstStepsMap, ZvkFirstStepsScript))
    {
        unsigned long long Tick = 0;
        int32_t Index = 0;
        long long Whole = 0, Ms = 0;
        if (std::sscanf(Line.c_str(), "checkpoint %d: tick %llu, split %lld.%lld", &Index, &Tick, &Whole, &Ms) == 4)
            Want.push_back({Index, static_cast<double>(Whole) + static_cast<double>(Ms) * 0.001});
        else if (std::sscanf(Line.c_str(), "finish: tick %llu, time %lld.%lld", &Tick, &Whole, &Ms) == 3)
            Want.push_back({-1, static_cast<double>(Whole) + static_cast<double>(Ms) * 0.001});
    }
    ASSERT_EQ(Want.size(), 3u) << "two checkpoints and the finish";

    StartGame();
    const FZvkPreferences Prefs = FZvkPreferences::MakeDefault();
    Pawn->Input().SetTickInput(std::make_shared<FZvkScriptedPawnInput>(ZvkFirstStepsScript, Pawn->View().Yaw()));
    LeaveMenu();
    std::vector<FTile> Shown;
    for (int Guard = 0; Pawn->Run().GetSim().tick_count < ZvkScriptLastTick(ZvkFirstStepsScript) && Guard < 100000; ++Guard)
    {
        Game->Step(1, 0.008f);
        const FZvkHudFrame Frame = ZvkHudFrameFromPawn(*Pawn, Prefs, 0.0);
        const bool bNewTile = Shown.empty() || Shown.back().Index != Frame.Split.CheckpointIndex;
        if (Frame.Split.bActive && bNewTile)
            Shown.push_back({Frame.Split.CheckpointIndex, Frame.Split.Seconds});
    }
    ASSERT_EQ(Shown.size(), Want.size());
    for (size_t Tile = 0; Tile < Want.size(); ++Tile)
    {
        EXPECT_EQ(Shown[Tile].Index, Want[Tile].Index) << Tile;
        EXPECT_NEAR(Shown[Tile].Seconds, Want[Tile].Seconds, 0.0006) << Tile;
    }
}

// The speedometer's charge track, the speed lines and the save-point panel
// read these from the pawn's frame.
TEST_F(FZvkHudGameTest, FrameCarriesPracticeForceJumpAndTheSavePointKey)
{
    StartGame();
    const FZvkPreferences Prefs = FZvkPreferences::MakeDefault();
    Pawn->RefreshRaceView();
    FZvkHudFrame Frame = ZvkHudFrameFromPawn(*Pawn, Prefs, 0.0);
    EXPECT_FALSE(Frame.bPractice);
    EXPECT_EQ(Frame.SavePointKey, "X") << "the save point's default key";

    struct FCase
    {
        bool bForceJump;
        int32_t Power;
        float Charge;
        bool bReady;
    };
    const std::vector<FCase> Cases = {{false, 100, 0.0f, false}, {true, 0, 0.0f, false}, {true, 40, 0.4f, false}, {true, 99, 0.99f, false},
                                      {true, 100, 1.0f, true}};
    for (const FCase& Case : Cases)
    {
        Pawn->Run().EditRules().loadout = Case.bForceJump ? static_cast<uint32_t>(ZVK_LOADOUT_FJ) : 0u;
        Pawn->Run().EditSim().current.forcejump.power = Case.Power;
        Pawn->Run().SetTurnedToPracticeForTest(true);
        Pawn->RefreshRaceView();
        Frame = ZvkHudFrameFromPawn(*Pawn, Prefs, 0.0);
        EXPECT_EQ(Frame.bHasForceJump, Case.bForceJump) << Case.Power;
        EXPECT_NEAR(Frame.ForceJumpCharge, Case.Charge, 1e-6) << Case.Power;
        EXPECT_EQ(Frame.bForceJumpReady, Case.bReady) << Case.Power;
        EXPECT_TRUE(Frame.bPractice);
    }
}

TEST_F(FZvkHudGameTest, ConsoleCommandsSteerTheHud)
{
    StartGame();
    AZvkHUD* Hud = dynamic_cast<AZvkHUD*>(Game->GetPlayer()->GetHUD());
    ASSERT_NE(Hud, nullptr);
    struct FCase
    {
        const char* Line;
        int32_t DemoMode;
        float SpeedLines;
    };
    const std::vector<FCase> Cases = {{"huddemo 7", 3, 1.0f}, {"huddemo -2", 0, 1.0f}, {"speedlines 5", 0, 3.0f}, {"speedlines -1", 0, 0.0f}};
    for (const FCase& Case : Cases)
    {
        EXPECT_TRUE(Game->Console(Case.Line).bHandled) << Case.Line;
        EXPECT_EQ(Hud->DemoMode, Case.DemoMode) << Case.Line;
        EXPECT_FLOAT_EQ(Hud->SpeedLines, Case.SpeedLines) << Case.Line;
    }
    Hud->MovementKeyFade = {1, 1, 0.5f, 0};
    EXPECT_TRUE(Game->Console("movementkeys 2").bHandled);
    EXPECT_EQ(Hud->MovementKeysMode, 1);
    EXPECT_EQ(Hud->MovementKeyFade, (FZvkKeyFades{0, 0, 0, 0}));
    for (const char* Line : {"cgaz 1", "vaultedhelper classic"})
        EXPECT_TRUE(Game->Console(Line).bHandled) << Line;
}

TEST_F(FZvkHudGameTest, DemoModeShowsTheSampleAndHudOffShowsNothing)
{
    StartGame();
    LeaveMenu();
    Game->Console("huddemo 3");
    Game->Step(1, 0.008f);
    std::string Shown;
    for (const hv::CanvasItem& Digit : SpeedDigits())
        Shown += Digit.Text;
    EXPECT_EQ(Shown, "1284");
    bool bTimer = false;
    for (const hv::CanvasItem& Item : Game->GetRenderer().GetLastCanvasItems())
        bTimer |= Item.Text == "CP 1";
    EXPECT_TRUE(bTimer) << "the sample's checkpoint tile shows";

    Game->Console("hud 0");
    Game->Step(1, 0.008f);
    for (const hv::CanvasItem& Item : Game->GetRenderer().GetLastCanvasItems())
        EXPECT_NE(Item.Layer, -1) << "the HUD layer stays empty: " << Item.Text;
}

// The demo sample holds W and A at 1284 u/s: the classic helper tracks
// that key direction in the HUD's memory and adds its lines; style 0 draws
// nothing and leaves the memory unsynced.
TEST_F(FZvkHudGameTest, ClassicHelperDrawsFromTheHudsZonesAndMemory)
{
    StartGame();
    LeaveMenu();
    AZvkHUD* Hud = dynamic_cast<AZvkHUD*>(Game->GetPlayer()->GetHUD());
    ASSERT_NE(Hud, nullptr);
    Game->Console("huddemo 1");
    const auto Triangles = [&] { return ZvkHudTriangles(Game->GetRenderer().GetLastCanvasItems()).size(); };
    Hud->HelperStyleOverride = 0;
    Hud->HelperMemory = FZvkHelperMemory();
    Game->Step(1, 0.008f);
    const size_t Without = Triangles();
    EXPECT_FALSE(Hud->HelperMemory.bHasOrigin);
    EXPECT_EQ(Hud->HelperMemory.KeyDirection, -1);

    Hud->HelperStyleOverride = 1;
    Game->Step(1, 0.008f);
    EXPECT_GT(Triangles(), Without);
    EXPECT_EQ(Hud->HelperMemory.Tag, "huddemo");
    EXPECT_EQ(Hud->HelperMemory.KeyDirection, 1);
    EXPECT_EQ(Hud->HelperMemory.HeldSide, 0);
    EXPECT_TRUE(Hud->HelperZoneCache.bFilled);

    // The sample stays in one place, so only the restart tells the memory
    // that the trail belongs to an earlier run.
    Hud->HelperMemory.TrailCount = 3;
    Game->Step(1, 0.008f);
    EXPECT_EQ(Hud->HelperMemory.TrailCount, 3) << "the tube design leaves the trail alone";
    Pawn->ResetToStart();
    Game->Step(1, 0.008f);
    EXPECT_EQ(Hud->HelperMemory.RestartCount, Pawn->Run().GetRunRestartCount());
    EXPECT_EQ(Hud->HelperMemory.TrailCount, 0) << "a restart clears the trail";
}

// The FJ1 meter sits above the bottom edge while the racer's state carries
// a Force Jump: its label 0.0296 + 0.0185 of the height above the bottom.
TEST_F(FZvkHudGameTest, ForceJumpMeterShowsWhileTheStateCarriesAForceJump)
{
    StartGame();
    LeaveMenu();
    const double H = Game->GetEngine().GetGameViewport()->SizeY;
    const auto MeterLabels = [&] {
        int32_t Found = 0;
        for (const hv::CanvasItem& Item : Game->GetRenderer().GetLastCanvasItems())
            if (Item.Text == "FJ1" && std::abs(Item.Y - (H - H * 0.02962963 - H * 0.018518519)) < 1e-6)
                ++Found;
        return Found;
    };
    Game->Step(1, 0.008f);
    EXPECT_EQ(MeterLabels(), 0);
    Pawn->Run().EditRules().loadout = ZVK_LOADOUT_FJ;
    Game->Step(2, 0.008f);
    ASSERT_NE(Pawn->Run().GetSim().current.forcejump.kind, 0);
    EXPECT_EQ(MeterLabels(), 1);
}

// zvk.HudDeck 1 (the default) shows the deck's sample; 0 brings back the
// weapon panel's gun sample.
TEST_F(FZvkHudGameTest, HudDeckSwitchChoosesTheDeckOrTheWeaponPanel)
{
    StartGame();
    LeaveMenu();
    Game->Console("huddemo 3");
    const auto Shows = [&](const std::string& Text) {
        for (const hv::CanvasItem& Item : Game->GetRenderer().GetLastCanvasItems())
            if (Item.Text == Text)
                return true;
        return false;
    };
    struct FCase
    {
        const char* Line;
        bool bDeck;
    };
    for (const FCase& Case : std::vector<FCase>{{"zvk.HudDeck 0", false}, {"zvk.HudDeck 1", true}})
    {
        Game->Console(Case.Line);
        Game->Step(1, 0.008f);
        EXPECT_EQ(Shows("PLASMA"), Case.bDeck) << Case.Line;
        EXPECT_EQ(Shows("HOOK"), Case.bDeck) << Case.Line;
        EXPECT_EQ(Shows("AR"), !Case.bDeck) << Case.Line;
    }
}

// A centre message the pawn posts shows on a plate above the screen's
// centre while it lasts, and is gone once it has run out.
TEST_F(FZvkHudGameTest, CentreMessageShowsAboveTheCentreWhileItLasts)
{
    StartGame();
    LeaveMenu();
    Game->Step(1, 0.008f);
    const auto TextsOf = [&](const std::string& Text) {
        std::vector<hv::CanvasItem> Found;
        for (const hv::CanvasItem& Item : Game->GetRenderer().GetLastCanvasItems())
            if (Item.Type == hv::CanvasItem::Kind::Text && Item.Text == Text)
                Found.push_back(Item);
        return Found;
    };
    EXPECT_EQ(Pawn->GetCenterMessage().Text, "");
    EXPECT_EQ(Pawn->GetCenterMessage().Alpha, 0.0f);

    Pawn->PostCenterMessage("LAST LAP", 1.0);
    // 20 frames of 8 ms: risen (past 0.12 s), not yet falling (from 0.5 s).
    Game->Step(20, 0.008f);
    const std::vector<hv::CanvasItem> Text = TextsOf("LAST LAP");
    ASSERT_EQ(Text.size(), 1u);
    EXPECT_NEAR(Text[0].Color.A, 1.0, 1e-6);
    const double W = Game->GetEngine().GetGameViewport()->SizeX;
    const double H = Game->GetEngine().GetGameViewport()->SizeY;
    const double S = H / 1080.0;
    // The plate: its bottom 132 units above the centre, 18 units wider than
    // the text on each side and 7 units above it.
    bool bPlate = false;
    for (const hv::CanvasItem& Item : Game->GetRenderer().GetLastCanvasItems())
        if (Item.Type == hv::CanvasItem::Kind::Rect && std::abs(Item.Y + Item.H - (H / 2.0 - 132.0 * S)) < 1e-6 && Item.H > 2.0 * S + 1e-6)
        {
            bPlate = true;
            EXPECT_NEAR(Item.X + Item.W / 2.0, W / 2.0, 1e-6) << "centred";
            EXPECT_NEAR(Text[0].X, Item.X + 18.0 * S, 1e-6);
            EXPECT_NEAR(Text[0].Y, Item.Y + 7.0 * S, 1e-6);
        }
    EXPECT_TRUE(bPlate);

    // 130 frames after posting (1.04 s) it has run out.
    Game->Step(110, 0.008f);
    EXPECT_TRUE(TextsOf("LAST LAP").empty());
    EXPECT_EQ(Pawn->GetCenterMessage().Text, "");
}
