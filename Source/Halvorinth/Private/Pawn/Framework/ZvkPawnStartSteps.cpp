/*
 * Keeps a process-wide list of pawn start steps, sorted by name, and runs their optional hooks.
 * Registrars fill the list, then each function walks it for one stage of the pawn's life.
 * Construct, BeginPlay and BeforePawnStart run in name order and EndPlay in reverse.
 */
#include "Game/Pawn/Public/ZvkPawnStartSteps.h"

#include <algorithm>
#include <cstring>

namespace
{
// Made on first use: registrars of other files may run before this file's statics.
std::vector<FZvkPawnStartStep>& Steps()
{
    static std::vector<FZvkPawnStartStep> Registered;
    return Registered;
}
}

FZvkPawnStartRegistrar::FZvkPawnStartRegistrar(const FZvkPawnStartStep& Step)
{
    std::vector<FZvkPawnStartStep>& Registered = Steps();
    // Sorting by name makes the order independent of which file registers first; steps with equal
    // names keep their order of registration.
    const auto Before = std::upper_bound(Registered.begin(), Registered.end(), Step,
                                         [](const FZvkPawnStartStep& A, const FZvkPawnStartStep& B) { return std::strcmp(A.Name, B.Name) < 0; });
    Registered.insert(Before, Step);
}

void ZvkConstructPawnStartSteps(AZvkPawn& Pawn)
{
    for (const FZvkPawnStartStep& Step : Steps())
        if (Step.Construct)
            Step.Construct(Pawn);
}

void ZvkBeginPawnStartSteps(AZvkPawn& Pawn)
{
    for (const FZvkPawnStartStep& Step : Steps())
        if (Step.BeginPlay)
            Step.BeginPlay(Pawn);
}

void ZvkPreparePawnStart(AZvkPawn& Pawn)
{
    for (const FZvkPawnStartStep& Step : Steps())
        if (Step.BeforePawnStart)
            Step.BeforePawnStart(Pawn);
}

void ZvkEndPawnStartSteps(AZvkPawn& Pawn)
{
    // Runs backwards so that a step ends before those it was started after.
    for (auto Step = Steps().rbegin(); Step != Steps().rend(); ++Step)
        if (Step->EndPlay)
            Step->EndPlay(Pawn);
}

std::vector<std::string> ZvkPawnStartStepNames()
{
    std::vector<std::string> Names;
    for (const FZvkPawnStartStep& Step : Steps())
        Names.emplace_back(Step.Name);
    return Names;
}
