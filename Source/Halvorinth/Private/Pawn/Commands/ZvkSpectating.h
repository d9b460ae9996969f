#pragma once
// Watching the race instead of racing it, and racing again.

#include <string>

class IZvkSpectating
{
public:
    virtual ~IZvkSpectating() = default;
    virtual void StartSpectating() = 0;
    virtual void StopSpectating() = 0;
    // The follow camera: Fire follows the next racer, Jump while following
    // goes back to the free camera.
    virtual bool IsFollowingRacer() const = 0;
    virtual void FollowNextRacer() = 0;
    // follow with a name: the racer it names, with the sentence to print
    // either way; false when nobody racing has that name.
    virtual bool FollowRacerByName(const std::string& Name, std::string& OutMessage) = 0;
    virtual void StopFollowing() = 0;
    // The Camera key while following: behind the racer or through its eyes.
    virtual void ToggleChaseCamera() = 0;
};

// Does nothing: without the roster of racing together there is no one to
// watch, so the pawn keeps racing.
class FZvkNullSpectating final : public IZvkSpectating
{
public:
    void StartSpectating() override {}
    void StopSpectating() override {}
    bool IsFollowingRacer() const override { return false; }
    void FollowNextRacer() override {}
    bool FollowRacerByName(const std::string&, std::string& OutMessage) override
    {
        OutMessage = "Enter spectate first to follow a player.";
        return false;
    }
    void StopFollowing() override {}
    void ToggleChaseCamera() override {}
};
