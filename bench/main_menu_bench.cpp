// The main menu open over the race: the game thread's interface work per
// frame (prepass, arrange and paint of the menu, its Play window with both
// launch cards, the desk and the shell into the draw list), against the
// 1 ms the interface may take of a frame. Text is measured by the
// fixed-advance shaper; the profile is a throw-away folder.
#include "Game/Desktop/Public/ZvkShell.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/MainMenu/Public/Tests/ZvkMainMenuFakeHost.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Platform/App/ZvkFrameTicker.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Ui/Core/ZvkUiApp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace
{
constexpr double BudgetSeconds = 0.001;

void BM_MainMenuOverTheRace(benchmark::State& State)
{
    const std::filesystem::path Profile = std::filesystem::temp_directory_path() / ("halvorinth-menu-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(Profile);
    hv::FZvkCommandLine::SetArguments({"halvorinth", "-ZvkProfileDir=" + Profile.string()});
    {
        hv::UiApp App(std::make_shared<hv::FixedAdvanceShaper>());
        hv::FrameTicker Ticker;
        const auto Host = std::make_shared<FZvkFakeMenuHost>();
        Host->App = &App;
        Host->Manager = FZvkWindowManager::Make(&Ticker);
        Host->Manager->MotionEnabled = [] { return false; };
        SZvkShell::FArguments Shell;
        Shell.WindowManager = Host->Manager;
        Host->Shell = SZvkShell::Make(std::move(Shell));
        Host->bInRace = true;
        Host->bTitleDismissed = true;
        Host->CourseId = "hv_vector";
        Host->Courses = 14;
        Host->Servers = {true, 3, false};
        App.AddLayer(Host->Shell, 95);
        const auto Menu = SZvkMainMenu::Make(Host);
        Menu->PlaySources.Servers = [] {
            return std::vector<FZvkPlayServer>{{"Alpha", "10.0.0.1", 27960, 30, 4, true},
                                               {"Beta", "10.0.0.2", 27960, 18, 2, true},
                                               {"Gamma", "10.0.0.3", 27960, 55, 0, true}};
        };
        Menu->PlaySources.BestTimeText = [](const std::string&, const FZvkPreferences&) { return std::string("01:23.456"); };
        App.AddLayer(Menu, 60);
        Menu->OnFrontEndOpened();
        for (int32_t Warm = 0; Warm < 30; ++Warm)
            App.RunFrame(1.0f / 60.0f);

        double Seconds = 0.0;
        for (auto _ : State)
        {
            const auto Begin = std::chrono::steady_clock::now();
            App.RunFrame(1.0f / 60.0f);
            Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - Begin).count();
            benchmark::DoNotOptimize(App.GetDrawList().GetElements().size());
        }
        const double PerFrame = State.iterations() ? Seconds / static_cast<double>(State.iterations()) : 0.0;
        State.counters["ms_per_frame"] = PerFrame * 1000.0;
        State.counters["share_of_1ms_budget"] = PerFrame / BudgetSeconds;
        State.counters["draw_elements"] = static_cast<double>(App.GetDrawList().GetElements().size());
        Menu->DetachFromWindowManager();
    }
    std::error_code Ignored;
    std::filesystem::remove_all(Profile, Ignored);
}
BENCHMARK(BM_MainMenuOverTheRace)->Unit(benchmark::kMicrosecond);
}
