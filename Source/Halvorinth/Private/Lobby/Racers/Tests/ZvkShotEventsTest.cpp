/*
 * Checks both ends of the shot event relay: the channel that turns a racer's projectile slots and
 * gun shots into numbered JSON elements, and the receiver that reads them back. Push opens a
 * channel with a reset, the Queue calls add events, and BuildStateFields writes the fields for one
 * outgoing line; on the other side ZvkParseShotEvents checks a line and Apply removes repeats,
 * limits rates and extends ticks past 2^32. A channel or receiver remembers what came before, so
 * the tests depend on the order of calls and on the times passed in. Expected numbers follow from
 * the reset taking Seq 1.
 */
#include "Game/Lobby/Public/ZvkShotEvents.h"

#include <gtest/gtest.h>

namespace
{
// Fields is the inside of a JSON object without braces or a leading comma. A line can parse while
// its bad elements are left out, so callers must look at Events to see what was kept.
FZvkShotEventList ParsedLine(const std::string& Fields)
{
    hv::FZvkJson Line;
    EXPECT_TRUE(hv::ZvkParseJson("{" + Fields + "}", Line)) << Fields;
    FZvkShotEventList Events;
    EXPECT_TRUE(ZvkParseShotEvents(Line, Events)) << Fields;
    return Events;
}

// The twelve values are Seq, tick, event kind 1, projectile kind 1, origin, velocity, remaining
// life and the rules byte. Life is 15000, the most a launch may have.
std::string RocketLaunch(int Seq, int Tick)
{
    return "[" + std::to_string(Seq) + "," + std::to_string(Tick) + ",1,1,0,0,0,900,0,0,15000,1]";
}

// The element texts between "x":[ and ] of a built field text.
std::vector<std::string> Elements(const std::string& Fields)
{
    std::vector<std::string> Found;
    hv::FZvkJson Line;
    // A built field text begins with a comma, since it is meant to follow other fields; substr(1)
    // drops it. The text must therefore not be empty, or substr throws.
    if (!hv::ZvkParseJson("{" + Fields.substr(1) + "}", Line) || !Line.contains("x"))
        return Found;
    for (const hv::FZvkJson& Element : Line["x"])
        Found.push_back(Element.dump());
    return Found;
}

// Every rocket gets its own life and x position, so no two slots look alike. Slots from Count on
// stay zeroed, which means nothing flies there.
FZvkProjectileSlots RocketsInSlots(int Count)
{
    FZvkProjectileSlots Slots{};
    for (int Index = 0; Index < Count; ++Index)
    {
        Slots[Index].Kind = 1;
        Slots[Index].LifeMs = 15000 - Index;
        Slots[Index].Position[0] = static_cast<float>(Index);
    }
    return Slots;
}
}

TEST(ShotEvents, FormatsEachKindAndRefusesValuesOutOfRange)
{
    struct FCase
    {
        FZvkShotEvent Event;
        const char* Expected;
    };
    // Kind stays 0, a reset, which is written with just its Seq, tick and kind.
    FZvkShotEvent Reset;
    Reset.Seq = 65535;
    Reset.Tick = 7;
    FZvkShotEvent Launch;
    Launch.Seq = 2;
    Launch.Tick = 9;
    Launch.Kind = 1;
    Launch.Subject = 3;
    Launch.Origin[0] = 0.5f;
    Launch.Velocity[2] = -800.0f;
    Launch.LifeMs = 2500;
    Launch.RulesByte = 4;
    FZvkShotEvent Blast;
    Blast.Kind = 2;
    Blast.Subject = 1;
    Blast.Origin[0] = 2.5f;
    Blast.Origin[1] = -2.5f;
    Blast.LaunchSeq = 2;
    FZvkShotEvent Gun;
    Gun.Kind = 3;
    Gun.Subject = 4;
    Gun.Origin[2] = 12.25f;
    Gun.Flag = 1;
    // 4 is no projectile kind, though it is a valid gun, as the Gun case shows.
    FZvkShotEvent BadKind = Launch;
    BadKind.Subject = 4;
    // One millisecond over the limit of 15000.
    FZvkShotEvent LongLife = Launch;
    LongLife.LifeMs = 15001;
    FZvkShotEvent FarGun = Gun;
    FarGun.Origin[0] = 1e6f;
    // Precision differs by kind: launches keep fractions such as 0.5, blasts are rounded to whole
    // units, and gun points get one decimal. The halves-up rule is the blasts' alone: the gun's
    // 12.25 is written 12.2, not 12.3.
    const FCase Cases[] = {
        {Reset, "[65535,7,0]"},
        {Launch, "[2,9,1,3,0.5,0,0,0,0,-800,2500,4]"},
        // Halves round up: 2.5 to 3, -2.5 to -2.
        {Blast, "[0,0,2,1,3,-2,0,2]"},
        {Gun, "[0,0,3,4,0.0,0.0,12.2,1]"},
        {BadKind, ""},
        {LongLife, ""},
        {FarGun, ""},
    };
    for (const FCase& Case : Cases)
    {
        std::string Text;
        EXPECT_EQ(ZvkFormatShotEvent(Case.Event, Text), *Case.Expected != '\0') << Case.Expected;
        if (*Case.Expected != '\0')
        {
            EXPECT_EQ(Text, Case.Expected);
        }
    }
}

