/*
 * Tests how a world runs its actors and components: the start and end of play, tick groups and
 * intervals, spawning, destruction and the list of players. Logged actors and components write
 * their events to one shared log, so that most tests compare a whole frame with an expected list
 * of lines. A test spawns actors deferred, sets them up, finishes them and starts play; it then
 * ticks the world and flushes what was destroyed. Callbacks run from inside a tick change the
 * world in the middle of a frame. Other tests watch frame numbers, allocated counts or component
 * revisions where the log would not show the difference.
 */
#include "Platform/Public/World/ZvkWorld.h"
#include "Platform/Public/World/ZvkComponentLookup.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkGameFramework.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Shared by the logged classes in whatever world they live. It is emptied before each test and
// before each frame that is compared, so lines from set-up do not reach the expected lists.
std::vector<std::string> GLog;

// Reports its begin, end and tick to the log as "owner.name". OnTick lets a test act from inside
// the component's turn.
class FLoggedComponent : public hv::ActorComponent
{
    HV_CLASS(FLoggedComponent, hv::ActorComponent)

public:
    // Ticking must be asked for here; the tests then switch it off where they want a silent
    // component.
    FLoggedComponent() { PrimaryComponentTick.bCanEverTick = true; }
    void BeginPlay() override { GLog.push_back("begin " + Label()); }
    void EndPlay(hv::EndPlayReason Reason) override { GLog.push_back("end " + Label() + " " + hv::EndPlayReasonName(Reason)); }
    void TickComponent(float DeltaSeconds) override
    {
        GLog.push_back("tick " + Label());
        LastDelta = DeltaSeconds;
        // Called after the line is logged, so anything the callback causes appears in the log
        // below the tick that caused it.
        if (OnTick)
            OnTick();
    }
    // Needs an owner, which the components here have because they are made through their actor's
    // NewComponent.
    std::string Label() const { return GetOwner()->GetName() + "." + GetName(); }
    std::function<void()> OnTick;
    float LastDelta = 0.0f;
};

// The actor's counterpart of the logged component. It passes begin and end on to the base class,
// which is what reaches its components.
class FLoggedActor : public hv::Actor
{
    HV_CLASS(FLoggedActor, hv::Actor)

public:
    FLoggedActor() { PrimaryActorTick.bCanEverTick = true; }
    void BeginPlay() override
    {
        // The base call begins the components, so logging after it puts "begin First.Pre" above
        // "begin First".
        Super::BeginPlay();
        GLog.push_back("begin " + GetName());
    }
    void EndPlay(hv::EndPlayReason Reason) override
    {
        // Logged before the base call, which ends the components, so an actor's end stands above
        // those of its parts, the reverse of the beginning.
        GLog.push_back("end " + GetName() + " " + hv::EndPlayReasonName(Reason));
        Super::EndPlay(Reason);
    }
    void Tick(float DeltaSeconds) override
    {
        GLog.push_back("tick " + GetName());
        LastDelta = DeltaSeconds;
        if (OnTick)
            OnTick();
    }
    std::function<void()> OnTick;
    float LastDelta = 0.0f;
};

void BuildWorldTestClasses(hv::PackageBuilder& Package)
{
    Package.Class<FLoggedActor>("LoggedActor");
    Package.Class<FLoggedComponent>("LoggedComponent");
}
// This object hands the builder to the registry during static initialisation, and the classes are
// built when the records are processed. The names given there, without the leading F, are the ones
// found in default actor names and in error texts.
const hv::CompiledInRecord GWorldTestRecord(1, "/Script/WorldTest", &BuildWorldTestClasses);

// Holds a fresh world for each test and the helpers for filling it and running a frame. A failure
// to process the class records stops the test before its body.
class World : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string Error;
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
        GLog.clear();
    }

    // Construction is left open so that a test can change the tick group and add components first.
    // The caller has to pass the actor to FinishSpawning; until then it neither begins play nor
    // ticks.
    FLoggedActor* Spawn(const std::string& Name, hv::TickGroup Group = hv::TickGroup::PrePhysics)
    {
        hv::SpawnParameters Parameters;
        Parameters.Name = Name;
        Parameters.bDeferConstruction = true;
        FLoggedActor* Spawned = Universe.SpawnActor<FLoggedActor>(Parameters);
        Spawned->PrimaryActorTick.Group = Group;
        return Spawned;
    }
    // Components added before FinishSpawning are registered along with their actor. One added
    // afterwards stays unregistered, and so does not tick, until RegisterComponent is called.
    FLoggedComponent* AddComponent(FLoggedActor* Owner, const std::string& Name, hv::TickGroup Group = hv::TickGroup::PrePhysics)
    {
        FLoggedComponent* Component = Owner->NewComponent<FLoggedComponent>(Name);
        Component->PrimaryComponentTick.Group = Group;
        return Component;
    }
    // One whole frame as the log sees it: lines from before are dropped, the world ticks, and
    // destroyed objects are freed. The log is returned as a copy, so the next frame does not
    // change it.
    std::vector<std::string> Frame()
    {
        GLog.clear();
        Universe.Tick(0.016f, 0.016);
        Universe.FlushDestroyed();
        return GLog;
    }

    hv::World Universe;
};

