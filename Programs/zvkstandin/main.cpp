// zvkstandin: a stand-in game server on 127.0.0.1 for trying the lobby
// client by hand. It stops by itself when its lifetime or idle time is over.
#include "ZvkStandInServer.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr const char* Usage = "usage: zvkstandin [--port N] [--lifetime SECONDS] [--idle SECONDS] [--course ID] [--mode STYLE] "
                              "[--features NAME,NAME,...] [--admin-password TEXT]";

// Empty pieces are left out: "a,,b" and "a,b," both give "a" and "b".
std::vector<std::string> SplitOnCommas(const std::string& Text)
{
    std::vector<std::string> Parts;
    size_t Start = 0;
    // For "a,,b" the commas are at 1 and 2: the first pass stores "a", the second finds Comma
    // equal to Start and stores nothing, and the third finds no comma, stores "b" and returns.
    for (size_t Comma = Text.find(','); ; Comma = Text.find(',', Start))
    {
        // The size test covers empty text and a trailing comma: after "a," Start is 2, the length
        // of the text, and nothing is left to store.
        if (Comma != Start && Start < Text.size())
            Parts.push_back(Text.substr(Start, Comma == std::string::npos ? std::string::npos : Comma - Start));
        if (Comma == std::string::npos)
            return Parts;
        Start = Comma + 1;
    }
}

// The whole text must be a number within Low and High, both included. Empty text leaves End at
// Text, "80x" leaves it on the x, and NaN fails the comparisons. Out is written even when the
// result is false.
bool ReadNumber(const char* Text, double Low, double High, double& Out)
{
    char* End = nullptr;
    Out = std::strtod(Text, &End);
    return End != Text && *End == '\0' && Out >= Low && Out <= High;
}
}

int main(int Count, char** Arguments)
{
    FZvkStandInOptions Options;
    Options.LifetimeSeconds = 600.0;
    Options.IdleSeconds = 120.0;
    for (int Index = 1; Index < Count; ++Index)
    {
        const std::string Name = Arguments[Index];
        // Help takes no value, so it is tested before the check that a value follows.
        if (Name == "--help" || Name == "-h")
        {
            std::puts(Usage);
            return 0;
        }
        if (Index + 1 >= Count)
        {
            std::fprintf(stderr, "%s\n", Usage);
            return 2;
        }
        // This steps over the value; the loop's own increment then reaches the next name.
        const char* Value = Arguments[++Index];
        double Number = 0.0;
        // A number out of range fails its whole condition and falls through to the last else, so
        // "--port 70000" ends with the message there and exit code 2.
        if (Name == "--port" && ReadNumber(Value, 0, 65535, Number))
            Options.Port = static_cast<int>(Number);
        else if (Name == "--lifetime" && ReadNumber(Value, 1, 86400, Number))
            Options.LifetimeSeconds = Number;
        else if (Name == "--idle" && ReadNumber(Value, 1, 86400, Number))
            Options.IdleSeconds = Number;
        else if (Name == "--course")
            Options.Course = Value;
        else if (Name == "--mode")
            Options.Mode = Value;
        else if (Name == "--features")
            Options.Features = SplitOnCommas(Value);
        else if (Name == "--admin-password")
            Options.AdminPassword = Value;
        else
        {
            std::fprintf(stderr, "zvkstandin: '%s %s' is not an option this server knows.\n%s\n", Name.c_str(), Value, Usage);
            return 2;
        }
    }
    FZvkStandInServer Server(Options);
    std::string Error;
    if (!Server.Listen(Error))
    {
        std::fprintf(stderr, "zvkstandin: %s\n", Error.c_str());
        return 1;
    }
    std::printf("listening on 127.0.0.1:%d\n", Server.Port());
    // Output to a pipe is held in a buffer, so without the flush a waiting program would not see
    // the port while Run() is busy.
    std::fflush(stdout);
    Server.Run();
    std::printf("stopped after %lld lines in, %lld lines out\n", static_cast<long long>(Server.LinesReceived.load()),
                static_cast<long long>(Server.LinesSent.load()));
    return 0;
}
