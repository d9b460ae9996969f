#pragma once

#include "Platform/Public/Services/ZvkJson.h"

// A finished run's speed figures as the run histories and the game server
// keep them. Every figure is -1 when unknown.
struct FZvkRunSpeedStats
{
    double MaxSpeed = -1.0;   // highest horizontal speed, units per second
    double AvgSpeed = -1.0;   // horizontal distance over run time, units per second
    double Distance = -1.0;   // horizontal path length, units
    double StartSpeed = -1.0; // horizontal speed at the first counted tick

    FZvkRunSpeedStats() = default;

    // Checks raw figures against the run time and keeps only what is
    // plausible: whole speeds, the distance in tenths within its window.
    FZvkRunSpeedStats(const FZvkRunSpeedStats& Raw, double RunSeconds);

    bool operator==(const FZvkRunSpeedStats&) const = default;
};

// Raw figures as measured or as read from a file, before checking.
inline FZvkRunSpeedStats ZvkRawRunSpeedStats(double MaxSpeed, double AvgSpeed, double Distance, double StartSpeed)
{
    FZvkRunSpeedStats Raw;
    Raw.MaxSpeed = MaxSpeed;
    Raw.AvgSpeed = AvgSpeed;
    Raw.Distance = Distance;
    Raw.StartSpeed = StartSpeed;
    return Raw;
}

// Profile files spell the keys in camel case, the game server in snake case.
enum class EZvkSpeedKeys
{
    Camel,
    Snake
};

// Reads the four figures (a missing key or one that is not a number stays
// -1) and checks them against the run time.
FZvkRunSpeedStats ZvkReadRunSpeedStats(const hv::FZvkJson& Object, double RunSeconds, EZvkSpeedKeys Keys);

// Checks raw figures against the run time and writes the known ones, in
// the order maximum, average, distance, start; unknown ones are left out.
void ZvkWriteRunSpeedStats(hv::FZvkJson& Object, const FZvkRunSpeedStats& Raw, double RunSeconds, EZvkSpeedKeys Keys);
