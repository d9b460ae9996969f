/*
 * Plays remote racers' shot events through the effects layer and checks what a spectator would see
 * and hear. A test fills a receiver's Accepted list, gives the racer a sampled state whose
 * ShotSequence says which tick it has reached, runs a frame, and reads the results from Effects
 * and from recorders that take the place of the sounds, the Quake III look and the game's guns.
 * Effects, tracks and receivers live on between the frames of one test, so the order of frames
 * matters. The clock stays at Now throughout; flashes age by DeltaSeconds instead. The remaining
 * tests check plain functions, such as which gun is shown for a remote shot, without the fixture.
 */
#include "Game/Lobby/Public/Tests/ZvkGrenadeOnAFloor.h"
#include "Game/Lobby/Public/ZvkShotEvents.h"
#include "Game/Pawn/Public/RacerRecords/ZvkRacerState.h"
#include "Game/Pawn/Public/ZvkFollowedLook.h"
#include "Game/Weapons/Public/ZvkRemoteShotEffects.h"

#include <gtest/gtest.h>

namespace
{
// Ticks here are extended ones, past 2^32, as a receiver hands them out. They still fit exactly in
// the double that RacerAt stores them in, which holds whole numbers up to 2^53.
constexpr int64_t Start = (int64_t{1} << 32) + 100;
constexpr double Now = 500.0;

// Event.Kind 1 marks a launch, while the projectile's own kind goes in Subject. The origin lies 10
// units off in y so that a test can see that axis change sign.
FZvkShotEvent LaunchOf(uint16_t Seq, int32_t Kind, int64_t Tick)
{
    FZvkShotEvent Event;
    Event.Seq = Seq;
    Event.Kind = 1;
    Event.Subject = Kind;
    Event.ExtTick = Tick;
    Event.Origin[1] = 10.0f;
    Event.Velocity[0] = 900.0f;
    // 15000 ms is 1875 ticks of 8 ms, far longer than any flight in these tests, so a projectile
    // that disappears was blown up or cleared and did not run out.
    Event.LifeMs = 15000;
    return Event;
}

// LaunchSeq must be the Seq of the launch this blast ends. Subject is fixed to a rocket's 1, so
// tests of other projectiles overwrite it afterwards.
FZvkShotEvent BlastOf(uint16_t Seq, uint16_t LaunchSeq, int64_t Tick, float X)
{
    FZvkShotEvent Event;
    Event.Seq = Seq;
    Event.Kind = 2;
    Event.Subject = 1;
    Event.ExtTick = Tick;
    Event.Origin[0] = X;
    Event.LaunchSeq = LaunchSeq;
    return Event;
}

class FRecordedSounds final : public IZvkRemoteShotSounds
{
public:
    struct FSound
    {
        int32_t Event;
        int32_t Kind;
        float Value;
        bool bUnattenuated;
    };
    // The position is dropped, so these tests can tell which sound played, with what value and
    // whether distance counts, but not where it played.
    void PlayShotSound(int32_t Event, int32_t Kind, const hv::Vector3&, float Value, bool bUnattenuated) override
    {
        Played.push_back({Event, Kind, Value, bUnattenuated});
    }
    std::vector<FSound> Played;
};

// Subject keeps its default here; tests that care about the gun set it themselves. Flag carries
// whether the shot struck something, and the point is where it stopped.
FZvkShotEvent GunHitOf(uint16_t Seq, int64_t Tick, float X, bool bHit)
{
    FZvkShotEvent Event;
    Event.Seq = Seq;
    Event.Kind = 3;
    Event.ExtTick = Tick;
    Event.Origin[0] = X;
    Event.Origin[2] = 40.0f;
    Event.Flag = bHit ? 1 : 0;
    return Event;
}

// Keeps the calls in the order they came, so index N in Shots can be compared with the Nth gun
// event of a test that sends nothing else.
class FRecordedLook final : public IZvkRemoteShotLook
{
public:
    struct FShot
    {
        std::string Id;
        hv::Vector3 Hit;
        bool bHit;
        bool bFollowed;
        bool bGranted;
    };
    void ShowImpact(int32_t Kind, const hv::Vector3& Position) override { Impacts.push_back({Kind, Position}); }
    void ShowGunShot(const std::string& Id, const hv::Vector3& Hit, bool bHit, bool bFollowed, bool bGranted) override
    {
        Shots.push_back({Id, Hit, bHit, bFollowed, bGranted});
    }
    std::vector<std::pair<int32_t, hv::Vector3>> Impacts;
    std::vector<FShot> Shots;
};

class RemoteShotEffects : public ::testing::Test
{
protected:
    // The racer's state arrived ReceivedAgo seconds ago at its tick Tick.
    void RacerAt(const std::string& Id, int64_t Tick, double ReceivedAgo = 0.0)
    {
        FZvkRacerState State;
        State.ReceivedAt = Now - ReceivedAgo;
        State.ShotSequence = static_cast<double>(Tick);
        // Replaces the whole track with a single sample, so the racer's tick and age come from the
        // latest RacerAt call alone.
        Tracks[Id].Samples = {State};
    }

