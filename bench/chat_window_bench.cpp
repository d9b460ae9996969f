// The chat window with a full log of 512 lines from colour-coded names,
// scrolled three lines a frame back and forth: the game thread's interface
// work per frame (the rows' rebuild with their reuse, prepass, arrange and
// paint into the draw list), against the 1 ms the interface may take of a
// frame. Text is measured by the fixed-advance shaper.
#include "Game/Chat/Public/Tests/ZvkChatFakePawn.h"
#include "Game/Chat/Public/ZvkChatWindow.h"
#include "Platform/Ui/Core/ZvkUiApp.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
constexpr double BudgetSeconds = 0.001;

void BM_ChatWindowScrolledThroughAFullLog(benchmark::State& State)
{
    hv::UiApp App(std::make_shared<hv::FixedAdvanceShaper>());
    const auto Pawn = std::make_shared<FZvkChatFakePawn>();
    Pawn->bNetworkChat = Pawn->bMapChat = true;
    for (int32_t Index = 0; Index < 12; ++Index)
        Pawn->Players.push_back({"p" + std::to_string(Index), "^" + std::to_string(Index % 8) + "Racer" + std::to_string(Index), "hv_first_steps", "cpm", "", ""});
    const char* Names[] = {"^1Red^3Racer", "^xf80Ember", "^5Kim", "^2Leaf^7y", "Plain"};
    for (int32_t Index = 0; Index < 600; ++Index)
    {
        FZvkChatLine& Line = Pawn->Say(Names[Index % 5], "line " + std::to_string(Index) + " of the race chat with a few words more");
        if (Index % 7 == 0)
        {
            Line.Kind = EZvkChatLineKind::Record;
            Line.Place = 1 + Index % 3;
        }
    }
    const auto Window = SZvkChatWindow::Make(Pawn);
    App.AddLayer(Window, 60);
    for (int32_t Warm = 0; Warm < 30; ++Warm)
        App.RunFrame(1.0f / 60.0f);

    double Seconds = 0.0;
    int32_t Step = 3;
    for (auto _ : State)
    {
        const auto Begin = std::chrono::steady_clock::now();
        if (Window->GetState().GetScrollBack() >= 120 || (Step < 0 && Window->GetState().GetScrollBack() == 0))
            Step = -Step;
        Window->GetState().ScrollLog(Step);
        App.RunFrame(1.0f / 60.0f);
        Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - Begin).count();
        benchmark::DoNotOptimize(App.GetDrawList().GetElements().size());
    }
    const double PerFrame = State.iterations() ? Seconds / static_cast<double>(State.iterations()) : 0.0;
    State.counters["ms_per_frame"] = PerFrame * 1000.0;
    State.counters["share_of_1ms_budget"] = PerFrame / BudgetSeconds;
    State.counters["rows_made"] = static_cast<double>(Window->GetRowWidgetsMade());
}
BENCHMARK(BM_ChatWindowScrolledThroughAFullLog)->Unit(benchmark::kMicrosecond);
}
