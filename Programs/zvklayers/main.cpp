// zvklayers: holds the game module's include lines against its layer rules.
//
//   zvklayers check MODULE_ROOT RULES_FILE
//       One line per include that breaks the rules, sorted, then a summary.
//       Exit 0 when none does, 1 when some do, 2 when the command line is
//       wrong or the root or the rules cannot be read.
//   zvklayers order RULES_FILE
//       The subsystems, earliest first, one a line.
//   zvklayers --help
//
// MODULE_ROOT is Source/Halvorinth/Private; RULES_FILE its Layers.txt
// (its lines are described in ZvkLayerRules.h).
#include <cstdio>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ZvkIncludeScan.h"
#include "ZvkLayerCheck.h"
#include "ZvkLayerRules.h"

namespace zvklayers
{
namespace
{

constexpr int kClean = 0;
constexpr int kViolations = 1;
constexpr int kFailed = 2;

void PrintUsage(std::FILE* out)
{
    std::fputs("usage: zvklayers check MODULE_ROOT RULES_FILE\n"
               "       zvklayers order RULES_FILE\n"
               "       zvklayers --help\n",
               out);
}

int UsageError(const std::string& sentence)
{
    std::fprintf(stderr, "%s\n", sentence.c_str());
    PrintUsage(stderr);
    return kFailed;
}

int Fail(const std::string& sentence)
{
    std::fprintf(stderr, "%s\n", sentence.c_str());
    return kFailed;
}

int RunCheck(const std::string& root, const std::string& rulesFile)
{
    const RulesReading reading = ReadLayerRules(rulesFile);
    if (!reading.rules)
        return Fail(reading.error);
    const ModuleScan scan = ScanModule(root);
    if (!scan.error.empty())
        return Fail(scan.error);
    const LayerReport report = CheckLayers(scan.files, *reading.rules);
    for (const std::string& violation : report.violations)
        std::printf("%s\n", violation.c_str());
    std::printf("%s\n", SummaryLine(report).c_str());
    return report.violations.empty() ? kClean : kViolations;
}

int RunOrder(const std::string& rulesFile)
{
    const RulesReading reading = ReadLayerRules(rulesFile);
    if (!reading.rules)
        return Fail(reading.error);
    for (const std::string& subsystem : reading.rules->subsystems)
        std::printf("%s\n", subsystem.c_str());
    return kClean;
}

int Run(std::span<char*> args)
{
    for (std::string_view arg : args)
    {
        if (arg == "--help" || arg == "-h")
        {
            PrintUsage(stdout);
            return kClean;
        }
    }
    if (args.empty())
        return UsageError("zvklayers needs a command.");
    const std::string_view command = args[0];
    if (command == "check")
    {
        if (args.size() != 3)
            return UsageError("zvklayers check takes a module root and a rules file.");
        return RunCheck(args[1], args[2]);
    }
    if (command == "order")
    {
        if (args.size() != 2)
            return UsageError("zvklayers order takes a rules file.");
        return RunOrder(args[1]);
    }
    return UsageError("zvklayers has no command '" + std::string(command) + "'.");
}

}
}

int main(int argc, char** argv)
{
    try
    {
        return zvklayers::Run(std::span<char*>(argv + 1, argc > 0 ? static_cast<std::size_t>(argc - 1) : 0));
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "zvklayers stopped: %s.\n", error.what());
        return zvklayers::kFailed;
    }
}