    // Runs one frame with the defaults of a plain spectator: nobody followed, no Quake III look,
    // no plasma trial. GameGuns, Course and RulesOf are not set here, so tests that need them fill
    // their own frame.
    void Tick(float DeltaSeconds = 0.0f, const std::string& FollowId = {}, IZvkRemoteShotLook* Look = nullptr, bool bPlasmaTrial = false)
    {
        FZvkRemoteShotEffects::FFrame Frame;
        Frame.OriginalLook = Look;
        Frame.bPlasmaTrial = bPlasmaTrial;
        Frame.Now = Now;
        Frame.DeltaSeconds = DeltaSeconds;
        Frame.WorldScale = 2.0f;
        Frame.FollowId = FollowId;
        Frame.Sounds = &Sounds;
        Effects.Tick(Frame, Receivers, Tracks);
    }

    std::map<std::string, FZvkShotEventReceiver, FZvkRacerIdLess> Receivers;
    FZvkRacerTracks Tracks;
    FRecordedSounds Sounds;
    // Holds replays, flashes and sound budgets from frame to frame. Each TEST_F gets a new
    // fixture, so nothing carries over from one test to the next.
    FZvkRemoteShotEffects Effects;
};
}

TEST(EffectLimiter, TwentyFourAtOnceThenTwentyFourASecond)
{
    FZvkEffectLimiter Limiter;
    int Granted = 0;
    // Thirty tries are more than the bucket can hold, so the count granted is the number of tokens
    // that were there. Each later round starts from the bucket this one emptied.
    for (int Index = 0; Index < 30; ++Index)
        Granted += ZvkEffectLimiterTake(Limiter, 10.0) ? 1 : 0;
    EXPECT_EQ(Granted, 24);
    // Half a second later: 12 tokens back.
    Granted = 0;
    for (int Index = 0; Index < 30; ++Index)
        Granted += ZvkEffectLimiterTake(Limiter, 10.5) ? 1 : 0;
    EXPECT_EQ(Granted, 12);
    // A long silence fills the bucket no further than 24.
    Granted = 0;
    for (int Index = 0; Index < 30; ++Index)
        Granted += ZvkEffectLimiterTake(Limiter, 100.0) ? 1 : 0;
    EXPECT_EQ(Granted, 24);
}

