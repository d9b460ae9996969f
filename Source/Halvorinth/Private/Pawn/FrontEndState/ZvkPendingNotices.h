#pragma once

#include <string>
#include <vector>

class FZvkLocalProfile;

struct FZvkDeferredNotice
{
    std::string Tag;
    std::string Text;
};

// The profile's start-up texts, held from the front end's building until it
// first closes over the race: the new-keys note ("CONTROLS") and the
// strafe-helper note ("STRAFEHELPER"). Each goes out once.
class FZvkPendingNotices
{
public:
    // The profile hands each text out once, so a second call takes nothing new.
    void TakeFrom(FZvkLocalProfile& Profile);
    // What the closing front end posts now. The strafe-helper note speaks of
    // the player's own race, so it waits while the player watches one
    // (spectating, or a demo loaded); once it is out, a new profile's files
    // are written, as the player has now seen the helper it keeps.
    std::vector<FZvkDeferredNotice> TakeDue(FZvkLocalProfile& Profile, bool bWatching);

    const std::string& GetControls() const { return Controls; }
    const std::string& GetStrafeHelper() const { return StrafeHelper; }

private:
    std::string Controls;
    std::string StrafeHelper;
};
