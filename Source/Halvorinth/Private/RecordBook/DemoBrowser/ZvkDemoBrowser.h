#pragma once

#include "Game/Demos/Public/ZvkDemoDamaged.h"
#include "Game/RecordBook/DemoBrowser/ZvkDemoList.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hv
{
class ScrollBox;
}

// The list's cells as texts.
std::string ZvkDemoResultMark(const FZvkDemoRow& Row);
// The first 16 characters of an ISO 8601 time, "T" made a blank.
std::string ZvkDemoRecordedText(const std::string& CreatedAt);
// "Map (shared id)" as the tree and the list show a course.
std::string ZvkDemoCourseText(const FZvkDemoRow& Row);

// Where the browser gets its demos and what it does with one.
struct FZvkDemoBrowserSources
{
    std::function<std::vector<FZvkDemoInfo>()> ListBestDemos;
    std::function<std::vector<FZvkDamagedDemo>()> ListDamaged;
    FZvkDemoList::FDisplayName DisplayName;
    FZvkDemoList::FOlderVersion OlderVersion;
    std::function<void(const FZvkDemoInfo&)> PlayDemo;
};

// The demos page: the tree of styles and courses beside the list of each
// board's best demo, a sort choice and a note naming damaged files.
class SZvkDemoBrowser : public hv::HorizontalBox
{
public:
    // The model outlives rebuilds of the page: it is kept per owner.
    static std::shared_ptr<SZvkDemoBrowser> Make(FZvkDemoBrowserSources Sources, std::shared_ptr<FZvkDemoList> List);
    static std::shared_ptr<FZvkDemoList> ListOf(const std::shared_ptr<void>& Owner);

    // Reads the folder again: rows, stale filters, tree, filter, selection.
    void Reload();
    void SelectTree(const std::string& Mode, const std::string& Course);
    void SetSortMode(int32_t Mode);
    // The tree's arrow keys; false for keys it does not take.
    bool PressTreeKey(const std::string& Key);
    void SetSearchText(const std::string& Text);
    void SelectRow(const std::string& Id);
    void PlaySelected();
    const FZvkDemoList& GetList() const { return *List; }
    const std::string& GetDamagedNote() const { return DamagedNote; }
    void Tick(const hv::UiGeometry& Geometry, double Now, float DeltaSeconds) override;

private:
    void Refilter();
    void RebuildTree();
    void RebuildRows();
    // Scrolls the tree just enough to show its chosen row, once laid out.
    void ShowChosenTreeRow();

    FZvkDemoBrowserSources Sources;
    std::shared_ptr<FZvkDemoList> List;
    std::string DamagedNote;
    std::shared_ptr<hv::VerticalBox> Tree;
    std::shared_ptr<hv::ScrollBox> TreeScroll;
    // The chosen row, until the tree has painted it and scrolled it into view.
    std::weak_ptr<hv::Widget> TreeRowToShow;
    std::shared_ptr<hv::VerticalBox> Rows;
    std::function<void(SZvkDemoBrowser&)> Deferred;
};