// A rocket launched 10 ticks before the racer's sampled tick flew 72 units
// (10 x 8 ms at 900 u/s); at scale 2 in engine axes, y turned.
TEST_F(RemoteShotEffects, AWatchedRacersRocketFliesAlongItsLaunch)
{
    Receivers["ada"].Accepted = {LaunchOf(5, 1, Start)};
    RacerAt("ada", Start + 10);
    Tick();
    // The accepted events are moved out of the receiver, so a second frame cannot play them again.
    EXPECT_TRUE(Receivers["ada"].Accepted.empty()) << "the replay took the events over";
    ASSERT_EQ(Effects.GetProjectiles().size(), 1u);
    const FZvkRemoteProjectile& Rocket = Effects.GetProjectiles()[0];
    EXPECT_EQ(Rocket.Kind, 1);
    EXPECT_EQ(Rocket.Serial, 0);
    EXPECT_NEAR(Rocket.Position.X, 144.0, 1e-3);
    EXPECT_NEAR(Rocket.Position.Y, -20.0, 1e-3);
    // Positions are scaled by 2 but the velocity is not: it stays at the launch's 900.
    EXPECT_NEAR(Rocket.Velocity.X, 900.0, 1e-3);
    ASSERT_EQ(Sounds.Played.size(), 1u);
    EXPECT_EQ(Sounds.Played[0].Event, 1) << "the launch sound";
    EXPECT_FALSE(Sounds.Played[0].bUnattenuated) << "a racer not followed sounds where it is";
}

// Sixty-five rockets blown up leave the 64 newest flashes; they age away
// in 0.32 s.
TEST_F(RemoteShotEffects, ExplosionsLeaveAtMostSixtyFourFlashesThatFade)
{
    std::vector<FZvkShotEvent> Events;
    for (uint16_t Index = 0; Index < 65; ++Index)
    {
        // Launches take the odd numbers 1 to 129 and blasts the even ones 2 to 130, each blast
        // naming the number just before its own. The casts are needed because uint16_t arithmetic
        // yields int.
        Events.push_back(LaunchOf(static_cast<uint16_t>(2 * Index + 1), 1, Start));
        Events.push_back(BlastOf(static_cast<uint16_t>(2 * Index + 2), static_cast<uint16_t>(2 * Index + 1), Start + 2, static_cast<float>(Index)));
    }
    Receivers["ada"].Accepted = Events;
    RacerAt("ada", Start + 5);
    // The receiver knows this racer as "ada"; following "ADA" still matches, so the letter case of
    // an id must not matter.
    Tick(0.0f, "ADA");
    ASSERT_EQ(Effects.GetImpacts().size(), 64u);
    // Rocket N blew up at x = N. With 65 blasts and room for 64, rocket 0's flash is dropped and
    // rocket 1's leads, at 1 x 2 = 2.
    EXPECT_NEAR(Effects.GetImpacts().front().Position.X, 2.0, 1e-6) << "the first flash went";
    EXPECT_TRUE(Effects.GetProjectiles().empty());
    ASSERT_FALSE(Sounds.Played.empty());
    EXPECT_TRUE(Sounds.Played[0].bUnattenuated) << "the followed racer's sounds play without distance";
    EXPECT_EQ(Sounds.Played.size(), 24u) << "130 effects at once: the bucket's 24 sound";

    // After 0.2 s the flashes are still younger than 0.32 s; the next 0.2 s brings them to 0.4 s
    // and they go.
    Tick(0.2f, "ADA");
    EXPECT_EQ(Effects.GetImpacts().size(), 64u);
    Tick(0.2f, "ADA");
    EXPECT_TRUE(Effects.GetImpacts().empty());
}

