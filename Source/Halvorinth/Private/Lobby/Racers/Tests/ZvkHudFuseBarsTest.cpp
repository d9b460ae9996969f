/*
 * Checks the fuse bars drawn over live grenades, from the source of the grenades to the pixels.
 * Drawing tests hand grenades to ZvkDrawFuseBars with a fixed view and a small test world, then
 * read the rectangles back from the canvas. Other tests cover the two sources of grenades: the
 * projectile slots of a player state, and the projectiles replayed for a followed racer from its
 * shot events. Both sources give positions in world units, scaled and with y turned.
 */
#include "Game/Hud/Public/ZvkHudFuseBars.h"
#include "Game/Hud/Public/ZvkHudCanvas.h"
#include "Game/Lobby/Public/ZvkShotEvents.h"
#include "Game/Weapons/Public/Tests/ZvkTestWallWorld.h"
#include "Game/Weapons/Public/ZvkRemoteShotEffects.h"
#include "Platform/Public/World/ZvkRenderer.h"

#include "zvk.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using FWorld = FZvkTestWorld;

FWorld OpenWorld()
{
    return ZvkTestWallWorld(0.0f, 0.0f, 0.0f);
}

// A wall filling library x 100..116.
FWorld WallAt100()
{
    return ZvkTestWallWorld(100.0f, 116.0f, 512.0f);
}

// Keeps the order in which the rectangles were drawn, which the tests index by: a bar's back comes
// first, then its fill.
std::vector<hv::CanvasItem> Rects(const hv::Canvas& Canvas)
{
    std::vector<hv::CanvasItem> Found;
    for (const hv::CanvasItem& Item : Canvas.GetItems())
        if (Item.Type == hv::CanvasItem::Kind::Rect)
            Found.push_back(Item);
    return Found;
}

void ExpectRect(const hv::CanvasItem& Item, double X, double Y, double W, double H, const char* What)
{
    EXPECT_DOUBLE_EQ(Item.X, X) << What;
    EXPECT_DOUBLE_EQ(Item.Y, Y) << What;
    EXPECT_DOUBLE_EQ(Item.W, W) << What;
    EXPECT_DOUBLE_EQ(Item.H, H) << What;
}

class FZvkHudFuseBarsTest : public testing::Test
{
protected:
    std::vector<hv::CanvasItem> Draw(const std::vector<FZvkLiveGrenade>& Grenades, const zvk_world* World)
    {
        // Clearing first lets a test call Draw repeatedly and count the rectangles of the last
        // call alone.
        Canvas.Clear();
        ZvkDrawFuseBars(Panels, Grenades, View, World, 1.0, false);
        return Rects(Canvas);
    }

    hv::Canvas Canvas{1280, 720};
    FZvkHudFonts Fonts;
    FZvkPreferences Prefs;
    // Members are built in the order they are declared, and this one is given the canvas, fonts
    // and preferences, so it has to stay below them.
    FZvkHudCanvas Panels{&Canvas, Fonts, Prefs};
    // Looking along +x from the origin: 640 pixels per unit across at one unit ahead.
    const hv::SceneView View{{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, 90.0f};
};
}

// Worked by hand. A full fuse 100 ahead: its top point 8 up sits 51.2
// pixels higher, so the bar is capped at 24 wide, at x 640 - 12 and y
// round(308.8 - 2) - 4, filled 22 of its 22 inner pixels in orange. 500 ms
// left at 600 ahead and 100 right: 8.53 pixels tall gives 17 wide at
// x round(746.67 - 8.5) = 738, y round(349.47) - 4 = 345, filled
// ceil(0.2 x 15) = 3 pixels in red.
TEST_F(FZvkHudFuseBarsTest, EachSeenGrenadeGetsABarSizedByItsDistance)
{
    const FWorld World = OpenWorld();
    const std::vector<hv::CanvasItem> Bars = Draw({{{100.0, 0.0, 0.0}, 2500.0}, {{600.0, 100.0, 0.0}, 500.0}}, World.get());
    // Two rectangles for each of the two grenades. The assert stops the test here, since the lines
    // below would otherwise index past the end.
    ASSERT_EQ(Bars.size(), 4u);
    ExpectRect(Bars[0], 628, 303, 24, 4, "near back");
    ExpectRect(Bars[1], 629, 304, 22, 2, "near fill");
    ExpectRect(Bars[2], 738, 345, 17, 4, "far back");
    ExpectRect(Bars[3], 739, 346, 3, 2, "far fill");
    // Colours are bracketed rather than matched exactly. The far grenade has 500 of 2500 ms left,
    // a fifth, which puts it in the last quarter.
    EXPECT_GT(Bars[1].Color.G, 0.6f) << "orange with most of the fuse left";
    EXPECT_LT(Bars[3].Color.G, 0.5f) << "red in the last quarter";
}

TEST_F(FZvkHudFuseBarsTest, GrenadesTooNearTooFarBehindOrHiddenGetNoBar)
{
    const FWorld World = OpenWorld();
    // The limit itself is excluded: a grenade at exactly 10 units gets no bar.
    EXPECT_TRUE(Draw({{{10.0, 0.0, 0.0}, 2000.0}}, World.get()).empty()) << "at the near limit";
    EXPECT_TRUE(Draw({{{901.0, 0.0, 0.0}, 2000.0}}, World.get()).empty()) << "beyond 900";
    EXPECT_EQ(Draw({{{899.0, 0.0, 0.0}, 2000.0}}, World.get()).size(), 2u) << "within 900";
    EXPECT_TRUE(Draw({{{-100.0, 0.0, 0.0}, 2000.0}}, World.get()).empty()) << "behind";
    // At 50 ahead, 60 up is 640 x 60 / 50 = 768 pixels above the centre, well past the 360 between
    // the centre and the top edge.
    EXPECT_TRUE(Draw({{{50.0, 0.0, 60.0}, 2000.0}}, World.get()).empty()) << "above the canvas";
    EXPECT_TRUE(Draw({{{100.0, 0.0, 0.0}, 2000.0}}, nullptr).empty()) << "no course";
    const FWorld Walled = WallAt100();
    // 200 lies beyond the wall's far side at 116, and 90 below stops short of its near side at
    // 100, so the wall alone decides between them.
    EXPECT_TRUE(Draw({{{200.0, 0.0, 0.0}, 2000.0}}, Walled.get()).empty()) << "behind the wall";
    EXPECT_EQ(Draw({{{90.0, 0.0, 0.0}, 2000.0}}, Walled.get()).size(), 2u) << "before the wall";
}

