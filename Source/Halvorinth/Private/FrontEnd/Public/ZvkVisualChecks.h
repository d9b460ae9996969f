#pragma once

#include <functional>
#include <memory>
#include <string>

class AZvkPawn;

// One timed step of a visual check, run with the check folder.
struct FZvkVisualCheckStep
{
    float Time;
    std::function<void(AZvkPawn&, const std::string& Folder)> Run;
};

// An unattended look at the game: a switch on the command line poses the
// game through a fixed list of timed steps and leaves text dumps and
// screenshots in a folder of a throw-away profile, to compare builds.
//   -ZvkGraphicsVisualCheck  the brightness and unlit switches in the race
//   -ZvkMenuVisualCheck      the menus over the race
//   -ZvkArsenalVisualCheck   each trial weapon fired in both views; alone
//                            it runs, and only with -ZvkOfflineOnly and the
//                            file arsenal-smoke.opt-in in the profile folder
// All need -ZvkProfileDir= with an absolute path and an offline game.
class FZvkVisualChecks
{
public:
    // The check the switches ask for, its steps scheduled on the world's
    // timers; null when no check runs.
    static std::shared_ptr<FZvkVisualChecks> Start(AZvkPawn& Pawn);

    const std::string& GetFolder() const { return Folder; }
    // The last step and its screenshot have come due.
    bool IsFinished() const { return *bFinished; }

private:
    std::string Folder;
    std::shared_ptr<bool> bFinished = std::make_shared<bool>(false);
};

// "gamma=1.000 displayGamma=2.200 fullbright=0 lighting=1 ..." as the
// graphics dump writes it, for the pawn's level.
std::string ZvkGraphicsDumpLine(const AZvkPawn& Pawn);