// In the Quake III look explosions are that look's own, BFG blasts stay
// with the BFG's look, and nothing is left as the game's flashes.
TEST_F(RemoteShotEffects, InTheOriginalLookExplosionsAreItsImpacts)
{
    FZvkShotEvent BfgBlast = BlastOf(4, 3, Start + 2, 70.0f);
    BfgBlast.Subject = 5;
    // Launches at Start and blasts two ticks later are all due by the racer's tick Start + 5, so
    // one frame starts and ends both projectiles. The launches are 5 ticks late, well within the
    // 128 the replay still accepts.
    Receivers["ada"].Accepted = {LaunchOf(1, 1, Start), BlastOf(2, 1, Start + 2, 50.0f), LaunchOf(3, 5, Start), BfgBlast};
    RacerAt("ada", Start + 5);
    FRecordedLook Look;
    Tick(0.0f, {}, &Look);
    // Only the rocket's blast reaches the look as an impact. The BFG's appears in GetBfgBursts
    // instead, at 70 x 2 = 140.
    ASSERT_EQ(Look.Impacts.size(), 1u);
    EXPECT_EQ(Look.Impacts[0].first, 1);
    EXPECT_NEAR(Look.Impacts[0].second.X, 100.0, 1e-3) << "at scale 2";
    EXPECT_TRUE(Effects.GetImpacts().empty());
    ASSERT_EQ(Effects.GetBfgBursts().size(), 1u) << "the BFG's burst is left to its own look";
    EXPECT_NEAR(Effects.GetBfgBursts()[0].X, 140.0, 1e-3);
    EXPECT_EQ(Sounds.Played.size(), 4u) << "launches and blasts still sound";

    // Flashes left from before the look came on go with it.
    Receivers["ada"].Accepted = {LaunchOf(5, 1, Start + 5), BlastOf(6, 5, Start + 6, 30.0f)};
    // The racer's tick has to move past Start + 6 for the new blast to come due.
    RacerAt("ada", Start + 8);
    Tick();
    ASSERT_EQ(Effects.GetImpacts().size(), 1u);
    EXPECT_TRUE(Effects.GetBfgBursts().empty()) << "bursts last one frame";
    // No new event and no time passes in this frame, so the look being on is what removes the
    // flash.
    Tick(0.0f, {}, &Look);
    EXPECT_TRUE(Effects.GetImpacts().empty());
}

// While the plasma trial shows plasma, its bursts are the trial's and leave
// no flash of the game's own; plasma flashes from before it go.
TEST_F(RemoteShotEffects, ThePlasmaTrialTakesPlasmaBurstsFromTheFlashes)
{
    // BlastOf makes rocket blasts, so the subject is changed to plasma's 2; the blast still has to
    // name a plasma launch.
    const auto PlasmaBlast = [](uint16_t Seq, uint16_t LaunchSeq, int64_t Tick, float X) {
        FZvkShotEvent Blast = BlastOf(Seq, LaunchSeq, Tick, X);
        Blast.Subject = 2;
        return Blast;
    };
    Receivers["ada"].Accepted = {LaunchOf(1, 2, Start), PlasmaBlast(2, 1, Start + 2, 50.0f), LaunchOf(3, 1, Start), BlastOf(4, 3, Start + 2, 60.0f)};
    RacerAt("ada", Start + 5);
    Tick();
    ASSERT_EQ(Effects.GetImpacts().size(), 2u) << "without the trial both blasts flash";
    EXPECT_TRUE(Effects.GetPlasmaBursts().empty());

    Receivers["ada"].Accepted = {LaunchOf(5, 2, Start + 5), PlasmaBlast(6, 5, Start + 7, 80.0f)};
    RacerAt("ada", Start + 10);
    // The first frame already left four sounds; clearing them makes the count below belong to the
    // trial's frame.
    Sounds.Played.clear();
    Tick(0.0f, {}, nullptr, true);
    // The first frame left a rocket flash and a plasma flash. DeltaSeconds is 0, so the plasma one
    // goes because of the trial and not through age.
    ASSERT_EQ(Effects.GetImpacts().size(), 1u) << "the rocket's flash stays";
    EXPECT_EQ(Effects.GetImpacts()[0].Weapon, 1);
    ASSERT_EQ(Effects.GetPlasmaBursts().size(), 1u);
    EXPECT_NEAR(Effects.GetPlasmaBursts()[0].X, 160.0, 1e-3) << "at scale 2";
    EXPECT_EQ(Sounds.Played.size(), 2u) << "the launch and the blast still sound";

    FRecordedLook Look;
    Receivers["ada"].Accepted = {LaunchOf(7, 2, Start + 10), PlasmaBlast(8, 7, Start + 12, 90.0f)};
    RacerAt("ada", Start + 15);
    Tick(0.0f, {}, &Look, true);
    // The trial and the look do not shut each other out: the same plasma blast is both a burst and
    // an impact of kind 2.
    ASSERT_EQ(Effects.GetPlasmaBursts().size(), 1u);
    ASSERT_EQ(Look.Impacts.size(), 1u) << "and the Quake III look shows it too";
    EXPECT_EQ(Look.Impacts[0].first, 2);
}

