/*
 * Checks how a followed racer's state becomes what the HUD draws. Most tests start from
 * CpmRacerInTheAir(), change a field or two, and run one of the conversions: to the frame record,
 * the strafe helper's sample or the weapon panel's input. The banner tests carry a converted frame
 * on into DrawSpectatorBanner and measure the text items on the canvas. Positions there follow
 * from the line's y of 100 and from text heights asked of the same fonts.
 */
#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Hud/Instruments/ZvkHudSpectator.h"
#include "Game/Hud/Public/Tests/ZvkHudTestSupport.h"
#include "Game/Hud/Public/ZvkHudWatchedDemo.h"

namespace
{
// A racer for whom the helper is drawn and each conversion has something to show. Several
// expectations below depend on these exact values, so a change here has to be carried through to
// them.
FZvkFollowedRacer CpmRacerInTheAir()
{
    FZvkFollowedRacer Racer;
    Racer.Name = "^1Ve^2lo";
    Racer.StyleText = "CPM";
    Racer.LoadoutText = "RL";
    Racer.State.Velocity[0] = 300.0;
    Racer.State.Velocity[1] = 400.0;
    // A vertical part that must stay out of the speed: with it the length would be about 514
    // instead of 500.
    Racer.State.Velocity[2] = 120.0;
    Racer.State.Yaw = 35.0f;
    Racer.State.RunState = 1;
    Racer.State.RunSeconds = 12.5;
    Racer.State.Checkpoint = 2;
    Racer.State.bHasFlags = true;
    FZvkHudState& Block = Racer.State.Hud;
    Block.bValid = true;
    Block.bAirborne = true;
    // Bits 1 and 8 are W and D, which together give the 9 expected in the helper's KeyBits.
    Block.MoveKeys = 1 | 8;
    Block.CheckpointCount = 5;
    // One bit for each checkpoint passed; the two lowest agree with Checkpoint = 2 above.
    Block.CheckpointsHitMask = 0b11;
    Block.BestMs = 41514;
    return Racer;
}

// The racer just past its second checkpoint, the split tile showing.
FZvkFollowedRacer CpmRacerAtASplit()
{
    FZvkFollowedRacer Racer = CpmRacerInTheAir();
    Racer.State.Hud.SplitNotice.bShown = true;
    // Counted from zero, so 1 is the second checkpoint.
    Racer.State.Hud.SplitNotice.CheckpointIndex = 1;
    Racer.State.Hud.SplitNotice.Seconds = 7.25;
    Racer.State.Hud.SplitNoticeAlpha = 1.0f;
    return Racer;
}
}

TEST(ZvkHudSpectator, FrameRecordOfAFollowedRacer)
{
    const FZvkFollowedRacer Racer = CpmRacerInTheAir();
    FZvkHudFrame Frame = ZvkHudFrameFromRacer(Racer);
    // The horizontal speed of (300, 400, 120): 500, the 3-4-5 triangle.
    EXPECT_FLOAT_EQ(Frame.Speed, 500.0f);
    EXPECT_EQ(Frame.RunState, 1);
    EXPECT_FLOAT_EQ(Frame.RunSeconds, 12.5f);
    EXPECT_EQ(Frame.CheckpointsHit, 2);
    EXPECT_EQ(Frame.CheckpointCount, 5);
    EXPECT_EQ(Frame.CheckpointMask, 0b11u);
    // The block holds whole milliseconds and the frame holds seconds: 41514 / 1000 = 41.514.
    EXPECT_FLOAT_EQ(Frame.BestSeconds, 41.514f);
    EXPECT_EQ(Frame.StyleName, "CPM");
    EXPECT_EQ(Frame.LoadoutName, "RL");
    EXPECT_FALSE(Frame.bGrounded);

    // Change edits a fresh racer and Holds judges the resulting frame. Both are plain function
    // pointers, so the lambdas in the table cannot capture anything.
    struct FCase
    {
        const char* What;
        void (*Change)(FZvkFollowedRacer&);
        bool (*Holds)(const FZvkHudFrame&);
    };
    const std::vector<FCase> Cases = {
        {"a run not started shows 0", [](FZvkFollowedRacer& R) { R.State.RunSeconds = -1.0; }, [](const FZvkHudFrame& F) { return F.RunSeconds == 0.0f; }},
        {"no style empties the loadout", [](FZvkFollowedRacer& R) { R.StyleText.clear(); },
         [](const FZvkHudFrame& F) { return F.LoadoutName.empty(); }},
        {"flag 16 is noclip", [](FZvkFollowedRacer& R) { R.State.Flags = 16; }, [](const FZvkHudFrame& F) { return F.bNoclip; }},
        {"flags not valid say nothing", [](FZvkFollowedRacer& R) { R.State.Flags = 16, R.State.bHasFlags = false; },
         [](const FZvkHudFrame& F) { return !F.bNoclip; }},
        {"run mode 1 is tool-assisted", [](FZvkFollowedRacer& R) { R.RunMode = 1; }, [](const FZvkHudFrame& F) { return F.bTas && !F.bPractice; }},
        {"run mode 2 is practice", [](FZvkFollowedRacer& R) { R.RunMode = 2; }, [](const FZvkHudFrame& F) { return F.bPractice && !F.bTas; }},
        {"no best is -1", [](FZvkFollowedRacer& R) { R.State.Hud.BestMs = -1; }, [](const FZvkHudFrame& F) { return F.BestSeconds == -1.0f; }},
        {"no HUD block: no checkpoints, no best", [](FZvkFollowedRacer& R) { R.State.Hud.bValid = false; },
         [](const FZvkHudFrame& F) { return F.CheckpointCount == 0 && F.BestSeconds == -1.0f && !F.Split.bActive; }},
    };
    for (const FCase& Case : Cases)
    {
        // Built anew for each case, so one row's change cannot leak into the next.
        FZvkFollowedRacer Changed = CpmRacerInTheAir();
        Case.Change(Changed);
        EXPECT_TRUE(Case.Holds(ZvkHudFrameFromRacer(Changed))) << Case.What;
    }
}