TEST(ShotEvents, SequenceNumbersWrapPastTheTopToOne)
{
    FZvkShotEventChannel Channel;
    FZvkProjectileSlots Slots{};
    // Opening the channel queues a reset with Seq 1, so the 65534 shots below use up 2 to 65535.
    Channel.Push(Slots, 0, 0);
    float Point[3] = {0.0f, 0.0f, 0.0f};
    for (int Index = 0; Index < 65534; ++Index)
        Channel.QueueGunShot(0, 0, Point, false);
    // This shot would be number 65536. It becomes 1 and not 0, which is kept free to mean "no
    // launch" in an explosion.
    Channel.QueueGunShot(0, 0, Point, false);
    // Seq 1 was the reset, 2..65535 and then 1 the shots.
    const std::vector<std::string> Sent = Elements(Channel.BuildStateFields(0, 0.0, 4000));
    ASSERT_FALSE(Sent.empty());
    EXPECT_EQ(Sent.back(), "[1,0,3,0,0.0,0.0,0.0,0]");
    EXPECT_EQ(Sent[Sent.size() - 2], "[65535,0,3,0,0.0,0.0,0.0,0]");
}

TEST(ShotEvents, ABurstRidesTwelveAtATimeNewestFirstForAFifteenthOfASecond)
{
    FZvkShotEventChannel Channel;
    Channel.Push(FZvkProjectileSlots{}, 100, 1);
    // The reset goes out on its own first.
    EXPECT_EQ(Elements(Channel.BuildStateFields(100, 0.0, 4000)).size(), 1u);
    // All 20 slots were empty at the last call, so each rocket found in them now is a new launch.
    Channel.QueueFromWeaponState(RocketsInSlots(20), {}, 101, 1);
    const std::vector<std::string> First = Elements(Channel.BuildStateFields(101, 1.0, 4000));
    // The reset was first sent at time 0 and its 0.15 s are over by 1.0, so it takes no place
    // among the twelve.
    ASSERT_EQ(First.size(), 12u);
    // Seqs 2..21 are the launches; the newest twelve are 10..21.
    EXPECT_EQ(First.front().substr(0, 4), "[10,");
    EXPECT_EQ(First.back().substr(0, 4), "[21,");
    // Until 0.15 s have passed the same twelve are repeated unchanged, even though the tick has
    // moved on; a receiver drops the repeats by their Seq.
    EXPECT_EQ(Elements(Channel.BuildStateFields(102, 1.15, 4000)), First);
    // Past 0.15 s they are gone and the eight older ones follow.
    const std::vector<std::string> Later = Elements(Channel.BuildStateFields(103, 1.2, 4000));
    // 20 launches less the 12 already sent leaves Seqs 2 to 9.
    ASSERT_EQ(Later.size(), 8u);
    EXPECT_EQ(Later.front().substr(0, 3), "[2,");
    // More than 56 ticks behind, nothing is left.
    EXPECT_EQ(Channel.BuildStateFields(101 + 57, 1.25, 4000), ",\"n\":158");
    // The last argument limits the length of the text. The eight characters of the tick field do
    // not fit in 3, so the result is empty and never a cut-off piece.
    EXPECT_EQ(Channel.BuildStateFields(158, 1.3, 3), "");
}

