#pragma once

#include "Game/Hud/Public/Slots/ZvkHudRacers.h"
#include "Platform/Public/Objects/ZvkObject.h"

class AZvkPawn;
struct FZvkFigureLabel;

// The HUD's view of the racers the pawn shows: the labels over the race
// figures or the spectator's avatars, and the followed racer. Holds the
// pawn weakly; once the pawn is gone it reports nobody.
class FZvkPawnHudRacers final : public IZvkHudRacers
{
public:
    explicit FZvkPawnHudRacers(AZvkPawn& InPawn) : Pawn(&InPawn) {}

    std::vector<FZvkRacerLabel> GetRacerLabels() const override;
    bool HasChosenRacer() const override;
    bool GetFollowedRacer(FZvkFollowedRacer& Out) const override;
    std::vector<FZvkRacerLabel> GetSpectatedLabels() const override;
    bool AreChatBubblesOn() const override;
    std::string GetServerCourseId() const override;
    bool GetFollowedFigureAnchor(hv::Vector3& Out) const override;
    bool IsFollowingInThirdPerson() const override;

private:
    hv::Handle<AZvkPawn> Pawn;
};

// A figure's label as the HUD takes it: typing only when the stance says so.
FZvkRacerLabel ZvkHudLabelOf(const FZvkFigureLabel& Label);
