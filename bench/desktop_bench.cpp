// The desktop's frame with five windows open over the taskbar: prepass,
// arrange and paint of the shell, the window layer, the frames and the task
// buttons. Text is measured by the fixed-advance shaper.
#include "Game/Desktop/Public/ZvkShell.h"
#include "Platform/App/ZvkFrameTicker.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Core/ZvkUiApp.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_DesktopWithFiveWindows(benchmark::State& State)
{
    hv::UiApp App(std::make_shared<hv::FixedAdvanceShaper>());
    hv::FrameTicker Ticker;
    const auto Manager = FZvkWindowManager::Make(&Ticker);
    Manager->MotionEnabled = [] { return false; };
    SZvkShell::FArguments Arguments;
    Arguments.WindowManager = Manager;
    Arguments.StatusText = std::string("Connected to the lobby");
    const auto Shell = SZvkShell::Make(std::move(Arguments));
    App.AddLayer(Shell);
    const char* Ids[] = {"Win.Online", "Win.Music", "Win.Database", "Win.Chat", "Win.IM.kim"};
    for (int32_t Index = 0; Index < 5; ++Index)
    {
        FZvkWindowSpec Spec;
        Spec.Id = Ids[Index];
        Spec.Title = std::string(Ids[Index] + 4);
        Spec.Position = {80.0 + 120.0 * Index, 60.0 + 80.0 * Index};
        Spec.Size = {640, 480};
        Spec.Content = hv::MakeWidget<hv::TextBlock>(std::string("The window's body text"));
        FZvkStatusField Field;
        Field.Text = std::string("Ready");
        Field.Fill = true;
        Spec.StatusFields.push_back(Field);
        Manager->OpenWindow(Spec, EZvkWindowState::Open);
    }
    Manager->SetWindowUnread("Win.IM.kim", 3);
    for (auto _ : State)
    {
        App.RunFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(App.GetDrawList().GetElements().size());
    }
}
BENCHMARK(BM_DesktopWithFiveWindows)->Unit(benchmark::kMicrosecond);
}