TEST_F(World, TickGroupsRunInOrderWithEachActorFollowedByItsComponents)
{
    // Late is spawned first but ticks in the last group used here, so that spawn order and tick
    // order cannot be confused with each other.
    FLoggedActor* Late = Spawn("Late", hv::TickGroup::PostUpdateWork);
    FLoggedActor* First = Spawn("First");
    AddComponent(First, "During", hv::TickGroup::DuringPhysics);
    AddComponent(First, "Pre");
    FLoggedActor* Second = Spawn("Second", hv::TickGroup::PostPhysics);
    AddComponent(Second, "Pre");
    AddComponent(Late, "Post", hv::TickGroup::PostPhysics);
    for (FLoggedActor* Each : {Late, First, Second})
        Universe.FinishSpawning(Each);

    Universe.BeginPlay();
    EXPECT_EQ(GLog, (std::vector<std::string>{"begin Late.Post", "begin Late", "begin First.During", "begin First.Pre", "begin First",
                                              "begin Second.Pre", "begin Second"}))
        << "actors begin in spawn order; the base BeginPlay begins the components first";

    // The groups run in the order PrePhysics, DuringPhysics, PostPhysics, PostUpdateWork, and
    // within one group the actors keep their spawn order. A component goes by its own group:
    // Second.Pre ticks in the first group while Second waits for PostPhysics, where Late.Post
    // comes before it because Late was spawned earlier.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"tick First", "tick First.Pre", "tick Second.Pre", "tick First.During", "tick Late.Post",
                                                 "tick Second", "tick Late"}));
    EXPECT_FLOAT_EQ(First->LastDelta, 0.016f);
    // The clock adds up the float step given as the first argument. 0.016f made into a double is
    // not exactly 0.016, so the expected value is converted in the same way.
    EXPECT_DOUBLE_EQ(Universe.GetTimeSeconds(), static_cast<double>(0.016f));
    EXPECT_EQ(Universe.GetFrameNumber(), 1u);

    First->SetActorTickEnabled(false);
    Late->FindComponentByName("Post")->DestroyComponent();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"tick First.Pre", "tick Second.Pre", "tick First.During", "tick Second", "tick Late"}))
        << "a component ticks without its actor; a destroyed one stops";
}

// A component whose tick is switched on during the frame, by its actor's
// tick or by a sibling listed before it in the same group, ticks in that
// frame; one switched on by a sibling listed after it, or from a later
// group, ticks from the next frame.
TEST_F(World, TicksSwitchedOnDuringTheFrameRunWhenTheirTurnIsStillToCome)
{
    FLoggedActor* Owner = Spawn("Owner");
    FLoggedComponent* ByActor = AddComponent(Owner, "ByActor");
    FLoggedComponent* Early = AddComponent(Owner, "Early");
    FLoggedComponent* Middle = AddComponent(Owner, "Middle");
    FLoggedComponent* Late = AddComponent(Owner, "Late");
    Universe.FinishSpawning(Owner);
    Universe.BeginPlay();
    // Switched off after play has begun, so that the first frame starts with Middle as the one
    // component ticking.
    for (FLoggedComponent* Each : {ByActor, Early, Late})
        Each->SetComponentTickEnabled(false);
    Owner->OnTick = [ByActor] { ByActor->SetComponentTickEnabled(true); };
    Middle->OnTick = [Early, Late]
    {
        Early->SetComponentTickEnabled(true);
        Late->SetComponentTickEnabled(true);
    };
    // The actor's tick switches ByActor on before the components' turn. Middle then switches on
    // Early, whose place has passed, and Late, whose place is still to come, so Early is missing
    // from this frame and present in the next.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"tick Owner", "tick Owner.ByActor", "tick Owner.Middle", "tick Owner.Late"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"tick Owner", "tick Owner.ByActor", "tick Owner.Early", "tick Owner.Middle",
                                                 "tick Owner.Late"}));

    // Nothing of the actor ticks in the first group; its one ticking
    // component, in a later group, switches one of the first group on.
    Owner->SetActorTickEnabled(false);
    for (FLoggedComponent* Each : {ByActor, Early, Middle})
        Each->SetComponentTickEnabled(false);
    // Late now runs in a later group than Early. By the time it switches Early on, the first group
    // is over, so Early has to wait for the next frame even though that group had nothing to run.
    Late->PrimaryComponentTick.Group = hv::TickGroup::PostPhysics;
    Late->OnTick = [Early] { Early->SetComponentTickEnabled(true); };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"tick Owner.Late"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"tick Owner.Early", "tick Owner.Late"}));
}