TEST(ShotEvents, ExplosionsNameTheNearestVanishedLaunch)
{
    FZvkShotEventChannel Channel;
    Channel.Push(FZvkProjectileSlots{}, 0, 1);
    FZvkProjectileSlots Slots = RocketsInSlots(2);
    Slots[1].Position[0] = 500.0f;
    // This first call makes the channel remember both rockets as launches 2 and 3; without it the
    // explosion would have no launch to name.
    Channel.QueueFromWeaponState(Slots, {}, 1, 1);
    FZvkWeaponTickEvent Blast;
    Blast.bExploded = true;
    Blast.Kind = 1;
    Blast.Point[0] = 480.0f;
    // Only a rocket that has left its slot can be the one that exploded. Slot 1 was last seen at x
    // = 500, 20 units from the blast at 480, while slot 0 still flies.
    Slots[1] = FZvkProjectileSlot{};
    Channel.QueueFromWeaponState(Slots, {Blast}, 2, 1);
    const std::vector<std::string> Sent = Elements(Channel.BuildStateFields(2, 0.0, 4000));
    ASSERT_EQ(Sent.size(), 4u);
    // Reset 1, launches 2 (slot 0) and 3 (slot 1), explosion of 3.
    EXPECT_EQ(Sent[3], "[4,2,2,1,480,0,0,3]");
}

TEST(ShotEvents, ReadingRefusesBadElementsAndOverfullLines)
{
    hv::FZvkJson Line;
    FZvkShotEventList Events;
    // A tick that is too large, or none at all, fails the whole line. Faults inside single
    // elements, tested further down, cost only those elements.
    ASSERT_TRUE(hv::ZvkParseJson(R"({"n":70000})", Line));
    EXPECT_FALSE(ZvkParseShotEvents(Line, Events));
    ASSERT_TRUE(hv::ZvkParseJson(R"({"x":[]})", Line));
    EXPECT_FALSE(ZvkParseShotEvents(Line, Events));

    struct FCase
    {
        const char* Element;
        bool bKept;
    };
    // Each refused row breaks one rule: a reset with an extra value, a tick 70 behind the line's,
    // projectile kind 4, a life or speed just over its limit, an unknown gun, a flag other than 0
    // or 1, a negative Seq. The kept rows beside them show that the form itself is right.
    const FCase Cases[] = {
        {"[1,100,0]", true},
        {"[1,100,0,5]", false},
        {"[1,30,0]", false},
        {"[1,100,1,4,0,0,0,0,0,0,100,1]", false},
        {"[1,100,1,5,0,0,0,0,0,0,100,1]", true},
        {"[1,100,1,1,0,0,0,0,0,0,15001,1]", false},
        {"[1,100,1,1,0,0,0,100001,0,0,100,1]", false},
        {"[1,100,2,2,0,0,0,65535]", true},
        {"[1,100,3,99,0,0,0,1]", false},
        {"[1,100,3,0,0,0,0,2]", false},
        {"[1,100,3,0,0,0,0,1]", true},
        {"[-1,100,0]", false},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ParsedLine(std::string(R"("n":100,"x":[)") + Case.Element + "]").Events.size(), Case.bKept ? 1u : 0u)
            << Case.Element;

    // Thirteen good elements are one more than a line may carry, and then none is kept, not even
    // the first twelve.
    std::string Thirteen;
    for (int Index = 1; Index <= 13; ++Index)
        Thirteen += (Index > 1 ? "," : "") + RocketLaunch(Index, 100);
    EXPECT_TRUE(ParsedLine(R"("n":100,"x":[)" + Thirteen + "]").Events.empty());
}