// A gun hit goes to the Quake III look with where it stopped and whether it
// struck; past the racer's budget of 24 it goes on without its casing and
// sound. Without the look it leaves nothing.
TEST_F(RemoteShotEffects, GunHitsShowInTheOriginalLookWithinTheRacersBudget)
{
    std::vector<FZvkShotEvent> Events;
    // Even indices strike and odd ones miss, and each shot stops one unit further along x. Shot 0
    // at x = 10, z = 40 is expected at 20 and 80 after scaling.
    for (uint16_t Index = 0; Index < 26; ++Index)
        Events.push_back(GunHitOf(static_cast<uint16_t>(Index + 1), Start + 1, 10.0f + Index, Index % 2 == 0));
    Receivers["ada"].Accepted = Events;
    RacerAt("ada", Start + 3);
    FRecordedLook Look;
    Tick(0.0f, "ada", &Look);
    ASSERT_EQ(Look.Shots.size(), 26u);
    EXPECT_EQ(Look.Shots[0].Id, "ada");
    EXPECT_NEAR(Look.Shots[0].Hit.X, 20.0, 1e-3);
    EXPECT_NEAR(Look.Shots[0].Hit.Z, 80.0, 1e-3);
    EXPECT_TRUE(Look.Shots[0].bHit);
    EXPECT_FALSE(Look.Shots[1].bHit);
    EXPECT_TRUE(Look.Shots[0].bFollowed);
    // Indices 0 to 23 are the 24 shots the budget covers. Shots 24 and 25 still reach the look,
    // just with bGranted false.
    EXPECT_TRUE(Look.Shots[23].bGranted);
    EXPECT_FALSE(Look.Shots[24].bGranted) << "the 25th at once is over the budget";
    EXPECT_FALSE(Look.Shots[25].bGranted);
    EXPECT_TRUE(Sounds.Played.empty()) << "gun shots sound through the look";

    // A second racer is used because ada's budget is spent; with bo, the empty result comes from
    // the look being off.
    Receivers["bo"].Accepted = {GunHitOf(1, Start + 1, 10.0f, true)};
    RacerAt("bo", Start + 3);
    Tick();
    EXPECT_TRUE(Effects.GetImpacts().empty());
    EXPECT_TRUE(Sounds.Played.empty());
}

// Catalogue guns 0 to 3 and 5 to 7 stand where the Quake III machine gun
// does; the service pistol (4) where the gauntlet does.
TEST(GameGunOfRemoteShot, TheArsenalShowsOnlyTheSpindlesShotsAsTheAssaultRifle)
{
    // Shown is the gun to draw, or -1 for none. In the arsenal with the Spindle trial, guns 2 and
    // 7 both become 0, while 4 and the unknown 8 give -1. Outside the arsenal a gun keeps its own
    // number, whatever the trial says: 4 stays 4.
    const struct
    {
        int32_t Gun;
        bool bArsenalOnly;
        bool bSpindleTrial;
        int32_t Shown;
    } Cases[] = {
        {2, true, true, 0}, {7, true, true, 0}, {4, true, true, -1}, {2, true, false, -1},
        {2, false, false, 2}, {4, false, true, 4}, {-1, false, false, -1}, {8, true, true, -1},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkGameGunOfRemoteShot(Case.Gun, Case.bArsenalOnly, Case.bSpindleTrial), Case.Shown)
            << "gun " << Case.Gun << (Case.bArsenalOnly ? ", arsenal" : "") << (Case.bSpindleTrial ? ", Spindle" : "");
}