// A kept lookup answers as FindComponentByClass does while components are
// made, destroyed and freed, and for whichever actor it is asked about.
TEST_F(World, AKeptLookupByClassFollowsTheActorsComponents)
{
    FLoggedActor* Owner = Spawn("Owner");
    FLoggedActor* Other = Spawn("Other");
    Universe.FinishSpawning(Owner);
    Universe.FinishSpawning(Other);
    // The two lookups are for different classes and are kept over the whole test, so an answer
    // remembered too long would show as a wrong pointer.
    hv::ComponentByClassLookup<FLoggedComponent> Logged;
    hv::ComponentByClassLookup<hv::SceneComponent> Scene;
    EXPECT_EQ(Logged.Find(*Owner), nullptr) << "none made yet";

    FLoggedComponent* First = AddComponent(Owner, "First");
    EXPECT_EQ(Logged.Find(*Owner), First) << "made after a lookup that found none";
    EXPECT_EQ(Scene.Find(*Owner), nullptr) << "another class";
    FLoggedComponent* Second = AddComponent(Owner, "Second");
    EXPECT_EQ(Logged.Find(*Owner), First) << "the first of the class";
    FLoggedComponent* Elsewhere = AddComponent(Other, "Elsewhere");
    // The same lookup object moves between two actors, so its remembered answer must be tied to
    // the actor as well as to the class.
    EXPECT_EQ(Logged.Find(*Other), Elsewhere) << "another actor";
    EXPECT_EQ(Logged.Find(*Owner), First) << "and back";

    First->DestroyComponent();
    EXPECT_EQ(Logged.Find(*Owner), First) << "held until the frame's end frees it, as FindComponentByClass does";
    // Freeing is what takes the component off its actor's list, and so it is the point where the
    // lookup has to move on to Second.
    Universe.FlushDestroyed();
    EXPECT_EQ(Logged.Find(*Owner), Second) << "freed: the next of the class";
    Second->DestroyComponent();
    Universe.FlushDestroyed();
    EXPECT_EQ(Logged.Find(*Owner), nullptr) << "all freed";
}

// A kept lookup trusts the components revision alone, so no two lists may
// ever share one: not two actors, not one actor before and after a change,
// not an actor freed and another made where it lay.
TEST_F(World, ComponentsRevisionsAreNeverSharedOrReused)
{
    std::set<uint64_t> Seen;
    // insert reports false for a value already in the set. The set takes the revisions of every
    // actor noted here, so a counter kept per actor and starting at the same number would fail.
    const auto Note = [&Seen](const hv::Actor& Owner, const char* When) {
        EXPECT_NE(Owner.GetComponentsRevision(), 0u) << When;
        EXPECT_TRUE(Seen.insert(Owner.GetComponentsRevision()).second) << When << ": a revision seen before";
    };
    FLoggedActor* Owner = Spawn("Owner");
    Note(*Owner, "spawned");
    FLoggedActor* Other = Spawn("Other");
    Note(*Other, "another spawned");
    FLoggedComponent* First = AddComponent(Owner, "First");
    Note(*Owner, "a component made");
    // Destroying a component leaves the list as it is, so the revision must stay too. It changes
    // with the flush, when the component leaves the list.
    const uint64_t Made = Owner->GetComponentsRevision();
    First->DestroyComponent();
    EXPECT_EQ(Owner->GetComponentsRevision(), Made) << "still listed until the frame's end frees it";
    Universe.FlushDestroyed();
    Note(*Owner, "the component freed");
    Owner->Destroy();
    Universe.FlushDestroyed();
    // The new actor may be given the freed one's address. A lookup that compared address and
    // revision would then return a freed component if the revisions could repeat.
    Note(*Spawn("Successor"), "made after the first was freed");
}

// An actor or component with a tick interval ticks once that much time has
// gathered, with all of it as its delta; 0 (or less) ticks every frame.
// 0.05f twice is exactly 0.1f; three 0.1f frames are the first to reach 0.25.
TEST_F(World, TickIntervalsGatherTheFramesTimeUntilDue)
{
    struct FCase
    {
        float Interval;
        float Frame;
        std::vector<int> TickFrames;
        float Delta;
    };
    // With an interval of 0.25 and frames of 0.1 the gathered time is 0.1, 0.2, then 0.3, so frame
    // 3 ticks with a delta of 0.3. The surplus of 0.05 is not carried over: the next tick comes at
    // frame 6, where carrying it would have given frame 5.
    const FCase Cases[] = {
        {0.0f, 0.05f, {1, 2, 3, 4, 5, 6}, 0.05f},
        {-1.0f, 0.05f, {1, 2, 3, 4, 5, 6}, 0.05f},
        {0.1f, 0.05f, {2, 4, 6}, 0.1f},
        {0.25f, 0.1f, {3, 6}, 0.3f},
        {1.0f, 0.1f, {}, 0.0f},
    };
    for (const FCase& Case : Cases)
    {
        const std::string What = "interval " + std::to_string(Case.Interval) + ", frames of " + std::to_string(Case.Frame);
        // A world of its own for each case starts the frame numbers at 1 again, which the expected
        // lists count on.
        hv::World Frames;
        hv::SpawnParameters Parameters;
        Parameters.bDeferConstruction = true;
        FLoggedActor* Ticker = Frames.SpawnActor<FLoggedActor>(Parameters);
        FLoggedComponent* Part = Ticker->NewComponent<FLoggedComponent>("Part");
        Ticker->SetActorTickInterval(Case.Interval);
        Part->SetComponentTickInterval(Case.Interval);
        Frames.FinishSpawning(Ticker);
        Frames.BeginPlay();
        std::vector<int> ActorTicks, PartTicks;
        // The frame number read inside a tick is already that of the running frame, so the first
        // frame is recorded as 1.
        Ticker->OnTick = [&] { ActorTicks.push_back(static_cast<int>(Frames.GetFrameNumber())); };
        Part->OnTick = [&] { PartTicks.push_back(static_cast<int>(Frames.GetFrameNumber())); };
        for (int Frame = 0; Frame < 6; ++Frame)
            Frames.Tick(Case.Frame, Case.Frame);
        EXPECT_EQ(ActorTicks, Case.TickFrames) << What;
        EXPECT_EQ(PartTicks, Case.TickFrames) << What;
        // The interval of 1.0 is not reached in six frames of 0.1, so that case has no delta to
        // compare.
        if (!Case.TickFrames.empty())
        {
            EXPECT_FLOAT_EQ(Ticker->LastDelta, Case.Delta) << What;
            EXPECT_FLOAT_EQ(Part->LastDelta, Case.Delta) << What;
        }
        EXPECT_FLOAT_EQ(Ticker->GetActorTickInterval(), Case.Interval);
    }
}

