/*
 * Checks both ends of the shot event text: the channel that numbers, queues and formats events,
 * and the parser and receiver that filter them again. A line carries its tick as "n" and its
 * events as arrays in "x", each starting with sequence number, tick and kind. Ticks and seconds
 * are passed in by hand, so the timing rules are tested without waiting.
 */
#include "LobbyRacers/ZvkShotEvents.h"

#include <gtest/gtest.h>

namespace
{
// Expects the line itself to parse, so a refused element shows up as missing from Events and not
// as a failed call.
FZvkShotEventList ParsedLine(const std::string& Fields)
{
    FZvkJson Line;
    EXPECT_TRUE(ZvkParseJson("{" + Fields + "}", Line)) << Fields;
    FZvkShotEventList Events;
    EXPECT_TRUE(ZvkParseShotEvents(Line, Events)) << Fields;
    return Events;
}

// After number and tick come kind 1 (launch), projectile kind 1, origin, velocity, life in ms and
// the rules byte.
std::string RocketLaunch(int Seq, int Tick)
{
    return "[" + std::to_string(Seq) + "," + std::to_string(Tick) + ",1,1,0,0,0,900,0,0,15000,1]";
}

// The element texts between "x":[ and ] of a built field text.
std::vector<std::string> Elements(const std::string& Fields)
{
    std::vector<std::string> Found;
    FZvkJson Line;
    // The built fields start with a comma, which substr(1) removes to make a valid object. Fields
    // must not be empty, as substr would then throw.
    if (!ZvkParseJson("{" + Fields.substr(1) + "}", Line) || !Line.contains("x"))
        return Found;
    for (const FZvkJson& Element : Line["x"])
        Found.push_back(Element.dump());
    return Found;
}

// Life and x position differ from slot to slot, so the rockets can be told apart. Count must not
// exceed the number of slots.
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
    // Gun points keep one decimal, where launches and blasts use whole units or, for the launch
    // origin here, 0.5.
    FZvkShotEvent Gun;
    Gun.Kind = 3;
    Gun.Subject = 4;
    Gun.Origin[2] = 12.25f;
    Gun.Flag = 1;
    // The three refused events are copies of good ones with one field changed, so each tests one
    // limit: projectile kind 4, a life of 15001 ms, and a coordinate of a million.
    FZvkShotEvent BadKind = Launch;
    BadKind.Subject = 4;
    FZvkShotEvent LongLife = Launch;
    LongLife.LifeMs = 15001;
    FZvkShotEvent FarGun = Gun;
    FarGun.Origin[0] = 1e6f;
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
        // An empty Expected stands for refusal: the formatter must return false, and the text it
        // leaves is not checked.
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
    // The first Push queues the reset that takes number 1, so the 65534 shots of the loop end
    // exactly at 65535.
    Channel.Push(Slots, 0, 0);
    float Point[3] = {0.0f, 0.0f, 0.0f};
    for (int Index = 0; Index < 65534; ++Index)
        Channel.QueueGunShot(0, 0, Point, false);
    // The next number is 1 and not 0, because a LaunchSeq of 0 means that an explosion names no
    // launch.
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
    // All twenty slots go from empty to filled in one tick, which queues twenty launches at once.
    Channel.QueueFromWeaponState(RocketsInSlots(20), {}, 101, 1);
    const std::vector<std::string> First = Elements(Channel.BuildStateFields(101, 1.0, 4000));
    ASSERT_EQ(First.size(), 12u);
    // Seqs 2..21 are the launches; the newest twelve are 10..21.
    EXPECT_EQ(First.front().substr(0, 4), "[10,");
    EXPECT_EQ(First.back().substr(0, 4), "[21,");
    // Inside the 0.15 s window the same twelve are sent again, so the receiving side has to drop
    // repeats.
    EXPECT_EQ(Elements(Channel.BuildStateFields(102, 1.15, 4000)), First);
    // Past 0.15 s they are gone and the eight older ones follow.
    const std::vector<std::string> Later = Elements(Channel.BuildStateFields(103, 1.2, 4000));
    ASSERT_EQ(Later.size(), 8u);
    EXPECT_EQ(Later.front().substr(0, 3), "[2,");
    // More than 56 ticks behind, nothing is left.
    EXPECT_EQ(Channel.BuildStateFields(101 + 57, 1.25, 4000), ",\"n\":158");
    // A limit of 3 is too short even for the eight characters of the tick field, so nothing is
    // written.
    EXPECT_EQ(Channel.BuildStateFields(158, 1.3, 3), "");
}

