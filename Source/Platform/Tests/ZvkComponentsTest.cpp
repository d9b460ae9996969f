/*
 * Checks how components are placed, shown, meshed and heard, each test in a world of its own. The
 * placement tests mostly take an actor with a chain of three components, change one input at a
 * time and compare the result with numbers worked out by hand, or bit for bit with a longer way to
 * the same place. The bitwise checks show whether a kept result outlives a change of its input.
 * Mesh tests watch sections, storage and revisions; audio tests move time on by ticking the world
 * and read what reached a null device. Tests that spawn an actor by class process the class
 * records first.
 */
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkNullAudio.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <cstring>
#include <functional>
#include <numbers>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace
{
// Compares axis by axis, so a failure shows which coordinate is off. The tolerance leaves room for
// the rounding of sines and cosines, as a quarter turn does not give an exact zero.
void ExpectNear(const hv::Vector3& Got, const hv::Vector3& Want, const char* What)
{
    EXPECT_NEAR(Got.X, Want.X, 1e-9) << What;
    EXPECT_NEAR(Got.Y, Want.Y, 1e-9) << What;
    EXPECT_NEAR(Got.Z, Want.Z, 1e-9) << What;
}

TEST(Transforms, RotatorsTurnTheForwardAxisAsDocumented)
{
    struct FCase
    {
        hv::Rotator Rotation;
        hv::Vector3 Forward;
        hv::Vector3 Right;
    };
    // The angles stand in the order pitch, yaw, roll. A yaw of 90 takes forward from X to Y and
    // right from Y to minus X; a pitch of 90 lifts forward to Z; a roll of 90 leaves forward alone
    // and lifts right to Z.
    const FCase Cases[] = {
        {{0, 90, 0}, {0, 1, 0}, {-1, 0, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        {{0, -90, 0}, {0, -1, 0}, {1, 0, 0}},
    };
    for (const FCase& Case : Cases)
    {
        const hv::Quat Q = hv::Quat::FromRotator(Case.Rotation);
        ExpectNear(Q.Rotate({1, 0, 0}), Case.Forward, "forward");
        ExpectNear(Q.Rotate({0, 1, 0}), Case.Right, "right");
    }
    // The way back gives the same three angles because the pitch lies well inside 90 degrees
    // either way. At straight up or down, yaw and roll turn about the same line and could not be
    // told apart.
    const hv::Rotator Back = hv::Quat::FromRotator({-30, 120, 15}).ToRotator();
    EXPECT_NEAR(Back.Pitch, -30, 1e-9);
    EXPECT_NEAR(Back.Yaw, 120, 1e-9);
    EXPECT_NEAR(Back.Roll, 15, 1e-9);
}

// Each axis turned by its own sine and cosine, as the rotator's order
// says: a rotation with an axis at zero, of either sign, comes out the
// same to the bit.
TEST(Transforms, ARotationOfZeroAnglesComesOutAsEveryAxisTurned)
{
    // The quaternion of a turn about one axis holds half the angle: 90 degrees about Z gives a Z
    // part of sin 45 and a W part of cos 45, both about 0.7071.
    const auto Turn = [](double X, double Y, double Z, double Degrees) {
        const double Half = Degrees * (std::numbers::pi / 180.0) * 0.5;
        return hv::Quat{X * std::sin(Half), Y * std::sin(Half), Z * std::sin(Half), std::cos(Half)};
    };
    // The zeros come in both signs and beside other angles. The pitch of 1e-300 is tiny but not
    // zero, and its half angle still has a sine other than zero, so it may not be treated as no
    // turn.
    const hv::Rotator Cases[] = {{0, 0, 0}, {-0.0, -0.0, -0.0}, {0, 90, 0}, {-0.0, 170, 0}, {0, -0.0, 30}, {10, 0, -0.0}, {-45, 0, 0}, {1e-300, 0, 0}};
    for (const hv::Rotator& Case : Cases)
    {
        // Pitch goes in negated because a positive turn about Y carries X downward, while a
        // positive pitch points forward up. The order of the factors matters too, as turns about
        // different axes do not commute.
        const hv::Quat Want = Turn(0, 0, 1, Case.Yaw) * Turn(0, 1, 0, -Case.Pitch) * Turn(1, 0, 0, Case.Roll);
        const hv::Quat Got = hv::Quat::FromRotator(Case);
        // Bytes are compared because 0.0 == -0.0 holds, so a comparison by value would miss a
        // changed sign of zero.
        EXPECT_EQ(std::memcmp(&Got, &Want, sizeof Got), 0) << Case.Pitch << " " << Case.Yaw << " " << Case.Roll;
    }
}

// An actor with a chain of three scene components, Root above Arm above Hand, giving the tests a
// parent, a child and a grandchild to move. Hand is a mesh component, so the same actor serves the
// visibility and mesh tests.
class FHolder : public hv::Actor
{
    HV_CLASS(FHolder, hv::Actor)

public:
    FHolder()
    {
        // Each part is made before the one attached to it, since SetupAttachment needs the
        // parent's pointer.
        Root = CreateDefaultSubobject<hv::SceneComponent>("Root");
        SetRootComponent(Root);
        Arm = CreateDefaultSubobject<hv::SceneComponent>("Arm");
        Arm->SetupAttachment(Root);
        Hand = CreateDefaultSubobject<hv::ProceduralMeshComponent>("Hand");
        Hand->SetupAttachment(Arm);
    }
    hv::SceneComponent* Root;
    hv::SceneComponent* Arm;
    hv::ProceduralMeshComponent* Hand;
};

TEST(SceneComponents, WorldTransformsFollowTheAttachmentChain)
{
    hv::World Universe;
    // The actor is handed over to the world, and the cast gives back a typed pointer for reaching
    // its parts. The root stands at X 100 with a yaw of 90, so the arm's offset {10, 0, 0} turns
    // into {0, 10, 0} and lands at {100, 10, 0}.
    FHolder* Holder = dynamic_cast<FHolder*>(Universe.AddActor(std::make_unique<FHolder>(), {}, hv::Transform({100, 0, 0}, {0, 90, 0})));
    Holder->Arm->SetRelativeLocation({10, 0, 0});
    Holder->Hand->SetRelativeLocation({0, 0, 5});
    Holder->Hand->SetRelativeScale3D({2, 2, 2});
    ExpectNear(Holder->Arm->GetComponentLocation(), {100, 10, 0}, "the arm turns with the root");
    ExpectNear(Holder->Hand->GetComponentLocation(), {100, 10, 5}, "hand");
    EXPECT_NEAR(Holder->Hand->GetComponentRotation().Yaw, 90, 1e-9);

    // The root's scale of 3 makes the arm's offset 30 and the hand's height 15. Scales multiply
    // down the chain, so the hand's becomes 3 * 2 = 6. Its own scale does not move it.
    Holder->Root->SetRelativeScale3D({3, 3, 3});
    ExpectNear(Holder->Hand->GetComponentLocation(), {100, 30, 15}, "the root's scale stretches the children's offsets");
    EXPECT_NEAR(Holder->Hand->GetComponentScale().X, 6, 1e-9);

    // Made absolute before it is placed, so that the location set next is kept as a world location
    // and the actor's move to {500, 500, 0} passes it by.
    Holder->Hand->SetUsingAbsoluteLocation(true);
    Holder->Hand->SetUsingAbsoluteRotation(true);
    Holder->Hand->SetWorldLocation({1, 2, 3});
    Holder->SetActorLocation({500, 500, 0});
    ExpectNear(Holder->Hand->GetComponentLocation(), {1, 2, 3}, "an absolute location stays put when the parent moves");
    // The hand's own rotation has stayed at zero. Read as absolute, that is a world yaw of 0,
    // although the root is still turned by 90.
    EXPECT_NEAR(Holder->Hand->GetComponentRotation().Yaw, 0, 1e-9);

    Holder->Arm->SetWorldLocation({0, 0, 0});
    ExpectNear(Holder->Arm->GetComponentLocation(), {0, 0, 0}, "a world placement is turned into a relative one");

    // Hand hangs below Root by way of Arm, so attaching Root to it would close a ring, and a walk
    // up the parents would find no end. The call refuses and reports false.
    EXPECT_FALSE(Holder->Root->AttachToComponent(Holder->Hand)) << "no attachment loops";
}

// The transform keeps the quaternion of the relative rotation between
// askings: every way of setting the rotation must show in the next
// transform, bit for bit as a transform made from the rotation itself.
TEST(SceneComponents, AKeptRotationFollowsEveryWayOfTurning)
{
    hv::World Universe;
    // The root is neither moved nor turned, so the arm's world rotation is that of its relative
    // rotation alone and can be compared to the bit.
    FHolder* Holder = dynamic_cast<FHolder*>(Universe.AddActor(std::make_unique<FHolder>(), {}, hv::Transform({0, 0, 0}, {0, 0, 0})));
    hv::SceneComponent& Arm = *Holder->Arm;
    // The expected quaternion is made anew from the rotator the arm reports, whatever setter put
    // it there, so a kept quaternion that missed the change shows as a difference.
    const auto ExpectTurnedTo = [&](const char* How) {
        const hv::Quat Expected = hv::Quat::FromRotator(Arm.GetRelativeRotation());
        const hv::Quat Got = Arm.GetComponentTransform().Rotation;
        EXPECT_EQ(std::memcmp(&Got, &Expected, sizeof Got), 0) << How;
    };
    // Asking once before the first turn gives the component a quaternion to keep, which the turns
    // that follow must replace.
    ExpectTurnedTo("before any turn");
    // Order matters here: a setting is repeated to meet the kept value, and minus zero comes just
    // before plain zero. The two compare equal as numbers, so a check by value would hand back the
    // quaternion of the other.
    const std::vector<std::pair<const char*, std::function<void()>>> Turns{
        {"relative rotation", [&] { Arm.SetRelativeRotation({10, 20, 30}); }},
        {"the same again", [&] { Arm.SetRelativeRotation({10, 20, 30}); }},
        {"location and rotation", [&] { Arm.SetRelativeLocationAndRotation({1, 2, 3}, {-5, 170, 0}); }},
        {"relative transform", [&] { Arm.SetRelativeTransform(hv::Transform({0, 0, 0}, {45, -90, 12})); }},
        {"world rotation", [&] { Arm.SetWorldRotation({0, 33, 0}); }},
        {"world transform", [&] { Arm.SetWorldTransform(hv::Transform({4, 5, 6}, {1, 2, 3})); }},
        {"minus zero, another bit pattern of the same angle", [&] { Arm.SetRelativeRotation({-0.0, 0, 0}); }},
        {"zero again", [&] { Arm.SetRelativeRotation({0, 0, 0}); }},
    };
    for (const auto& [How, Turn] : Turns)
    {
        Turn();
        ExpectTurnedTo(How);
    }
    // The last turn left the arm at zero, so the 90 degrees read from it come from the root alone.
    Holder->Root->SetRelativeRotation({0, 90, 0});
    EXPECT_NEAR(Arm.GetComponentRotation().Yaw, 90, 1e-9) << "a parent's turn reaches the child";
}

// Setting a world rotation leaves the relative transform, bit for bit, as
// the long way does: the world transform with the rotation replaced, set
// as a whole. Each step changes one input on both holders and turns both.
TEST(SceneComponents, AWorldRotationPlacesAsTheWholeWorldTransformWould)
{
    hv::World Universe;
    // Turned about three axes and scaled unevenly, so that a part dropped or taken in the wrong
    // order would change the result.
    const hv::Transform Start({100, -20, 7}, {5, 90, -3}, {1, 2, 0.5});
    FHolder* Short = dynamic_cast<FHolder*>(Universe.AddActor(std::make_unique<FHolder>(), {}, Start));
    FHolder* Long = dynamic_cast<FHolder*>(Universe.AddActor(std::make_unique<FHolder>(), {}, Start));
    // Shared by both holders and captured by reference: a step's Turn changes it once, and both
    // ways of placing then read the same value. Changes that belong to a holder go through Change,
    // which runs on each.
    hv::Rotator Rotation{10, 20, 30};
    struct FStep
    {
        const char* What;
        std::function<void(FHolder&)> Change;
        std::function<void()> Turn;
    };
    // The steps build on each other and must run in this order. Some repeat the inputs of the step
    // before, others change a single one, so a kept result is met both when it still holds and
    // when it no longer does.
    const std::vector<FStep> Steps{
        {"a first turn", [](FHolder& H) { H.Arm->SetRelativeLocation({3.3, 1.1, -7.7}); }, [] {}},
        {"the same rotation again", [](FHolder&) {}, [] {}},
        {"the parent moved", [](FHolder& H) { H.Root->SetRelativeLocation({0.1, 0.2, 0.3}); }, [] {}},
        {"the arm moved", [](FHolder& H) { H.Arm->SetRelativeLocation({3.3, 1.1, -7.6}); }, [] {}},
        {"the parent turned", [](FHolder& H) { H.Root->SetRelativeRotation({-40, 13, 7}); }, [] {}},
        {"the parent turned to no angle", [](FHolder& H) { H.Root->SetRelativeRotation({0, 0, 0}); }, [] {}},
        {"the parent's yaw a minus zero", [](FHolder& H) { H.Root->SetRelativeRotation({0, -0.0, 0}); }, [] {}},
        {"the parent moved with the arm at the same place", [](FHolder& H) {
             H.Root->SetRelativeLocation({-9.5, 4.25, 1e6});
             H.Arm->SetRelativeLocation({3.3, 1.1, -7.6});
         }, [] {}},
        {"another rotation", [](FHolder&) {}, [&] { Rotation = {-5, 170, 0}; }},
        {"a minus zero pitch", [](FHolder&) {}, [&] { Rotation = {-0.0, 170, 0}; }},
        {"a zero pitch", [](FHolder&) {}, [&] { Rotation = {0.0, 170, 0}; }},
        {"the parent scaled", [](FHolder& H) { H.Root->SetRelativeScale3D({3, 0.25, 1}); }, [] {}},
        {"an absolute location", [](FHolder& H) { H.Arm->SetUsingAbsoluteLocation(true); }, [] {}},
        {"an absolute rotation", [](FHolder& H) { H.Arm->SetUsingAbsoluteRotation(true); }, [&] { Rotation = {1, 2, 3}; }},
        {"an absolute scale", [](FHolder& H) { H.Arm->SetUsingAbsoluteScale(true); }, [] {}},
        {"none absolute", [](FHolder& H) {
             H.Arm->SetUsingAbsoluteLocation(false);
             H.Arm->SetUsingAbsoluteRotation(false);
             H.Arm->SetUsingAbsoluteScale(false);
         }, [&] { Rotation = {33, -60, 90}; }},
        {"a hand below the arm", [](FHolder& H) { H.Hand->SetRelativeLocation({0, 0, 5}); }, [] {}},
    };
    // The reference way: read the world transform, put the new rotation in and write the whole
    // back. Location and scale make the trip through the parent as well, and any rounding on the
    // way is part of what is expected.
    const auto LongWay = [&](hv::SceneComponent& Component) {
        hv::Transform World = Component.GetComponentTransform();
        World.Rotation = hv::Quat::FromRotator(Rotation);
        Component.SetWorldTransform(World);
    };
    // Bytes are compared, so a zero of the other sign counts as a difference. Taking the addresses
    // works because these getters return references.
    const auto ExpectSame = [](const hv::SceneComponent& Got, const hv::SceneComponent& Want, const char* What) {
        EXPECT_EQ(std::memcmp(&Got.GetRelativeLocation(), &Want.GetRelativeLocation(), sizeof(hv::Vector3)), 0) << What;
        EXPECT_EQ(std::memcmp(&Got.GetRelativeRotation(), &Want.GetRelativeRotation(), sizeof(hv::Rotator)), 0) << What;
        EXPECT_EQ(std::memcmp(&Got.GetRelativeScale3D(), &Want.GetRelativeScale3D(), sizeof(hv::Vector3)), 0) << What;
    };
    for (const FStep& Step : Steps)
    {
        Step.Change(*Short);
        Step.Change(*Long);
        // Comes after both holders are changed and before either is turned, so the two see the
        // same rotation.
        Step.Turn();
        // The root goes first, so the arm is then placed under a parent already turned. Hand is a
        // member of another pointer type and cannot stand in this list, which is why it is handled
        // after the loop.
        for (const auto Part : {&FHolder::Root, &FHolder::Arm})
        {
            (Short->*Part)->SetWorldRotation(Rotation);
            LongWay(*(Long->*Part));
            ExpectSame(*(Short->*Part), *(Long->*Part), Step.What);
        }
        Short->Hand->SetWorldRotation(Rotation);
        LongWay(*Long->Hand);
        ExpectSame(*Short->Hand, *Long->Hand, Step.What);
    }
}

// The relative transform kept for a world transform set under a parent is
// made again for a change of any part of either; a parent that moves with
// the world location keeps it. Each step sets the arm's world transform
// and checks the relative one by hand and, bit for bit, against the
// parent's own MakeRelative().
TEST(SceneComponents, AWorldTransformSetUnderAParentFollowsEveryChangeOfEither)
{
    hv::World Universe;
    FHolder* Holder = dynamic_cast<FHolder*>(Universe.AddActor(std::make_unique<FHolder>(), {}, hv::Transform({100, 0, 0}, {0, 90, 0})));
    struct FStep
    {
        const char* What;
        hv::Vector3 ParentLocation;
        double ParentYaw;
        double ParentScale;
        hv::Transform World;
        hv::Vector3 Location;
        double Yaw;
        double Scale;
    };
    // In the first step the arm is 10 along Y from a parent turned by 90; turned back, that is
    // {10, 0, 0} with a yaw of 90 - 90 = 0. With the parent at 180 the offset becomes {0, -10, 0}
    // and the yaw -90. A parent scale of 2 halves the offset to -5 and the scale to 0.5, and a
    // world scale of 4 then gives 4 / 2 = 2. The last yaw is -90 - 180 = -270, which reads as 90.
    const FStep Steps[] = {
        {"a first placing", {100, 0, 0}, 90, 1, hv::Transform({100, 10, 0}, {0, 90, 0}), {10, 0, 0}, 0, 1},
        {"the parent moved with the world location", {200, 0, 0}, 90, 1, hv::Transform({200, 10, 0}, {0, 90, 0}), {10, 0, 0}, 0, 1},
        {"the world location moved alone", {200, 0, 0}, 90, 1, hv::Transform({200, 0, 10}, {0, 90, 0}), {0, 0, 10}, 0, 1},
        {"back beside the parent", {200, 0, 0}, 90, 1, hv::Transform({200, 10, 0}, {0, 90, 0}), {10, 0, 0}, 0, 1},
        {"the parent turned", {200, 0, 0}, 180, 1, hv::Transform({200, 10, 0}, {0, 90, 0}), {0, -10, 0}, -90, 1},
        {"the parent scaled", {200, 0, 0}, 180, 2, hv::Transform({200, 10, 0}, {0, 90, 0}), {0, -5, 0}, -90, 0.5},
        {"the world scaled", {200, 0, 0}, 180, 2, hv::Transform({200, 10, 0}, {0, 90, 0}, {4, 4, 4}), {0, -5, 0}, -90, 2},
        {"the world turned", {200, 0, 0}, 180, 2, hv::Transform({200, 10, 0}, {0, -90, 0}, {4, 4, 4}), {0, -5, 0}, 90, 2},
    };
    hv::SceneComponent& Arm = *Holder->Arm;
    for (const FStep& Step : Steps)
    {
        // The whole parent is set before the arm, because a world transform becomes a relative one
        // against the parent as it stands at that moment. Moving the parent later would carry the
        // arm along.
        Holder->Root->SetRelativeLocation(Step.ParentLocation);
        Holder->Root->SetRelativeRotation({0, Step.ParentYaw, 0});
        Holder->Root->SetRelativeScale3D({Step.ParentScale, Step.ParentScale, Step.ParentScale});
        Arm.SetWorldTransform(Step.World);
        ExpectNear(Arm.GetRelativeLocation(), Step.Location, Step.What);
        EXPECT_NEAR(Arm.GetRelativeRotation().Yaw, Step.Yaw, 1e-9) << Step.What;
        ExpectNear(Arm.GetRelativeScale3D(), {Step.Scale, Step.Scale, Step.Scale}, Step.What);
        // Worked out straight from the parent's transform, so nothing the arm keeps between steps
        // can enter the expected value.
        const hv::Transform Want = Holder->Root->GetComponentTransform().MakeRelative(Step.World);
        EXPECT_EQ(std::memcmp(&Arm.GetRelativeLocation(), &Want.Location, sizeof(hv::Vector3)), 0) << Step.What;
        // Put into a variable because the comparison of bytes needs an address.
        const hv::Rotator WantRotation = Want.Rotation.ToRotator();
        EXPECT_EQ(std::memcmp(&Arm.GetRelativeRotation(), &WantRotation, sizeof(hv::Rotator)), 0) << Step.What;
        EXPECT_EQ(std::memcmp(&Arm.GetRelativeScale3D(), &Want.Scale, sizeof(hv::Vector3)), 0) << Step.What;
    }
}

// Placing an unattached component leaves it, bit for bit, as the long way
// does: its world transform with the location replaced, set as a whole,
// which also takes the rotation through a quaternion and back.
TEST(SceneComponents, AWorldLocationPlacesAsTheWholeWorldTransformWould)
{
    hv::World Universe;
    // The uneven scale must come through each placing unchanged, and the three angles give the
    // trip through a quaternion something to round.
    const hv::Transform Start({100, -20, 7}, {5, 90, -3}, {1, 2, 0.5});
    FHolder* Short = dynamic_cast<FHolder*>(Universe.AddActor(std::make_unique<FHolder>(), {}, Start));
    FHolder* Long = dynamic_cast<FHolder*>(Universe.AddActor(std::make_unique<FHolder>(), {}, Start));
    struct FStep
    {
        const char* What;
        hv::Rotator Rotation;
        hv::Vector3 Location;
    };
    // The second step repeats the first, the third changes the location alone, and the two zeros
    // differ only in sign. Straight up is the pitch where yaw and roll run together, so the way
    // back from a quaternion may give other angles for the same turn.
    const FStep Steps[] = {
        {"a first placing", {10, 20, 30}, {1, 2, 3}},
        {"the same again", {10, 20, 30}, {1, 2, 3}},
        {"moved only", {10, 20, 30}, {-4.25, 1e-9, 7e5}},
        {"a rotation of no round angles", {33.3, -160.7, 89.9}, {0, 0, 0}},
        {"a minus zero pitch", {-0.0, 170, 0}, {0.5, 0.5, 0.5}},
        {"a zero pitch", {0.0, 170, 0}, {0.5, 0.5, 0.5}},
        {"straight up", {90, 0, 0}, {-1, -2, -3}},
    };
    const auto ExpectSame = [](const hv::SceneComponent& Got, const hv::SceneComponent& Want, const char* What) {
        EXPECT_EQ(std::memcmp(&Got.GetRelativeLocation(), &Want.GetRelativeLocation(), sizeof(hv::Vector3)), 0) << What;
        EXPECT_EQ(std::memcmp(&Got.GetRelativeRotation(), &Want.GetRelativeRotation(), sizeof(hv::Rotator)), 0) << What;
        EXPECT_EQ(std::memcmp(&Got.GetRelativeScale3D(), &Want.GetRelativeScale3D(), sizeof(hv::Vector3)), 0) << What;
    };
    for (const FStep& Step : Steps)
    {
        // Set anew on both before each placing, so that the step starts from its own angles and
        // not from those the last trip through a quaternion left.
        Short->Root->SetRelativeRotation(Step.Rotation);
        Long->Root->SetRelativeRotation(Step.Rotation);
        Short->Root->SetWorldLocation(Step.Location);
        // The long way on the second holder. The first got its location in a single call just
        // before, and both must end with the same bits.
        hv::Transform World = Long->Root->GetComponentTransform();
        World.Location = Step.Location;
        Long->Root->SetWorldTransform(World);
        ExpectSame(*Short->Root, *Long->Root, Step.What);
    }
}

// Setting location and rotation in one call must leave the same relative transform as reading the
// world transform, replacing both parts and writing it back. This is tried on the root, which has
// no parent, and on the arm below it.
TEST(SceneComponents, AWorldLocationAndRotationPlaceAsTheWholeWorldTransformWould)
{
    hv::World Universe;
    const hv::Transform Start({100, -20, 7}, {5, 90, -3}, {1, 2, 0.5});
    FHolder* Short = dynamic_cast<FHolder*>(Universe.AddActor(std::make_unique<FHolder>(), {}, Start));
    FHolder* Long = dynamic_cast<FHolder*>(Universe.AddActor(std::make_unique<FHolder>(), {}, Start));
    // An offset along three axes keeps the arm away from its parent's origin before the first
    // placing.
    for (FHolder* Holder : {Short, Long})
        Holder->Arm->SetRelativeLocation({3.3, 1.1, -7.7});
    struct FStep
    {
        const char* What;
        hv::Rotator Rotation;
        hv::Vector3 Location;
        hv::ComponentMobility Mobility;
    };
    // The static step asks for a new place while play runs, so neither way may move the component
    // and both must stay as the step before left them. The last step asks for the same place again
    // as movable, and now it is taken.
    const FStep Steps[] = {
        {"a first placing", {10, 20, 30}, {1, 2, 3}, hv::ComponentMobility::Movable},
        {"the same again", {10, 20, 30}, {1, 2, 3}, hv::ComponentMobility::Movable},
        {"moved only", {10, 20, 30}, {-4.25, 1e-9, 7e5}, hv::ComponentMobility::Movable},
        {"turned only about the vertical", {0, -160.7, 0}, {-4.25, 1e-9, 7e5}, hv::ComponentMobility::Movable},
        {"a minus zero pitch", {-0.0, 170, 0}, {0.5, 0.5, 0.5}, hv::ComponentMobility::Movable},
        {"a zero pitch", {0.0, 170, 0}, {0.5, 0.5, 0.5}, hv::ComponentMobility::Movable},
        {"straight up", {90, 0, 0}, {-1, -2, -3}, hv::ComponentMobility::Movable},
        {"static in play", {1, 2, 3}, {9, 9, 9}, hv::ComponentMobility::Static},
        {"movable again", {1, 2, 3}, {9, 9, 9}, hv::ComponentMobility::Movable},
    };
    const auto ExpectSame = [](const hv::SceneComponent& Got, const hv::SceneComponent& Want, const char* What) {
        EXPECT_EQ(std::memcmp(&Got.GetRelativeLocation(), &Want.GetRelativeLocation(), sizeof(hv::Vector3)), 0) << What;
        EXPECT_EQ(std::memcmp(&Got.GetRelativeRotation(), &Want.GetRelativeRotation(), sizeof(hv::Rotator)), 0) << What;
        EXPECT_EQ(std::memcmp(&Got.GetRelativeScale3D(), &Want.GetRelativeScale3D(), sizeof(hv::Vector3)), 0) << What;
    };
    // Play starts before the steps because a static component can still be placed until then.
    Universe.BeginPlay();
    // Within a step the root is placed on both holders before the arm, so the arms are compared
    // under parents that already agree.
    for (const FStep& Step : Steps)
        for (const auto Part : {&FHolder::Root, &FHolder::Arm})
        {
            hv::SceneComponent& Quick = *(Short->*Part);
            hv::SceneComponent& Whole = *(Long->*Part);
            // Mobility comes before the placing, as it decides whether the placing takes effect at
            // all.
            Quick.SetMobility(Step.Mobility);
            Whole.SetMobility(Step.Mobility);
            Quick.SetWorldLocationAndRotation(Step.Location, Step.Rotation);
            hv::Transform World = Whole.GetComponentTransform();
            World.Location = Step.Location;
            World.Rotation = hv::Quat::FromRotator(Step.Rotation);
            Whole.SetWorldTransform(World);
            ExpectSame(Quick, Whole, Step.What);
        }
}

// The rotator kept for the last quaternion asked about answers, bit for
// bit, as the quaternion's own conversion, whichever one comes next.
TEST(SceneComponents, AKeptRotatorAnswersForTheQuaternionAskedAbout)
{
    hv::World Universe;
    FHolder* Holder = dynamic_cast<FHolder*>(Universe.AddActor(std::make_unique<FHolder>(), {}, hv::Transform({0, 0, 0}, {0, 0, 0})));
    const hv::SceneComponent& Arm = *Holder->Arm;
    const hv::Quat Turned = hv::Quat::FromRotator({10, 20, 30});
    // Starts as the unturned quaternion and differs from it in one sign bit. The two are equal as
    // numbers, so a kept rotator looked up by value would answer for the wrong one.
    hv::Quat MinusZero;
    MinusZero.X = -0.0;
    // The order goes through the cases of a single kept answer: the first question, a new one, the
    // same again, another, and a return to one that has been displaced since.
    const std::vector<std::pair<const char*, hv::Quat>> Asked{
        {"the unturned quaternion", hv::Quat()}, {"a turned one", Turned},
        {"the same again", Turned},              {"another", hv::Quat::FromRotator({-5, 170, 0})},
        {"back to the first turn", Turned},      {"a minus zero, another bit pattern of the unturned", MinusZero},
        {"the unturned again", hv::Quat()},
    };
    for (const auto& [What, Q] : Asked)
    {
        // The quaternion converts itself here, without the component, so the expected value owes
        // nothing to what the component keeps.
        const hv::Rotator Expected = Q.ToRotator();
        const hv::Rotator Got = Arm.RotatorOf(Q);
        EXPECT_EQ(std::memcmp(&Got, &Expected, sizeof Got), 0) << What;
    }
}

// The view through an actor is its first usable camera in the list, as
// cameras come, go, and are switched off and on; with none, the actor's own
// place and rotation.
TEST(SceneComponents, TheViewFollowsTheFirstUsableCamera)
{
    hv::World Universe;
    FHolder* Holder = dynamic_cast<FHolder*>(Universe.AddActor(std::make_unique<FHolder>(), {}, hv::Transform({0, 0, 5}, {0, 30, 0})));
    // Adds a camera to an actor already in the world. Attachment, place and field of view are set
    // before RegisterComponent, so the camera is complete when it is registered.
    const auto AddCamera = [&](const char* Name, const hv::Vector3& At, float FieldOfView)
    {
        hv::CameraComponent* Camera = Holder->NewComponent<hv::CameraComponent>(Name);
        Camera->SetupAttachment(Holder->Root);
        Camera->SetRelativeLocation(At);
        Camera->FieldOfView = FieldOfView;
        Camera->RegisterComponent();
        return Camera;
    };
    // Filled in by the steps that add the cameras. The steps capture these by reference, since
    // both are still null when the list is built, and a step that uses a camera must come after
    // the one that adds it.
    hv::CameraComponent* Near = nullptr;
    hv::CameraComponent* Far = nullptr;
    struct FStep
    {
        const char* What;
        std::function<void()> Change;
        hv::Vector3 Location;
        double Yaw;
    };
    // The actor's yaw of 30 turns the first camera's offset {1, 0, 0} into {cos 30, sin 30}, about
    // {0.866, 0.5}, and the second's {0, 2, 0} into {-1, 1.732}. The height of 5 is the actor's. A
    // destroyed camera drops out at once, before FlushDestroyed. The last yaw is 30 + 15 = 45.
    const std::vector<FStep> Steps{
        {"no camera: the actor itself", [] {}, {0, 0, 5}, 30},
        {"a camera", [&] { Near = AddCamera("Near", {1, 0, 0}, 80.0f); }, {0.8660254037844387, 0.5, 5}, 30},
        {"a second one after it", [&] { Far = AddCamera("Far", {0, 2, 0}, 100.0f); }, {0.8660254037844387, 0.5, 5}, 30},
        {"the first switched off", [&] { Near->Deactivate(); }, {-1, 1.7320508075688772, 5}, 30},
        {"and on again", [&] { Near->Activate(); }, {0.8660254037844387, 0.5, 5}, 30},
        {"the first destroyed", [&] { Near->DestroyComponent(); }, {-1, 1.7320508075688772, 5}, 30},
        {"and let go of", [&] { Universe.FlushDestroyed(); }, {-1, 1.7320508075688772, 5}, 30},
        {"the second turned", [&] { Far->SetRelativeRotation({0, 15, 0}); }, {-1, 1.7320508075688772, 5}, 45},
    };
    for (const FStep& Step : Steps)
    {
        Step.Change();
        // Made new for each step, so a value left from the step before cannot pass for an answer.
        hv::MinimalViewInfo View;
        Holder->CalcCamera(0.016f, View);
        ExpectNear(View.Location, Step.Location, Step.What);
        EXPECT_NEAR(View.Rotation.Yaw, Step.Yaw, 1e-9) << Step.What;
    }
    // The first camera is gone by now, so the 100 comes from the second; the first had 80.
    hv::MinimalViewInfo View;
    Holder->CalcCamera(0.016f, View);
    EXPECT_FLOAT_EQ(View.FieldOfView, 100.0f) << "the camera's own field of view";
}

// SetVisibility reaches the children only when its second argument is true. Hiding the root alone
// leaves the hand visible, so IsVisible tells of the component itself and not of its parents.
TEST(SceneComponents, VisibilityPropagatesOnlyWhenAsked)
{
    hv::World Universe;
    FHolder* Holder = dynamic_cast<FHolder*>(Universe.AddActor(std::make_unique<FHolder>(), {}, {}));
    Holder->Root->SetVisibility(false);
    EXPECT_TRUE(Holder->Hand->IsVisible());
    Holder->Root->SetVisibility(false, true);
    EXPECT_FALSE(Holder->Arm->IsVisible());
    EXPECT_FALSE(Holder->Hand->IsVisible());
    // Turns the arm and the hand on again while the root stays invisible, and the hand still
    // renders.
    Holder->Arm->SetVisibility(true, true);
    EXPECT_TRUE(Holder->Hand->ShouldRender());
    // Hiding the actor stops the hand from rendering although its own visibility is still on. It
    // is undone before the next check, so that there the hidden flag passed down from the arm is
    // the only cause.
    Holder->SetActorHiddenInGame(true);
    EXPECT_FALSE(Holder->Hand->ShouldRender());
    Holder->SetActorHiddenInGame(false);
    Holder->Arm->SetHiddenInGame(true, true);
    EXPECT_FALSE(Holder->Hand->ShouldRender());
}

// A static component is placed before play and stays there once in play;
// stationary and movable ones follow every move. Made movable, a static
// one moves again.
TEST(SceneComponents, AStaticComponentKeepsItsPlaceOnceInPlay)
{
    struct FCase
    {
        hv::ComponentMobility Mobility;
        bool bMovesInPlay;
    };
    for (const FCase& Case : {FCase{hv::ComponentMobility::Static, false}, FCase{hv::ComponentMobility::Stationary, true},
                              FCase{hv::ComponentMobility::Movable, true}})
    {
        const std::string What = hv::ComponentMobilityName(Case.Mobility);
        hv::World Universe;
        FHolder* Holder = dynamic_cast<FHolder*>(Universe.AddActor(std::make_unique<FHolder>(), {}, {}));
        // Set before play, when the placing that follows still works for each mobility: 100 for
        // the root plus 10 for the arm gives 110.
        Holder->Root->SetMobility(Case.Mobility);
        Holder->Arm->SetMobility(Case.Mobility);
        Holder->SetActorLocation({100, 0, 0});
        Holder->Arm->SetRelativeLocation({10, 0, 0});
        ExpectNear(Holder->Arm->GetComponentLocation(), {110, 0, 0}, "placed before play");
        Universe.BeginPlay();
        EXPECT_EQ(Holder->Arm->CanMove(), Case.bMovesInPlay) << What;

        // Root and arm are both asked to move. If both follow, the arm stands at 200 + 20 = 220;
        // if both are static, it stays at 110 with its old yaw and scale.
        Holder->SetActorLocation({200, 0, 0});
        Holder->Arm->SetRelativeLocation({20, 0, 0});
        Holder->Arm->SetRelativeRotation({0, 90, 0});
        Holder->Arm->SetRelativeScale3D({2, 2, 2});
        const hv::Vector3 Expected = Case.bMovesInPlay ? hv::Vector3{220, 0, 0} : hv::Vector3{110, 0, 0};
        ExpectNear(Holder->Arm->GetComponentLocation(), Expected, What.c_str());
        EXPECT_NEAR(Holder->Arm->GetComponentRotation().Yaw, Case.bMovesInPlay ? 90.0 : 0.0, 1e-9) << What;
        EXPECT_NEAR(Holder->Arm->GetComponentScale().X, Case.bMovesInPlay ? 2.0 : 1.0, 1e-9) << What;
        // Three more setters must respect the mobility. Each overrides the one before, so a
        // movable arm ends 7 from its root, at 200 + 7 = 207, and a static one is still at 110.
        Holder->Arm->SetWorldTransform(hv::Transform({5, 5, 5}, {}));
        Holder->Arm->SetRelativeTransform(hv::Transform({6, 6, 6}, {}));
        Holder->Arm->SetRelativeLocationAndRotation({7, 0, 0}, {});
        ExpectNear(Holder->Arm->GetComponentLocation(), Case.bMovesInPlay ? hv::Vector3{207, 0, 0} : hv::Vector3{110, 0, 0}, What.c_str());

        // The root must be made movable as well, otherwise the actor's move to 300 would not take
        // and the arm could not reach 300 + 30 = 330.
        Holder->Root->SetMobility(hv::ComponentMobility::Movable);
        Holder->Arm->SetMobility(hv::ComponentMobility::Movable);
        EXPECT_TRUE(Holder->Arm->IsMovable());
        Holder->SetActorLocation({300, 0, 0});
        Holder->Arm->SetRelativeLocation({30, 0, 0});
        ExpectNear(Holder->Arm->GetComponentLocation(), {330, 0, 0}, "made movable, it moves");
    }
}

// Owner-only primitives show to their owning actor and to the actors above
// it in its chain of owners; others show to every view.
TEST(PrimitiveComponents, OwnerOnlyPrimitivesShowToTheirChainOfOwners)
{
    hv::World Universe;
    FHolder* Racer = dynamic_cast<FHolder*>(Universe.AddActor(std::make_unique<FHolder>(), {}, {}));
    FHolder* Held = dynamic_cast<FHolder*>(Universe.AddActor(std::make_unique<FHolder>(), {}, {}));
    FHolder* Stranger = dynamic_cast<FHolder*>(Universe.AddActor(std::make_unique<FHolder>(), {}, {}));
    // Gives the chain Held, then Racer. Stranger stands outside it, which makes it the viewer that
    // must be turned away.
    Held->SetOwner(Racer);
    struct FCase
    {
        bool bOnlyOwnerSee;
        const hv::Actor* Viewer;
        bool bVisible;
        const char* What;
    };
    // The ordinary rows come first, where the viewer makes no difference. With the owner-only flag
    // on, a missing viewer is turned away just like a stranger.
    const FCase Cases[] = {
        {false, nullptr, true, "an ordinary primitive, no viewer"},
        {false, Stranger, true, "an ordinary primitive, a stranger"},
        {true, Held, true, "its own actor"},
        {true, Racer, true, "the owner of its actor"},
        {true, Stranger, false, "a stranger"},
        {true, nullptr, false, "no viewer"},
    };
    EXPECT_FALSE(Held->Hand->GetOnlyOwnerSee()) << "every view sees a primitive by default";
    for (const FCase& Case : Cases)
    {
        Held->Hand->SetOnlyOwnerSee(Case.bOnlyOwnerSee);
        EXPECT_EQ(Held->Hand->IsVisibleToViewer(Case.Viewer), Case.bVisible) << Case.What;
    }
    // Held and Racer now own each other. Stranger is not among them, so a search that simply
    // followed the owners would go round without end; it has to stop and answer false.
    Racer->SetOwner(Held);
    EXPECT_FALSE(Held->Hand->IsVisibleToViewer(Stranger)) << "owners in a ring end the search";
}

// A section may be created at an index past the end. Index 2 makes GetNumSections 3, counting the
// empty places 0 and 1, while GetSectionCount finds the one section there is something to show of.
TEST(ProceduralMesh, SectionsCountOnlyWhatIsVisible)
{
    hv::World Universe;
    FHolder* Holder = dynamic_cast<FHolder*>(Universe.AddActor(std::make_unique<FHolder>(), {}, {}));
    hv::ProceduralMeshSection Quad;
    Quad.Vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // Four corners shared by two triangles, three indices each, which is the triangle count of 2
    // expected below.
    Quad.Triangles = {0, 1, 2, 0, 2, 3};
    Holder->Hand->CreateMeshSection(2, Quad);
    EXPECT_EQ(Holder->Hand->GetNumSections(), 3);
    EXPECT_EQ(Holder->Hand->GetSectionCount(), 1);
    EXPECT_EQ(Holder->Hand->GetTriangleCount(), 2);
    // A hidden section takes its two triangles out of the count; clearing the sections then brings
    // the number of places back to zero.
    Holder->Hand->SetMeshSectionVisible(2, false);
    EXPECT_EQ(Holder->Hand->GetTriangleCount(), 0);
    Holder->Hand->ClearAllMeshSections();
    EXPECT_EQ(Holder->Hand->GetNumSections(), 0);
}

// UpdateMeshSectionVertices trades the caller's position and normal arrays for those of the
// section and leaves indices, texture coordinates and colors as they are. The caller gets the old
// arrays back and can fill them again without a new allocation.
TEST(ProceduralMesh, AVertexUpdateKeepsTheSectionsTopologyAndTradesItsArrays)
{
    hv::World Universe;
    FHolder* Holder = dynamic_cast<FHolder*>(Universe.AddActor(std::make_unique<FHolder>(), {}, {}));
    hv::ProceduralMeshSection Triangle;
    Triangle.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    Triangle.Normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    Triangle.Triangles = {0, 1, 2};
    Triangle.UV0 = {{0, 0}, {1, 0}, {0, 1}};
    Triangle.VertexColors.assign(3, hv::LinearColor{0.5f, 0.25f, 1.0f, 1.0f});
    Holder->Hand->CreateMeshSection(0, Triangle);
    // Held as a reference across the update, so the checks below also need the section to stay
    // where it is in memory.
    const hv::ProceduralMeshSection& Shown = *Holder->Hand->GetSection(0);
    // The addresses taken here and of the given positions tell a traded array from a copied one,
    // which equal contents could not.
    const int32_t* IndexStorage = Shown.Triangles.data();
    const uint64_t Before = Holder->Hand->GetMeshRevision();

    // Both arrays have three entries, as many as the section has vertices, and each value differs
    // from the section's own, so the trade can be seen in both directions.
    std::vector<hv::Vector3> Positions{{0, 0, 5}, {2, 0, 5}, {0, 2, 5}};
    std::vector<hv::Vector3> Normals{{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    const hv::Vector3* GivenStorage = Positions.data();
    ASSERT_TRUE(Holder->Hand->UpdateMeshSectionVertices(0, Positions, Normals));
    EXPECT_EQ(Shown.Vertices, (std::vector<hv::Vector3>{{0, 0, 5}, {2, 0, 5}, {0, 2, 5}}));
    EXPECT_EQ(Shown.Normals[2], (hv::Vector3{0, 0, -1}));
    EXPECT_EQ(Shown.Vertices.data(), GivenStorage) << "the given array is taken, not copied";
    EXPECT_EQ(Positions, Triangle.Vertices) << "the section's old positions come back";
    EXPECT_EQ(Normals, Triangle.Normals);
    EXPECT_EQ(Shown.Triangles.data(), IndexStorage);
    EXPECT_EQ(Shown.Triangles, Triangle.Triangles);
    EXPECT_EQ(Shown.UV0, Triangle.UV0);
    EXPECT_EQ(Shown.VertexColors, Triangle.VertexColors);
    EXPECT_NE(Holder->Hand->GetMeshRevision(), Before) << "the renderer must upload the moved vertices";
}

// A refused update must leave no trace: the result is false, the given positions keep their size,
// and the section's vertices and the mesh revision stay as they were.
TEST(ProceduralMesh, AVertexUpdateOfTheWrongShapeChangesNothing)
{
    hv::World Universe;
    FHolder* Holder = dynamic_cast<FHolder*>(Universe.AddActor(std::make_unique<FHolder>(), {}, {}));
    hv::ProceduralMeshSection Triangle;
    Triangle.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    Triangle.Triangles = {0, 1, 2};
    Holder->Hand->CreateMeshSection(1, Triangle);
    const uint64_t Before = Holder->Hand->GetMeshRevision();
    struct FCase
    {
        const char* What;
        int32_t Section;
        size_t Positions;
        size_t Normals;
    };
    // Each row breaks one rule. The mesh has a section at index 1 with three vertices, so 2 lies
    // past the end, -1 before the start, and two positions or four normals do not match the three
    // vertices.
    for (const FCase& Case : {FCase{"a missing section", 2, 3, 3}, FCase{"a negative section", -1, 3, 3}, FCase{"too few positions", 1, 2, 3},
                              FCase{"too many normals", 1, 3, 4}})
    {
        // Values the triangle does not contain, so that even a partial write would show in the
        // section's vertices.
        std::vector<hv::Vector3> Positions(Case.Positions, hv::Vector3{9, 9, 9});
        std::vector<hv::Vector3> Normals(Case.Normals, hv::Vector3{0, 1, 0});
        EXPECT_FALSE(Holder->Hand->UpdateMeshSectionVertices(Case.Section, Positions, Normals)) << Case.What;
        EXPECT_EQ(Positions.size(), Case.Positions) << Case.What;
        EXPECT_EQ(Holder->Hand->GetSection(1)->Vertices, Triangle.Vertices) << Case.What;
        EXPECT_EQ(Holder->Hand->GetMeshRevision(), Before) << Case.What;
    }
}

// SetPendingUpdate leaves a change with the mesh that is made when the mesh is next read or
// changed. Until then another change may take its place or it may be dropped, so work nobody looks
// at is not done.
TEST(ProceduralMesh, AChangeLeftWithTheMeshIsMadeOnceBeforeTheNextReadOrChange)
{
    hv::World Universe;
    FHolder* Holder = dynamic_cast<FHolder*>(Universe.AddActor(std::make_unique<FHolder>(), {}, {}));
    hv::ProceduralMeshComponent& Mesh = *Holder->Hand;
    hv::ProceduralMeshSection Triangle;
    Triangle.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    Triangle.Triangles = {0, 1, 2};
    Mesh.CreateMeshSection(0, Triangle);

    // Each way in: every read and every change makes the change left first.
    int32_t Made = 0;
    // Leaves a change that counts its runs. It refers to Made and Mesh by reference, so both must
    // live for as long as the change can still be made.
    const auto Leave = [&] {
        Mesh.SetPendingUpdate([&] {
            ++Made;
            // The change reads and changes its own mesh without coming back in.
            hv::ProceduralMeshSection Moved = *Mesh.GetSection(0);
            // The height carries the number of the run, so the mesh itself shows which change
            // reached it last.
            Moved.Vertices[0].Z = static_cast<double>(Made);
            Mesh.CreateMeshSection(0, std::move(Moved));
        });
    };
    const std::pair<const char*, std::function<void()>> Ways[] = {
        {"GetSection", [&] { (void)Mesh.GetSection(0); }},
        {"GetNumSections", [&] { (void)Mesh.GetNumSections(); }},
        {"GetSectionCount", [&] { (void)Mesh.GetSectionCount(); }},
        {"GetTriangleCount", [&] { (void)Mesh.GetTriangleCount(); }},
        {"GetMeshRevision", [&] { (void)Mesh.GetMeshRevision(); }},
        {"GetLayoutRevision", [&] { (void)Mesh.GetLayoutRevision(); }},
        {"GetSectionRevision", [&] { (void)Mesh.GetSectionRevision(0); }},
        {"GetSectionTriangleRevision", [&] { (void)Mesh.GetSectionTriangleRevision(0); }},
        {"SetMeshSectionVisible", [&] { Mesh.SetMeshSectionVisible(0, true); }},
        {"MakePendingUpdate", [&] { Mesh.MakePendingUpdate(); }},
    };
    for (const auto& [What, Way] : Ways)
    {
        const int32_t Before = Made;
        Leave();
        // Takes the place of the change left just before, so the count goes up by one and not by
        // two.
        Leave();
        EXPECT_EQ(Made, Before) << What << ": nothing is made while nobody reads";
        Way();
        EXPECT_EQ(Made, Before + 1) << What << ": the last change left is made once";
        // This read comes after the change was made and must not make it again, which the count in
        // the next check confirms.
        EXPECT_EQ(Mesh.GetSection(0)->Vertices[0].Z, static_cast<double>(Made)) << What;
        EXPECT_EQ(Made, Before + 1) << What;
    }

    // A change is made before another change of the mesh, so the other comes last.
    Leave();
    // If the change left were made after this one, the height would be the run count and not -7.
    hv::ProceduralMeshSection Other = Triangle;
    Other.Vertices[0].Z = -7.0;
    Mesh.CreateMeshSection(0, Other);
    EXPECT_EQ(Mesh.GetSection(0)->Vertices[0].Z, -7.0);

    // Dropped by an empty one and when the mesh leaves play.
    const int32_t Kept = Made;
    Leave();
    // An empty function takes the place of the change, and the read that follows finds nothing to
    // make.
    Mesh.SetPendingUpdate(nullptr);
    (void)Mesh.GetSection(0);
    Leave();
    // Leaving play drops the change too. The read after it still works on the mesh but leaves the
    // count alone.
    Mesh.EndPlay(hv::EndPlayReason::Destroyed);
    (void)Mesh.GetSection(0);
    EXPECT_EQ(Made, Kept);
}

// An actor with one audio component. No sound is set here, so a test must give it one before it
// can play.
class FSpeaker : public hv::Actor
{
    HV_CLASS(FSpeaker, hv::Actor)

public:
    FSpeaker() { Loop = CreateDefaultSubobject<hv::AudioComponent>("Loop"); }
    hv::AudioComponent* Loop;
};

// Enters both test actors into a package by name. The name given here also appears in the names of
// spawned actors, as in "Speaker_0".
void BuildComponentTestClasses(hv::PackageBuilder& Package)
{
    Package.Class<FHolder>("Holder");
    Package.Class<FSpeaker>("Speaker");
}
// Hands the builder function to the class registry while the program starts. The tests call
// ProcessRecords before they spawn by class.
const hv::CompiledInRecord GComponentTestRecord(1, "/Script/ComponentsTest", &BuildComponentTestClasses);

TEST(AudioComponents, PlayStopAndFadesReachTheDevice)
{
    std::string Error;
    // The fixture further down makes this call for each of its tests as well, so it has to bear
    // being repeated in one process.
    ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
    // Declared before the world, so it is destroyed after it: the world is given a plain pointer
    // to the device.
    hv::NullAudioDevice Device;
    hv::World Universe;
    Universe.SetAudioDevice(&Device);
    FSpeaker* Speaker = Universe.SpawnActor<FSpeaker>();
    Universe.BeginPlay();
    EXPECT_FALSE(Speaker->Loop->IsPlaying()) << "not auto-activated";
    Speaker->Loop->Play();
    EXPECT_FALSE(Speaker->Loop->IsPlaying()) << "nothing plays without a sound";

    auto Sound = hv::NewSharedObject<hv::SoundWave>(nullptr, "S_surf");
    Sound->SetPath("/Game/Audio/S_surf.S_surf");
    Speaker->Loop->SetSound(Sound);
    Speaker->Loop->SetVolumeMultiplier(0.5f);
    // Fades to level 1 over one second, starting from silence. The fade level is multiplied with
    // the volume of 0.5 set just before.
    Speaker->Loop->FadeIn(1.0f, 1.0f);
    ASSERT_TRUE(Speaker->Loop->IsPlaying());
    EXPECT_EQ(Device.GetPlayingComponents(), (std::vector<std::string>{"Speaker_0.Loop"}));
    // Half of the second has passed, so the level is 0.5 and the volume heard 0.5 * 0.5 = 0.25.
    // The next tick brings the time to 1.25 seconds, and the level stops at 1.
    Universe.Tick(0.5f, 0.5);
    EXPECT_FLOAT_EQ(Speaker->Loop->GetEffectiveVolume(), 0.25f);
    Universe.Tick(0.75f, 0.75);
    EXPECT_FLOAT_EQ(Speaker->Loop->GetFadeLevel(), 1.0f);

    // The first quarter second is half of this fade, so the sound still plays. The second one
    // completes it, and reaching silence stops the component and takes it off the device's list.
    Speaker->Loop->FadeOut(0.5f, 0.0f);
    Universe.Tick(0.25f, 0.25);
    EXPECT_TRUE(Speaker->Loop->IsPlaying());
    Universe.Tick(0.25f, 0.25);
    EXPECT_FALSE(Speaker->Loop->IsPlaying()) << "a fade to silence stops the sound";
    EXPECT_TRUE(Device.GetPlayingComponents().empty());

    // The one event comes from FadeIn. The earlier Play without a sound did not reach the device.
    const auto Plays = Device.GetEventsOfKind(hv::AudioEvent::Kind::ComponentPlay);
    ASSERT_EQ(Plays.size(), 1u);
    EXPECT_EQ(Plays[0].SoundPath, "/Game/Audio/S_surf.S_surf");
    EXPECT_FLOAT_EQ(Plays[0].Volume, 0.0f) << "a fade starts silent";

    // A fade-in stopped before its first step is already silent: it stops at once.
    Speaker->Loop->FadeIn(1.0f, 1.0f);
    Speaker->Loop->FadeOut(0.5f, 0.0f);
    EXPECT_FALSE(Speaker->Loop->IsPlaying()) << "a fade to silence from silence";

    // Plays without a component, so the component's multiplier of 0.5 has no part in it and the
    // device gets volume and pitch as given.
    Universe.PlaySound2D(Sound, 0.65f, 1.1f);
    const auto OneShots = Device.GetEventsOfKind(hv::AudioEvent::Kind::Play2D);
    ASSERT_EQ(OneShots.size(), 1u);
    EXPECT_FLOAT_EQ(OneShots[0].Volume, 0.65f);
    EXPECT_FLOAT_EQ(OneShots[0].Pitch, 1.1f);
}
// A speaker in a world that plays, heard by a null device, and a one-shot
// wave of half a second at 1 kHz.
class AudioComponentsPlaying : public ::testing::Test
{
protected:
    // The records come before the spawn, and the device is set before play begins. If an assertion
    // fails here, the test body does not run, so a null Speaker is not used.
    void SetUp() override
    {
        std::string Error;
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
        Universe.SetAudioDevice(&Device);
        Speaker = Universe.SpawnActor<FSpeaker>();
        Universe.BeginPlay();
        // One channel of 500 samples at 1000 a second lasts 500 / 1000 = 0.5 seconds, the length
        // the tests below count against.
        ASSERT_TRUE(Wave->SetPcm({1000, 1, std::vector<int16_t>(500, 0)}, Error)) << Error;
    }

    // Members are destroyed in reverse order, so the world goes before the device it points to.
    hv::NullAudioDevice Device;
    hv::World Universe;
    FSpeaker* Speaker = nullptr;
    std::shared_ptr<hv::SoundWave> Wave = hv::NewSharedObject<hv::SoundWave>(nullptr, "S_land");
};

// A one-shot wave stops its component once played through, sooner at a
// higher pitch and not while paused; a looping wave plays on.
TEST_F(AudioComponentsPlaying, AOneShotWaveStopsWhenPlayedThrough)
{
    Speaker->Loop->SetSound(Wave);

    Speaker->Loop->Play();
    Universe.Tick(0.3f, 0.3);
    EXPECT_TRUE(Speaker->Loop->IsPlaying()) << "0.3 of 0.5 s played";
    // The full second spent paused is twice the wave's length, yet it does not count: the time
    // played stays at 0.3, and 0.25 more then makes 0.55, past the end.
    Speaker->Loop->SetPaused(true);
    Universe.Tick(1.0f, 1.0);
    EXPECT_TRUE(Speaker->Loop->IsPlaying()) << "paused";
    Speaker->Loop->SetPaused(false);
    Universe.Tick(0.25f, 0.25);
    EXPECT_FALSE(Speaker->Loop->IsPlaying()) << "played through";
    EXPECT_EQ(Device.GetEventsOfKind(hv::AudioEvent::Kind::ComponentStop).size(), 1u);

    // Played again from the start at double pitch, 0.26 seconds use up 0.52 seconds of the wave.
    // At normal pitch it would still be playing.
    Speaker->Loop->SetPitchMultiplier(2.0f);
    Speaker->Loop->Play();
    Universe.Tick(0.26f, 0.26);
    EXPECT_FALSE(Speaker->Loop->IsPlaying()) << "twice as fast";

    // Set on the wave itself after the component already has it, and it counts from the next Play.
    // Five seconds are many times the length of the wave.
    Wave->bLooping = true;
    Speaker->Loop->Play();
    Universe.Tick(5.0f, 5.0);
    EXPECT_TRUE(Speaker->Loop->IsPlaying()) << "a loop";
}
// Whether a sound ends by itself is judged by the sound set last: a sound
// that is no wave plays on past its length, a one-shot wave set after it
// stops once played through.
TEST_F(AudioComponentsPlaying, TheSoundSetLastDecidesWhetherItEndsByItself)
{
    auto NoWave = hv::NewSharedObject<hv::SoundBase>(nullptr, "S_cue");
    // As long as the wave, so it is the kind of sound and not a missing length that keeps it
    // playing.
    NoWave->Duration = 0.5f;

    // The wave goes in first so that something could be left over from it: if its end still
    // counted, the other sound would stop after half a second.
    Speaker->Loop->SetSound(Wave);
    Speaker->Loop->SetSound(NoWave);
    Speaker->Loop->Play();
    Universe.Tick(2.0f, 2.0);
    EXPECT_TRUE(Speaker->Loop->IsPlaying()) << "not a wave: it plays until stopped";

    // Set while the other sound is still playing. Play starts the count anew, so the two seconds
    // already ticked do not end the wave, and 0.3 + 0.3 = 0.6 does.
    Speaker->Loop->SetSound(Wave);
    Speaker->Loop->Play();
    Universe.Tick(0.3f, 0.3);
    EXPECT_TRUE(Speaker->Loop->IsPlaying()) << "0.3 of 0.5 s played";
    Universe.Tick(0.3f, 0.3);
    EXPECT_FALSE(Speaker->Loop->IsPlaying()) << "the wave set last played through";

    // Taking the sound away must also clear what the component knew of the wave, so the next Play
    // has nothing to start.
    Speaker->Loop->SetSound(nullptr);
    Speaker->Loop->Play();
    EXPECT_FALSE(Speaker->Loop->IsPlaying()) << "nothing plays without a sound";
}
}