// A shorter interval takes effect at once, the time gathered so far going
// into the next tick; a tick turned off and on again waits afresh.
TEST_F(World, ChangedIntervalsAndRestartedTicksCountFromTheLastTick)
{
    FLoggedActor* Ticker = Spawn("Ticker");
    Universe.FinishSpawning(Ticker);
    Universe.BeginPlay();
    Ticker->SetActorTickInterval(0.1f);
    std::vector<std::string> Ticks;
    Ticker->OnTick = [&] { Ticks.push_back(std::to_string(Universe.GetFrameNumber())); };
    // Ticks without clearing the log, since this test records frame numbers in Ticks instead. Each
    // step adds 0.04, so an interval of 0.1 needs three frames, 0.12 in total.
    const auto Run = [&](int Frames)
    {
        for (int Frame = 0; Frame < Frames; ++Frame)
            Universe.Tick(0.04f, 0.04);
    };
    Run(2);
    EXPECT_TRUE(Ticks.empty()) << "0.08 s of 0.1";
    // Frames 1 and 2 have gathered 0.08. With the interval gone, frame 3 ticks at once and is
    // given 0.12, so the waiting time is not lost.
    Ticker->SetActorTickInterval(0.0f);
    Run(1);
    EXPECT_EQ(Ticks, std::vector<std::string>{"3"});
    EXPECT_NEAR(Ticker->LastDelta, 0.12f, 1e-6f) << "the three frames since the start";
    Ticker->SetActorTickInterval(0.1f);
    Run(3);
    EXPECT_EQ(Ticks, (std::vector<std::string>{"3", "6"}));
    EXPECT_NEAR(Ticker->LastDelta, 0.12f, 1e-6f);
    Run(2);
    // Frames 7 and 8 have gathered 0.08 when the tick is switched off. If that were kept, the
    // first frame after the pause would reach 0.12 and tick at 14; starting afresh, frames 14, 15
    // and 16 are needed.
    Ticker->SetActorTickEnabled(false);
    Run(5);
    Ticker->SetActorTickEnabled(true);
    Run(2);
    EXPECT_EQ(Ticks, (std::vector<std::string>{"3", "6"})) << "the time before the pause and during it is gone";
    Run(1);
    EXPECT_EQ(Ticks, (std::vector<std::string>{"3", "6", "16"}));
    EXPECT_NEAR(Ticker->LastDelta, 0.12f, 1e-6f);
}

namespace
{
// Destroys another actor as it is freed.
class FChainedActor final : public hv::Actor
{
public:
    // Runs while the flush is freeing this actor, so Next is destroyed in the middle of that
    // flush. Next must still be allocated at that moment.
    ~FChainedActor() override
    {
        if (Next)
            Next->Destroy();
    }
    // Points to an actor owned by the world; null ends the chain.
    hv::Actor* Next = nullptr;
};
}

// A flush that found nothing to free looks again only after a tick change,
// which every destruction is: an actor destroyed after quiet frames goes at
// the next flush, and one destroyed by an actor as it is freed goes at the
// flush after that one.
TEST_F(World, EveryDestroyedActorIsFreedByTheFlushAfterItsDestruction)
{
    FLoggedActor* Kept = Spawn("Kept");
    FLoggedActor* Doomed = Spawn("Doomed");
    FLoggedActor* Follower = Spawn("Follower");
    // This class is not registered by name, so the object is made by hand and its ownership is
    // moved into the world. The pointer returned is the one to use from here on.
    auto Made = std::make_unique<FChainedActor>();
    Made->Next = Follower;
    hv::Actor* Chain = Universe.AddActor(std::move(Made), {}, {});
    for (FLoggedActor* Each : {Kept, Doomed, Follower})
        Universe.FinishSpawning(Each);
    Universe.BeginPlay();
    const size_t All = Universe.GetAllocatedActorCount();
    ASSERT_EQ(All, 4u);
    // The quiet frames let the flush find nothing several times in a row, so that it has stopped
    // looking before the first destruction.
    for (int Quiet = 0; Quiet < 3; ++Quiet)
    {
        Frame();
        EXPECT_EQ(Universe.GetAllocatedActorCount(), All) << "quiet frame " << Quiet;
    }
    Doomed->Destroy();
    Frame();
    EXPECT_EQ(Universe.GetAllocatedActorCount(), All - 1) << "destroyed after quiet frames";
    Frame();
    EXPECT_EQ(Universe.GetAllocatedActorCount(), All - 1) << "nothing more to free";
    // The first flush frees the chained actor, whose destructor destroys Follower. That makes two
    // freed since the start and one destroyed but still allocated, and the second flush must
    // notice it although no tick ran in between.
    Chain->Destroy();
    Universe.FlushDestroyed();
    EXPECT_EQ(Universe.GetAllocatedActorCount(), All - 2) << "the chained actor freed";
    EXPECT_TRUE(Follower->IsActorBeingDestroyed()) << "destroyed as the chained actor went";
    Universe.FlushDestroyed();
    EXPECT_EQ(Universe.GetAllocatedActorCount(), All - 3) << "freed by the next flush";
    EXPECT_EQ(Universe.FindActorByName("Kept"), Kept);
}

