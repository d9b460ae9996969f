#pragma once

#include "Game/Figures/Remote/ZvkRacerHeldWeapons.h"
#include "Game/Pawn/Public/RacerRecords/ZvkLobbyPlayer.h"
#include "Game/Pawn/Public/RacerRecords/ZvkRacerState.h"
#include "Game/Pawn/Public/RacerRecords/ZvkRacerTracks.h"
#include "Platform/Public/Objects/ZvkObject.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class AZvkRacerFigure;
struct FZvkFigureMotionSample;
struct FZvkFigureSample;
class UZvkQ3Runtime;
struct zvk_player_state;
struct zvk_world;

namespace hv
{
class World;
}

// Where a racer's name goes above its figure, before the HUD projects it;
// Stance 1 typing, 2 in the menus.
struct FZvkFigureLabel
{
    hv::Vector3 Anchor;
    std::string Name;
    float Opacity = 0.0f;
    float Distance = 0.0f;
    uint8_t Stance = 0;
};

// The lobby's racer sample in the figure's own form.
FZvkFigureMotionSample ZvkFigureMotionFromRacer(const FZvkFigureSample& Sample);

// What the remote figures see of the frame around them.
struct FZvkRemoteFigureFrame
{
    hv::World* World = nullptr;
    // Null: every figure counts as in sight.
    const zvk_world* Collision = nullptr;
    hv::Vector3 Camera;
    float WorldScale = 1.0f;
    // Monotonic seconds.
    double Now = 0.0;
    bool bChatBubbles = false;
    // The Quake III weapon models while that look is on; null otherwise.
    UZvkQ3Runtime* QuakeModels = nullptr;
    // Movers stand where this state has them; null: at rest.
    const zvk_player_state* MoverState = nullptr;
};

// Other racers shown as figures: the eight nearest visible ones, dressed
// from the roster, faded after their finish, labelled where the camera
// sees their heads.
class FZvkRemoteRacerFigures
{
public:
    static constexpr size_t MostShown = 8;
    static constexpr size_t MostSighted = 5;
    static constexpr double SightRange = 2500.0;
    static constexpr double SilentSeconds = 3.0;

    void Update(const FZvkRemoteFigureFrame& Frame, const FZvkRacerTracks& Tracks, const FZvkFindLobbyPlayer& FindPlayer);
    // The figures stay but are hidden (the editor, the free camera).
    void Hide();
    void Destroy();
    // Nearest first; only racers in sight and in the roster.
    std::vector<FZvkFigureLabel> GetLabels(const FZvkFindLobbyPlayer& FindPlayer, float WorldScale) const;

    AZvkRacerFigure* FindFigure(std::string_view Id) const;
    // Every live figure, hidden ones too.
    void AppendFigures(std::vector<AZvkRacerFigure*>& OutFigures) const;
    const std::map<std::string, hv::Handle<AZvkRacerFigure>, FZvkRacerIdLess>& GetAll() const { return Figures; }
    bool IsEmpty() const { return Figures.empty() && Status.empty(); }
    // Once the figures are posed: their weapons go into their hands.
    void PlaceHeldWeapons(UZvkQ3Runtime* QuakeModels) { Weapons.Place(QuakeModels); }
    const FZvkRacerHeldWeapons& GetHeldWeapons() const { return Weapons; }

    // The racer-figure setting: 1 relay figures, 0 box figures.
    uint8_t FigureKind = 1;

private:
    struct FStatus
    {
        bool bCameraClear = true;
        double FinishTime = -1.0;
        int32_t LastRunState = -1;
        bool bFigureShown = false;
        bool bLineOfSight = false;
        float Distance = 0.0f;
        uint8_t Stance = 0;
    };
    struct FEntry;

    AZvkRacerFigure* Dress(const FZvkRemoteFigureFrame& Frame, const FEntry& Entry, const FZvkLobbyPlayer* Player);
    void TestSight(const FZvkRemoteFigureFrame& Frame, const std::vector<FEntry>& Chosen);

    std::map<std::string, hv::Handle<AZvkRacerFigure>, FZvkRacerIdLess> Figures;
    std::map<std::string, FStatus, FZvkRacerIdLess> Status;
    FZvkRacerHeldWeapons Weapons;
};
