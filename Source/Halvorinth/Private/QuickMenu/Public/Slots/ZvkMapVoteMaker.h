#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct FZvkMapVoteState;
namespace hv
{
class Widget;
}

// What the end-of-race map vote asks of the front end that shows it. The
// overlay holds it weakly and keeps no copy of the vote.
class IZvkMapVoteHost
{
public:
    virtual ~IZvkMapVoteHost() = default;

    // The server's map vote as the lobby client holds it now; null offline
    // or when no vote runs.
    virtual const FZvkMapVoteState* GetMapVote() const = 0;
    // Seconds on the clock the vote's deadlines are kept in.
    virtual double Now() const = 0;
    virtual void PickOption(int32_t Option) = 0;
    // Escape: the quick menu over the race, the cards behind it.
    virtual void OpenQuickMenu() = 0;
    // The player's action bound to a key name ("Chat", "QuickChat" ...).
    virtual std::optional<std::string> FindActionForKey(std::string_view Key) const = 0;
    virtual void OpenChat(bool bQuickChat) = 0;
    // The course is not on this PC yet.
    virtual bool NeedsCourseDownload(const std::string& CourseId) const = 0;
};

// The overlay as the front end holds it.
class IZvkMapVoteView
{
public:
    virtual ~IZvkMapVoteView() = default;

    virtual std::shared_ptr<hv::Widget> GetWidget() = 0;
    // Shows, hides or rebuilds the cards for the vote as it stands.
    virtual void Refresh() = 0;
};

// The overlay's maker, registered by its subsystem; null until it is.
using FZvkMapVoteMaker = std::shared_ptr<IZvkMapVoteView> (*)(std::weak_ptr<IZvkMapVoteHost> Host);
FZvkMapVoteMaker ZvkGetMapVoteMaker();

struct FZvkMapVoteMakerRegistrar
{
    explicit FZvkMapVoteMakerRegistrar(FZvkMapVoteMaker Maker);
};
