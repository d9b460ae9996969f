// zvkcourse: command-line tools over the movement library's course files.
//
// New subcommands go into the table below, each with its own Run function
// (declared in commands.h, defined in a file of its own).
#include <cstdio>
#include <string_view>
#include <vector>

#include "commands.h"

namespace zvkcourse {
namespace {

struct Command {
    std::string_view name;
    std::string_view usage; // arguments after the name
    int (*run)(Args args);
};

constexpr Command kCommands[] = {
    {"info", "[--faces] FILE.map", RunInfo},
    {"rogue", "SEED [FOLDER]", RunRogue},
    {"race", "FILE.map --style legacy|cpm|flux|slick [--input SCRIPT] [--frames MS,...] [--record FILE.zvkr]",
     RunRace},
    {"replay", "FILE.map FILE.zvkr", RunReplay},
    {"verify", "FILE.map FILE.zvkr", RunVerify},
};

void PrintCommandUsage(std::FILE *out, const Command &command)
{
    std::fprintf(out, "usage: zvkcourse %.*s %.*s\n", static_cast<int>(command.name.size()), command.name.data(),
                 static_cast<int>(command.usage.size()), command.usage.data());
}

void PrintUsage(std::FILE *out)
{
    for (const Command &command : kCommands)
        PrintCommandUsage(out, command);
}

bool IsHelpRequest(std::string_view arg)
{
    return arg == "--help" || arg == "-h";
}

// `--help` or `-h` anywhere after a command asks for that command's usage.
bool AsksForHelp(Args args)
{
    for (std::string_view arg : args) {
        if (IsHelpRequest(arg))
            return true;
    }
    return false;
}

} // namespace

int UsageError()
{
    PrintUsage(stderr);
    return kExitUsage;
}

} // namespace zvkcourse

int main(int argc, char **argv)
{
    using namespace zvkcourse;
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (args.empty())
        return UsageError();
    if (IsHelpRequest(args[0]) || args[0] == "help") {
        PrintUsage(stdout);
        return kExitOk;
    }
    for (const Command &command : kCommands) {
        if (command.name != args[0])
            continue;
        const Args command_args = Args(args).subspan(1);
        if (AsksForHelp(command_args)) {
            PrintCommandUsage(stdout, command);
            return kExitOk;
        }
        return command.run(command_args);
    }
    std::fprintf(stderr, "zvkcourse: unknown command '%.*s'\n", static_cast<int>(args[0].size()), args[0].data());
    return UsageError();
}
