// The Local page's course picker scrolling through 10,000 courses: the game
// thread's interface work per frame (the grid's prepass, arrange and paint,
// the rows the scroll brings in and the detail pane) against the 1 ms the
// interface may take of a frame. Each frame moves the list by a row and a
// half, so rows are made and dropped every frame. Text is measured by the
// fixed-advance shaper.
#include "Game/CoursePicker/Public/ZvkCourseList.h"
#include "Game/CoursePicker/Public/ZvkLocalPage.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
constexpr double BudgetSeconds = 0.001;

std::vector<FZvkCourseInfo> ManyCourses()
{
    std::vector<FZvkCourseInfo> Courses;
    for (int32_t Index = 0; Index < 10000; ++Index)
    {
        FZvkCourseInfo Course;
        Course.Id = "bench_" + std::to_string(100000 + Index);
        Course.Title = "Bench course " + std::to_string(100000 + Index);
        Course.Credit = "map by Author " + std::to_string(Index % 37);
        Course.LocalMapPath = "/maps/" + Course.Id + ".map";
        Courses.push_back(std::move(Course));
    }
    return Courses;
}

void BM_CoursePickerScrolling(benchmark::State& State)
{
    hv::UiDriver Driver;
    const std::vector<FZvkCourseInfo> Courses = ManyCourses();
    FZvkLocalPageSources Sources;
    Sources.GetCourses = [&Courses] { return Courses; };
    Sources.BoardLabel = [] { return std::string("CPM"); };
    Sources.BoardRuns = [](const std::string&) { return std::vector<FZvkRunRecord>{}; };
    auto PageState = std::make_shared<FZvkLocalPageState>();
    PageState->SelectedCourseId = Courses.front().Id;
    const auto Page = SZvkLocalPage::Make(std::move(Sources), PageState);
    Driver.AddLayer(Page);
    for (int32_t Warm = 0; Warm < 30; ++Warm)
        Driver.Frame();
    const std::shared_ptr<SZvkCourseList>& List = Page->GetGrid()->GetCourseList();

    double Seconds = 0.0;
    for (auto _ : State)
    {
        if (!List->ScrollByRows(1.5f, false))
            List->SetScrollOffset(0.0f, false);
        const auto Begin = std::chrono::steady_clock::now();
        Driver.Frame();
        Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - Begin).count();
        benchmark::DoNotOptimize(Driver.GetApp().GetDrawList().GetElements().size());
    }
    const double PerFrame = State.iterations() ? Seconds / static_cast<double>(State.iterations()) : 0.0;
    State.counters["ms_per_frame"] = PerFrame * 1000.0;
    State.counters["share_of_1ms_budget"] = PerFrame / BudgetSeconds;
    State.counters["rows_realised"] = static_cast<double>(List->GetRealisedIndices().size());
}
BENCHMARK(BM_CoursePickerScrolling)->Unit(benchmark::kMicrosecond);
}
