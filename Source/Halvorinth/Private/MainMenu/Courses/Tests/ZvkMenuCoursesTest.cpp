// The course pictures and the board notes of the menu, offline and against
// a server of our own on 127.0.0.1.
#include "Game/MainMenu/Public/ZvkMenuCourses.h"

#include "Game/Lobby/Public/Tests/ZvkPawnLobbyFixture.h"
#include "Game/MainMenu/Public/ZvkMenuPending.h"
#include "Game/Pawn/Public/ZvkModule.h"
#include "Game/Profile/Public/ZvkMapHashCache.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Platform/Render/ZvkImageFiles.h"
#include "Platform/Ui/Draw/ZvkUiBrush.h"

#include <filesystem>
#include <fstream>

namespace
{
// Each test calls MakeMenu itself, after it has set up the files, the game or the server it needs.
class FZvkMenuCoursesTest : public FZvkPawnLobbyTest
{
protected:
    // Pending is built first because the courses object is given a reference to it. The hooks
    // capture the fixture, so a later change of Pawn or bInRace is seen without building the menu
    // again.
    void MakeMenu()
    {
        Pending = std::make_unique<FZvkMenuPending>(FZvkMenuPendingHooks{.GetPawn = [this] { return Pawn; }});
        Courses = std::make_unique<FZvkMenuCourses>(*Pending, FZvkMenuCoursesHooks{.GetPawn = [this] { return Pawn; },
                                                                                  .IsInRace = [this] { return bInRace; }});
    }

    // A copy of the first course under the id of a course that hands out
    // its own weapons.
    void AddWeaponsCourse()
    {
        // copy_file throws if the target exists, so call this once per test.
        std::filesystem::copy_file(ZvkFirstStepsMap, Profile("maps/hv_boomway.map"));
        FZvkCourseCatalog::Get().MarkForRescan();
    }