namespace
{
// Records the gun number after the arsenal's mapping, with x as the one coordinate; the racer's id
// and the followed flag are dropped.
class FRecordedGameGuns final : public IZvkRemoteGunEffects
{
public:
    void ShowGameGunShot(const std::string&, int32_t Gun, const hv::Vector3& Hit, bool bHit, bool, bool bGranted) override
    {
        Shots.push_back({Gun, Hit.X, bHit, bGranted});
    }
    struct FShot
    {
        int32_t Gun;
        double X;
        bool bHit;
        bool bGranted;
    };
    std::vector<FShot> Shots;
};
}

TEST_F(RemoteShotEffects, WithoutTheQuakeLookTheSpindlesShotsGoToTheGamesGuns)
{
    FZvkShotEvent Pistol = GunHitOf(2, Start + 1, 30.0f, false);
    Pistol.Subject = 4;
    FZvkShotEvent Rifle = GunHitOf(1, Start + 1, 20.0f, true);
    Rifle.Subject = 2;
    Receivers["ada"].Accepted = {Rifle, Pistol};
    RacerAt("ada", Start + 3);
    FRecordedGameGuns Guns;
    // Filled by hand because the fixture's Tick has no way to pass GameGuns. OriginalLook is left
    // unset, which sends gun hits to the game's guns.
    FZvkRemoteShotEffects::FFrame Frame;
    Frame.Now = Now;
    Frame.WorldScale = 2.0f;
    Frame.Sounds = &Sounds;
    Frame.GameGuns = &Guns;
    Frame.bArsenalOnly = true;
    Frame.bSpindleTrial = true;
    Effects.Tick(Frame, Receivers, Tracks);
    ASSERT_EQ(Guns.Shots.size(), 1u) << "the pistol's shot has no look of its own here";
    // The rifle was sent as gun 2 and arrives as 0, the assault rifle, since both stand in the
    // machine gun's place.
    EXPECT_EQ(Guns.Shots[0].Gun, 0);
    EXPECT_NEAR(Guns.Shots[0].X, 40.0, 1e-3) << "at scale 2";
    EXPECT_TRUE(Guns.Shots[0].bHit);
    EXPECT_TRUE(Guns.Shots[0].bGranted);
}

// A racer silent for more than 3 s has its shots cleared; one that left
// the receivers loses its holder.
TEST_F(RemoteShotEffects, SilentAndGoneRacersLoseTheirShots)
{
    Receivers["ada"].Accepted = {LaunchOf(5, 1, Start)};
    Receivers["bo"].Accepted = {LaunchOf(7, 2, Start)};
    RacerAt("ada", Start + 1);
    RacerAt("bo", Start + 1);
    Tick();
    ASSERT_EQ(Effects.GetProjectiles().size(), 2u);

    // Both racers advance a tick, so only the age of their state differs. 500 - 3.0 is exact in a
    // double, so bo sits precisely on the limit and rounding cannot tip the result.
    RacerAt("ada", Start + 2, 3.1);
    RacerAt("bo", Start + 2, 3.0);
    Tick();
    ASSERT_EQ(Effects.GetProjectiles().size(), 1u) << "exactly 3 s still counts";
    EXPECT_EQ(Effects.GetProjectiles()[0].Kind, 2);

    // bo's track is still there; leaving the receivers is enough to end its shots.
    Receivers.erase("bo");
    Tick();
    EXPECT_TRUE(Effects.GetProjectiles().empty());
    Receivers.clear();
    Tick();
    EXPECT_TRUE(Effects.IsEmpty());
}

