#pragma once

#include "Game/CoursePicker/Public/ZvkMapGrid.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FZvkLobbyClient;

// What the Local page reads and asks of the menu that shows it.
struct FZvkLocalPageSources
{
    std::function<std::vector<FZvkCourseInfo>()> GetCourses;
    // Unapplied settings hold every start back.
    std::function<bool()> IsSettingsDirty;
    std::function<void(const std::string& CourseId)> StartCourse;
    std::function<std::string()> BoardLabel;
    std::function<std::string()> BoardKey;
    std::function<std::vector<FZvkRunRecord>(const std::string& CourseId)> BoardRuns;
    std::function<const hv::UiBrush*(const std::string& CourseId)> Thumbnail;
    std::function<double()> Clock;
    std::function<bool()> IsOnline;
    // The game-server client the ratings come from; null offline.
    std::function<FZvkLobbyClient*()> Lobby;
    // The footer's way back to the course and its label.
    std::function<std::string()> ReturnLabel;
    std::function<void()> ReturnToCourse;
    // The menu's way back, standing before the search field.
    std::shared_ptr<hv::Widget> NavButton;
};

// What the page remembers between builds while its menu lives.
struct FZvkLocalPageState
{
    std::string SelectedCourseId;
    std::string SearchText;
    std::string AuthorFilter;
    int32_t Sort = 0;
    int32_t MinStars = 0;
    bool bRecentOnly = false;
};

// The page widget: the grid plus the page's own keys (arrows, pages, Home,
// End, the D-pad and shoulder buttons, Enter to race, Ctrl+R for a random course).
class SZvkLocalPage : public hv::SingleChildWidget
{
public:
    static std::shared_ptr<SZvkLocalPage> Make(FZvkLocalPageSources Sources, std::shared_ptr<FZvkLocalPageState> State);

    hv::Reply OnKeyDown(const hv::UiGeometry& Geometry, const hv::KeyEvent& Event) override;
    bool SupportsKeyboardFocus() const override { return true; }

    const std::shared_ptr<SZvkMapGrid>& GetGrid() const { return Grid; }
    const FZvkLocalPageState& GetState() const { return *State; }
    // Races the selected course unless settings are pending or it is not
    // one of the page's courses; false when it did not.
    bool StartSelected();
    bool CanSelectMap() const;
    bool StartRandom();
    // Why the random race cannot start now; empty when it can.
    std::string RandomRefusal() const;

private:
    static void BindRatings(SZvkMapGrid::FArguments& Args, const FZvkLocalPageSources& From);
    std::shared_ptr<hv::Widget> BuildFooter();
    // The selected course is one of the page's courses (letter case aside).
    bool IsSelectionListed(bool bFresh) const;

    FZvkLocalPageSources Sources;
    std::shared_ptr<FZvkLocalPageState> State;
    std::shared_ptr<SZvkMapGrid> Grid;
    uint32_t RandomState = 0x9E3779B9u;
    struct FListed
    {
        std::string Id;
        double Stamp = -1.0;
        bool bListed = false;
    };
    mutable FListed Listed;
};

// The best of a board's runs as "mm:ss.mmm"; empty when there is none.
std::string ZvkBestRunText(const std::vector<FZvkRunRecord>& Runs);
