/*
 * Turns a map vote message into a complete state or refuses it. ZvkParseMapVote builds the result
 * in a local, fills gaps from the previous state when the vote id matches, and writes OutState as
 * its last step, so a refused message leaves the caller's state as it was. ReadOption handles the
 * options one by one, and a single bad one refuses the message. Optional fields that are absent or
 * out of range are skipped.
 */
#include "Game/Lobby/Public/ZvkLobbyVotes.h"

#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkLobbyNumbers.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

namespace
{
// Bounds what one message can make the client store and show; a seventeenth option refuses the
// message.
constexpr size_t MostOptions = 16;

std::string CleanTitle(const std::string& Text, int Max) { return ZvkTrimSpaces(ZvkSanitizeText(Text, Max)); }

// One option: its id, title and tally; false refuses the whole message.
bool ReadOption(const hv::FZvkJson& Element, std::string& OutId, std::string& OutTitle, int32_t& OutVotes, bool& bOutHadVotes)
{
    OutTitle.clear();
    OutVotes = 0;
    bOutHadVotes = false;
    // The short form is a bare id with no title or votes. Random is stored in lower case so that
    // later exact comparisons with "random" hold.
    if (Element.is_string())
    {
        const std::string& Id = Element.get_ref<const std::string&>();
        OutId = hv::ZvkEqualsIgnoreCase(Id, "random") ? "random" : Id;
        return OutId == "random" || ZvkIsValidCourseId(Id);
    }
    if (!Element.is_object())
        return false;
    const auto Random = Element.find("random");
    const auto Course = Element.find("course");
    // An object with no course, or a null one, also means random; a course of the wrong type or
    // form is an error.
    if ((Random != Element.end() && Random->is_boolean() && Random->get<bool>()) || Course == Element.end() || Course->is_null())
        OutId = "random";
    else if (Course->is_string() && ZvkIsValidCourseId(Course->get_ref<const std::string&>()))
        OutId = Course->get<std::string>();
    else
        return false;
    const auto Title = Element.find("title");
    if (Title != Element.end() && Title->is_string())
        OutTitle = CleanTitle(Title->get<std::string>(), 40);
    double Votes = 0.0;
    if (ZvkLobbyNumberWithin(Element, "votes", 0.0, 4096.0, Votes))
    {
        OutVotes = static_cast<int32_t>(Votes);
        // Tells a reported zero from a missing tally, which the caller treats differently.
        bOutHadVotes = true;
    }
    return true;
}
}

double FZvkMapVoteState::SecondsLeftAt(double Now) const { return std::max(0.0, ReceivedAt + SecondsLeft - Now); }

bool ZvkParseMapVote(const hv::FZvkJson& Message, const FZvkMapVoteState& Previous, double Now, FZvkMapVoteState& OutState)
{
    const auto PhaseField = Message.find("phase");
    if (PhaseField == Message.end() || !PhaseField->is_string())
        return false;
    const std::string& PhaseText = PhaseField->get_ref<const std::string&>();
    FZvkMapVoteState State;
    // A cancelled vote is accepted with the phase left at its default, while an unknown phase is
    // refused.
    if (PhaseText == "prepare")
        State.Phase = 1;
    else if (PhaseText == "vote")
        State.Phase = 2;
    else if (PhaseText == "result")
        State.Phase = 3;
    else if (PhaseText != "cancelled")
        return false;
    State.ReceivedAt = Now;
    double Number = 0.0;
    if (ZvkLobbyNumberWithin(Message, "id", 0.0, 2'000'000'000.0, Number))
        State.Id = static_cast<uint32_t>(Number);
    if (ZvkLobbyNumberWithin(Message, "seconds_left", 0.0, 600.0, Number))
        State.SecondsLeft = Number;
    const auto Course = Message.find("course");
    if (Course != Message.end() && Course->is_string() && ZvkIsValidCourseId(Course->get_ref<const std::string&>()))
        State.Course = Course->get<std::string>();
    const bool bSameVote = Previous.Phase != 0 && Previous.Id == State.Id;

    bool bAnyVotes = false;
    const auto Options = Message.find("options");
    // No options field means they are unchanged, so those of the same vote are kept; for a
    // different vote the list stays empty.
    if (Options == Message.end())
    {
        if (bSameVote)
        {
            State.Options = Previous.Options;
            State.Titles = Previous.Titles;
        }
    }
    else
    {
        if (!Options->is_array() || Options->size() > MostOptions)
            return false;
        for (const hv::FZvkJson& Element : *Options)
        {
            std::string Id;
            std::string Title;
            int32_t Votes = 0;
            bool bHadVotes = false;
            if (!ReadOption(Element, Id, Title, Votes, bHadVotes))
                return false;
            State.Options.push_back(std::move(Id));
            State.Titles.push_back(std::move(Title));
            State.Votes.push_back(Votes);
            bAnyVotes = bAnyVotes || bHadVotes;
        }
    }
    // An open vote needs something to pick; the other phases may come without options.
    if (State.Phase == 2 && State.Options.empty())
        return false;
    const size_t Count = State.Options.size();
    // If no option carried votes, the old tallies stay, but only for the same vote with the same
    // number of options, as they are matched by position. Otherwise all start at zero. Once one
    // option has votes, those without count as zero.
    if (!bAnyVotes)
        State.Votes = bSameVote && Previous.Votes.size() == Count ? Previous.Votes : std::vector<int32_t>(Count, 0);

    const auto You = Message.find("you");
    double Pick = 0.0;
    // Null states that the player has no pick, unlike an absent field, which keeps the earlier
    // one.
    if (You != Message.end() && You->is_null())
        State.MyPick = -1;
    else if (You != Message.end() && You->is_number() && ZvkLobbyNumberWithin(Message, "you", 0.0, static_cast<double>(Count) - 1.0, Pick) &&
             Pick == std::floor(Pick))
        State.MyPick = static_cast<int32_t>(Pick);
    else if (bSameVote && Previous.MyPick >= 0 && static_cast<size_t>(Previous.MyPick) < Count)
        State.MyPick = Previous.MyPick;

    if (State.Phase == 3)
    {
        if (ZvkLobbyNumberWithin(Message, "winner", 0.0, static_cast<double>(Count) - 1.0, Number) && Number == std::floor(Number))
            State.Winner = static_cast<int32_t>(Number);
        const auto Next = Message.find("next");
        if (Next != Message.end() && Next->is_string() && ZvkIsValidCourseId(Next->get_ref<const std::string&>()))
            State.Next = Next->get<std::string>();
        // Without a usable "next", the winning option names the next course. A random winner
        // leaves it empty, because the course drawn is not known from the option.
        if (State.Next.empty() && State.Winner >= 0 && State.Options[static_cast<size_t>(State.Winner)] != "random")
            State.Next = State.Options[static_cast<size_t>(State.Winner)];
        const auto Text = Message.find("text");
        if (Text != Message.end() && Text->is_string())
            State.Text = CleanTitle(Text->get<std::string>(), 240);
    }
    OutState = std::move(State);
    return true;
}
