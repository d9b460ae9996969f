#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr size_t ZvkLobbyMaxInboundLine = 4'194'304;
inline constexpr size_t ZvkLobbyMaxQueueBytes = 5'242'880;
// Past this much unread, stale racer state lines are dropped unparsed.
inline constexpr size_t ZvkLobbyStateDropThreshold = 49'152;

enum class EZvkLineTake : uint8_t
{
    None,
    Line,
    // A line (or an unfinished one) longer than the inbound limit.
    TooLong,
};

// Received bytes not yet taken as lines, split at newline bytes.
class FZvkLobbyReceiveQueue
{
public:
    size_t Size() const { return Bytes.size() - Front; }
    // False (nothing appended) when the queue would pass its limit.
    bool Append(const uint8_t* Data, size_t Length);
    // The first complete line without its newline; it stays queued until PopLine.
    EZvkLineTake PeekLine(std::string_view& OutLine) const;
    void PopLine();
    // Removes complete lines that begin exactly {"type":"state" or
    // {"type":"states"; the others and the unfinished tail keep their order.
    int DropStateLines();
    void Clear();

private:
    void Reclaim();

    std::string Bytes;
    size_t Front = 0;
};