TEST_F(FZvkHudFuseBarsTest, LiveGrenadesComeFromTheProjectileSlotsInWorldUnits)
{
    zvk_player_state State{};
    // A reference, because the slots filled below must land in the State that is passed on.
    auto& Slots = State.weapon_section.state.projectiles;
    // The last two values are the projectile kind and the milliseconds left. Kinds 3 and 8 count
    // as grenades; slot 1 drops out for its kind and slot 6 because no time is left.
    Slots[0] = {{10.0f, 20.0f, 30.0f}, {0, 0, 0}, 3, 1200};
    Slots[1] = {{1.0f, 2.0f, 3.0f}, {0, 0, 0}, 1, 900};
    Slots[5] = {{4.0f, 5.0f, 6.0f}, {0, 0, 0}, 8, 300};
    Slots[6] = {{7.0f, 8.0f, 9.0f}, {0, 0, 0}, 3, 0};
    const std::vector<FZvkLiveGrenade> Grenades = ZvkLiveGrenades(State, 2.0);
    ASSERT_EQ(Grenades.size(), 2u);
    // With scale 2, (10, 20, 30) becomes (20, -40, 60): each part doubles and y changes sign. The
    // fuse stays in milliseconds, unscaled.
    EXPECT_EQ(Grenades[0].Position, (hv::Vector3{20.0, -40.0, 60.0}));
    EXPECT_DOUBLE_EQ(Grenades[0].FuseMs, 1200.0);
    EXPECT_EQ(Grenades[1].Position, (hv::Vector3{8.0, -10.0, 12.0}));
    EXPECT_DOUBLE_EQ(Grenades[1].FuseMs, 300.0);
}

namespace
{
// A launch event (Kind 1) of a grenade (Subject 3). The origin's y is what tells the two throwers
// apart later.
FZvkShotEvent GrenadeLaunch(uint16_t Seq, int64_t Tick, float Y)
{
    FZvkShotEvent Event;
    Event.Seq = Seq;
    Event.Kind = 1;
    Event.Subject = 3;
    Event.ExtTick = Tick;
    Event.Origin[1] = Y;
    Event.Velocity[0] = 700.0f;
    Event.LifeMs = 2500;
    return Event;
}
}

// Two watched racers each throw a grenade 10 ticks before their sampled
// tick: only the followed racer's gets a bar, with 2500 - 80 ms of fuse,
// 56 library units along its throw (scale 2, y turned).
TEST(FollowedRacerGrenades, OnlyTheFollowedRacersGrenadesCount)
{
    // Beyond the 32-bit range, yet still exact in a double, so storing Start + 10 in ShotSequence
    // loses nothing.
    constexpr int64_t Start = (int64_t{1} << 32) + 100;
    std::map<std::string, FZvkShotEventReceiver, FZvkRacerIdLess> Receivers;
    FZvkRacerTracks Tracks;
    // Events are placed straight into Accepted, past the receiver's own admission, so the test
    // depends on the replay alone.
    Receivers["ada"].Accepted = {GrenadeLaunch(5, Start, 10.0f)};
    Receivers["ben"].Accepted = {GrenadeLaunch(7, Start, 30.0f)};
    for (const char* Id : {"ada", "ben"})
    {
        FZvkRacerState State;
        State.ReceivedAt = 500.0;
        // Ten ticks of 8 ms after the launch, so the replay has 80 ms to fly: 700 x 0.08 = 56
        // library units, or 112 at scale 2.
        State.ShotSequence = static_cast<double>(Start + 10);
        Tracks[Id].Samples = {State};
    }
    FZvkRemoteShotEffects Shots;
    FZvkRemoteShotEffects::FFrame Frame;
    Frame.Now = 500.0;
    Frame.WorldScale = 2.0f;
    Frame.FollowId = "ben";
    Shots.Tick(Frame, Receivers, Tracks);
    // Both grenades are in flight here, so the single one found below is the result of choosing by
    // racer id.
    ASSERT_EQ(Shots.GetProjectiles().size(), 2u);

    const std::vector<FZvkLiveGrenade> Followed = ZvkFollowedRacerGrenades(Shots, "ben");
    ASSERT_EQ(Followed.size(), 1u);
    EXPECT_DOUBLE_EQ(Followed[0].FuseMs, 2420.0);
    EXPECT_NEAR(Followed[0].Position.X, 112.0, 1e-3);
    // Ben's origin of 30 gives -60, where Ada's 10 would give -20, so this proves whose grenade
    // was picked.
    EXPECT_NEAR(Followed[0].Position.Y, -60.0, 1e-3);
    EXPECT_TRUE(ZvkFollowedRacerGrenades(Shots, "cy").empty()) << "a racer not watched";
    EXPECT_TRUE(ZvkFollowedRacerGrenades(Shots, "").empty()) << "the free camera follows nobody";
}
