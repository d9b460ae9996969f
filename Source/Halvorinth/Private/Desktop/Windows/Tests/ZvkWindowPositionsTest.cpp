/*
 * Drives FZvkWindowManager together with FZvkUiSettings through a real ui.json in a test folder,
 * and checks both the positions in memory and the JSON on disk. A position travels from a finished
 * drag through the attached store into the file, and comes back when a window is opened or a store
 * is attached. Saved entries are matched, validated and clamped on that way back. The tests also
 * cover a manager with no store and a folder that cannot be written.
 */
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Platform/App/ZvkFrameTicker.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// Positions kept in ui.json's windowPositions across restarts: each game
// start is a new store and a new manager on the same profile folder.
namespace
{
// Gives all windows here the same 640 by 480 size, so the expected clamped positions share the
// same limits: 1280 for x and 560 for y.
FZvkWindowSpec Spec(const std::string& Id, FZvkDesktopPoint Position = {100, 100})
{
    FZvkWindowSpec Made;
    Made.Id = Id;
    Made.Position = Position;
    Made.Size = {640, 480};
    return Made;
}

class WindowPositions : public testing::Test
{
protected:
    // One start of the game: its own store and manager.
    struct FStart
    {
        // Manager is handed the addresses of Store and Ticker. Members are destroyed in reverse
        // order, so keep it declared last: its reference is then released while both still exist.
        FZvkUiSettings Store;
        hv::FrameTicker Ticker;
        std::shared_ptr<FZvkWindowManager> Manager;
        explicit FStart(const std::string& Folder) : Store(Folder), Manager(FZvkWindowManager::Make(&Ticker))
        {
            Manager->SetUiSettings(&Store);
        }
    };
    // Reads the file again on each call, so it shows what is on disk and not what a store
    // remembers. A missing windowPositions key gives null, and text that is not JSON throws and
    // fails the test.
    nlohmann::json Saved() const { return nlohmann::json::parse(ZvkTestReadFile(Folder / "ui.json"))["windowPositions"]; }

    FZvkTestFolder Folder;
};
}

TEST_F(WindowPositions, ADraggedWindowOpensWhereItWasLeftAfterARestart)
{
    {
        FStart First(Folder.Path);
        First.Manager->OpenWindow(Spec("Win.Online"), EZvkWindowState::Open);
        First.Manager->DragWindow("Win.Online", {250, 100}, false);
        EXPECT_FALSE(std::filesystem::exists(Folder / "ui.json")) << "nothing is written during the drag";
        // The offset counts from where the drag began, not from the previous call: 100 + 300.4 and
        // 100 + 120.6 give 400.4 and 220.6, saved as the whole numbers 400 and 221. Adding it to
        // the earlier {250, 100} would give 650.4 instead.
        First.Manager->DragWindow("Win.Online", {300.4, 120.6}, true);
        EXPECT_EQ(Saved(), nlohmann::json::parse(R"({"Win.Online": [400.0, 221.0]})"));
        First.Manager->MoveWindow("Win.Online", {10, 20}, false);
        EXPECT_EQ(Saved()["Win.Online"], nlohmann::json::parse("[400.0, 221.0]")) << "a move without save";
    }
    // First is gone by now, so the position of Win.Online can come only from ui.json. Win.Music
    // has no entry there and keeps the position of its spec.
    FStart Second(Folder.Path);
    Second.Manager->OpenWindow(Spec("Win.Online"), EZvkWindowState::Open);
    Second.Manager->OpenWindow(Spec("Win.Music"), EZvkWindowState::Open);
    EXPECT_EQ(Second.Manager->GetWindowPosition("Win.Online"), (FZvkDesktopPoint{400, 221}));
    EXPECT_EQ(Second.Manager->GetWindowPosition("Win.Music"), (FZvkDesktopPoint{100, 100}));
}

