// Another racer's figure on the bundled course holds the rocket launcher
// its state line names: the picture changes where the weapon's mesh
// projects, and nowhere else, when the weapon is put away.
#include "ZvkScenePictureFixture.h"

#include "Game/Figures/Public/ZvkFigureCrowdCommands.h"
#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Figures/Public/ZvkRemoteRacerFigures.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Weapons/Public/ZvkFigureHeldWeapon.h"
#include "Platform/Public/Services/ZvkClock.h"

#include <algorithm>
#include <climits>

namespace
{
class RemoteRacerPicture : public FZvkScenePictureTest
{
};
}

TEST_F(RemoteRacerPicture, AnotherRacersFigureHoldsTheWeaponItsStateLineNames)
{
    LeaveMenu();
    // The player's own first-person weapon would rise between the two
    // pictures: only the other racer's figure belongs in them.
    FZvkPreferences Preferences = FZvkLocalProfile::Get().GetPreferences();
    Preferences.showGun = false;
    ASSERT_TRUE(FZvkLocalProfile::Get().Save(Preferences)) << FZvkLocalProfile::Get().GetLastError();
    const double S = Pawn->WorldScale;
    // The racer stands at the start, turned to show its right side to a
    // camera 110 units behind it and a little to its right.
    FZvkRacerState State;
    State.Position[0] = Pawn->Run().GetSpawnOrigin()[0];
    State.Position[1] = Pawn->Run().GetSpawnOrigin()[1];
    State.Position[2] = Pawn->Run().GetSpawnOrigin()[2];
    State.Yaw = 60.0f;
    State.RunState = 1;
    State.bHasFlags = true;
    State.Flags = 0x0001u;
    State.bHasWeapon = true;
    State.Weapon.Kind = 1;
    const double Now = hv::MonotonicSeconds();
    State.ReceivedAt = Now;
    FZvkRacerTracks Tracks;
    Tracks["ada"].AddSample(State, ZvkRaceTrackDelay);
    const hv::Vector3 Racer{State.Position[0] * S, -State.Position[1] * S, State.Position[2] * S};
    const hv::Vector3 Camera = Racer + hv::Vector3{-70.0 * S, 0.0, 10.0 * S};

    FZvkRemoteRacerFigures Figures;
    FZvkRemoteFigureFrame Frame;
    Frame.World = Pawn->GetWorld();
    Frame.Camera = Camera;
    Frame.WorldScale = Pawn->WorldScale;
    Frame.Now = Now;
    Figures.Update(Frame, Tracks, nullptr);
    AZvkRacerFigure* Figure = Figures.FindFigure("ada");
    ASSERT_NE(Figure, nullptr);
    AZvkRacerFigure* const Posed[] = {Figure};
    ZvkPoseFiguresInView(*Pawn, Posed, 0.008);
    Figures.PlaceHeldWeapons(nullptr);
    const FZvkFigureHeldWeapon* Held = Figures.GetHeldWeapons().Find("ada");
    ASSERT_NE(Held, nullptr);
    hv::ProceduralMeshComponent* Weapon = Held->GetMesh();
    ASSERT_NE(Weapon, nullptr);
    ASSERT_TRUE(Weapon->IsVisible());

    Draw(Camera, 0.0);
    SavePicture("remote_racer_holding_rocket_launcher");
    const std::vector<uint8_t> Holding = Pixels;
    Weapon->SetVisibility(false, true);
    Draw(Camera, 0.0);
    const std::vector<uint8_t> PutAway = Pixels;

    // The weapon's vertices as the camera sees them, looking along +x.
    int32_t Left = INT_MAX, Right = INT_MIN, Top = INT_MAX, Bottom = INT_MIN;
    const hv::Transform Placed = Weapon->GetComponentTransform();
    for (int32_t Index = 0; Index < Weapon->GetNumSections(); ++Index)
        for (const hv::Vector3& Vertex : Weapon->GetSection(Index)->Vertices)
        {
            const std::array<int32_t, 2> Pixel = Project(Camera, Placed.TransformPosition(Vertex));
            Left = std::min(Left, Pixel[0]);
            Right = std::max(Right, Pixel[0]);
            Top = std::min(Top, Pixel[1]);
            Bottom = std::max(Bottom, Pixel[1]);
        }
    ASSERT_LT(Left, Right) << "the weapon lies in the picture";
    int32_t Inside = 0;
    int32_t Outside = 0;
    for (int32_t Y = 0; Y < Height; ++Y)
        for (int32_t X = 0; X < Width; ++X)
        {
            const size_t At = 4 * (static_cast<size_t>(Y) * static_cast<size_t>(Width) + static_cast<size_t>(X));
            if (std::equal(Holding.begin() + At, Holding.begin() + At + 3, PutAway.begin() + At))
                continue;
            const bool bInBox = X >= Left - 1 && X <= Right + 1 && Y >= Top - 1 && Y <= Bottom + 1;
            (bInBox ? Inside : Outside) += 1;
        }
    EXPECT_GT(Inside, 30) << "the launcher shows in the racer's hands, box " << Left << ".." << Right << " x " << Top << ".." << Bottom;
    EXPECT_EQ(Outside, 0) << "nothing else changes with it";
    const std::array<int32_t, 2> Hips = Project(Camera, Figure->GetActorLocation());
    EXPECT_LT(std::abs((Left + Right) / 2 - Hips[0]), 40) << "held at the figure, not somewhere else";
}
