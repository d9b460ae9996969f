/*
 * Drives the modifier legend through a UI driver without a real window and reads its widgets back
 * by tag. The tests cover the hint texts with and without a key lookup, the alternating row fills,
 * and the window description that wraps the legend. Widgets are looked up after a frame has run,
 * and a changed binding shows only after the next one.
 */
#include "Game/Desktop/Public/Tests/ZvkWidgetLabel.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/QuickMenu/Public/ZvkModLegend.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// The row's tag sits on the size box and the band is its child. Null when the row does not exist
// or its child is not a bevel box.
std::shared_ptr<SZvkBevelBox> BandOf(const hv::UiDriver& Driver, int32_t Row)
{
    std::shared_ptr<SZvkBevelBox> Band;
    if (const auto Box = Driver.Find("Legend.Row" + std::to_string(Row)))
        Box->ForEachChild([&](const std::shared_ptr<hv::Widget>& Child) { Band = std::dynamic_pointer_cast<SZvkBevelBox>(Child); });
    return Band;
}
}

TEST(ModifierLegend, KeyRowsFollowTheBindingsLiveAndFallBackWhenNoneIsKnown)
{
    // The transparent comparison lets the lookup search by string_view. The lambda holds the map
    // by reference, so later changes to it reach the legend.
    std::map<std::string, std::string, std::less<>> Keys = {{"Q3Grenade", ""}, {"Hook", "MOUSE4"}};
    hv::UiDriver Driver;
    Driver.AddLayer(SZvkModLegend::Make([&Keys](std::string_view Action) {
        const auto Found = Keys.find(Action);
        return Found == Keys.end() ? std::string() : Found->second;
    }));
    Driver.Frame();
    // The null entries are rows 4 and 5, whose hints come from the key lookup and are checked
    // separately.
    const char* Fixed[] = {"/loadout rl", "/loadout pg", "Loadout settings", "/loadout hs", nullptr, nullptr, "/loadout off"};
    for (int32_t Row = 0; Row < 7; ++Row)
    {
        if (Fixed[Row])
        {
            EXPECT_EQ(Driver.TextOf("Legend.Hint" + std::to_string(Row)), Fixed[Row]) << Row;
        }
    }
    EXPECT_EQ(Driver.TextOf("Legend.Hint4"), "Unbound") << "no key for grenades";
    EXPECT_EQ(Driver.TextOf("Legend.Hint5"), "MOUSE4");

    // Only the map changes, not the widget: the hint is a bound text that asks for the key again.
    Keys["Hook"] = "E";
    Driver.Frame();
    EXPECT_EQ(Driver.TextOf("Legend.Hint5"), "E") << "rebound while open";

    hv::UiDriver Plain;
    // An empty function means that no lookup exists, which differs from a lookup that finds no
    // key: the hint names the settings page instead of "Unbound".
    Plain.AddLayer(SZvkModLegend::Make({}));
    Plain.Frame();
    EXPECT_EQ(Plain.TextOf("Legend.Hint4"), "Controls settings");
    EXPECT_EQ(Plain.TextOf("Legend.Hint5"), "Controls settings");
    EXPECT_EQ(Plain.TextOf("Legend.Hint0"), "/loadout rl");
}

TEST(ModifierLegend, RowsAreBandsOfTwoFillsInTheirOrder)
{
    hv::UiDriver Driver;
    Driver.AddLayer(SZvkModLegend::Make({}));
    Driver.Frame();
    const char* Names[] = {"Rocket launcher", "Plasma gun", "Force jump", "Haste", "Grenade launcher", "Grappling hook", "No modifiers"};
    // Rows 0 and 1 serve as the patterns: 2, 4 and 6 must match the first colour, 3 and 5 the
    // second.
    const auto First = BandOf(Driver, 0);
    const auto Second = BandOf(Driver, 1);
    ASSERT_TRUE(First && Second);
    for (int32_t Row = 0; Row < 7; ++Row)
    {
        EXPECT_EQ(ZvkLabelOf(Driver, "Legend.Row" + std::to_string(Row)), Names[Row]);
        EXPECT_EQ(Driver.GeometryOf("Legend.Row" + std::to_string(Row)).H, 44.0f) << Row;
        const auto Band = BandOf(Driver, Row);
        ASSERT_TRUE(Band) << Row;
        EXPECT_EQ(Band->Bevel.Get(), 0) << Row;
        EXPECT_EQ(Band->Fill.Get().Kind, EZvkFillKind::Solid) << Row;
        const auto& Same = Row % 2 == 0 ? First : Second;
        EXPECT_EQ(Band->Fill.Get().Color, Same->Fill.Get().Color) << Row;
    }
    // Rows count from 0, so a Row7 would be an eighth.
    EXPECT_FALSE(Driver.Find("Legend.Row7"));
}

TEST(ModifierLegend, TheWindowIsFixedInSizeAndShownInRacesToo)
{
    const FZvkWindowSpec Spec = ZvkMakeModifierLegendWindow({});
    EXPECT_EQ(Spec.Id, "Win.ModifierLegend");
    EXPECT_EQ(Spec.Title.Get(), "Modifier legend");
    EXPECT_EQ(Spec.Icon, "help");
    EXPECT_EQ(Spec.Position.X, 1290.0);
    EXPECT_EQ(Spec.Position.Y, 200.0);
    EXPECT_EQ(Spec.Size.X, 580.0);
    // The height follows the active UI font, so the test asks the style instead of fixing one
    // number.
    EXPECT_EQ(Spec.Size.Y, FZvkUiStyle::IsXoloniumUi() ? 442.0 : 426.0);
    EXPECT_FALSE(Spec.ShowMinimize);
    EXPECT_FALSE(Spec.ShowMaximize);
    EXPECT_TRUE(Spec.ShowClose);
    EXPECT_FALSE(Spec.ShowSizeGrip);
    EXPECT_TRUE(Spec.VisibleInSession);
    EXPECT_TRUE(Spec.VisibleOnDesktop);
    // Stops the test here on a wrong count, before the fields are indexed.
    ASSERT_EQ(Spec.StatusFields.size(), 2u);
    EXPECT_EQ(Spec.StatusFields[0].Text.Get(), "F1 in menus \xC2\xB7 rebound keys take priority");
    EXPECT_TRUE(Spec.StatusFields[0].Fill);
    EXPECT_EQ(Spec.StatusFields[1].Text.Get(), "Esc closes");
    EXPECT_FALSE(Spec.StatusFields[1].Fill);
    ASSERT_TRUE(Spec.Content);
    EXPECT_EQ(Spec.Content->Tag, "Legend");
}
