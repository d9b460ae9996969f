// The subcommands of zvkcourse. Each takes the arguments after its own name
// and returns the process exit status.
#pragma once

#include <span>
#include <string_view>

namespace zvkcourse {

// Exit statuses shared by every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1; // refused course, unreadable file
inline constexpr int kExitUsage = 2;

using Args = std::span<const std::string_view>;

int RunInfo(Args args);
int RunRogue(Args args);
// Races a course from an input script (standard input without --input).
int RunRace(Args args);
// Plays a recorded run back on its course.
int RunReplay(Args args);
// Checks and re-runs a recorded run; prints the verdict and its time.
int RunVerify(Args args);

// Prints the usage lines of every subcommand to standard error and returns
// kExitUsage, so a subcommand can end with `return UsageError();`.
int UsageError();

} // namespace zvkcourse
