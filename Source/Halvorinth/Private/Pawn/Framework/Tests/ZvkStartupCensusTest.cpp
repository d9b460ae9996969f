// The game started as the game program starts it, headless, from the
// project's own start-up map: which subsystem slots of the pawn and which
// process-wide sources still hold their null forms once the play has begun.
// A slot whose subsystem is built is filled at the start; only those whose
// subsystem is still to come stand empty, and the lobby's until the first
// server is joined.
#include "ZvkPawnTestFixture.h"

#include "Game/Demos/Public/Slots/ZvkPlayerIdentitySource.h"
#include "Game/Figures/Public/Slots/ZvkFigureWeapons.h"
#include "Game/FrontEnd/Public/Slots/ZvkConsoleWindowMaker.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Pawn/Public/ZvkPawnStartSteps.h"

#include <iostream>
#include <regex>

namespace
{
struct FZvkSlotCensus
{
    const char* Slot;
    bool bNullForm;
    // Why it stands empty at the start; null for a slot that must be filled.
    const char* WhyEmpty;
};

constexpr const char* ToCome = "its subsystem is still to come";

std::vector<FZvkSlotCensus> PawnSlots(const AZvkPawn& Pawn)
{
    return {
        {"Sounds", Pawn.Sounds.HoldsNullForm(), nullptr},
        {"ViewHelpers", Pawn.ViewHelpers.HoldsNullForm(), nullptr},
        {"LevelCourse", Pawn.LevelCourse.HoldsNullForm(), nullptr},
        {"OriginalLook", Pawn.OriginalLook.HoldsNullForm(), nullptr},
        {"QuakeEffects", Pawn.QuakeEffects.HoldsNullForm(), nullptr},
        {"FrontEnd", Pawn.FrontEnd.HoldsNullForm(), nullptr},
        {"ConsoleWindow", Pawn.ConsoleWindow.HoldsNullForm(), "headless: the console window needs the window's widgets"},
        {"Figures", Pawn.Figures.HoldsNullForm(), nullptr},
        {"HudLink", Pawn.HudLink.HoldsNullForm(), nullptr},
        {"Demos", Pawn.Demos.HoldsNullForm(), nullptr},
        {"DemoPlayback", Pawn.DemoPlayback.HoldsNullForm(), nullptr},
        {"Weapons", Pawn.Weapons.HoldsNullForm(), nullptr},
        {"PracticeTools", Pawn.PracticeTools.HoldsNullForm(), nullptr},
        {"SavedPositions", Pawn.SavedPositions.HoldsNullForm(), nullptr},
        {"LobbyClient", Pawn.LobbyClient.HoldsNullForm(), nullptr},
        {"LagometerNet", Pawn.LagometerNet.HoldsNullForm(), nullptr},
        {"KeyActions", Pawn.KeyActions.HoldsNullForm(), nullptr},
        {"CourseEditor", Pawn.CourseEditor.HoldsNullForm(), nullptr},
        {"DebugScreen", Pawn.DebugScreen.HoldsNullForm(), ToCome},
        {"Spectating", Pawn.Spectating.HoldsNullForm(), nullptr},
        {"PrivateMessages", Pawn.PrivateMessages.HoldsNullForm(), ToCome},
        {"ServerRoster", Pawn.ServerRoster.HoldsNullForm(), nullptr},
        {"InputWindows", Pawn.InputWindows.HoldsNullForm(), ToCome},
        {"ServerCommands", Pawn.ServerCommands.HoldsNullForm(), nullptr},
        {"Downloads", Pawn.Downloads.HoldsNullForm(), nullptr},
        {"ShotWatchers", Pawn.ShotWatchers.HoldsNullForm(), nullptr},
    };
}

std::vector<FZvkSlotCensus> ProcessWideSources()
{
    return {
        {"player identity", ZvkHoldsNullPlayerIdentity(), nullptr},
        {"icon art", ZvkIconArt().HoldsNullForm(), nullptr},
        {"console window maker", ZvkConsoleWindowMaker().HoldsNullForm(), nullptr},
        {"figure weapons", ZvkFigureWeapons().HoldsNullForm(), nullptr},
    };
}

// The slots the pawn's header declares, counted from its text, so that a
// slot added there without a row here is noticed.
size_t DeclaredPawnSlots()
{
    const std::string Header = ZvkTestReadFile(ZvkSourceRoot + "/Source/Halvorinth/Private/Pawn/Public/ZvkPawn.h");
    const std::regex Declaration(R"(\n\s*TZvkSubsystemSlot<)");
    return static_cast<size_t>(std::distance(std::sregex_iterator(Header.begin(), Header.end(), Declaration), std::sregex_iterator()));
}

class FZvkStartupCensus : public FZvkGameTest
{
protected:
    void ExpectAsCounted(const std::vector<FZvkSlotCensus>& Census, const char* Holder)
    {
        for (const FZvkSlotCensus& Row : Census)
        {
            if (Row.bNullForm)
                std::cout << Holder << " " << Row.Slot << ": null form (" << (Row.WhyEmpty ? Row.WhyEmpty : "its subsystem is built") << ")\n";
            EXPECT_EQ(Row.bNullForm, Row.WhyEmpty != nullptr)
                << Holder << " " << Row.Slot << (Row.bNullForm ? " holds its null form, though its subsystem is built" : " is filled: its row says why it should not be");
        }
    }
};
}

TEST_F(FZvkStartupCensus, OnlyTheSlotsOfSubsystemsStillToComeHoldTheirNullFormsAtTheStart)
{
    StartGame();
    Game->Step(1, 0.008f);
    const std::vector<FZvkSlotCensus> Slots = PawnSlots(*Pawn);
    ASSERT_EQ(Slots.size(), DeclaredPawnSlots()) << "every slot of the pawn has its row";
    ExpectAsCounted(Slots, "pawn");
    ExpectAsCounted(ProcessWideSources(), "process-wide");
    EXPECT_EQ(ZvkPawnStartStepNames(),
              (std::vector<std::string>{"console window", "demos", "desktop", "figure weapons", "figures", "gameplay feeds", "hud link",
                                        "icon art", "level course", "lobby", "original look", "player identity", "quake effects",
                                        "server course downloads"}));
}

TEST_F(FZvkStartupCensus, TheEndOfPlayPutsTheNullIdentityBack)
{
    ASSERT_TRUE(ZvkHoldsNullPlayerIdentity());
    StartGame();
    EXPECT_FALSE(ZvkHoldsNullPlayerIdentity());
    Game->Stop();
    EXPECT_TRUE(ZvkHoldsNullPlayerIdentity()) << "a game that ended leaves no identity behind";
    StartGame();
    EXPECT_FALSE(ZvkHoldsNullPlayerIdentity()) << "the next game puts it in again";
}

TEST_F(FZvkStartupCensus, TheEndOfPlayTakesTheConsoleWindowMakerOut)
{
    ASSERT_TRUE(ZvkConsoleWindowMaker().HoldsNullForm());
    StartGame();
    EXPECT_FALSE(ZvkConsoleWindowMaker().HoldsNullForm());
    Game->Stop();
    EXPECT_TRUE(ZvkConsoleWindowMaker().HoldsNullForm()) << "no window is made for a pawn after its play";
}