TEST(ShotEvents, ExplosionsNameTheNearestVanishedLaunch)
{
    FZvkShotEventChannel Channel;
    Channel.Push(FZvkProjectileSlots{}, 0, 1);
    FZvkProjectileSlots Slots = RocketsInSlots(2);
    Slots[1].Position[0] = 500.0f;
    Channel.QueueFromWeaponState(Slots, {}, 1, 1);
    FZvkWeaponTickEvent Blast;
    Blast.bExploded = true;
    Blast.Kind = 1;
    Blast.Point[0] = 480.0f;
    // Emptying slot 1 is what makes launch 3 a vanished one. It was last at x = 500, 20 units from
    // the blast at 480, while slot 0 is still flying.
    Slots[1] = FZvkProjectileSlot{};
    Channel.QueueFromWeaponState(Slots, {Blast}, 2, 1);
    const std::vector<std::string> Sent = Elements(Channel.BuildStateFields(2, 0.0, 4000));
    ASSERT_EQ(Sent.size(), 4u);
    // Reset 1, launches 2 (slot 0) and 3 (slot 1), explosion of 3.
    EXPECT_EQ(Sent[3], "[4,2,2,1,480,0,0,3]");
}

TEST(ShotEvents, ReadingRefusesBadElementsAndOverfullLines)
{
    FZvkJson Line;
    FZvkShotEventList Events;
    // A bad or missing "n" fails the whole line, unlike the cases below, which lose just the
    // element.
    ASSERT_TRUE(ZvkParseJson(R"({"n":70000})", Line));
    EXPECT_FALSE(ZvkParseShotEvents(Line, Events));
    ASSERT_TRUE(ZvkParseJson(R"({"x":[]})", Line));
    EXPECT_FALSE(ZvkParseShotEvents(Line, Events));

    struct FCase
    {
        const char* Element;
        bool bKept;
    };
    // The refused elements break one rule at a time, such as a surplus number, a tick 70 behind
    // the line, projectile kind 4 or a flag of 2. Kind 5 is accepted although 4 is not.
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

    // Thirteen is one more than a line may carry. The list comes back empty and is not cut down to
    // twelve.
    std::string Thirteen;
    for (int Index = 1; Index <= 13; ++Index)
        Thirteen += (Index > 1 ? "," : "") + RocketLaunch(Index, 100);
    EXPECT_TRUE(ParsedLine(R"("n":100,"x":[)" + Thirteen + "]").Events.empty());
}

TEST(ShotEvents, ReceiverDropsRepeatsAndEventsOlderThanAReset)
{
    FZvkShotEventReceiver Receiver;
    const FZvkShotEventList Line = ParsedLine(R"("n":200,"x":[)" + RocketLaunch(5, 199) + "]");
    for (int Repeat = 0; Repeat < 3; ++Repeat)
        Receiver.Apply(Line, 1.0 + 0.05 * Repeat);
    ASSERT_EQ(Receiver.Accepted.size(), 1u);
    // The line tick of the first line is 2^32 + 200; the launch a tick before.
    EXPECT_EQ(Receiver.Accepted[0].ExtTick, (int64_t{1} << 32) + 199);

    FZvkShotEventReceiver Fresh;
    // The reset has the highest number, 10, so the three launches before it in the same line are
    // discarded and only the reset is handed on.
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
    // Admission works like a bucket of twelve tokens, one per rocket launch; nine are spent here.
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
    // The 0.6 s between the lines adds 0.6 * 1.875 = 1.125 tokens, enough for launch 15 but not
    // for 16.
    EXPECT_EQ(Receiver.Accepted.size(), 13u);
}

TEST(ShotEvents, ALongSilenceStartsANewGeneration)
{
    FZvkShotEventReceiver Receiver;
    Receiver.Apply(ParsedLine(R"("n":10,"x":[)" + RocketLaunch(1, 10) + "]"), 1.0);
    const int32_t Before = Receiver.Generation;
    ASSERT_EQ(Receiver.Accepted.size(), 1u);
    // Three seconds of silence separate the lines. The new generation empties Accepted, and its
    // tick continues one after the last known one, at 2^32 + 11, even though "n" went from 10 to
    // 12.
    const int64_t Tick = Receiver.Apply(ParsedLine(R"("n":12)"), 4.0);
    EXPECT_NE(Receiver.Generation, Before);
    EXPECT_TRUE(Receiver.Accepted.empty());
    EXPECT_EQ(Tick, (int64_t{1} << 32) + 10 + 1);
}
