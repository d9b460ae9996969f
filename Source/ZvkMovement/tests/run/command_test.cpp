// The command held keys give: moves scaled and rounded, walking's pace
// under each style and Force Jump version, and the jump and grip buttons,
// every value worked out by hand.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "zvk.h"

namespace {

// One row of the table: the style, loadout and Force Jump version that shape the rules, the keys
// held, and the command expected from them. The keys are written as forward axis, right axis,
// jump, crouch, walk, so {1.0f, 0.3f, 0, 0, 1} walks forward and a little to the right.
struct KeyCase {
    const char *label;
    uint32_t style;
    uint32_t loadout;
    int32_t forcejump_version;
    zvk_keys keys;
    std::vector<int32_t> want; // forward, right, up, buttons
};

constexpr uint32_t kFJ = ZVK_LOADOUT_FJ;
// Signed like the elements of want, which hold the button bits next to the moves.
constexpr int32_t kJump = ZVK_BUTTON_JUMP, kGrip = ZVK_BUTTON_GRIP;

// Many rows differ from a neighbour in one input, so a failure points at the rule that moved:
// Force Jump versions 4, 5 and 6 bracket the FLUX changes, and the CPM rows show which of them
// belong to FLUX alone. Scaling comes before the limit: walking at axis -3 gives 64 x -3 = -192,
// held to -64.
TEST(CommandFromKeys, TheKeysGiveTheMovesAndButtonsWorkedOutByHand)
{
    // Moves are floor(scale x axis + 0.5) within -scale..scale: 127 x 0.5 =
    // 63.5 -> 64, -63.5 -> -63; 64 x 0.3 = 19.2 -> 19; 46 x -0.5 = -23 -> -23.
    const std::vector<KeyCase> cases = {
        {"full forward", ZVK_STYLE_CPM, 0, 0, {1.0f, 0.0f, 0, 0, 0}, {127, 0, 0, 0}},
        {"halves round half up", ZVK_STYLE_CPM, 0, 0, {0.5f, -0.5f, 0, 0, 0}, {64, -63, 0, 0}},
        {"past full is full", ZVK_STYLE_LEGACY, 0, 0, {1.5f, -2.0f, 0, 0, 0}, {127, -127, 0, 0}},
        {"walking", ZVK_STYLE_CPM, 0, 0, {1.0f, 0.3f, 0, 0, 1}, {64, 19, 0, 0}},
        {"walking past full", ZVK_STYLE_CPM, 0, 0, {-3.0f, 0.0f, 0, 0, 1}, {-64, 0, 0, 0}},
        {"jump", ZVK_STYLE_CPM, 0, 0, {0.0f, 0.0f, 1, 0, 0}, {0, 0, 127, kJump}},
        {"crouch", ZVK_STYLE_CPM, 0, 0, {0.0f, 0.0f, 0, 1, 0}, {0, 0, -127, 0}},
        {"walking crouch", ZVK_STYLE_CPM, 0, 0, {0.0f, 0.0f, 0, 1, 1}, {0, 0, -64, 0}},
        {"jump wins over crouch", ZVK_STYLE_FLUX, 0, 0, {0.0f, 0.0f, 1, 1, 0}, {0, 0, 127, kJump}},
        // Walk speed under Force Jump: FLUX from version 5 on walks at 46.
        {"FLUX Force Jump 5 walks at 46 and grips", ZVK_STYLE_FLUX, kFJ, 5, {1.0f, -0.5f, 0, 0, 1},
         {46, -23, 0, kGrip}},
        {"FLUX Force Jump 6 walks at 46 without grip", ZVK_STYLE_FLUX, kFJ, 6, {1.0f, 0.0f, 0, 0, 1}, {46, 0, 0, 0}},
        {"FLUX Force Jump 4 walks at 64", ZVK_STYLE_FLUX, kFJ, 4, {1.0f, 0.0f, 0, 0, 1}, {64, 0, 0, 0}},
        {"FLUX without Force Jump walks at 64", ZVK_STYLE_FLUX, 0, 5, {1.0f, 0.0f, 0, 0, 1}, {64, 0, 0, 0}},
        {"CPM Force Jump 5 walks at 64 and grips", ZVK_STYLE_CPM, kFJ, 5, {1.0f, 0.0f, 0, 0, 1}, {64, 0, 0, kGrip}},
        {"FLUX Force Jump 5 walking crouch", ZVK_STYLE_FLUX, kFJ, 5, {0.0f, 0.0f, 0, 1, 1}, {0, 0, -46, kGrip}},
        // The version 5 jump suppression: crouching holds FLUX's jump back.
        {"FLUX Force Jump 5 jump and crouch: no jump", ZVK_STYLE_FLUX, kFJ, 5, {0.0f, 0.0f, 1, 1, 0}, {0, 0, 0, 0}},
        {"FLUX Force Jump 6 jump and crouch: no up move, the button stays", ZVK_STYLE_FLUX, kFJ, 6,
         {0.0f, 0.0f, 1, 1, 0}, {0, 0, 0, kJump}},
        {"FLUX Force Jump 4 jump and crouch jumps", ZVK_STYLE_FLUX, kFJ, 4, {0.0f, 0.0f, 1, 1, 0}, {0, 0, 127, kJump}},
        {"CPM Force Jump 5 jump and crouch jumps", ZVK_STYLE_CPM, kFJ, 5, {0.0f, 0.0f, 1, 1, 0}, {0, 0, 127, kJump}},
        {"FLUX Force Jump 5 jump alone", ZVK_STYLE_FLUX, kFJ, 5, {0.0f, 0.0f, 1, 0, 0}, {0, 0, 127, kJump}},
        {"walking SLICK grips", ZVK_STYLE_SLICK, 0, 0, {0.0f, 0.0f, 0, 0, 1}, {0, 0, 0, kGrip}},
        {"SLICK without walking does not grip", ZVK_STYLE_SLICK, 0, 0, {1.0f, 0.0f, 0, 0, 0}, {127, 0, 0, 0}},
        {"walking LEGACY does not grip", ZVK_STYLE_LEGACY, 0, 0, {0.0f, 0.0f, 0, 0, 1}, {0, 0, 0, 0}},
    };
    for (const KeyCase &c : cases) {
        zvk_rules rules;
        // The record is declared without an initialiser, so the defaults go in first and the
        // case's loadout and version replace theirs afterwards.
        zvk_rules_defaults(&rules, c.style);
        rules.loadout = c.loadout;
        rules.forcejump_version = c.forcejump_version;
        const zvk_usercmd cmd = zvk_command_from_keys(&rules, &c.keys);
        // Compared as one vector, so a failure prints all four values together. The cast is needed
        // because braces refuse to narrow an unsigned variable to int32_t.
        EXPECT_EQ((std::vector<int32_t>{cmd.forwardmove, cmd.rightmove, cmd.upmove, static_cast<int32_t>(cmd.buttons)}),
                  c.want)
            << c.label;
        // Read from the rules instead of a fixed 8, so the check follows whatever tick length the
        // defaults set.
        EXPECT_EQ(cmd.msec, rules.command_msec) << c.label;
        // Keys carry no view direction, so pitch and yaw stay zero in each case.
        EXPECT_EQ(cmd.angles[0], 0.0f);
        EXPECT_EQ(cmd.angles[1], 0.0f);
        EXPECT_EQ(cmd.spare, 0);
    }
}

TEST(CommandFromKeys, MissingRecordsAndANaNAxisGiveNoSurprise)
{
    // No rules: the defaults' pace (walking 64, no grip) and an 8 ms tick.
    const zvk_keys walk{1.0f, 0.0f, 0, 0, 1};
    zvk_usercmd cmd = zvk_command_from_keys(nullptr, &walk);
    EXPECT_EQ(cmd.forwardmove, 64);
    EXPECT_EQ(cmd.buttons, 0u);
    EXPECT_EQ(cmd.msec, 8);
    zvk_rules rules;
    zvk_rules_defaults(&rules, ZVK_STYLE_CPM);
    // Null keys count as no key held: no move and no button.
    cmd = zvk_command_from_keys(&rules, nullptr);
    EXPECT_EQ(cmd.forwardmove, 0);
    EXPECT_EQ(cmd.upmove, 0);
    EXPECT_EQ(cmd.buttons, 0u);
    // Only the forward axis is NaN. It fails every ordered comparison, so a plain range check can
    // let it through, and converting it to an integer is undefined. It has to end as 0, while the
    // right axis beside it still gives its full 127.
    const zvk_keys nan{std::numeric_limits<float>::quiet_NaN(), 1.0f, 0, 0, 0};
    cmd = zvk_command_from_keys(&rules, &nan);
    EXPECT_EQ(cmd.forwardmove, 0);
    EXPECT_EQ(cmd.rightmove, 127);
}

}  // namespace