TEST(ShotEvents, ReceiverDropsRepeatsAndEventsOlderThanAReset)
{
    FZvkShotEventReceiver Receiver;
    const FZvkShotEventList Line = ParsedLine(R"("n":200,"x":[)" + RocketLaunch(5, 199) + "]");
    // The same line arrives three times, 0.05 s apart, as it would while the sender repeats it.
    // Seq 5 is accepted the first time and ignored afterwards.
    for (int Repeat = 0; Repeat < 3; ++Repeat)
        Receiver.Apply(Line, 1.0 + 0.05 * Repeat);
    ASSERT_EQ(Receiver.Accepted.size(), 1u);
    // The line tick of the first line is 2^32 + 200; the launch a tick before.
    EXPECT_EQ(Receiver.Accepted[0].ExtTick, (int64_t{1} << 32) + 199);

    // Launches 7 to 9 stand before reset 10 in the same line. They are older than the reset, so
    // they are dropped even though they were never seen before.
    FZvkShotEventReceiver Fresh;
    Fresh.Apply(ParsedLine(R"("n":50,"x":[)" + RocketLaunch(7, 48) + "," + RocketLaunch(8, 49) + "," + RocketLaunch(9, 49) +
                           ",[10,50,0]]"),
                1.0);
    ASSERT_EQ(Fresh.Accepted.size(), 1u);
    EXPECT_EQ(Fresh.Accepted[0].Kind, 0);
}

TEST(ShotEvents, RocketLaunchesAreAdmittedTwelveAtOnceThenAtTheirRate)
{
    FZvkShotEventReceiver Receiver;
    std::string Nine;
    for (int Index = 1; Index <= 9; ++Index)
        Nine += (Index > 1 ? "," : "") + RocketLaunch(Index, 100);
    // Nine of the bucket's twelve tokens go here. The next line comes 8 ms later, which adds only
    // 0.008 x 1.875 = 0.015 of a token, so three of its five launches get in.
    Receiver.Apply(ParsedLine(R"("n":100,"x":[)" + Nine + "]"), 10.0);
    EXPECT_EQ(Receiver.Accepted.size(), 9u);
    std::string Five;
    for (int Index = 10; Index <= 14; ++Index)
        Five += (Index > 10 ? "," : "") + RocketLaunch(Index, 101);
    Receiver.Apply(ParsedLine(R"("n":101,"x":[)" + Five + "]"), 10.008);
    // Three tokens were left.
    EXPECT_EQ(Receiver.Accepted.size(), 12u);
    // 1.875 per second: after 0.6 s one more token has grown.
    Receiver.Apply(ParsedLine(R"("n":176,"x":[)" + RocketLaunch(15, 176) + "," + RocketLaunch(16, 176) + "]"), 10.608);
    // The bucket holds 0.608 x 1.875 = 1.14 tokens by now: enough for launch 15, not for 16.
    EXPECT_EQ(Receiver.Accepted.size(), 13u);
}

TEST(ShotEvents, ALongSilenceStartsANewGeneration)
{
    FZvkShotEventReceiver Receiver;
    Receiver.Apply(ParsedLine(R"("n":10,"x":[)" + RocketLaunch(1, 10) + "]"), 1.0);
    const int32_t Before = Receiver.Generation;
    ASSERT_EQ(Receiver.Accepted.size(), 1u);
    // Three seconds without a line. The tick returned is one past the last known tick 10, so 11,
    // and not the 12 the line names: a new generation counts on from the old one.
    const int64_t Tick = Receiver.Apply(ParsedLine(R"("n":12)"), 4.0);
    EXPECT_NE(Receiver.Generation, Before);
    // Launch 1 was accepted but not yet taken when the generation changed, and it is discarded
    // with the old one.
    EXPECT_TRUE(Receiver.Accepted.empty());
    EXPECT_EQ(Tick, (int64_t{1} << 32) + 10 + 1);
}

namespace
{
hv::FZvkJson ParsedElement(const std::string& Text)
{
    hv::FZvkJson Element;
    EXPECT_TRUE(hv::ZvkParseJson(Text, Element)) << Text;
    return Element;
}

// Rest is what follows Seq and tick, beginning with the event kind, so one body can be sent many
// times under new numbers.
std::string Numbered(int Seq, int Tick, const std::string& Rest)
{
    return "[" + std::to_string(Seq) + "," + std::to_string(Tick) + "," + Rest + "]";
}
}