    // Declared before Courses so that it is destroyed after it, as Courses was built on a
    // reference to it.
    std::unique_ptr<FZvkMenuPending> Pending;
    std::unique_ptr<FZvkMenuCourses> Courses;
    bool bInRace = false;
};

// Fills the picture with one value in all four channels; 8 by 4 pixels need 128 bytes. A failed
// ASSERT leaves only this helper, and the calling test goes on.
void WritePicture(const std::string& Path, int32_t Width, int32_t Height)
{
    std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
    hv::Image Picture;
    Picture.Width = Width;
    Picture.Height = Height;
    Picture.Rgba.assign(static_cast<size_t>(Width * Height * 4), 0x80);
    std::string Error;
    ASSERT_TRUE(hv::WritePngFile(Path, Picture, Error)) << Error;
}

void WriteDamagedPicture(const std::string& Path)
{
    std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
    // A PNG signature and then nothing a decoder can use.
    std::ofstream(Path, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << std::string(64, '\x11');
}

// A map is walked in key order, so the result is sorted and can be compared with a plain list.
std::vector<std::string> Keys(const std::map<std::string, std::shared_ptr<const hv::UiBrush>>& Pictures)
{
    std::vector<std::string> Names;
    for (const auto& Entry : Pictures)
        Names.push_back(Entry.first);
    return Names;
}
}

TEST_F(FZvkMenuCoursesTest, AMissingOrDamagedPictureLeavesTheCourseWithoutOne)
{
    FZvkTestFolder Project;
    const std::string Content = Project.Path + "/Content/UI";
    // One course gets a good picture, one a damaged file and hv_undercurrent none. For the guns,
    // the first is damaged and the second good.
    WritePicture(Content + "/Courses/T_hv_vector.png", 8, 4);
    WriteDamagedPicture(Content + "/Courses/T_hv_aperture.png");
    WriteDamagedPicture(Content + "/Guns/T_gun_" + std::string(ZvkGunInfoAt(0).Id) + ".png");
    WritePicture(Content + "/Guns/T_gun_" + std::string(ZvkGunInfoAt(1).Id) + ".png", 4, 4);
    std::vector<std::string> Here = Arguments;
    // The first argument is taken to be the project folder and is replaced, so pictures are looked
    // for under the temporary folder.
    Here[0] = "-ZvkProjectDir=" + Project.Path;
    hv::FZvkCommandLine::SetArguments(Here);
    FZvkCourseCatalog::Get().MarkForRescan();
    MakeMenu();
    Courses->LoadCoursePictures();
    Courses->LoadGunPictures();
    // The pictures are loaded by now. Restoring the arguments before the first ASSERT means a
    // failure below cannot leave the changed ones in place.
    hv::FZvkCommandLine::SetArguments(Arguments);

    // No picture, a damaged one, and a good one.
    ASSERT_NE(Courses->CoursePicture("hv_vector"), nullptr);
    EXPECT_NE(Courses->CoursePicture("HV_Vector"), nullptr) << "letter case ignored";
    EXPECT_EQ(Courses->CoursePicture("hv_aperture"), nullptr);
    EXPECT_EQ(Courses->CoursePicture("hv_undercurrent"), nullptr);
    const hv::UiBrush& Brush = *Courses->CoursePicture("hv_vector");
    EXPECT_EQ(Brush.ImageSize.X, 8.0f) << "drawn in its own proportions";
    EXPECT_EQ(Brush.ImageSize.Y, 4.0f);
    ASSERT_NE(Brush.Image, nullptr);
    EXPECT_EQ(Brush.Image->SizeX, 8) << "the picture's own pixels";
    EXPECT_EQ(Brush.Image->SizeY, 4);
    if (ZvkQuakeArsenalOnly())
        EXPECT_TRUE(Courses->GunPictures.empty()) << "no gun pictures with the Quake III arsenal alone";
    else
    {
        // Only the good picture has an entry; the damaged one adds no key with an empty value.
        EXPECT_EQ(Keys(Courses->GunPictures), std::vector<std::string>{ZvkGunInfoAt(1).Id});
        // A gun picture is drawn at 256 by 144 although its file is 4 by 4, where a course picture
        // keeps its own size.
        EXPECT_EQ(Courses->GunPictures.begin()->second->ImageSize.X, 256.0f);
        EXPECT_EQ(Courses->GunPictures.begin()->second->ImageSize.Y, 144.0f);
    }
}

TEST_F(FZvkMenuCoursesTest, OfflineTheMenuStartsFromTheLastCourse)
{
    StartGame();
    MakeMenu();
    FZvkPreferences Stored = FZvkLocalProfile::Get().GetPreferences();
    // A stored name matches without its "hv_" and in any letter case, while an unknown one falls
    // back to hv_vector.
    for (const auto& [Last, Expected] : std::vector<std::pair<std::string, std::string>>{{"First_Steps", "hv_first_steps"},
                                                                                       {"no such course", "hv_vector"}})
    {
        Stored.lastCourse = Last;
        ASSERT_TRUE(FZvkLocalProfile::Get().Save(Stored));
        EXPECT_EQ(Courses->DefaultCourseId(), Expected) << Last;
    }
    EXPECT_EQ(Courses->BoardCourseId(), Pending->SelectedCourseId) << "not racing: the Local page's course";
}

TEST_F(FZvkMenuCoursesTest, TheBoardNoteExplainsWhereRunsAreSaved)
{
    StartGame();
    AddWeaponsCourse();
    MakeMenu();
    struct FCase
    {
        const char* What;
        const char* Course;
        const char* Style;
        const char* Set;
        const char* Note;
    };
    const std::string Boomway = "Boomway hands out its own weapons, so it keeps its own leaderboards. Your choice applies on every other course.";
    // The stored style LEGACY appears as VQ3 in the notes.
    const FCase Cases[] = {
        {"no modifiers", "hv_first_steps", "CPM", "", "No modifiers: the standard CPM leaderboards."},
        {"no modifiers on another style", "hv_first_steps", "LEGACY", "", "No modifiers: the standard VQ3 leaderboards."},
        {"a set offline", "hv_first_steps", "LEGACY", "RL",
         "Leaderboards of their own, apart from VQ3's. Changing the set restarts your run at the spawn."},
        {"a set on a course with its own weapons", "hv_boomway", "CPM", "RL", nullptr},
        {"Force Jump on a course with its own weapons", "hv_boomway", "CPM", "RLFJ", " Force Jump uses a separate FJ1 leaderboard."},
    };
    for (const FCase& Case : Cases)
    {
        Pending->SelectedCourseId = Case.Course;
        Pending->PendingPreferences.movement = Case.Style;
        Pending->PendingPreferences.movementWeapons = Case.Set;
        // On hv_boomway the note is added to the fixed sentence, and a null note means that
        // sentence alone. On other courses Note is the whole text and must not be null, since a
        // string cannot be built from a null pointer.
        const std::string Expected = std::string_view(Case.Course) == "hv_boomway" ? Boomway + (Case.Note ? Case.Note : "") : Case.Note;
        EXPECT_EQ(Courses->BoardAvailabilityNote(), Expected) << Case.What;
    }
    Pending->SelectedCourseId = "hv_boomway";
    Pending->PendingPreferences.movementWeapons = "RLFJ";
    // RLFJ gives 5 on an ordinary course, 4 + 1. Here the 1 for the weapon is dropped and the 4
    // for Force Jump stays.
    EXPECT_EQ(Courses->PendingModifierMask(), 4u) << "the course keeps only Force Jump and Haste";
    Pending->SelectedCourseId = "hv_first_steps";
    EXPECT_EQ(Courses->PendingModifierMask(), 5u);
}

TEST_F(FZvkMenuCoursesTest, RacingTheNoteSaysWhatApplyWillDo)
{
    StartGame();
    LeaveMenu();
    MakeMenu();
    // The hook reads this flag when asked, so it may be set after MakeMenu.
    bInRace = true;
    Pending->PendingPreferences.movement = "LEGACY";
    EXPECT_EQ(Courses->BoardAvailabilityNote(), "Apply restarts your run at the spawn on VQ3, as a style change does.");
    EXPECT_EQ(Courses->BoardCourseId(), Pawn->GetCourseId()) << "racing: the course raced";
}

TEST_F(FZvkMenuCoursesTest, AServerWithoutForceJumpBoardsIsNamedFirst)
{
    StartGame();
    AddWeaponsCourse();
    JoinStandIn(RacerOptions({}));
    MakeMenu();
    // On a course with its own weapons the RL part does not count, so the note is about Force Jump
    // alone. The weapon set PG on an ordinary course further down gets the general sentence
    // instead.
    Pending->SelectedCourseId = "hv_boomway";
    Pending->PendingPreferences.movementWeapons = "RLFJ";
    EXPECT_EQ(Courses->BoardAvailabilityNote(), "This server has not enabled Force Jump boards yet. These runs are saved on this PC.");
    Pending->PendingPreferences.movementWeapons = "HS";
    EXPECT_EQ(Courses->BoardAvailabilityNote(), "This server has not enabled haste boards yet. These runs are saved on this PC.");
    Pending->SelectedCourseId = "hv_first_steps";
    Pending->PendingPreferences.movementWeapons = "PG";
    EXPECT_EQ(Courses->BoardAvailabilityNote(), "This server keeps standard leaderboards only, so these runs are saved on this PC.");
    EXPECT_EQ(Courses->MenuCourseList().size(), FZvkCourseCatalog::Get().GetCourseIds().size())
        << "a server without map sessions offers only the courses on this PC";
}

TEST_F(FZvkMenuCoursesTest, PendingBoardRunsNeedTheCourseFile)
{
    StartGame();
    MakeMenu();
    EXPECT_TRUE(Courses->PendingBoardRuns("hv_undercurrent").empty()) << "no course file on this PC";
    FZvkLocalProfile& Store = FZvkLocalProfile::Get();
    const std::string Path = Profile("maps/hv_first_steps.map");
    // Runs are stored under the hash of the map file, so a hash of 0 would make the rest of the
    // test meaningless.
    const uint32_t MapHash = ZvkGetMapFileHash(Path);
    ASSERT_NE(MapHash, 0u);
    // The rules hash is built from the CPM style with no modifiers and has to agree with the
    // pending preferences set below, or the board would find no rows.
    const uint32_t RulesHash = ZvkCourseRulesHash("hv_first_steps", "CPM", "");
    // Ada has two runs, the slower one stored first, so the board must pick her best time and not
    // her first or last by chance of order alone.
    for (const auto& [Player, Seconds] : std::vector<std::pair<std::string, double>>{{"Ada", 12.5}, {"Ada", 11.0}, {"Bo", 13.0}})
        ASSERT_TRUE(Store.AddCompletedRun({.Course = "hv_first_steps", .Mode = "CPM", .MapHash = MapHash, .RulesHash = RulesHash,
                                           .PlayerName = Player, .Seconds = Seconds}))
            << Store.GetLastError();
    Pending->PendingPreferences.movement = "CPM";
    Pending->PendingPreferences.movementWeapons = "";
    const std::vector<FZvkRunRecord> Rows = Courses->PendingBoardRuns("hv_first_steps");
    // Three runs become two rows, fastest first: Ada with 11.0, then Bo with 13.0.
    ASSERT_EQ(Rows.size(), 2u) << "one row per racer";
    EXPECT_EQ(Rows[0].player, "Ada");
    EXPECT_DOUBLE_EQ(Rows[0].seconds, 11.0);
    EXPECT_EQ(Rows[1].player, "Bo");
    // Only the pending style changes; the stored runs stay as they are and simply no longer match.
    Pending->PendingPreferences.movement = "LEGACY";
    EXPECT_TRUE(Courses->PendingBoardRuns("hv_first_steps").empty()) << "another style is another board";
}
