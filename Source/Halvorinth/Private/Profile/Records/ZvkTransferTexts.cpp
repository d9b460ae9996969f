/*
 * Makes the size and time texts of a transfer and estimates the time left from a smoothed rate.
 * AddBytes gathers bytes into windows of at least one second, and SecondsLeft divides by the
 * resulting rate, giving -1 when there is none or the last sample is stale.
 */
#include "Game/Profile/Public/ZvkTransferTexts.h"

#include <cmath>
#include <cstdio>

namespace
{
constexpr int64_t Mebibyte = 1048576;
constexpr double StallSeconds = 4.0;
}

std::string ZvkFormatByteSize(int64_t Bytes)
{
    char Text[48];
    if (Bytes < Mebibyte)
    {
        // Rounds up, so 1025 bytes read as 2 KB and an empty transfer as 1 KB.
        const long long Kilobytes = Bytes <= 0 ? 1 : (static_cast<long long>(Bytes) + 1023) / 1024;
        std::snprintf(Text, sizeof(Text), "%lld KB", Kilobytes < 1 ? 1 : Kilobytes);
    }
    else
        std::snprintf(Text, sizeof(Text), "%.1f MB", static_cast<double>(Bytes) / static_cast<double>(Mebibyte));
    return Text;
}

std::string ZvkFormatTimeLeft(double Seconds)
{
    if (!std::isfinite(Seconds) || Seconds < 0.0)
        return {};
    if (Seconds >= 3600.0)
        return "over an hour left";
    const int32_t Whole = static_cast<int32_t>(std::ceil(Seconds));
    char Text[32];
    std::snprintf(Text, sizeof(Text), "%d:%02d left", Whole / 60, Whole % 60);
    return Text;
}

void FZvkDownloadProgress::AddBytes(int64_t Bytes, double Now)
{
    if (WindowStart <= 0.0 || Now - LastSample > StallSeconds)
    {
        WindowStart = Now;
        WindowBytes = 0;
    }
    LastSample = Now;
    bHasSample = true;
    WindowBytes += Bytes > 0 ? Bytes : 0;
    const double Elapsed = Now - WindowStart;
    if (Elapsed >= 1.0)
    {
        const double Sample = static_cast<double>(WindowBytes) / Elapsed;
        // The first sample is taken whole, later ones by 40 percent: a rate of 1000 and a sample
        // of 2000 give 600 + 800 = 1400.
        Rate = Rate < 0.0 ? Sample : Rate * 0.6 + Sample * 0.4;
        WindowStart = Now;
        WindowBytes = 0;
    }
}

double FZvkDownloadProgress::SecondsLeft(int64_t Missing, double Now) const
{
    if (Missing < 1)
        return 0.0;
    if (Rate > 0.0 && bHasSample && Now - LastSample <= StallSeconds)
        return static_cast<double>(Missing) / Rate;
    return -1.0;
}
