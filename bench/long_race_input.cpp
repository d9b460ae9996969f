// An input script for a long race of the bundled course, for timing the
// headless game over a run of a given length (a plain program: it prints
// the script). The racer walks out of the start, then strafe-jumps left and
// right across the hall, two seconds each way, until 1,600 ticks before the
// end, when it jumps straight down the hall into the finish (near 800 ticks
// before the end) and coasts. With "unfinished" it strafes to the end.
//
//   halvorinth_long_race_input 75000 > ten_minutes.input
//   halvorinth -nullrhi -ZvkNoBoot -ZvkProjectDir=. -ZvkProfileDir=/tmp/p -ZvkInputScript=ten_minutes.input
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr long WalkOut = 60;
constexpr long Settle = 100;
constexpr long Sway = 200;
constexpr long RunIn = 1600;
constexpr long JumpsIn = 1000;
}

int main(int ArgumentCount, char** Given)
{
    const long Ticks = ArgumentCount > 1 ? std::strtol(Given[1], nullptr, 10) : 0;
    const bool bFinish = ArgumentCount <= 2 || std::strcmp(Given[2], "unfinished") != 0;
    if (Ticks < WalkOut + Settle + RunIn || ArgumentCount > 3)
    {
        std::fprintf(stderr, "usage: halvorinth_long_race_input TICKS [unfinished]  (TICKS at least %ld)\n", WalkOut + Settle + RunIn);
        return 2;
    }
    std::printf("1-%ld forward\n%ld-%ld\n", WalkOut, WalkOut + 1, WalkOut + Settle);
    const long SwayEnd = bFinish ? Ticks - RunIn : Ticks;
    long Tick = WalkOut + Settle + 1;
    for (bool bLeft = true; Tick + Sway - 1 <= SwayEnd; Tick += Sway, bLeft = !bLeft)
        std::printf("%ld-%ld %s jump\n", Tick, Tick + Sway - 1, bLeft ? "left" : "right");
    if (Tick <= SwayEnd)
        std::printf("%ld-%ld\n", Tick, SwayEnd);
    if (bFinish)
        std::printf("%ld-%ld forward jump\n%ld-%ld\n", SwayEnd + 1, SwayEnd + JumpsIn, SwayEnd + JumpsIn + 1, Ticks);
    return 0;
}
