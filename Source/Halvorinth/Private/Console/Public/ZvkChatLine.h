#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <string>

// One line of the pawn's log: notices of the game, console output, chat
// lines of other players and the announcements built from lobby events.
// The console window, the race overlay's chat window and its notice stack
// each read the log on their own.
enum class EZvkChatLineKind : uint8_t
{
    Chat = 0,
    Record = 1,
    Room = 2,
    Notice = 3,
    System = 4,
};

struct FZvkChatLine
{
    // A player's plain name, or the tag word of a notice (CONSOLE, SYSTEM ...).
    std::string Name;
    // At most 320 characters.
    std::string Text;
    // Monotonic seconds.
    double Time = 0.0;
    uint8_t bNotice = 0;
    // Name and text form one sentence: readers put nothing between them.
    uint8_t bNameInText = 0;
    // Shown after the text (a time gain).
    std::string Suffix;
    hv::LinearColor SuffixColor{1.0f, 1.0f, 1.0f, 1.0f};
    uint8_t bFromServer = 0;
    // Given by the log: 1 for the first line a pawn logs.
    uint64_t Sequence = 0;
    EZvkChatLineKind Kind = EZvkChatLineKind::Chat;
    // A channel or room tag shown before the name, in name colour codes.
    std::string Prefix;
    // The sending player's server (global chat from other servers).
    std::string Server;
    // The sending player's identity; empty on the game's own lines.
    std::string Fingerprint;
    // On record lines: 1 to 3 for a podium line, else 0.
    int32_t Place = 0;
    // Console output: the overlay's notice stack skips it.
    uint8_t bConsoleOnly = 0;
    // The base colour the console draws the message in; colour codes of
    // chat lines start from it.
    hv::LinearColor TextColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// The label the console window shows for a line: CHAT, RECORD, ROOM,
// SERVER or LOCAL, SYSTEM, or LOG for a kind it does not know.
const char* ZvkChatLineLabel(const FZvkChatLine& Line);
