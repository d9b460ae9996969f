/*
 * Turns the lobby's roster into the messenger's display rows and decides which actions a racer's
 * row offers. Racers are copied, numbered where names repeat within a room, sorted, and then
 * walked once to insert room headings. Rooms and fingerprints are matched without regard to letter
 * case throughout, so grouping, sorting and headings agree on what one room is. Action checks look
 * the racer up in the live roster, not in the built rows.
 */
#include "Game/Chat/Messenger/ZvkMessengerRoster.h"

#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace
{
struct FCaseless
{
    bool operator()(const std::string& A, const std::string& B) const { return hv::ZvkCompareIgnoreCase(A, B) < 0; }
};
}

std::string ZvkRacerNameKey(std::string_view Name)
{
    std::string Plain = ZvkStripNameCodes(Name);
    // U+FE0F, the emoji presentation selector, is EF B8 8F in UTF-8.
    for (size_t At = Plain.find("\xEF\xB8\x8F"); At != std::string::npos; At = Plain.find("\xEF\xB8\x8F", At))
        Plain.erase(At, 3);
    const size_t First = Plain.find_first_not_of(" \t\r\n");
    // A name with nothing visible left gives the empty key, so all such names count as repeats of
    // each other.
    if (First == std::string::npos)
        return {};
    const size_t Last = Plain.find_last_not_of(" \t\r\n");
    return hv::ZvkLowerAscii(std::string_view(Plain).substr(First, Last - First + 1));
}

std::vector<int32_t> ZvkDuplicateNameIndices(const std::vector<std::string>& Names)
{
    std::map<std::string, int32_t> Seen;
    std::vector<int32_t> Numbers;
    Numbers.reserve(Names.size());
    // A new key starts at 0 and the post-increment stores the count before this name: "Kim",
    // "^1kim", "Bo" give 0, 1, 0.
    for (const std::string& Name : Names)
        Numbers.push_back(Seen[ZvkRacerNameKey(Name)]++);
    return Numbers;
}

bool ZvkCompareOnlineRacers(const FZvkOnlineRacer& A, const FZvkOnlineRacer& B)
{
    const int Rooms = hv::ZvkCompareIgnoreCase(A.Room, B.Room);
    if (Rooms != 0)
        return Rooms < 0;
    return hv::ZvkCompareIgnoreCase(ZvkRacerNameKey(A.Name), ZvkRacerNameKey(B.Name)) < 0;
}

FZvkRosterRows ZvkBuildRosterRows(const std::vector<FZvkRosterPlayer>& Roster)
{
    std::vector<FZvkOnlineRacer> Copy;
    Copy.reserve(Roster.size());
    for (const FZvkRosterPlayer& Player : Roster)
        Copy.push_back({Player.Fingerprint, Player.Name, Player.Room, Player.Course, Player.Mode, Player.Status, Player.bAcceptsPm,
                        Player.bIsSelf, Player.bLiveHidden});

    // Repeat numbers per room, in roster order; a later entry of the same
    // fingerprint takes the place of an earlier one.
    std::map<std::string, std::vector<size_t>, FCaseless> ByRoom;
    // These indices point into Copy in roster order, so numbering has to finish before the sort
    // below moves the entries. After that only the size of each list is used.
    for (size_t Index = 0; Index < Copy.size(); ++Index)
        ByRoom[Copy[Index].Room].push_back(Index);
    std::map<std::string, int32_t, FCaseless> RepeatOf;
    for (const auto& [Room, Members] : ByRoom)
    {
        std::vector<std::string> Names;
        for (const size_t Index : Members)
            Names.push_back(Copy[Index].Name);
        const std::vector<int32_t> Numbers = ZvkDuplicateNameIndices(Names);
        for (size_t At = 0; At < Members.size(); ++At)
            if (Numbers[At] >= 1)
                RepeatOf[Copy[Members[At]].Fingerprint] = Numbers[At];
    }

    std::stable_sort(Copy.begin(), Copy.end(), ZvkCompareOnlineRacers);

    FZvkRosterRows Made;
    std::string PreviousRoom;
    for (const FZvkOnlineRacer& Entry : Copy)
    {
        // PreviousRoom starts empty, so racers of no room, sorted first, get no heading. "Lobby"
        // and "lobby" share one heading, spelled as in the first sorted entry.
        if (!hv::ZvkEqualsIgnoreCase(Entry.Room, PreviousRoom))
        {
            PreviousRoom = Entry.Room;
            const size_t Online = ByRoom[Entry.Room].size();
            char Count[48];
            std::snprintf(Count, sizeof Count, " (%zu online)", Online);
            auto Heading = std::make_shared<FZvkOnlineRacer>();
            Heading->Name = Entry.Room + Count;
            Made.Rows.push_back(std::move(Heading));
            // Rows and Repeats must grow together, since they are matched by index.
            Made.Repeats.push_back(0);
        }
        Made.Rows.push_back(std::make_shared<FZvkOnlineRacer>(Entry));
        const auto Repeat = RepeatOf.find(Entry.Fingerprint);
        Made.Repeats.push_back(Repeat != RepeatOf.end() && !Entry.Fingerprint.empty() ? Repeat->second : 0);
    }
    return Made;
}

// The result points into Messages->Roster, so it must not be kept past a change of the roster.
const FZvkRosterPlayer* ZvkFindRosterPlayer(const FZvkPrivateMessages* Messages, std::string_view Fingerprint)
{
    if (!Messages)
        return nullptr;
    for (const FZvkRosterPlayer& Player : Messages->Roster)
        if (hv::ZvkEqualsIgnoreCase(Player.Fingerprint, Fingerprint))
            return &Player;
    return nullptr;
}

bool ZvkIsRacerActionEnabled(const FZvkPrivateMessages* Messages, std::string_view Fingerprint, std::string_view Action)
{
    if (!Messages || Fingerprint.empty())
        return false;
    const FZvkRosterPlayer* Player = ZvkFindRosterPlayer(Messages, Fingerprint);
    if (!Player)
        return false;
    // Tested before the self check, so a player can still open Info on their own row.
    if (hv::ZvkEqualsIgnoreCase(Action, "Info"))
        return true;
    if (Player->bIsSelf)
        return false;
    if (hv::ZvkEqualsIgnoreCase(Action, "Message"))
        return Messages->IsAvailable() && !Messages->IsBlocked(Player->Fingerprint);
    if (hv::ZvkEqualsIgnoreCase(Action, "Spectate"))
        return !Player->bLiveHidden && !hv::ZvkEqualsIgnoreCase(Player->Status, "spectating") && !hv::ZvkEqualsIgnoreCase(Player->Status, "hidden");
    // Any other action, such as Join or Block, is offered on every listed racer but oneself.
    return true;
}
