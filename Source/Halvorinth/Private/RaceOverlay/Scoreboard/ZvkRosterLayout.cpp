/*
 * Works out what the scoreboard's roster shows, as free functions that keep no state between
 * calls. The layout normalises every name, numbers the players who share one, splits racers from
 * spectators and places an eight-row window so that a picked racer is visible. Its FirstVisible is
 * the value the text function expects, together with the racer count. The matching of board rows
 * uses the same name normalisation, so both sides agree on when two names are equal.
 */
#include "Game/RaceOverlay/Scoreboard/ZvkRosterLayout.h"

#include "Game/Lobby/Public/ZvkIdentityMatch.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

std::string ZvkNormalizeRacerName(std::string_view Name)
{
    std::string Plain = ZvkStripNameCodes(Name);
    const std::string Selector = "\xEF\xB8\x8F";
    // The search resumes at the same position, because the erase moves the following bytes there;
    // two selectors in a row are both removed.
    for (size_t At = Plain.find(Selector); At != std::string::npos; At = Plain.find(Selector, At))
    {
        Plain.erase(At, Selector.size());
    }
    const auto IsSpace = [](char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n'; };
    size_t Begin = 0;
    size_t End = Plain.size();
    while (Begin < End && IsSpace(Plain[Begin]))
    {
        ++Begin;
    }
    while (End > Begin && IsSpace(Plain[End - 1]))
    {
        --End;
    }
    // A name of nothing but blanks ends with Begin equal to End and comes back empty. The trim
    // runs after the codes are gone, so blanks that stood behind a code are cut too.
    return hv::ZvkLowerAscii(std::string_view(Plain).substr(Begin, End - Begin));
}

FZvkRosterLayout ZvkLayOutRoster(const std::vector<FZvkRosterEntry>& Players, std::string_view PickedId)
{
    FZvkRosterLayout Layout;
    const int32_t Count = static_cast<int32_t>(Players.size());
    std::unordered_map<std::string, int32_t> Seen;
    std::vector<std::string> Names(Players.size());
    for (int32_t Index = 0; Index < Count; ++Index)
    {
        Names[Index] = ZvkNormalizeRacerName(Players[Index].Name);
        // A new name starts at 0 in the map and the increment comes after the read, so three
        // players called "fast" get 0, 1 and 2 and leave a total of 3.
        Layout.Ordinals.push_back(Seen[Names[Index]]++);
        if (!PickedId.empty() && hv::ZvkEqualsIgnoreCase(Players[Index].Id, PickedId))
        {
            // A picked spectator is kept here as well, though it never becomes a row position
            // below.
            Layout.PickedId = std::string(PickedId);
        }
    }
    for (int32_t Index = 0; Index < Count; ++Index)
    {
        // The totals are complete only after the first loop, which is why the counts need a second
        // one.
        Layout.NameCounts.push_back(Seen[Names[Index]]);
        const FZvkRosterEntry& Player = Players[Index];
        (Player.bSpectating && !Player.bPresenting ? Layout.Spectators : Layout.Racers).push_back(Index);
    }
    const int32_t Racers = static_cast<int32_t>(Layout.Racers.size());
    // Stays -1 for no pick or a picked spectator; that is below ZvkRosterRows, so the window
    // starts at the top.
    int32_t Picked = -1;
    for (int32_t Position = 0; Position < Racers && !Layout.PickedId.empty(); ++Position)
    {
        if (hv::ZvkEqualsIgnoreCase(Players[Layout.Racers[Position]].Id, Layout.PickedId))
        {
            Picked = Position;
            break;
        }
    }
    // The pick beyond the first rows shows as the last row; no scroll of its own.
    Layout.FirstVisible = Racers <= ZvkRosterRows || Picked < ZvkRosterRows
                              ? 0
                              : std::min(Picked - (ZvkRosterRows - 1), Racers - ZvkRosterRows);
    // With three racers this is min(3, 0 + 8) - 0 = 3; an empty list gives 0.
    Layout.VisibleCount = std::min(Racers, Layout.FirstVisible + ZvkRosterRows) - Layout.FirstVisible;
    return Layout;
}

std::string ZvkRosterMoreText(int32_t RacerCount, int32_t FirstVisible)
{
    if (RacerCount <= ZvkRosterRows)
    {
        return std::string();
    }
    char Buffer[64];
    const int32_t Rest = RacerCount - FirstVisible - ZvkRosterRows;
    std::string Tail = "end of list";
    if (Rest > 0)
    {
        std::snprintf(Buffer, sizeof(Buffer), "%d more \xE2\x86\x93", Rest);
        Tail = Buffer;
    }
    if (FirstVisible < 1)
    {
        return Tail;
    }
    // Buffer can be reused, since Tail already holds its own copy of the first text.
    std::snprintf(Buffer, sizeof(Buffer), "%d above \xC2\xB7 ", FirstVisible);
    return Buffer + Tail;
}

int32_t ZvkMoveRosterPick(int32_t RacerCount, int32_t PickedIndex, int32_t Step)
{
    if (RacerCount <= 0 || Step == 0)
    {
        return PickedIndex;
    }
    if (PickedIndex < 0 || PickedIndex >= RacerCount)
    {
        return Step > 0 ? 0 : RacerCount - 1;
    }
    // Past either end the pick goes; the next step comes back in at the end.
    const int64_t Next = static_cast<int64_t>(PickedIndex) + Step;
    // The sum is formed in 64 bits, so a large Step cannot overflow before this range check.
    return Next < 0 || Next >= RacerCount ? -1 : static_cast<int32_t>(Next);
}

// A racer's fingerprint decides alone: if it does not match, the name is not tried.
bool ZvkRacerMatchesBoardRow(const FZvkLobbyPlayer& Racer, int32_t NameCount, const FZvkRunRecord& Row)
{
    if (!Racer.Fingerprint.empty())
        return ZvkIdentityMatches(Row.IdentityKey, Racer.Fingerprint);
    if (!Row.IdentityKey.empty() || NameCount >= 2)
        return false;
    const std::string Name = ZvkNormalizeRacerName(Racer.Name);
    // Without the check for an empty name, two names that normalise to nothing would count as the
    // same racer.
    return !Name.empty() && Name == ZvkNormalizeRacerName(Row.player);
}