TEST_F(WindowPositions, SavedValuesAreClampedCheckedAndMatchedWithoutCase)
{
    // Covers the older-looking object form beside the array form, an id in other letter case, a
    // value outside the limits, a wrong type and a wrong length. 1e308 is a valid double but too
    // large for a float, and is expected to clamp to 1280 rather than be rejected.
    ZvkTestWriteFile(Folder / "ui.json", R"({"version": 1, "windowPositions": {
        "win.online": {"x": 30, "y": 40},
        "Win.Music": [5000, -300],
        "Win.Chat": ["a", 1],
        "Win.About": [1, 2, 3],
        "Win.Database": [1e308, 5],
        "Win.Gone": [10, 10]}, "windowPositionsTail": 1})");
    FStart Start(Folder.Path);
    struct FCase
    {
        const char* Id;
        FZvkDesktopPoint Expected;
    };
    const FCase Cases[] = {
        {"Win.Online", {30, 40}},  {"Win.Music", {1280, 0}},    {"Win.Chat", {100, 100}},
        {"Win.About", {100, 100}}, {"Win.Database", {1280, 5}},
    };
    for (const FCase& Case : Cases)
    {
        Start.Manager->OpenWindow(Spec(Case.Id), EZvkWindowState::Open);
        EXPECT_EQ(Start.Manager->GetWindowPosition(Case.Id), Case.Expected) << Case.Id;
    }
    // A save keeps the good entries of other windows, under their own ids.
    Start.Manager->DragWindow("Win.Music", {0, 0}, true);
    const nlohmann::json Written = Saved();
    EXPECT_EQ(Written["win.online"], nlohmann::json::parse("[30.0, 40.0]"));
    EXPECT_EQ(Written["Win.Gone"], nlohmann::json::parse("[10.0, 10.0]"));
    EXPECT_EQ(Written["Win.Music"], nlohmann::json::parse("[1280.0, 0.0]"));
    // Win.Online was opened but not dragged, so its entry stays under the lowercase id and gains
    // no twin.
    EXPECT_FALSE(Written.contains("Win.Online"));
    EXPECT_FALSE(Written.contains("Win.Chat"));
}

TEST_F(WindowPositions, AStoreAttachedLaterMovesTheOpenWindows)
{
    ZvkTestWriteFile(Folder / "ui.json", R"({"version": 1, "windowPositions": {"Win.Online": [1700, 900]}})");
    hv::FrameTicker Ticker;
    const auto Manager = FZvkWindowManager::Make(&Ticker);
    Manager->OpenWindow(Spec("Win.Online"), EZvkWindowState::Open);
    EXPECT_EQ(Manager->GetWindowPosition("Win.Online"), (FZvkDesktopPoint{100, 100}));
    FZvkUiSettings Store(Folder.Path);
    // Attaching is enough to move a window that is already open: the saved [1700, 900] is clamped
    // to {1280, 560}.
    Manager->SetUiSettings(&Store);
    EXPECT_EQ(Manager->GetWindowPosition("Win.Online"), (FZvkDesktopPoint{1280, 560}));
    // Detaching leaves the window where it is, so the drag below starts at {1280, 560} and ends at
    // {1275, 555}. It also drops the address of Store, which is destroyed before Manager because
    // it is declared later.
    Manager->SetUiSettings(nullptr);
    Manager->DragWindow("Win.Online", {-5, -5}, true);
    EXPECT_EQ(Manager->GetWindowPosition("Win.Online"), (FZvkDesktopPoint{1275, 555}));
    EXPECT_EQ(Saved()["Win.Online"], nlohmann::json::parse("[1700, 900]")) << "no store, nothing written";
}

TEST_F(WindowPositions, ResetPutsWindowsBackAndReportsAFailedWrite)
{
    FStart Start(Folder.Path);
    Start.Manager->OpenWindow(Spec("Win.Online", {50, 60}), EZvkWindowState::Open);
    // The spec's own position is clamped too, so a reset brings this window to x 1280 and not
    // 2000.
    Start.Manager->OpenWindow(Spec("Win.Music", {2000, 60}), EZvkWindowState::Open);
    Start.Manager->DragWindow("Win.Online", {400, 400}, true);
    Start.Manager->ToggleMaximize("Win.Music");
    std::string Error;
    EXPECT_TRUE(Start.Manager->ResetWindowPositions(&Error)) << Error;
    // Holds for an empty object and equally for a removed key, since a null value counts as empty.
    EXPECT_TRUE(Saved().empty());
    EXPECT_EQ(Start.Manager->GetWindowPosition("Win.Online"), (FZvkDesktopPoint{50, 60}));
    EXPECT_EQ(Start.Manager->GetWindowPosition("Win.Music"), (FZvkDesktopPoint{1280, 60}));
    EXPECT_FALSE(Start.Manager->FindWindowRecord("Win.Music")->Maximized);

    // A profile folder below a plain file cannot be written.
    ZvkTestWriteFile(Folder / "plain", "x");
    FStart Broken(Folder / "plain/profile");
    Broken.Manager->OpenWindow(Spec("Win.Online", {50, 60}), EZvkWindowState::Open);
    Broken.Manager->DragWindow("Win.Online", {400, 400}, true);
    EXPECT_EQ(Broken.Manager->GetWindowPosition("Win.Online"), (FZvkDesktopPoint{450, 460})) << "kept in memory";
    // Emptied so that the text checked below can only come from the failing reset.
    Error.clear();
    EXPECT_FALSE(Broken.Manager->ResetWindowPositions(&Error));
    EXPECT_FALSE(Error.empty());
    EXPECT_EQ(Broken.Manager->GetWindowPosition("Win.Online"), (FZvkDesktopPoint{50, 60})) << "still put back";
}
