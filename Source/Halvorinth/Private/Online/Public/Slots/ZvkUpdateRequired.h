#pragma once

#include <string_view>

// What a game server's refusal tells the update check, for the lobby client
// that hears it before the update state exists for it to include.

// A game server's refusal that names this version as too old: it begins
// "Update required." or is exactly "Update required", in that letter case.
inline bool ZvkIsUpdateRequiredMessage(std::string_view Text)
{
    return Text.starts_with("Update required.") || Text == "Update required";
}

// The game's update state as the lobby client tells it of such a refusal.
class IZvkUpdateRequired
{
public:
    virtual ~IZvkUpdateRequired() = default;

    // The game needs a newer release: the update layer shows "Update
    // required" until the player closes it.
    virtual void MarkUpdateRequired() = 0;
};

// Tells nothing: without the online services no update layer shows.
class FZvkNullUpdateRequired final : public IZvkUpdateRequired
{
public:
    void MarkUpdateRequired() override {}
};