TEST_F(World, DestructionDuringATickEndsPlayAtOnceAndFreesAtTheEndOfTheFrame)
{
    FLoggedActor* Killer = Spawn("Killer");
    FLoggedActor* Victim = Spawn("Victim");
    AddComponent(Victim, "Part");
    FLoggedActor* Witness = Spawn("Witness", hv::TickGroup::PostPhysics);
    for (FLoggedActor* Each : {Killer, Victim, Witness})
        Universe.FinishSpawning(Each);
    Universe.BeginPlay();

    // The handles are taken while both objects are alive. They must turn invalid as soon as the
    // actor is destroyed, while its memory is still there, and give null once it has been freed.
    hv::Handle<FLoggedActor> VictimHandle(Victim);
    hv::Handle<hv::ActorComponent> PartHandle(Victim->FindComponentByName("Part"));
    bool bVictimFoundByWitness = true;
    // The second call must do nothing: the log below holds just one end for the actor and one for
    // its part.
    Killer->OnTick = [&] {
        Victim->Destroy();
        Victim->Destroy();
    };
    // The witness ticks in a later group of the same frame, so it looks after the destruction and
    // before the memory is freed.
    Witness->OnTick = [&] { bVictimFoundByWitness = Universe.FindActorByName("Victim") != nullptr; };
    GLog.clear();
    Universe.Tick(0.016f, 0.016);
    // Victim was due to tick after Killer in the same group and has no tick line, so a destroyed
    // actor loses the turn it still had.
    EXPECT_EQ(GLog, (std::vector<std::string>{"tick Killer", "end Victim Destroyed", "end Victim.Part Destroyed", "tick Witness"}));
    EXPECT_FALSE(bVictimFoundByWitness);
    EXPECT_FALSE(VictimHandle.IsValid());
    EXPECT_TRUE(VictimHandle.IsExpired());
    EXPECT_FALSE(PartHandle.IsValid()) << "components die with their actor";
    EXPECT_EQ(Universe.GetAllocatedActorCount(), 3u) << "the memory stays until the frame ends";
    Universe.FlushDestroyed();
    EXPECT_EQ(Universe.GetAllocatedActorCount(), 2u);
    EXPECT_EQ(VictimHandle.Get(), nullptr);
}

TEST_F(World, ActorsSpawnedDuringATickStartTickingNextFrame)
{
    FLoggedActor* Spawner = Spawn("Spawner");
    Universe.FinishSpawning(Spawner);
    Universe.BeginPlay();
    Spawner->OnTick = [&] {
        Spawner->OnTick = nullptr;
        hv::SpawnParameters Parameters;
        Parameters.Name = "Child";
        Parameters.Owner = Spawner;
        Universe.SpawnActor<FLoggedActor>(Parameters);
    };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"tick Spawner", "begin Child"})) << "an actor spawned after play began begins at once";
    EXPECT_EQ(Frame(), (std::vector<std::string>{"tick Spawner", "tick Child"}));
    EXPECT_EQ(Universe.FindActorByName("Child")->GetOwner(), Spawner);
}