TEST(ShotEvents, TheQueueKeepsTheNewestFortyEightAndSendsThemTwelveAtATime)
{
    FZvkShotEventChannel Channel;
    Channel.Push(FZvkProjectileSlots{}, 500, 1);
    const float Point[3] = {1.0f, 2.0f, 3.0f};
    // The reset took Seq 1; the shots take 2 to 61, and only 14 to 61 stay.
    for (int Shot = 0; Shot < 60; ++Shot)
        Channel.QueueGunShot(500, 0, Point, true);
    // 61 events were queued for 48 places. The oldest 13 are gone, the reset among them.
    EXPECT_EQ(Channel.QueuedCount(), 48u);
    // Each line after the last one's 0.15 s carries the next older twelve.
    const int FirstSeqs[] = {50, 38, 26, 14};
    double Now = 2.0;
    for (const int First : FirstSeqs)
    {
        const std::vector<std::string> Sent = Elements(Channel.BuildStateFields(500, Now, 4000));
        ASSERT_EQ(Sent.size(), 12u) << "at " << Now;
        EXPECT_EQ(ParsedElement(Sent.front())[0], First);
        EXPECT_EQ(ParsedElement(Sent.back())[0], First + 11);
        // 0.25 s is past the 0.15 s a batch is repeated, so each turn gets a new batch. The tick
        // stays at 500 so that no event grows too old meanwhile.
        Now += 0.25;
    }
    EXPECT_EQ(Channel.BuildStateFields(500, Now, 4000), ",\"n\":500");
}

TEST(ShotEvents, AnEventThatCannotBeWrittenStillUsesItsSequenceNumber)
{
    FZvkShotEventChannel Channel;
    Channel.Push(FZvkProjectileSlots{}, 7, 0);
    const float Point[3] = {0.0f, 0.0f, 0.0f};
    // No gun 64 exists, so this shot cannot be written but still uses Seq 2. The far point below
    // uses 3 in the same way, which is why the last shot goes out as 4.
    Channel.QueueGunShot(7, 64, Point, false);
    const float Far[3] = {1e6f, 0.0f, 0.0f};
    Channel.QueueGunShot(7, 1, Far, false);
    Channel.QueueGunShot(7, 1, Point, false);
    EXPECT_EQ(Channel.QueuedCount(), 2u) << "the reset and the last shot";
    EXPECT_EQ(Elements(Channel.BuildStateFields(7, 0.0, 4000)),
              (std::vector<std::string>{"[1,7,0]", "[4,7,3,1,0.0,0.0,0.0,0]"}));
}