TEST(ZvkHudSpectator, SplitTileFromTheHudBlock)
{
    FZvkFollowedRacer Racer = CpmRacerInTheAir();
    // A reference into Racer, so the edits further down change the racer itself. A frame already
    // made is not affected, and the finish case has to convert again.
    FZvkHudSplit& Split = Racer.State.Hud.SplitNotice;
    Split.bShown = true;
    Split.CheckpointIndex = 1;
    Split.Seconds = 7.25;
    // Slot 0 feeds the split delta, slot 1 the best delta and slot 2 the record delta. Slot 1 is
    // left unset to show that a gap does not shift the others.
    Split.bHasComparison[0] = true;
    // The sign is kept: -137 arrives as -137 ms, not as a size with a separate direction.
    Split.ComparisonMs[0] = -137;
    Split.bHasComparison[2] = true;
    Split.ComparisonMs[2] = 402;
    Racer.State.Hud.SplitNoticeAlpha = 0.6f;
    const FZvkHudFrame Frame = ZvkHudFrameFromRacer(Racer);
    EXPECT_TRUE(Frame.Split.bActive);
    EXPECT_EQ(Frame.Split.CheckpointIndex, 1);
    EXPECT_DOUBLE_EQ(Frame.Split.Seconds, 7.25);
    EXPECT_TRUE(Frame.Split.bHasSplitDelta);
    EXPECT_EQ(Frame.Split.SplitDeltaMs, -137);
    EXPECT_FALSE(Frame.Split.bHasBestDelta);
    EXPECT_TRUE(Frame.Split.bHasRecordDelta);
    EXPECT_EQ(Frame.Split.RecordDeltaMs, 402);
    EXPECT_FLOAT_EQ(Frame.SplitOpacity, 0.6f);

    // At the finish the index is dropped: 4 goes in and -1 comes out, and the tile is pinned. Code
    // that reads the frame must not use this index to look up a checkpoint.
    Split.bFinish = true;
    Split.CheckpointIndex = 4;
    const FZvkHudFrame Finish = ZvkHudFrameFromRacer(Racer);
    EXPECT_EQ(Finish.Split.CheckpointIndex, -1);
    EXPECT_TRUE(Finish.Split.bPinned);
}