// The world keeps which actors may tick in each group from frame to frame.
// Every change that decides it is made after two frames that used the kept
// plan, once from a tick earlier in the same frame and once between frames:
// the first frame after it, and the one after that, tick as the change says.
// "Quiet" has nothing ticking at first unless the case's set-up says so;
// its part is in the post-physics group, after the witness.
TEST_F(World, ChangesToWhatTicksAreSeenByTheNextTurnOfTheirGroup)
{
    // What a case may touch. The references and pointers are to one run's own world, so they are
    // not kept from run to run.
    struct FScene
    {
        hv::World& Universe;
        FLoggedActor* Quiet;
        FLoggedComponent* Part;
        FLoggedActor* Witness;
    };
    // SetUp may be empty and runs before the first frame. ChangedFrame is the log when Change runs
    // inside the trigger's tick, and FrameAfter is that of the frames that start with the change
    // already made.
    struct FCase
    {
        const char* What;
        std::function<void(FScene&)> SetUp;
        std::function<void(FScene&)> Change;
        std::vector<std::string> ChangedFrame;
        std::vector<std::string> FrameAfter;
    };
    const auto Ticking = [](FScene& Scene) { Scene.Part->SetComponentTickEnabled(true); };
    // The trigger ticks in the first group, the witness during physics, and Quiet with its part
    // after physics, so these lists follow the order of the groups.
    const std::vector<std::string> Base{"tick Trigger", "tick Witness"};
    const std::vector<std::string> WithPart{"tick Trigger", "tick Witness", "tick Quiet.Part"};
    const std::vector<std::string> WithQuiet{"tick Trigger", "tick Witness", "tick Quiet"};
    const FCase Cases[] = {
        {"a component's tick switched on", nullptr, Ticking, WithPart, WithPart},
        {"an actor's tick switched on", nullptr, [](FScene& Scene) { Scene.Quiet->SetActorTickEnabled(true); }, WithQuiet, WithQuiet},
        {"a component's tick switched off", Ticking, [](FScene& Scene) { Scene.Part->SetComponentTickEnabled(false); }, Base, Base},
        {"a component's group written", [Ticking](FScene& Scene)
         {
             Ticking(Scene);
             // In the first group the part's turn comes after the trigger's. Moved by the trigger,
             // it must miss that turn and run after the witness, once in the frame and not twice.
             Scene.Part->PrimaryComponentTick.Group = hv::TickGroup::PrePhysics;
         },
         [](FScene& Scene) { Scene.Part->PrimaryComponentTick.Group = hv::TickGroup::PostPhysics; }, WithPart, WithPart},
        {"an actor's group written", [](FScene& Scene)
         {
             Scene.Quiet->SetActorTickEnabled(true);
             Scene.Quiet->PrimaryActorTick.Group = hv::TickGroup::PrePhysics;
         },
         [](FScene& Scene) { Scene.Quiet->PrimaryActorTick.Group = hv::TickGroup::PostPhysics; }, WithQuiet, WithQuiet},
        {"a component that could never tick made able to", [Ticking](FScene& Scene)
         {
             Ticking(Scene);
             // The tick is enabled but not allowed, so it stays silent until the flag is written.
             // The flag is a plain write with no call on the component.
             Scene.Part->PrimaryComponentTick.bCanEverTick = false;
         },
         [](FScene& Scene) { Scene.Part->PrimaryComponentTick.bCanEverTick = true; }, WithPart, WithPart},
        {"a component's interval shortened", [Ticking](FScene& Scene)
         {
             Ticking(Scene);
             // Ten seconds cannot gather in a few frames of 0.016, so the part counts as silent
             // until the change.
             Scene.Part->SetComponentTickInterval(10.0f);
         },
         [](FScene& Scene) { Scene.Part->SetComponentTickInterval(0.0f); }, WithPart, WithPart},
        {"a component's interval written", [Ticking](FScene& Scene)
         {
             Ticking(Scene);
             // The same as the case above but through the field itself, so the kept plan has to
             // notice a direct write as well as the setter.
             Scene.Part->PrimaryComponentTick.TickInterval = 10.0f;
         },
         [](FScene& Scene) { Scene.Part->PrimaryComponentTick.TickInterval = 0.0f; }, WithPart, WithPart},
        {"a component registered", [Ticking](FScene& Scene)
         {
             Ticking(Scene);
             // Unregistering leaves the tick enabled, so registering again is enough to bring it
             // back.
             Scene.Part->UnregisterComponent();
         },
         [](FScene& Scene) { Scene.Part->RegisterComponent(); }, WithPart, WithPart},
        {"a component unregistered", Ticking, [](FScene& Scene) { Scene.Part->UnregisterComponent(); }, Base, Base},
        {"a component made and registered", nullptr, [](FScene& Scene)
         {
             FLoggedComponent* Made = Scene.Quiet->NewComponent<FLoggedComponent>("Made");
             // The group is set before registering, because registration begins play and lets the
             // component tick in this same frame when its group is still to come.
             Made->PrimaryComponentTick.Group = hv::TickGroup::PostPhysics;
             Made->RegisterComponent();
         },
         {"tick Trigger", "begin Quiet.Made", "tick Witness", "tick Quiet.Made"}, {"tick Trigger", "tick Witness", "tick Quiet.Made"}},
        {"a component destroyed", Ticking, [](FScene& Scene) { Scene.Part->DestroyComponent(); }, {"tick Trigger", "end Quiet.Part Destroyed", "tick Witness"},
         Base},
        {"an actor spawned", nullptr, [](FScene& Scene)
         {
             hv::SpawnParameters Parameters;
             Parameters.Name = "Newcomer";
             // Not deferred, so it begins play inside the trigger's tick. It is missing from the
             // rest of that frame, and from the next one on it ticks ahead of the witness.
             Scene.Universe.SpawnActor<FLoggedActor>(Parameters);
         },
         {"tick Trigger", "begin Newcomer", "tick Witness"}, {"tick Trigger", "tick Newcomer", "tick Witness"}},
        {"an actor destroyed", nullptr, [](FScene& Scene) { Scene.Witness->Destroy(); }, {"tick Trigger", "end Witness Destroyed"},
         {"tick Trigger"}},
    };
    for (const FCase& Case : Cases)
        for (const bool bDuringTheFrame : {true, false})
        {
            const std::string What = std::string(Case.What) + (bDuringTheFrame ? ", during the frame" : ", between frames");
            hv::World Frames;
            hv::SpawnParameters Parameters;
            Parameters.bDeferConstruction = true;
            // The parameters are shared by the calls and only the name changes, so construction
            // stays deferred for the three actors.
            const auto Make = [&](const char* Name, hv::TickGroup Group)
            {
                Parameters.Name = Name;
                FLoggedActor* Made = Frames.SpawnActor<FLoggedActor>(Parameters);
                Made->PrimaryActorTick.Group = Group;
                return Made;
            };
            FLoggedActor* Trigger = Make("Trigger", hv::TickGroup::PrePhysics);
            FLoggedActor* Quiet = Make("Quiet", hv::TickGroup::PostPhysics);
            FLoggedComponent* Part = Quiet->NewComponent<FLoggedComponent>("Part");
            Part->PrimaryComponentTick.Group = hv::TickGroup::PostPhysics;
            FLoggedActor* Witness = Make("Witness", hv::TickGroup::DuringPhysics);
            for (FLoggedActor* Each : {Trigger, Quiet, Witness})
                Frames.FinishSpawning(Each);
            Frames.BeginPlay();
            FScene Scene{Frames, Quiet, Part, Witness};
            // Switched off after play has begun and before the case's own set-up, which may switch
            // either of them on again.
            Quiet->SetActorTickEnabled(false);
            Part->SetComponentTickEnabled(false);
            if (Case.SetUp)
                Case.SetUp(Scene);
            const auto Run = [&]
            {
                // Clearing here drops lines logged by a change made between frames, such as "begin
                // Newcomer", so FrameAfter lists what the frame itself logs.
                GLog.clear();
                Frames.Tick(0.016f, 0.016);
                Frames.FlushDestroyed();
                return GLog;
            };
            const std::vector<std::string> Before = Run();
            // Two frames with nothing changed must log the same lines. The second may rely on what
            // the first worked out, so the change that follows meets a plan already in use.
            EXPECT_EQ(Run(), Before) << What << ": the plan kept";
            // Outlives the frames below: the trigger's tick reads it in each.
            bool bChanged = false;
            if (bDuringTheFrame)
            {
                Trigger->OnTick = [&]
                {
                    // exchange returns the old value, so the change is made the first time the
                    // trigger ticks and not in the frames after.
                    if (!std::exchange(bChanged, true))
                        Case.Change(Scene);
                };
                EXPECT_EQ(Run(), Case.ChangedFrame) << What;
            }
            else
            {
                Case.Change(Scene);
                EXPECT_EQ(Run(), Case.FrameAfter) << What;
            }
            // Checks that the change lasts, and, for one made during a frame, that the plan built
            // from the next frame's start agrees with it.
            EXPECT_EQ(Run(), Case.FrameAfter) << What << ", the frame after";
        }
}

