// The race overlay over a busy race: five finishes, three server notices,
// six chat lines, a called vote, the course-change countdown, the map clock,
// the frame rate and a full lagometer. The game thread's work per frame (the
// overlay's step, then prepass, arrange and paint into the draw list),
// against the 1 ms the interface may take of a frame. Text is measured by
// the fixed-advance shaper.
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/RaceOverlay/Public/Tests/ZvkBoardFakeHost.h"
#include "Game/RaceOverlay/Public/Tests/ZvkOverlayFakeHost.h"
#include "Platform/Ui/Core/ZvkUiApp.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
constexpr double BudgetSeconds = 0.001;

void FillTheRace(FZvkOverlayFakeHost& Host, FZvkLobbyVotes& Votes)
{
    for (int32_t Index = 0; Index < 5; ++Index)
        Host.Feed.push_back({"^1Racer" + std::to_string(Index), "FLUX", 30.0 + Index, 31.0 + Index, 0, 0, 4 + Index, Host.Time, "RLPG"});
    for (int32_t Index = 0; Index < 3; ++Index)
        Host.Say("SYSTEM", "The server restarts the course in a moment, notice " + std::to_string(Index), 1.0, EZvkChatLineKind::Notice);
    for (int32_t Index = 0; Index < 6; ++Index)
        Host.Say("^3Chatter" + std::to_string(Index), "good run on the second jump, line " + std::to_string(Index), 2.0);
    Votes.VoteStatus.Kind = "extend";
    Votes.VoteStatus.Minutes = 10;
    Votes.VoteStatus.SecondsLeft = 1e6;
    Votes.VoteStatus.ReceivedAt = Host.Time;
    Votes.bVoteRunning = true;
    Votes.NextCourseId = "hv_first_steps";
    Votes.ChangeAt = Host.Time + 1e6;
    Votes.TimeLimit = 1800;
    Votes.TimeLimitEndsAt = Host.Time + 1e6;
    Host.bFps = true;
    FZvkLagometerSamples Samples;
    for (int32_t Index = 0; Index < 160; ++Index)
    {
        Samples.Margins.push_back(Index % 7 == 0 ? -0.02f : 0.05f);
        Samples.Pings.push_back({40.0f + static_cast<float>(Index % 30), static_cast<uint8_t>(Index % 3)});
    }
    Host.Stats = Samples;
}

void BM_RaceOverlayOverTheRace(benchmark::State& State)
{
    hv::UiApp App(std::make_shared<hv::FixedAdvanceShaper>());
    // The lobby's votes without a connection: the bench sets their state.
    FZvkLobbyClient Client;
    FZvkLobbyVotes Votes(Client);
    const auto Host = std::make_shared<FZvkOverlayFakeHost>();
    Host->Votes = &Votes;
    FillTheRace(*Host, Votes);
    const auto Overlay = SZvkRaceOverlay::Make(Host);
    App.AddLayer(Overlay, 40);
    for (int32_t Warm = 0; Warm < 30; ++Warm)
    {
        Overlay->Step(Host->Time, 1.0f / 60.0f);
        App.RunFrame(1.0f / 60.0f);
    }

    double Seconds = 0.0;
    for (auto _ : State)
    {
        Host->Time += 1.0 / 600.0;
        const auto Begin = std::chrono::steady_clock::now();
        Overlay->Step(Host->Time, 1.0f / 60.0f);
        App.RunFrame(1.0f / 60.0f);
        Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - Begin).count();
        benchmark::DoNotOptimize(App.GetDrawList().GetElements().size());
    }
    const double PerFrame = State.iterations() ? Seconds / static_cast<double>(State.iterations()) : 0.0;
    State.counters["ms_per_frame"] = PerFrame * 1000.0;
    State.counters["share_of_1ms_budget"] = PerFrame / BudgetSeconds;
    State.counters["draw_elements"] = static_cast<double>(App.GetDrawList().GetElements().size());
}
BENCHMARK(BM_RaceOverlayOverTheRace)->Unit(benchmark::kMicrosecond);

// The same race with the board held open: a full server of 24 racers and 6
// spectators, 300 finishes on the raced board, the roster's pick moving
// every tenth frame (its rows rebuilt) and the page every fortieth (the
// rankings rebuilt).
void BM_RaceOverlayWithTheBoardOpen(benchmark::State& State)
{
    hv::UiApp App(std::make_shared<hv::FixedAdvanceShaper>());
    FZvkLobbyClient Client;
    FZvkLobbyVotes Votes(Client);
    const auto Host = std::make_shared<FZvkOverlayFakeHost>();
    Host->Votes = &Votes;
    FillTheRace(*Host, Votes);
    const auto Board = std::make_shared<FZvkBoardFakeHost>();
    Board->bRoster = true;
    Board->Offered = {"map_sessions", "records_db"};
    Board->Cap = 32;
    Board->ServerName = "Halvorinth Bench Server";
    Board->OwnId = "p0";
    for (int32_t Index = 0; Index < 30; ++Index)
        Board->AddRacer("p" + std::to_string(Index), "^" + std::to_string(Index % 8) + "Racer" + std::to_string(Index), Index >= 24,
                        Index % 3 ? "hv_zz_loop" : "hv_other");
    Board->AddTimes(300);
    Board->SelfName = "r150";
    const auto Overlay = SZvkRaceOverlay::Make(Host, nullptr, Board);
    App.AddLayer(Overlay, 40);
    Overlay->SetBoardShown(true);
    for (int32_t Warm = 0; Warm < 30; ++Warm)
    {
        Overlay->Step(Host->Time, 1.0f / 60.0f);
        App.RunFrame(1.0f / 60.0f);
    }

    double Seconds = 0.0;
    int64_t Frame = 0;
    for (auto _ : State)
    {
        Host->Time += 1.0 / 600.0;
        ++Frame;
        const auto Begin = std::chrono::steady_clock::now();
        if (Frame % 10 == 0)
            Overlay->HandleBoardKey("Down");
        if (Frame % 40 == 0)
            Overlay->HandleBoardKey(Frame % 80 == 0 ? "PageUp" : "PageDown");
        Overlay->Step(Host->Time, 1.0f / 60.0f);
        App.RunFrame(1.0f / 60.0f);
        Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - Begin).count();
        benchmark::DoNotOptimize(App.GetDrawList().GetElements().size());
    }
    const double PerFrame = State.iterations() ? Seconds / static_cast<double>(State.iterations()) : 0.0;
    State.counters["ms_per_frame"] = PerFrame * 1000.0;
    State.counters["share_of_1ms_budget"] = PerFrame / BudgetSeconds;
    State.counters["draw_elements"] = static_cast<double>(App.GetDrawList().GetElements().size());
}
BENCHMARK(BM_RaceOverlayWithTheBoardOpen)->Unit(benchmark::kMicrosecond);
}
