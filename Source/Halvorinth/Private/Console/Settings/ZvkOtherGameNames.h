#pragma once

#include "Game/Console/Public/ZvkConsoleCommandTable.h"

#include <cstdint>
#include <string>
#include <string_view>

struct FZvkPreferences;

// Names from other games' consoles and cfg files, each with the answer the
// console gives instead of "unknown command".

enum class EZvkForeignNameKind : uint8_t
{
    PhysicsRate = 0,
    RaceRules = 1,
    Assist = 2,
    Admin = 3,
    OutsideProgram = 4,
    KeyAction = 5,
    NotUsedInterface = 6,
    NotUsedEngine = 7,
    KeyOnly = 9,
};

struct FZvkForeignNameInfo
{
    // Lower case.
    const char* Name;
    // Matches every word that begins with the name.
    uint8_t bPrefix;
    EZvkForeignNameKind Kind;
    // Empty when the kind's own answer applies.
    const char* Reason;

    bool IsKeyOnly() const { return Kind == EZvkForeignNameKind::KeyOnly; }
    // A harmless setting that is ignored; the other kinds are refused.
    bool IsNotUsed() const;
};

inline constexpr size_t ZvkForeignNameCount = 102;

TZvkRowView<FZvkForeignNameInfo> ZvkForeignNames();
// The row answering any unknown "+" or "-" word followed by a letter.
const FZvkForeignNameInfo& ZvkKeyActionForeignName();

// Whole names first, then prefixes, then the "+" row; null when none fits.
const FZvkForeignNameInfo* ZvkFindForeignName(std::string_view Word);
std::string ZvkForeignNameReason(const FZvkForeignNameInfo& Row);
// The answer to a typed name: key-only commands name the key they are on.
std::string ZvkKeyOnlyCommandHint(const FZvkForeignNameInfo& Row, std::string_view Word, const FZvkPreferences& Preferences);
// A word longer than one of the prefixes "cg_", "r_", "cl_" ... that begins with it.
bool ZvkHasOtherGamePrefix(std::string_view Word);
