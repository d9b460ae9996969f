// The pawn's mode: which modes stand together after each transition, which
// one leads, and the overlays over them, worked out by hand from what the
// spectator, noclip, editor and pose commands do.
#include "Game/Pawn/Public/ZvkPawnMode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using M = EZvkPawnMode;
using O = EZvkPawnOverlay;

// The entered modes as letters in a fixed order (S, E, N, P), or "race".
std::string Entered(const FZvkPawnMode& Mode)
{
    std::string Letters;
    for (const auto& [Which, Letter] : {std::pair{M::Spectate, 'S'}, {M::Editor, 'E'}, {M::Noclip, 'N'}, {M::Posed, 'P'}})
        if (Mode.Is(Which))
            Letters += Letter;
    // Race has no letter of its own, so an empty string stands for it.
    return Letters.empty() ? "race" : Letters;
}

// The order of the list matters, because entering a mode can end one entered earlier: {Noclip,
// Posed} leaves both standing, {Posed, Noclip} leaves Noclip alone.
FZvkPawnMode EnteredInTurn(const std::vector<M>& Modes)
{
    FZvkPawnMode Mode;
    for (M Which : Modes)
        Mode.Enter(Which);
    return Mode;
}

// One row of the transition table. The Before modes are entered in turn on a fresh object, then a
// single Enter or Leave of Which is applied; After is compared with the letters from Entered and
// Leads with Current().
struct FStep
{
    const char* Name;
    std::vector<M> Before;
    bool bEnter;
    M Which;
    const char* After;
    M Leads;
};

// The rows also fix who leads when modes stand together: Spectate before Editor and Posed, Editor
// before Posed, Noclip before Posed. Posed leads only when it stands alone.
TEST(ZvkPawnMode, TransitionsKeepTheModesThatStandTogetherAndEndTheOthers)
{
    // In the row that enters Spectate a second time, Enter runs its Leave calls again, so the pose
    // laid over spectating is gone and "SP" becomes "S".
    const std::vector<FStep> Steps = {
        {"spectating from the race", {}, true, M::Spectate, "S", M::Spectate},
        {"the editor from the race", {}, true, M::Editor, "E", M::Editor},
        {"noclip from the race", {}, true, M::Noclip, "N", M::Noclip},
        {"a pose from the race", {}, true, M::Posed, "P", M::Posed},
        {"spectating ends the flight", {M::Noclip}, true, M::Spectate, "S", M::Spectate},
        {"spectating ends the pose", {M::Posed}, true, M::Spectate, "S", M::Spectate},
        {"spectating ends a pose taken in flight", {M::Noclip, M::Posed}, true, M::Spectate, "S", M::Spectate},
        {"noclip ends the pose", {M::Posed}, true, M::Noclip, "N", M::Noclip},
        {"the editor stays open under spectating", {M::Editor}, true, M::Spectate, "SE", M::Spectate},
        {"a pose over the editor", {M::Editor}, true, M::Posed, "EP", M::Editor},
        {"the editor opens under a pose", {M::Posed}, true, M::Editor, "EP", M::Editor},
        {"a pose over spectating", {M::Spectate}, true, M::Posed, "SP", M::Spectate},
        {"a pose in flight", {M::Noclip}, true, M::Posed, "NP", M::Noclip},
        {"spectating again changes nothing", {M::Spectate, M::Posed}, true, M::Spectate, "S", M::Spectate},
        {"the race leaves every mode", {M::Editor, M::Spectate, M::Posed}, true, M::Race, "race", M::Race},
        {"leaving spectating uncovers the editor", {M::Editor, M::Spectate}, false, M::Spectate, "E", M::Editor},
        {"leaving the editor keeps spectating and the pose", {M::Editor, M::Spectate, M::Posed}, false, M::Editor, "SP", M::Spectate},
        {"leaving the pose uncovers the editor", {M::Editor, M::Posed}, false, M::Posed, "E", M::Editor},
        {"leaving the flight keeps its pose", {M::Noclip, M::Posed}, false, M::Noclip, "P", M::Posed},
        {"leaving a mode not entered", {M::Editor}, false, M::Noclip, "E", M::Editor},
        {"leaving the race changes nothing", {M::Spectate}, false, M::Race, "S", M::Spectate},
    };
    for (const FStep& Step : Steps)
    {
        FZvkPawnMode Mode = EnteredInTurn(Step.Before);
        Step.bEnter ? Mode.Enter(Step.Which) : Mode.Leave(Step.Which);
        EXPECT_EQ(Entered(Mode), Step.After) << Step.Name;
        EXPECT_EQ(Mode.Current(), Step.Leads) << Step.Name;
        // Is(Race) has to be true exactly when no other mode is entered, so it is checked against
        // the expected leader in each row.
        EXPECT_EQ(Mode.Is(M::Race), Step.Leads == M::Race) << Step.Name;
    }
}

TEST(ZvkPawnMode, OverlaysStandOverEveryModeAndOutlastItsChanges)
{
    for (M Which : {M::Race, M::Spectate, M::Editor, M::Noclip, M::Posed})
    {
        FZvkPawnMode Mode = EnteredInTurn({Which});
        EXPECT_FALSE(Mode.AnyOverlay());
        Mode.Open(O::Menu);
        Mode.Open(O::Console);
        EXPECT_EQ(Mode.Current(), Which) << "an overlay leaves the mode under it";
        // Entering and leaving Spectate changes the modes in different ways per row: from Noclip
        // it ends the flight and falls back to the race, from Editor it uncovers the editor again.
        // The overlays must come through both.
        Mode.Enter(M::Spectate);
        Mode.Leave(M::Spectate);
        EXPECT_TRUE(Mode.HasOverlay(O::Menu));
        EXPECT_TRUE(Mode.HasOverlay(O::Console));
        // Chat was not opened, so this would fail if two overlays shared a bit.
        EXPECT_FALSE(Mode.HasOverlay(O::Chat));
    }
}

TEST(ZvkPawnMode, EachOverlayOpensAndClosesOnItsOwn)
{
    struct FCase
    {
        O Overlay;
        bool bTyping;
    };
    for (const FCase& Case : {FCase{O::Menu, false}, FCase{O::Console, true}, FCase{O::Chat, true}})
    {
        FZvkPawnMode Mode;
        // The menu is opened first so that closing it leaves just the row's overlay. In the menu's
        // own row both calls set the same bit and one Close clears it, as opens are not counted.
        Mode.Open(O::Menu);
        Mode.Open(Case.Overlay);
        Mode.Close(O::Menu);
        EXPECT_EQ(Mode.HasOverlay(Case.Overlay), Case.Overlay != O::Menu);
        EXPECT_EQ(Mode.AnyOverlay(), Case.Overlay != O::Menu);
        EXPECT_EQ(Mode.IsTyping(), Case.bTyping);
        // This brings the menu back in its own row and repeats an open overlay in the others, so
        // the typing check below also sees an open menu.
        Mode.Open(Case.Overlay);
        EXPECT_TRUE(Mode.AnyOverlay());
        EXPECT_EQ(Mode.IsTyping(), Case.bTyping) << "the menus are not typed in";
        Mode.Close(Case.Overlay);
        EXPECT_FALSE(Mode.AnyOverlay());
        EXPECT_TRUE(Mode.Is(M::Race)) << "overlays are not modes";
    }
}
}
