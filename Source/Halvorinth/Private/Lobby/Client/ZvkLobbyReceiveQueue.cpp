/*
 * Buffers received bytes in one string and hands them out as newline-ended lines. Front marks how
 * far reading has come: PeekLine shows the line there, PopLine steps past it, and Append reclaims
 * the read part before adding.
 */
#include "Game/Lobby/Public/ZvkLobbyReceiveQueue.h"

namespace
{
bool IsStateLine(std::string_view Line)
{
    return Line.starts_with("{\"type\":\"state\"") || Line.starts_with("{\"type\":\"states\"");
}
}

bool FZvkLobbyReceiveQueue::Append(const uint8_t* Data, size_t Length)
{
    if (Size() + Length > ZvkLobbyMaxQueueBytes)
        return false;
    Reclaim();
    Bytes.append(reinterpret_cast<const char*>(Data), Length);
    return true;
}

// OutLine points into Bytes, so use it before the next PopLine, Append, DropStateLines or Clear.
EZvkLineTake FZvkLobbyReceiveQueue::PeekLine(std::string_view& OutLine) const
{
    const std::string_view Pending = std::string_view(Bytes).substr(Front);
    const size_t Newline = Pending.find('\n');
    if (Newline == std::string_view::npos)
        return Pending.size() > ZvkLobbyMaxInboundLine ? EZvkLineTake::TooLong : EZvkLineTake::None;
    if (Newline > ZvkLobbyMaxInboundLine)
        return EZvkLineTake::TooLong;
    OutLine = Pending.substr(0, Newline);
    return EZvkLineTake::Line;
}

void FZvkLobbyReceiveQueue::PopLine()
{
    const size_t Newline = Bytes.find('\n', Front);
    Front = Newline == std::string::npos ? Bytes.size() : Newline + 1;
    if (Front == Bytes.size())
        Clear();
}

int FZvkLobbyReceiveQueue::DropStateLines()
{
    std::string Kept;
    Kept.reserve(Size());
    int Dropped = 0;
    size_t At = Front;
    while (At < Bytes.size())
    {
        const size_t Newline = Bytes.find('\n', At);
        if (Newline == std::string::npos)
        {
            // An unfinished tail is kept even if it starts like a state line, since its remainder
            // may still arrive.
            Kept.append(Bytes, At, std::string::npos);
            break;
        }
        const std::string_view Line = std::string_view(Bytes).substr(At, Newline - At);
        if (IsStateLine(Line))
            ++Dropped;
        else
            Kept.append(Bytes, At, Newline + 1 - At);
        At = Newline + 1;
    }
    Bytes = std::move(Kept);
    Front = 0;
    return Dropped;
}

void FZvkLobbyReceiveQueue::Clear()
{
    Bytes.clear();
    Front = 0;
}

void FZvkLobbyReceiveQueue::Reclaim()
{
    // Waiting until half is read keeps moves cheap: with 100 bytes, Front 49 waits and Front 50
    // moves the other 50 down.
    if (Front > 0 && Front * 2 >= Bytes.size())
    {
        Bytes.erase(0, Front);
        Front = 0;
    }
}