// A tick run from inside a tick takes the actors as they stand then; the
// outer frame goes on with the actors it began with.
TEST_F(World, ATickRunFromInsideATickPlansForItself)
{
    FLoggedActor* First = Spawn("First");
    FLoggedActor* Second = Spawn("Second", hv::TickGroup::DuringPhysics);
    Universe.FinishSpawning(First);
    Universe.FinishSpawning(Second);
    Universe.BeginPlay();
    bool bNested = false;
    First->OnTick = [&]
    {
        // The nested run ticks First again, which would start another run inside it without end;
        // the flag makes that second tick return at once.
        if (std::exchange(bNested, true))
            return;
        Universe.FinishSpawning(Spawn("Third", hv::TickGroup::DuringPhysics));
        // Runs the groups alone, with Third already finished and therefore among the actors that
        // the inner run takes.
        Universe.RunTickGroups();
    };
    // The inner run logs First, Second and Third. The outer frame then goes on to its own
    // DuringPhysics group, where it knows only Second, so Second ticks twice and Third once.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"tick First", "begin Third", "tick First", "tick Second", "tick Third", "tick Second"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"tick First", "tick Second", "tick Third"}));
}

TEST_F(World, DeferredSpawnWaitsForFinishAndComponentsRegisteredLaterBeginAtOnce)
{
    Universe.BeginPlay();
    hv::SpawnParameters Parameters;
    Parameters.bDeferConstruction = true;
    FLoggedActor* Deferred = Universe.SpawnActor<FLoggedActor>(Parameters);
    // No name was given, so it is built from the registered class name and a number.
    EXPECT_EQ(Deferred->GetName(), "LoggedActor_0");
    EXPECT_FALSE(Deferred->HasActorBegunPlay());
    EXPECT_TRUE(Frame().empty()) << "an unfinished actor does not tick";
    Universe.FinishSpawning(Deferred);
    EXPECT_TRUE(Deferred->HasActorBegunPlay());

    // The actor is already finished, so nothing registers this component for it, and the test can
    // watch it both before and after RegisterComponent.
    FLoggedComponent* Late = Deferred->NewComponent<FLoggedComponent>("Late");
    EXPECT_FALSE(Late->IsRegistered());
    EXPECT_EQ(Frame(), (std::vector<std::string>{"tick LoggedActor_0"})) << "an unregistered component does not tick";
    GLog.clear();
    Late->RegisterComponent();
    EXPECT_EQ(GLog, (std::vector<std::string>{"begin LoggedActor_0.Late"}));

    std::string Error;
    hv::SpawnParameters Same;
    Same.Name = "LoggedActor_0";
    // This form takes the class at run time and reports failure through a null result and the text
    // in Error, for a taken name as well as for a class of the wrong kind.
    EXPECT_EQ(Universe.SpawnActor(FLoggedActor::StaticClass(), Same, {}, Error), nullptr);
    EXPECT_EQ(Error, "An actor named LoggedActor_0 already exists.");
    EXPECT_EQ(Universe.SpawnActor(FLoggedComponent::StaticClass(), {}, {}, Error), nullptr);
    EXPECT_EQ(Error, "The class LoggedComponent is no actor class.");
}

