/*
 * Turns the vote status sent by the server into at most one chat notice per call. The last vote id
 * kept in Notices tells a new vote from one already announced, so a pending vote is announced
 * once, while a decided one yields a result line.
 */
#include "Game/Lobby/Public/ZvkVoteLines.h"

#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkNameCodes.h"

#include <cstdio>

namespace
{
FZvkChatLine VoteLine(double Now)
{
    FZvkChatLine Line;
    Line.Time = Now;
    Line.bNameInText = 1;
    Line.bFromServer = 1;
    Line.Kind = EZvkChatLineKind::Notice;
    return Line;
}
}

std::string ZvkVoteDescription(const FZvkVoteStatus& Status)
{
    if (Status.Kind == "extend")
        return "extend time by " + std::to_string(Status.Minutes) + " minutes";
    if (Status.Kind == "random")
        return "change to a random map";
    return "change the map to " + ZvkCourseDisplayName(Status.Course);
}

FZvkVoteNotice ZvkObserveVote(FZvkVoteNotices& Notices, const FZvkVoteStatus& Status, bool bOwnVote, double Now)
{
    const uint32_t SeenBefore = Notices.GetLastVoteId();
    // The id is stored even if the vote is already decided. The player's own vote is recorded as
    // answered yes at the same moment.
    if (Status.Id != SeenBefore)
    {
        Notices.SetLastVoteId(Status.Id);
        if (bOwnVote)
            Notices.RecordAnswer(Status.Id, true);
    }
    FZvkVoteNotice Notice;
    FZvkChatLine Line = VoteLine(Now);
    if (Status.Result != "pending")
    {
        const bool bPassed = Status.Result == "passed";
        // A passed map change returns an empty notice; only a passed extension or a failed vote is
        // put into words.
        if (bPassed && Status.Kind != "extend")
            return Notice;
        char Text[512];
        std::snprintf(Text, sizeof Text, "Vote %s: %s (%u yes, %u no)", bPassed ? "passed" : "failed", ZvkVoteDescription(Status).c_str(),
                      Status.Yes, Status.No);
        Line.Text = Text;
        Notice.Line = std::move(Line);
        return Notice;
    }
    // SeenBefore was read before the id was stored; reading it here would silence every new vote.
    if (Status.Id == SeenBefore)
        return Notice;
    Line.Name = Status.Caller.empty() ? std::string("Someone") : ZvkPlainName(Status.Caller);
    Line.Text = " called a vote";
    Notice.Line = std::move(Line);
    Notice.bPlayChatSound = !bOwnVote && Status.bEligible;
    return Notice;
}
