#pragma once

#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Game/RaceOverlay/Board/ZvkBoardModel.h"
#include "Platform/Ui/Panels/ZvkPanelSlot.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <memory>
#include <string>

class SZvkNameHit;

// The board's stage: takes whatever room the overlay gives it and places
// its one child, the 1240-wide frame, by ZvkBoardStageLayout.
class SZvkBoardStage : public hv::PanelWidget
{
public:
    // Canvas pixels of the race timer's bottom; -1 for none.
    hv::Attribute<float> TopInset{-1.0f};

    void ArrangeChildren(const hv::UiGeometry& Allotted, const hv::LayoutContext& Context, std::vector<hv::ArrangedChild>& Out) override;
    // The placement of the last arrangement.
    const FZvkBoardLayout& GetPlacement() const { return Placement; }

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {0.0f, 0.0f}; }

    FZvkBoardLayout Placement;
};

// The scoreboard over the race: title, info line, roster, join prompt,
// spectators, rankings head with the category row, the rankings in two
// columns and the key hints. Built once; texts, states and visibilities
// are getters over the model, and only the roster and rankings rows are
// built again, when the model's revisions move.
class SZvkScoreboard final : public SZvkBoardStage
{
public:
    static std::shared_ptr<SZvkScoreboard> Make(std::shared_ptr<FZvkBoardModel> Model);

    // Once a frame: the room the frame leaves, then the rows when they changed.
    void Sync();
    FZvkBoardModel& GetModel() const { return *Model; }

    // The racer name that answers a double click and the right button.
    static std::shared_ptr<SZvkNameHit> MakeNameHit(std::weak_ptr<FZvkBoardModel> Model, const std::string& Fingerprint,
                                                    const std::string& Name, std::shared_ptr<hv::Widget> Content);

private:
    SZvkScoreboard() = default;
    void Build();
    std::shared_ptr<hv::Widget> BuildInfo();
    std::shared_ptr<hv::Widget> BuildRoster();
    std::shared_ptr<hv::Widget> BuildJoinPrompt();
    std::shared_ptr<hv::Widget> BuildSpeedPanel();
    std::shared_ptr<hv::Widget> BuildRankingsHead();
    std::shared_ptr<hv::Widget> BuildRankings();
    std::shared_ptr<hv::Widget> BuildHints();
    std::shared_ptr<hv::Widget> MakeCategoryButton(const std::string& Key, const FZvkCategoryTarget& Target, const std::string& Label);
    void RebuildRoster();
    void RebuildRankRows();

    std::shared_ptr<FZvkBoardModel> Model;
    std::shared_ptr<hv::VerticalBox> RosterRows;
    std::shared_ptr<hv::HorizontalBox> SpectatorStrip;
    std::shared_ptr<hv::Widget> SpectatorsBox;
    std::shared_ptr<hv::HorizontalBox> LeaderRows;
    uint64_t SeenRoster = ~0ull;
    uint64_t SeenRankings = ~0ull;
    bool bRankRowsShown = false;
    int32_t RosterRacerCount = 0;
    int32_t RosterFirstVisible = 0;
};