TEST_F(World, AKeptListOfPlayersIsFilledAfreshWithTheLiveOnes)
{
    hv::PlayerController* First = Universe.SpawnActor<hv::PlayerController>();
    hv::PlayerController* Second = Universe.SpawnActor<hv::PlayerController>();
    ASSERT_NE(First, nullptr);
    ASSERT_NE(Second, nullptr);
    Universe.AddPlayerController(First);
    Universe.AddPlayerController(Second);
    // Second is in the list beforehand, so a call that only appended would give it twice.
    std::vector<hv::PlayerController*> Kept{Second};
    Universe.GetPlayerControllers(Kept);
    EXPECT_EQ(Kept, (std::vector<hv::PlayerController*>{First, Second})) << "emptied before it is filled";
    // There is no flush after this, so First is still allocated; it is the destruction and not the
    // freeing that takes it off the list.
    First->Destroy();
    Universe.GetPlayerControllers(Kept);
    EXPECT_EQ(Kept, std::vector<hv::PlayerController*>{Second}) << "a destroyed player is left out";
    EXPECT_EQ(Universe.GetPlayerControllers(), Kept);
}

TEST_F(World, AWalkOfThePlayersVisitsThoseLiveAtTheirTurn)
{
    hv::PlayerController* First = Universe.SpawnActor<hv::PlayerController>();
    hv::PlayerController* Second = Universe.SpawnActor<hv::PlayerController>();
    hv::PlayerController* Third = Universe.SpawnActor<hv::PlayerController>();
    // Late is spawned but not added as a player until the walk is under way, so spawning alone
    // must not bring it into the walk.
    hv::PlayerController* Late = Universe.SpawnActor<hv::PlayerController>();
    ASSERT_TRUE(First && Second && Third && Late);
    Universe.AddPlayerController(First);
    Universe.AddPlayerController(Second);
    Universe.AddPlayerController(Third);
    First->Destroy();
    std::vector<hv::PlayerController*> Visited;
    Universe.ForEachPlayerController([&](hv::PlayerController& Controller) {
        Visited.push_back(&Controller);
        // During Second's visit the player after it is destroyed and another is added at the end.
        // The walk must check Third when its turn comes and must not run on to the newcomer.
        if (&Controller == Second)
        {
            Third->Destroy();
            Universe.AddPlayerController(Late);
        }
    });
    EXPECT_EQ(Visited, std::vector<hv::PlayerController*>{Second}) << "the destroyed are passed over, one added meanwhile waits";
    Visited.clear();
    Universe.ForEachPlayerController([&](hv::PlayerController& Controller) { Visited.push_back(&Controller); });
    // A new walk starts from the list as it now stands, so the player added during the last one
    // gets its turn.
    EXPECT_EQ(Visited, (std::vector<hv::PlayerController*>{Second, Late}));
}

TEST_F(World, EndOfPlayReachesEveryActorWithItsReason)
{
    FLoggedActor* A = Spawn("A");
    FLoggedActor* B = Spawn("B");
    Universe.FinishSpawning(A);
    Universe.FinishSpawning(B);
    Universe.BeginPlay();
    int Destroyed = 0;
    std::vector<hv::EndPlayReason> Reasons;
    // Listeners for both events are put on A, so the test can tell the end of play, which must be
    // announced with its reason, from a destruction, which must not be announced.
    A->OnDestroyed.Add([&](hv::Actor*) { ++Destroyed; });
    A->OnEndPlay.Add([&](hv::Actor*, hv::EndPlayReason Reason) { Reasons.push_back(Reason); });
    GLog.clear();
    Universe.EndPlay(hv::EndPlayReason::Quit);
    EXPECT_EQ(GLog, (std::vector<std::string>{"end A Quit", "end B Quit"}));
    EXPECT_EQ(Reasons, (std::vector<hv::EndPlayReason>{hv::EndPlayReason::Quit}));
    EXPECT_EQ(Destroyed, 0) << "ending the world is no destruction of the actor";
    // No flush is needed for this: once play has ended, the world lists no actors.
    EXPECT_TRUE(Universe.GetActors().empty());
}
}