TEST(ZvkHudSpectator, HelperOnlyForARacerInTheAirWithAKnownStyle)
{
    struct FCase
    {
        const char* What;
        void (*Change)(FZvkFollowedRacer&);
        bool bShown;
    };
    // The first row is the unchanged racer, which proves that the later refusals come from their
    // one change. The flag rows work because the base racer has bHasFlags set.
    const std::vector<FCase> Cases = {
        {"in the air", [](FZvkFollowedRacer&) {}, true},
        {"away", [](FZvkFollowedRacer& R) { R.State.Flags = 8; }, false},
        {"free flight", [](FZvkFollowedRacer& R) { R.State.Flags = 16; }, false},
        {"on the ground by its block", [](FZvkFollowedRacer& R) { R.State.Hud.bAirborne = false; }, false},
        {"no style", [](FZvkFollowedRacer& R) { R.StyleText.clear(); }, false},
        {"unknown style", [](FZvkFollowedRacer& R) { R.StyleText = "moonwalk"; }, false},
        {"style in any case", [](FZvkFollowedRacer& R) { R.StyleText = "flux"; }, true},
    };
    for (const FCase& Case : Cases)
    {
        FZvkFollowedRacer Racer = CpmRacerInTheAir();
        Case.Change(Racer);
        FZvkHelperRacerSample Sample;
        EXPECT_EQ(ZvkHelperSampleFromRacer(Racer, Sample), Case.bShown) << Case.What;
    }
    FZvkFollowedRacer Racer = CpmRacerInTheAir();
    // Bit 2 means crouched. Unlike 8 and 16 it does not suppress the helper, so a sample is still
    // produced.
    Racer.State.Flags = 2;
    FZvkHelperRacerSample Sample;
    // The fields below mean something only after a true result, so a refusal ends the test here.
    ASSERT_TRUE(ZvkHelperSampleFromRacer(Racer, Sample));
    EXPECT_EQ(Sample.Style, static_cast<int32_t>(ZVK_STYLE_CPM));
    EXPECT_TRUE(Sample.bCrouched);
    EXPECT_FALSE(Sample.bOnGround);
    EXPECT_TRUE(Sample.bKeysKnown);
    EXPECT_EQ(Sample.KeyBits, 9u);
    EXPECT_EQ(Sample.LoadoutBits, static_cast<int32_t>(ZVK_LOADOUT_RL));
    EXPECT_DOUBLE_EQ(Sample.Velocity[1], 400.0);
    EXPECT_FLOAT_EQ(Sample.ViewYaw, 35.0f);
    // W and D held: a forward and a right move at full size.
    const FZvkHelperInput Input = ZvkHelperInputFromRacerSample(Sample);
    // Each held key gives the full 127 on its own axis; the diagonal is not scaled down at this
    // point.
    EXPECT_EQ(Input.ForwardMove, 127);
    EXPECT_EQ(Input.RightMove, 127);
}

TEST(ZvkHudSpectator, BannerLine)
{
    // The parts are joined by a middle dot, written as its two UTF-8 bytes. An empty course id
    // adds no separator, so the line does not end in a dangling dot.
    EXPECT_EQ(ZvkSpectatorBannerLine(false, ""), "SPECTATING");
    EXPECT_EQ(ZvkSpectatorBannerLine(true, ""), "SPECTATING \xC2\xB7 AWAY");
    // A course the catalogue does not know shows under its id.
    EXPECT_EQ(ZvkSpectatorBannerLine(false, "hv_night_ridge"), "SPECTATING \xC2\xB7 hv_night_ridge");
}

TEST(ZvkHudSpectator, WeaponPanelOfTheHudBlock)
{
    FZvkFollowedRacer Racer = CpmRacerInTheAir();
    // Above zero the kind is a movement weapon, zero means a catalogue gun, and below zero means
    // no panel. The three ranges are covered here and in the gun readout test.
    Racer.State.Hud.MovementWeapon = 2;
    Racer.State.Hud.Ammo = 30;
    Racer.State.Hud.WeaponTimerMs = 60;
    Racer.LoadoutText = "PG";
    const FZvkWeaponPanelInput Weapon = ZvkWeaponPanelFromRacer(Racer);
    EXPECT_TRUE(Weapon.bMovementWeapon);
    EXPECT_EQ(Weapon.Kind, 2);
    EXPECT_EQ(Weapon.Ammo, 30);
    EXPECT_EQ(Weapon.RefireMs, 60);
    EXPECT_TRUE(Weapon.bInfiniteAmmo);
    Racer.State.Hud.MovementWeapon = 0;
    EXPECT_FALSE(ZvkWeaponPanelFromRacer(Racer).bMovementWeapon) << "a catalogue gun";
    // The block still holds 30, but with kind 0 that count no longer belongs to a movement weapon.
    // The gun's rounds travel in the nested Gun readout instead.
    EXPECT_EQ(ZvkWeaponPanelFromRacer(Racer).Ammo, 0);
}

