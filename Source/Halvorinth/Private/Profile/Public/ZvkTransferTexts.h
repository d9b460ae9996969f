#pragma once

#include <cstdint>
#include <string>

// What a person reads about a file transfer: its size, the time left, and
// the smoothed rate behind that estimate.

// "%lld KB" rounded up (at least 1) below 1 MiB, else "%.1f MB".
std::string ZvkFormatByteSize(int64_t Bytes);
// "m:ss left" rounded up, "over an hour left" from 3600 s, empty for a
// negative or non-finite time.
std::string ZvkFormatTimeLeft(double Seconds);

// The rate over windows of at least a second, smoothed; a stall of more
// than 4 s hides the estimate until bytes come again.
class FZvkDownloadProgress
{
public:
    void AddBytes(int64_t Bytes, double Now);
    // 0 when nothing is missing, -1 when not known.
    double SecondsLeft(int64_t Missing, double Now) const;

private:
    double WindowStart = 0.0;
    int64_t WindowBytes = 0;
    double LastSample = 0.0;
    bool bHasSample = false;
    // Bytes per second; negative before the first window closes.
    double Rate = -1.0;
};
