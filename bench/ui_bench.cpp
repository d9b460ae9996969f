// The widget layer's frame: prepass, arrange and paint of a window of about
// 2,000 widgets, and a list of 100,000 rows scrolled through a step a frame.
// Text is measured by the fixed-advance shaper: this times the layer, not
// the font engine.
#include "Platform/Ui/Controls/ZvkListView.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <benchmark/benchmark.h>

using namespace hv;

namespace
{
// 100 rows of a border and 9 bordered texts: 1 + 100 x (1 + 1 + 9 x 2) widgets.
std::shared_ptr<Widget> WindowOf2000Widgets()
{
    auto Column = MakeWidget<VerticalBox>();
    for (int32_t Row = 0; Row < 100; ++Row)
    {
        auto Line = MakeWidget<HorizontalBox>();
        for (int32_t Cell = 0; Cell < 9; ++Cell)
        {
            auto Framed = MakeWidget<Border>(MakeWidget<TextBlock>("cell " + std::to_string(Row * 9 + Cell)));
            Framed->Background = UiBrush::Color({0.2f, 0.2f, 0.2f, 1.0f});
            Framed->Padding = UiMargin(2.0f);
            Line->AddSlot(Framed).Fill();
        }
        auto Back = MakeWidget<Border>(Line);
        Back->Background = UiBrush::Color({0.1f, 0.1f, 0.1f, 1.0f});
        Column->AddSlot(Back);
    }
    return Column;
}

void BM_WindowOf2000Widgets(benchmark::State& State)
{
    UiApp App(std::make_shared<FixedAdvanceShaper>());
    App.AddLayer(WindowOf2000Widgets());
    for (auto _ : State)
    {
        App.RunFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(App.GetDrawList().GetElements().size());
    }
}
BENCHMARK(BM_WindowOf2000Widgets)->Unit(benchmark::kMicrosecond);

void BM_ListScrolledThrough100000Rows(benchmark::State& State)
{
    UiApp App(std::make_shared<FixedAdvanceShaper>());
    auto List = MakeWidget<ListView>();
    List->ItemCount = 100000;
    List->RowHeight = 20.0f;
    List->OnGenerateRow = [](int32_t Index) { return MakeWidget<TextBlock>("row " + std::to_string(Index)); };
    App.AddLayer(List);
    float Offset = 0.0f;
    for (auto _ : State)
    {
        // Half a screen a frame, back to the top after the last row.
        Offset += 540.0f;
        if (Offset > 20.0f * 100000.0f)
            Offset = 0.0f;
        List->SetScrollOffset(Offset);
        App.RunFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(List->GetGeneratedRowCount());
    }
}
BENCHMARK(BM_ListScrolledThrough100000Rows)->Unit(benchmark::kMicrosecond);
}