// A followed racer's gun: its catalogue short name, alpha out of 255, and
// the reload's progress from the time left of the whole.
TEST(ZvkHudSpectator, GunReadoutOfTheHudBlock)
{
    struct FCase
    {
        int32_t GunIndex;
        int32_t Alpha255;
        int32_t LeftMs;
        int32_t TotalMs;
        const char* Name;
        bool bShown;
        float Alpha;
        bool bReloading;
        float Progress;
    };
    // Row one: 300 of 1200 ms left gives 1 - 300 / 1200 = 0.75. Row two: 51 / 255 = 0.2. Row
    // three: alpha 0 hides the readout. Row four has time left but a total of 0, which must yield
    // progress 0 and not a division by zero.
    const FCase Cases[] = {
        {1, 255, 300, 1200, "BR", true, 1.0f, true, 0.75f},
        {0, 51, 0, 1200, "AR", true, 0.2f, false, 1.0f},
        {3, 0, 0, 0, "HC", false, 0.0f, false, 0.0f},
        {2, 255, 40, 0, "HR", true, 1.0f, true, 0.0f},
    };
    for (const FCase& Case : Cases)
    {
        FZvkFollowedRacer Racer = CpmRacerInTheAir();
        FZvkHudState& Block = Racer.State.Hud;
        Block.MovementWeapon = 0;
        Block.GunIndex = Case.GunIndex;
        Block.Ammo = 7;
        Block.AmmoCapacity = 30;
        Block.ReloadRemainingMs = Case.LeftMs;
        Block.ReloadLengthMs = Case.TotalMs;
        Block.GunReadoutAlpha = Case.Alpha255;
        const FZvkGunReadout Gun = ZvkWeaponPanelFromRacer(Racer).Gun;
        EXPECT_EQ(Gun.ShortName, Case.Name);
        EXPECT_EQ(Gun.bVisible, Case.bShown) << Case.Name;
        EXPECT_FLOAT_EQ(Gun.Opacity, Case.Alpha) << Case.Name;
        // The rounds and the magazine size are filled in even when the readout is hidden, as the
        // row with alpha 0 shows.
        EXPECT_EQ((std::vector<int32_t>{Gun.Rounds, Gun.MagazineSize}), (std::vector<int32_t>{7, 30})) << Case.Name;
        EXPECT_EQ(Gun.bReloading, Case.bReloading) << Case.Name;
        // Progress is compared only during a reload, so the last column of the other two rows has
        // no effect.
        if (Case.bReloading)
        {
            EXPECT_FLOAT_EQ(Gun.ReloadProgress, Case.Progress) << Case.Name;
        }
    }
    FZvkFollowedRacer Nothing = CpmRacerInTheAir();
    // The alpha of 255 would otherwise show a gun, so the hidden result can come only from the
    // kind.
    Nothing.State.Hud.MovementWeapon = -1;
    Nothing.State.Hud.GunReadoutAlpha = 255;
    Nothing.State.Hud.AmmoCapacity = 30;
    EXPECT_FALSE(ZvkWeaponPanelFromRacer(Nothing).Gun.bVisible) << "a negative kind hides the panel";
}

// The banner sits under the timer, centred: the name 20 c below the line
// and the split tile 10 c below the name (c = 1 at 1080 high).
TEST(ZvkHudSpectator, BannerPlacesNameAndSplitTile)
{
    FZvkHudTestScene Scene;
    const FZvkHudFrame Frame = ZvkHudFrameFromRacer(CpmRacerAtASplit());
    // The banner's fields in order: line, name, whether it is a demo, status, highlight and
    // typing. The number after them is the y of the line.
    Scene.Hud.DrawSpectatorBanner(Frame, {"SPECTATING", "Velo", false, "", false, false}, 100.0, 0.0);
    bool bLine = false;
    double NameTop = -1.0;
    double Lowest = 0.0;
    for (const hv::CanvasItem& Item : Scene.Items(hv::CanvasItem::Kind::Text))
    {
        if (Item.Text == "SPECTATING")
        {
            bLine = true;
            EXPECT_DOUBLE_EQ(Item.Y, 100.0);
            EXPECT_DOUBLE_EQ(Item.Scale, 0.85);
            // X is the left edge of the text, so adding half its width must give 960, the middle
            // of a 1920-wide canvas.
            EXPECT_NEAR(Item.X + Scene.Hud.TextWidth(Scene.Fonts.SmallFont, "SPECTATING", 0.85) / 2.0, 960.0, 1e-6) << "centred";
        }
        if (Item.Text == "Velo")
        {
            NameTop = Item.Y;
            EXPECT_DOUBLE_EQ(Item.Scale, 1.05);
        }
        // Y grows downwards, so the largest value belongs to the lowest text.
        Lowest = std::max(Lowest, Item.Y);
    }
    EXPECT_TRUE(bLine);
    EXPECT_DOUBLE_EQ(NameTop, 120.0);
    const double NameHeight = Scene.Hud.TextHeight(Scene.Fonts.LabelFont, "Ag", 1.05);
    // The name's top at 120, its own height and the 10 c gap give the highest place where the tile
    // may begin.
    EXPECT_GE(Lowest, 120.0 + NameHeight + 10.0) << "the split tile's texts lie below the name";

    FZvkHudTestScene Idle;
    FZvkHudFrame NotRunning = Frame;
    // The split stays active in this copy, so the tile can disappear only because of the run
    // state. The lowest text left is then the name, at 120.
    NotRunning.RunState = 0;
    Idle.Hud.DrawSpectatorBanner(NotRunning, {"SPECTATING", "Velo", false, "", false, false}, 100.0, 0.0);
    for (const hv::CanvasItem& Item : Idle.Items(hv::CanvasItem::Kind::Text))
        EXPECT_LE(Item.Y, 120.0) << "no split tile before a run: " << Item.Text;
}

