#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The numbers behind the in-race connection readout and the net graph.
// All times are monotonic seconds.
class FZvkNetReadout
{
public:
    enum class ERing
    {
        In,
        Out
    };
    struct FPing
    {
        float Ms = 0.0f;
        // 2 for a round trip of a second or more, else the flag given.
        uint8_t Kind = 0;
    };

    void AddBytes(ERing Ring, int64_t Count, double Time);
    // Racer states thrown away unread.
    void AddLateEvents(int64_t Count, double Time);
    void NoteSample(bool bLate, double Time);
    void AddPing(double Rtt, uint8_t Flag, double Time);
    // The frame's smallest buffer lead, collected per 20 ms slot.
    void Record(double Time, bool bHasLead, double Lead);
    int32_t GetJitterMs() const;
    double GetBytesLastSecond(ERing Ring, double Time) const;
    std::string FormatReadout(double Time) const;

    std::vector<double> RecentRtts;
    std::vector<double> LateTimes;
    std::vector<float> LeadHistory;
    std::vector<FPing> PingHistory;
    double OldestPingSent = -1.0;

private:
    struct FRing
    {
        std::array<int64_t, 20> Bytes{};
        std::array<int64_t, 20> Tenths{};
    };
    void TrimLateTimes(double Time);

    FRing InRing;
    FRing OutRing;
    int64_t CurrentSlot = -1;
    float SlotLead = 0.0f;
    bool bSlotHasLead = false;
};