// Projectiles already flying when a spectator arrives: the eleven that flew
// least are announced, ties by slot; the rest are only tracked, so their
// explosions name no launch.
TEST(ShotEvents, ARestartAnnouncesTheElevenProjectilesThatFlewLeast)
{
    FZvkProjectileSlots Slots{};
    // Time flown is what is missing from the kind's full life: 15000 ms for rockets, 10000 for
    // plasma and BFG, 2500 for grenades. The x position equals the slot, so an announced launch
    // shows which slot it came from.
    const auto Fly = [&](int Slot, int Kind, int LifeMs) {
        Slots[Slot].Kind = Kind;
        Slots[Slot].LifeMs = LifeMs;
        Slots[Slot].Position[0] = static_cast<float>(Slot);
    };
    Fly(0, 1, 14000);  // flown 1,000 ms
    Fly(1, 2, 9950);   // 50
    Fly(2, 3, 2400);   // 100
    Fly(3, 5, 9990);   // 10, but a BFG is not relayed on this course
    for (int Slot = 4; Slot <= 13; ++Slot)
        Fly(Slot, 1, 14900);  // 100 each
    FZvkShotEventChannel Channel;
    Channel.Push(Slots, 300, 2);
    const std::vector<std::string> Sent = Elements(Channel.BuildStateFields(300, 0.0, 4000));
    ASSERT_EQ(Sent.size(), 12u);
    EXPECT_EQ(Sent[0], "[1,300,0]");
    // Slot 1 flew least. Slots 2 and 4 to 13 tie at 100 ms, eleven of them for the ten places
    // left, so 13 misses out along with slot 0. With the reset this fills a line of twelve.
    const int AnnouncedSlots[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (size_t Index = 0; Index < 11; ++Index)
    {
        const hv::FZvkJson Launch = ParsedElement(Sent[Index + 1]);
        const int Slot = AnnouncedSlots[Index];
        EXPECT_EQ(Launch[0], static_cast<int>(Index) + 2);
        EXPECT_EQ(Launch[3], Slots[Slot].Kind) << "slot " << Slot;
        EXPECT_EQ(Launch[4], Slot);
        EXPECT_EQ(Launch[10], Slots[Slot].LifeMs);
        EXPECT_EQ(Launch[11], 2);
    }

    // Slot 0 was tracked without a launch: it ends with an explosion of no
    // launch, and the tracked slot 13 flying on is no new launch.
    Slots[0] = FZvkProjectileSlot{};
    // 8 ms is one tick of flight. Slot 13 was never announced, but it is known, so it must not be
    // taken for a new launch.
    Slots[13].LifeMs -= 8;
    FZvkWeaponTickEvent Blast;
    Blast.bExploded = true;
    Blast.Kind = 1;
    Channel.QueueFromWeaponState(Slots, {Blast}, 301, 2);
    const std::vector<std::string> Next = Elements(Channel.BuildStateFields(301, 0.05, 4000));
    ASSERT_FALSE(Next.empty());
    // The reset and eleven launches took 1 to 12, so the explosion is 13. Its last value, 0, means
    // it names no launch.
    EXPECT_EQ(Next.back(), "[13,301,2,1,0,0,0,0]");
}

TEST(ShotEvents, AShotFiredAndGoneWithinOneTickIsALaunchWithNothingToFly)
{
    FZvkShotEventChannel Channel;
    Channel.Push(FZvkProjectileSlots{}, 40, 3);
    FZvkWeaponTickEvent Fired;
    Fired.Kind = 2;
    Fired.Point[0] = 10.0f;
    FZvkWeaponTickEvent Blast = Fired;
    Blast.bExploded = true;
    Blast.Point[0] = 12.0f;
    // The slots are empty before and after, so the launch can be seen only in the tick's events.
    // It is written with no velocity and no life, yet takes Seq 2 so that the blast has a launch
    // to name.
    Channel.QueueFromWeaponState(FZvkProjectileSlots{}, {Fired, Blast}, 41, 3);
    EXPECT_EQ(Elements(Channel.BuildStateFields(41, 0.0, 4000)),
              (std::vector<std::string>{"[1,40,0]", "[2,41,1,2,10,0,0,0,0,0,0,3]", "[3,41,2,2,12,0,0,2]"}));
}

// Gun table rows by hand: 1.5 x 1000 / refire ms, or 1.5 x burst count x
// 1000 / burst ms for the burst pistol (3 rounds 55 ms apart).
TEST(ShotEvents, GunShotRatesComeFromTheGunsRowInTheMovementLibrary)
{
    // Gun 0 gives 1500 / 80 = 18.75, the same as the fallback for unknown guns, so -1 and 8 are
    // what prove the fallback. Gun 7 divides by the least allowed 1 ms and gives 1500.
    const struct
    {
        int32_t GunIndex;
        double Rate;
    } Cases[] = {
        {0, 1.5 * 1000.0 / 80.0},   {1, 1.5 * 1000.0 / 100.0}, {2, 1.5 * 1000.0 / 170.0}, {3, 1.5 * 1000.0 / 270.0},
        {4, 1.5 * 1000.0 / 120.0},  {5, 1.5 * 3000.0 / 55.0},  {6, 1.5 * 1000.0 / 300.0},
        // No refire and no burst interval: at least 1 ms.
        {7, 1.5 * 1000.0},
        // No such gun.
        {-1, 18.75},                {8, 18.75},
    };
    for (const auto& Case : Cases)
        EXPECT_NEAR(ZvkGunShotRate(Case.GunIndex), Case.Rate, 1e-9) << "gun " << Case.GunIndex;
}

// Each kind fills its own bucket: a line of twelve takes what the bucket
// holds, a second line at once gets nothing, and 0.625 s later the bucket
// has grown rate x 0.625 whole tokens.
TEST(ShotEvents, EachEventKindIsAdmittedAtItsOwnBurstAndRate)
{
    const auto Launch = [](int Kind) { return "1," + std::to_string(Kind) + ",0,0,0,0,0,0,100,1"; };
    const auto Blast = [](int Kind) { return "2," + std::to_string(Kind) + ",0,0,0,0"; };
    const auto Shot = [](int Gun) { return "3," + std::to_string(Gun) + ",0,0,0,1"; };
    // Later is rate x 0.625 rounded down and capped by the bucket: plasma 15 x 0.625 = 9.375 gives
    // 9, rocket blasts 6 x 0.625 = 3.75 give 3, and the burst pistol's 51 stop at 12.
    const struct
    {
        const char* What;
        std::string Rest;
        size_t Burst;
        size_t Later;
    } Cases[] = {
        {"rocket launches at 1.875 a second", Launch(1), 12, 1},
        {"plasma launches at 15", Launch(2), 12, 9},
        {"grenade launches at 1.875", Launch(3), 12, 1},
        {"BFG launches at 7.5", Launch(5), 12, 4},
        {"rocket explosions, 6 at 6", Blast(1), 6, 3},
        {"plasma explosions at 15", Blast(2), 12, 9},
        {"grenade explosions, 6 at 6", Blast(3), 6, 3},
        {"BFG explosions at 7.5", Blast(5), 12, 4},
        {"assault rifle shots at 18.75", Shot(0), 12, 11},
        {"hammer rifle shots at 8.82", Shot(2), 12, 5},
        {"burst pistol shots at 81.8", Shot(5), 12, 12},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        FZvkShotEventReceiver Receiver;
        int Seq = 1;
        // Seq runs on across the three lines, so a refusal comes from the bucket and never from a
        // repeated number. The return value counts what this line alone added.
        const auto Line = [&](int Tick, double Arrival) {
            std::string Fields = "\"n\":" + std::to_string(Tick) + ",\"x\":[";
            for (int Index = 0; Index < 12; ++Index)
                Fields += (Index > 0 ? "," : "") + Numbered(Seq++, Tick, Case.Rest);
            const size_t Before = Receiver.Accepted.size();
            Receiver.Apply(ParsedLine(Fields + "]"), Arrival);
            return Receiver.Accepted.size() - Before;
        };
        EXPECT_EQ(Line(100, 8.0), Case.Burst);
        EXPECT_EQ(Line(100, 8.0), 0u);
        // 78 ticks of 8 ms are 0.624 s, so the tick keeps pace with the arrival time.
        EXPECT_EQ(Line(178, 8.625), Case.Later);
    }
}

TEST(ShotEvents, AResetGivesEveryLaunchBucketInUseOneTokenBack)
{
    FZvkShotEventReceiver Receiver;
    std::string Twelve;
    for (int Seq = 1; Seq <= 12; ++Seq)
        Twelve += (Seq > 1 ? "," : "") + RocketLaunch(Seq, 100);
    Receiver.Apply(ParsedLine(R"("n":100,"x":[)" + Twelve + "]"), 8.0);
    // Launch 13 needs its own line: put with the other twelve it would make the line overfull and
    // lose them all. Every line here arrives at 8.0, so no token grows with time.
    Receiver.Apply(ParsedLine(R"("n":100,"x":[)" + RocketLaunch(13, 100) + "]"), 8.0);
    ASSERT_EQ(Receiver.Accepted.size(), 12u) << "the bucket is empty";
    Receiver.Apply(ParsedLine(R"("n":100,"x":[[14,100,0]])"), 8.0);
    Receiver.Apply(ParsedLine(R"("n":100,"x":[)" + RocketLaunch(15, 100) + "]"), 8.0);
    Receiver.Apply(ParsedLine(R"("n":100,"x":[)" + RocketLaunch(16, 100) + "]"), 8.0);
    // 12 launches, the reset and launch 15. The reset gave back one token, which 15 uses, so 16 is
    // refused.
    ASSERT_EQ(Receiver.Accepted.size(), 14u) << "the reset and one launch after it";
    EXPECT_EQ(Receiver.Accepted[12].Kind, 0);
    EXPECT_EQ(Receiver.Accepted[13].Seq, 15);
}

TEST(ShotEvents, AnOverfullLineBringsNoEventsButStillMovesTheTickOn)
{
    FZvkShotEventReceiver Receiver;
    EXPECT_EQ(Receiver.Apply(ParsedLine(R"("n":10)"), 1.0), (int64_t{1} << 32) + 10);
    std::string Thirteen;
    for (int Seq = 1; Seq <= 13; ++Seq)
        Thirteen += (Seq > 1 ? "," : "") + RocketLaunch(Seq, 15);
    // Five ticks of 8 ms match the 0.04 s between the two lines. The thirteen elements are thrown
    // away, but the line's own tick still counts.
    EXPECT_EQ(Receiver.Apply(ParsedLine(R"("n":15,"x":[)" + Thirteen + "]"), 1.04), (int64_t{1} << 32) + 15);
    EXPECT_TRUE(Receiver.Accepted.empty());
}