TEST(ZvkHudSpectator, DemoBannerLine)
{
    FZvkWatchedDemo Demo;
    Demo.CourseId = "hv_night_ridge";
    Demo.StyleText = "FLUX";
    EXPECT_EQ(ZvkDemoBannerLine(Demo), "DEMO \xC2\xB7 hv_night_ridge (HALV)");
}

// A presentation's status sits 24 c + E below the line in the small font
// at 0.7 c, orange while watching alone and dim otherwise; the split tile
// then comes 10 c below y0 + 42 c + E. A demo's name is in the small font
// at 1.1 c. An empty line leaves line, name and status out.
TEST(ZvkHudSpectator, DemoBannerWithAPresentationStatus)
{
    const FZvkHudFrame Frame = ZvkHudFrameFromRacer(CpmRacerAtASplit());
    struct FCase
    {
        bool bHighlighted;
        hv::LinearColor Colour;
    };
    for (const FCase& Case : std::vector<FCase>{{true, ZvkHexDisplay(0xFFAE59)}, {false, ZvkHudToDisplay(HudDim)}})
    {
        FZvkHudTestScene Scene;
        FZvkSpectatorBanner Banner{"DEMO", "Velo", true, "Independent playback", Case.bHighlighted, false};
        Scene.Hud.DrawSpectatorBanner(Frame, Banner, 100.0, 0.0);
        // Measured with the name's font and scale, so the expected places follow the font's
        // metrics and not a fixed height.
        const double E = Scene.Hud.TextHeight(Scene.Fonts.SmallFont, "Ag", 1.1);
        const std::vector<hv::CanvasItem> Name = Scene.Texts("Velo");
        ASSERT_EQ(Name.size(), 1u);
        EXPECT_DOUBLE_EQ(Name[0].Y, 120.0);
        EXPECT_DOUBLE_EQ(Name[0].Scale, 1.1);
        EXPECT_EQ(Name[0].FontPath, Scene.Fonts.SmallFont->GetPath());
        const std::vector<hv::CanvasItem> Status = Scene.Texts("Independent playback");
        ASSERT_EQ(Status.size(), 1u);
        // 100 for the line, 24 c below it and the name's height E.
        EXPECT_DOUBLE_EQ(Status[0].Y, 124.0 + E);
        EXPECT_DOUBLE_EQ(Status[0].Scale, 0.7);
        EXPECT_NEAR(Status[0].X + Scene.Hud.TextWidth(Scene.Fonts.SmallFont, "Independent playback", 0.7) / 2.0, 960.0, 1e-6) << "centred";
        ZvkExpectColour(Status[0].Color, Case.Colour, "status");
        double Highest = 1e9;
        // The strict comparison leaves out the status itself, which sits at exactly 124 + E. What
        // remains is the tile, due at 100 + 42 + E + 10 = 152 + E or lower.
        for (const hv::CanvasItem& Item : Scene.Items(hv::CanvasItem::Kind::Text))
            if (Item.Y > 124.0 + E)
                Highest = std::min(Highest, Item.Y);
        EXPECT_GE(Highest, 152.0 + E) << "the split tile starts below the status";
    }

    FZvkHudTestScene Hidden;
    // The typing flag is set here on purpose: the empty line has to suppress the bubble as well as
    // the texts. The frame's split is still active and is drawn regardless.
    Hidden.Hud.DrawSpectatorBanner(Frame, FZvkSpectatorBanner{"", "Velo", true, "Independent playback", false, true}, 100.0, 0.0);
    EXPECT_TRUE(Hidden.Texts("Velo").empty());
    EXPECT_TRUE(Hidden.Texts("Independent playback").empty());
    EXPECT_TRUE(Hidden.Triangles().empty()) << "no typing bubble either";
    EXPECT_FALSE(Hidden.Items(hv::CanvasItem::Kind::Text).empty()) << "the split tile stays";
}
