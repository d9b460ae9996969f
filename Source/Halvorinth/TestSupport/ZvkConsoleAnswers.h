#pragma once

// What one line typed into the pawn's console printed there.

#include "Game/Pawn/Public/ZvkPawn.h"

#include <string>
#include <vector>

inline std::vector<std::string> ZvkConsoleAnswers(AZvkPawn& Pawn, const std::string& Line)
{
    std::vector<std::string> Printed;
    const auto Listening = Pawn.OnConsolePrinted.Add([&Printed](const std::string&, const std::string& Text) { Printed.push_back(Text); });
    Pawn.SubmitConsoleInput(Line);
    Pawn.OnConsolePrinted.Remove(Listening);
    return Printed;
}