// A watched racer's grenade launched 100 units above a floor meets it at
// 400 u/s (z = 100 - 400 t^2 reaches 0 at t = 0.5 s, falling at 800 t),
// and its bounce sounds with that speed rather than with a fixed value.
TEST_F(RemoteShotEffects, AGrenadeBounceSoundsWithItsSpeedIntoTheFloor)
{
    FZvkFloorWorld Floor;
    // The launch carries the floor's own weapon mode. With another mode the replay would fly the
    // grenade straight through the floor and no bounce would sound.
    Receivers["ada"].Accepted = {ZvkGrenadeLaunchAt(Start, static_cast<uint32_t>(zvk_rules_weapon_mode(&Floor.Rules)))};
    FZvkRemoteShotEffects::FFrame Frame;
    Frame.Now = Now;
    Frame.Course = &Floor.Course;
    // The comma copies the rules into Out and then returns true, which tells the caller that this
    // racer's rules are known.
    Frame.RulesOf = [&Floor](const std::string&, zvk_rules& Out) { return Out = Floor.Rules, true; };
    Frame.Sounds = &Sounds;
    // The floor is met at 0.5 s, inside tick 63. A frame steps at most 64 ticks, so the second one
    // reaches Start + 64, just past the bounce and long before another.
    for (const int64_t Tick : {Start, Start + 70})
    {
        RacerAt("ada", Tick);
        Effects.Tick(Frame, Receivers, Tracks);
    }
    ASSERT_EQ(Sounds.Played.size(), 2u) << "the launch and the bounce";
    EXPECT_EQ(Sounds.Played[1].Event, 5);
    EXPECT_EQ(Sounds.Played[1].Kind, 3);
    EXPECT_NEAR(Sounds.Played[1].Value, 400.0f, 1.0f);
}

TEST(FollowedLook, TheOverrideFollowsTheProfileUnlessTheRacerSentItsLook)
{
    FZvkHudState Sent;
    Sent.bHasQ3Look = true;
    Sent.bQ3Look = true;
    FZvkHudState Off = Sent;
    Off.bQ3Look = false;
    // A default state has not sent its look, so it gives -1, no override, just as following nobody
    // does. A sent look gives 1 for on and 0 for off, except in the arsenal build, where even Sent
    // gives -1.
    const FZvkHudState Unsent;
    EXPECT_EQ(ZvkFollowedQ3LookOverride(true, &Sent), -1) << "the arsenal build";
    EXPECT_EQ(ZvkFollowedQ3LookOverride(false, nullptr), -1) << "nobody followed";
    EXPECT_EQ(ZvkFollowedQ3LookOverride(false, &Unsent), -1);
    EXPECT_EQ(ZvkFollowedQ3LookOverride(false, &Sent), 1);
    EXPECT_EQ(ZvkFollowedQ3LookOverride(false, &Off), 0);
}

// Only a catalogue gun's ammo and reloads go; a movement weapon keeps them,
// and a state without a readout gains no look.
TEST(FollowedLook, TheArsenalLookClearsOnlyACatalogueGunsReadout)
{
    FZvkHudState Gun;
    Gun.bValid = true;
    Gun.MovementWeapon = 0;
    Gun.Ammo = 7;
    Gun.AmmoCapacity = 30;
    Gun.ReloadRemainingMs = 100;
    Gun.ReloadLengthMs = 900;
    Gun.GunReadoutAlpha = 200;
    // Rocket and None are copied from Gun before any of them is changed, so they differ from it in
    // one field each.
    FZvkHudState Rocket = Gun;
    Rocket.MovementWeapon = 1;
    FZvkHudState None = Gun;
    None.bValid = false;

    ZvkApplyArsenalLook(Gun);
    ZvkApplyArsenalLook(Rocket);
    ZvkApplyArsenalLook(None);
    EXPECT_TRUE(Gun.bHasQ3Look && Gun.bQ3Look);
    EXPECT_EQ(Gun.Ammo, 0);
    // The capacity falls to 1 and not to 0, unlike the ammo and reload fields.
    EXPECT_EQ(Gun.AmmoCapacity, 1);
    EXPECT_EQ(Gun.ReloadRemainingMs + Gun.ReloadLengthMs + Gun.GunReadoutAlpha, 0);
    EXPECT_TRUE(Rocket.bHasQ3Look);
    EXPECT_EQ(Rocket.Ammo, 7);
    EXPECT_EQ(Rocket.AmmoCapacity, 30);
    EXPECT_FALSE(None.bHasQ3Look);
    EXPECT_EQ(None.Ammo, 7);
}
