#pragma once

#include "Game/Figures/Public/ZvkRemoteRacerFigures.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// While spectating: every racer the server streams on the player's course
// as a figure, hidden near the camera and, for the followed racer, unless
// the chase camera shows it.
class FZvkSpectatorAvatars
{
public:
    static constexpr double SilentSeconds = 3.0;

    struct FFrame
    {
        FZvkRemoteFigureFrame View;
        std::string FollowId;
        bool bChaseCamera = false;
        // Whether a roster row's course is the player's.
        std::function<bool(const FZvkLobbyPlayer&)> OnPlayersCourse;
    };

    void Update(const FFrame& Frame, const FZvkRacerTracks& Tracks, const FZvkFindLobbyPlayer& FindPlayer);
    void Destroy();
    // Racers with a roster row and a shown figure, with their stance.
    std::vector<FZvkFigureLabel> GetLabels(const FZvkRacerTracks& Tracks, const FZvkFindLobbyPlayer& FindPlayer, double Now, float WorldScale,
                                          bool bChatBubbles) const;
    AZvkRacerFigure* FindFigure(std::string_view Id) const;
    // Every live avatar, hidden ones too.
    void AppendFigures(std::vector<AZvkRacerFigure*>& OutFigures) const;
    const std::map<std::string, hv::Handle<AZvkRacerFigure>, FZvkRacerIdLess>& GetAll() const { return Avatars; }
    bool IsNear(std::string_view Id) const;
    // Once the avatars are posed: their weapons go into their hands.
    void PlaceHeldWeapons(UZvkQ3Runtime* QuakeModels) { Weapons.Place(QuakeModels); }
    const FZvkRacerHeldWeapons& GetHeldWeapons() const { return Weapons; }

    // The racer-figure setting: 1 relay figures, 0 box figures.
    uint8_t FigureKind = 1;

private:
    std::map<std::string, hv::Handle<AZvkRacerFigure>, FZvkRacerIdLess> Avatars;
    // 0 near the camera, 2 far enough to draw.
    std::map<std::string, uint8_t, FZvkRacerIdLess> NearState;
    FZvkRacerHeldWeapons Weapons;
};
