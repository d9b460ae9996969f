// Rules record, rules hash, styles, loadouts and the palette.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "movement/movement.h"

namespace {

// Builds the record the way the library does for a real tuning: defaults first, then the style's
// rules on top. Most hash tests start from this, so a field they don't touch has its tuned value,
// not zero.
zvk_rules TunedRules(uint32_t style, int32_t revision)
{
    zvk_tuning tuning;
    zvk_tuning_defaults(&tuning);
    // This has to follow zvk_tuning_defaults, which writes the revision itself from the
    // process-wide default. Setting it here makes the result independent of whatever
    // zvk_rules_set_default_revision last stored.
    tuning.revision = revision;
    zvk_rules rules;
    zvk_rules_apply_tuning(&rules, style, &tuning);
    return rules;
}

// A plain FNV-1a over an explicit little-endian byte stream, kept apart
// from the library so that a change of byte order or grouping shows.
struct ByteStream {
    // The stream in hash order. It is kept as bytes rather than a running hash so that a test can
    // check its length and reuse a prefix of it.
    std::vector<uint8_t> bytes;

    // Appends the low byte first whatever the host's byte order: 0x01020304 goes in as 04 03 02
    // 01.
    void Word(uint32_t w)
    {
        bytes.push_back(static_cast<uint8_t>(w));
        bytes.push_back(static_cast<uint8_t>(w >> 8));
        bytes.push_back(static_cast<uint8_t>(w >> 16));
        bytes.push_back(static_cast<uint8_t>(w >> 24));
    }
    void Int(int32_t v) { Word(static_cast<uint32_t>(v)); }
    // Hashes the bit pattern, not the value: 1.0f is 0x3F800000 and goes in as 00 00 80 3F. Two
    // floats that compare equal, such as 0.0f and -0.0f, therefore give different streams.
    void Float(float f) { Word(std::bit_cast<uint32_t>(f)); }
    // Takes its four bytes in stream order, so unlike Word nothing is reversed.
    void Tag(uint8_t a, uint8_t b, uint8_t c, uint8_t d) { bytes.insert(bytes.end(), {a, b, c, d}); }

    // Xor comes before the multiply, which is what makes it FNV-1a rather than FNV-1, and the
    // product wraps modulo 2^32. The start value is not the usual 32-bit FNV offset basis, so a
    // stock FNV-1a gives other results. An empty stream returns the start value.
    uint32_t Hash() const
    {
        uint32_t h = 0xFB69B604u;
        for (uint8_t b : bytes) {
            h ^= b;
            h *= 16777619u;
        }
        return h;
    }
};

} // namespace

TEST(RulesHash, MatchesPublishedValuesPerStyleAndRevision)
{
    struct Case {
        uint32_t style;
        int32_t revision;
        uint32_t hash;
    };
    // Revisions 2 and 3 share a hash in each style, and FLUX has one hash for all three. The
    // revision number itself is not hashed, only the fields it sets, and those only when their
    // group is on. A changed value here means that records identified by the old hash no longer
    // match.
    const Case cases[] = {
        {ZVK_STYLE_LEGACY, 1, 0xBB8CF75Fu}, {ZVK_STYLE_CPM, 1, 0x7B016E4Cu},
        {ZVK_STYLE_FLUX, 1, 0x625B0FD0u},   {ZVK_STYLE_SLICK, 1, 0xC3F68BE2u},
        {ZVK_STYLE_LEGACY, 2, 0x5EF23FCBu}, {ZVK_STYLE_CPM, 2, 0xDBBCA408u},
        {ZVK_STYLE_FLUX, 2, 0x625B0FD0u},   {ZVK_STYLE_SLICK, 2, 0x99B3FD62u},
        {ZVK_STYLE_LEGACY, 3, 0x5EF23FCBu}, {ZVK_STYLE_CPM, 3, 0xDBBCA408u},
        {ZVK_STYLE_FLUX, 3, 0x625B0FD0u},   {ZVK_STYLE_SLICK, 3, 0x99B3FD62u},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(zvk_style_name(c.style)) + " revision " + std::to_string(c.revision));
        zvk_rules rules = TunedRules(c.style, c.revision);
        EXPECT_EQ(zvk_rules_hash(&rules), c.hash);
    }
}

TEST(RulesHash, NoTuningRecordMeansDefaultTuning)
{
    for (uint32_t style = 0; style < 4; ++style) {
        // Both records start uninitialised and are compared byte by byte, so the call has to write
        // the whole record and not just the fields that differ from some default. The test holds
        // for any default revision, since both sides read the same one.
        zvk_rules with_null, with_defaults;
        zvk_rules_apply_tuning(&with_null, style, nullptr);
        zvk_tuning tuning;
        zvk_tuning_defaults(&tuning);
        zvk_rules_apply_tuning(&with_defaults, style, &tuning);
        EXPECT_EQ(0, std::memcmp(&with_null, &with_defaults, sizeof(zvk_rules))) << zvk_style_name(style);
    }
}

// Every conditional group of a record with all of them switched on, written
// out by hand in stream order.
TEST(RulesHash, EqualsIndependentByteStreamOfFixedRecord)
{
    zvk_rules r;
    // Zeroing first gives every field not set below, and any padding, a known value before part of
    // the record is copied into plain further down.
    std::memset(&r, 0, sizeof r);
    r.style = ZVK_STYLE_CPM;
    r.gravity_mode = -1;
    r.gravity = 800.0f;
    r.speed = 352.5f;
    r.accelerate = 15.0f;
    r.air_accelerate = 1.0f;
    r.friction = 6.0f;
    r.stop_speed = 100.0f;
    r.jump_velocity = 270.0f;
    r.step_size = 18.0f;
    r.min_walk_normal = 0.7f;
    r.overclip = 1.001f;
    r.duck_scale = 0.25f;
    r.snap_velocity = 1;
    r.command_msec = 8;
    r.auto_jump = 1;
    r.air_control = 300.0f;
    r.air_stop_accelerate = 2.5f;
    r.strafe_accelerate = 70.0f;
    r.strafe_wish_speed = 30.0f;
    r.ramp_jump = 1;
    r.boost_accelerate = 800.0f;
    r.boost_msec = 350;
    r.boost_fill_rate = 0.0007f;
    r.boost_cooldown_msec = 1000;
    r.boost_fill_cap = 350.0f;
    r.surf_accelerate = 150.0f;
    r.surf_wish_speed = 30.0f;
    r.rail_radius = 24.0f;
    r.rail_accelerate = 450.0f;
    r.glance_cos = 0.35f;
    r.glance_restore = 1.0f;
    r.wall_normal_z = 0.2f;
    r.rebound_scale = 0.5f;
    r.rebound_speed = 100.0f;
    r.flux_strafe_accelerate = 0.0f;
    r.flux_strafe_wish_speed = 0.0f;
    r.flux_stop_accelerate = 0.0f;
    // The other three FLUX fields are zero and the style is CPM, so this value alone switches the
    // FLUX group on. Being negative, it also shows that the group asks for non-zero, not for above
    // zero.
    r.flux_back_scale = -0.75f;
    r.land_msec = 250;
    r.land_fall_speed = 200.0f;
    r.double_jump_velocity = 0.0f;
    r.wall_kick_velocity = 0.0f;
    // Both velocities above are zero, so the push alone brings in the air jump and wall kick
    // group, with the two zeros written out as well.
    r.wall_kick_push = 190.0f;
    r.loadout = ZVK_LOADOUT_RL | ZVK_LOADOUT_FJ | ZVK_LOADOUT_HS;
    r.weapon_mode = 3;
    // This switch and the next differ on purpose in value, 1 and 0, so swapping them in the stream
    // changes the hash.
    r.mode3_switch = 1;
    r.knockback_rearm = 0;
    r.gameplay = 1;
    r.patches = 2;
    r.ignore_up_scale = 1;
    r.slope_landing_clip = 1;
    r.no_jump_into_slope = 1;
    r.slick_gravity = 1;
    r.knockback_ground_accel = 1;
    r.revision = 3;
    r.forcejump_version = 5;

    ByteStream s;
    // always: style to auto_jump
    s.Word(1);
    s.Int(-1);
    // Eleven floats from gravity to duck_scale. With style and gravity_mode before them and three
    // integers after, that makes the 16 words, or 64 bytes, that are hashed for every record.
    for (float f : {800.0f, 352.5f, 15.0f, 1.0f, 6.0f, 100.0f, 270.0f, 18.0f, 0.7f, 1.001f, 0.25f})
        s.Float(f);
    s.Int(1);
    s.Int(8);
    s.Int(1);
    // air control
    s.Word(1);
    // Some groups open with an extra word ahead of their values, 1 here, 5 for the rails and 3 for
    // landing, while others such as boost begin straight with their first value.
    for (float f : {300.0f, 2.5f, 70.0f, 30.0f})
        s.Float(f);
    // ramp_jump closes the air control group and is written a second time at the end of the FLUX
    // group. A record with both groups on hashes it twice.
    s.Int(1);
    // boost with cooldown and cap
    s.Float(800.0f);
    s.Int(350);
    // The fill rate sits between the boost duration and the cooldown. The cooldown and cap that
    // follow appear only because at least one of them is non-zero.
    s.Float(0.0007f);
    s.Int(1000);
    s.Float(350.0f);
    // surfing
    s.Float(150.0f);
    s.Float(30.0f);
    // rails
    s.Word(5);
    s.Float(24.0f);
    s.Float(450.0f);
    // glancing walls
    s.Float(0.35f);
    s.Float(1.0f);
    s.Float(0.2f);
    // rebound
    s.Float(0.5f);
    s.Float(100.0f);
    // air jumps and wall kicks
    s.Word(1);
    s.Float(0.0f);
    s.Float(0.0f);
    s.Float(190.0f);
    // FLUX fields (one set), then ramp_jump again
    s.Word(1);
    s.Float(0.0f);
    s.Float(0.0f);
    s.Float(0.0f);
    s.Float(-0.75f);
    s.Int(1);
    // landing
    s.Word(3);
    s.Int(250);
    s.Float(200.0f);
    // weapons: mode 3, RL
    s.Word(3);
    // The loadout is RL, FJ and HS, 1 + 4 + 8 = 13, but this word keeps only the RL and PG bits:
    // 13 & 3 = 1. Force Jump and haste enter through tags further down instead.
    s.Word(1);
    s.Int(1);
    s.Int(0);
    // From here on each switch is announced by a four-byte tag, so that two different switches
    // with the same value cannot produce the same bytes. Most tags are followed by the value; two
    // stand alone and count by their presence.
    s.Tag(0x50, 0x47, 0x33, 0x51);
    s.Int(1);
    s.Tag(0x4C, 0x4F, 0x43, 0x51);
    // The value 2 can only be patches, the one field of the record that holds 2.
    s.Int(2);
    s.Tag(0x06, 0x00, 0x4A, 0x46);
    s.Tag(0x31, 0x4E, 0x49, 0x4A);
    s.Int(1);
    s.Tag(0x31, 0x43, 0x4C, 0x53);
    s.Int(1);
    s.Tag(0x31, 0x48, 0x42, 0x4F);
    s.Int(1);
    s.Tag(0x31, 0x47, 0x57, 0x53);
    s.Int(1);
    s.Tag(0x31, 0x47, 0x50, 0x54);
    s.Int(1);
    s.Tag(0x31, 0x54, 0x53, 0x48);

    // One term per group in stream order, 280 bytes or 70 words in total. Checking the length
    // first tells a word missing from this hand-written stream apart from a wrong value, which
    // only the hash below can show.
    EXPECT_EQ(s.bytes.size(), 64u + 24 + 20 + 8 + 12 + 12 + 8 + 16 + 24 + 12 + 8 + 8 + 8 + 8 + 4 + 8 * 5 + 4);
    EXPECT_EQ(zvk_rules_hash(&r), s.Hash());

    // With every condition off only the first 16 fields are hashed.
    zvk_rules plain;
    std::memset(&plain, 0, sizeof plain);
    // Copies the 16 fields that are hashed for every record. This relies on them being the first
    // 16 members of zvk_rules, four bytes each, without gaps; a field inserted among them breaks
    // this part of the test.
    std::memcpy(&plain, &r, 16 * 4);
    // The four values set here are non-zero but belong to groups that are off: no air control or
    // FLUX field for ramp_jump, no boost for the cap, no Force Jump for its version. The revision
    // is never hashed directly.
    plain.ramp_jump = 1;
    plain.boost_fill_cap = 5.0f;
    plain.revision = 3;
    plain.forcejump_version = 5;
    ByteStream p;
    // The first 64 bytes of the full stream are exactly those 16 words, so the expected value
    // needs no second hand-written list.
    p.bytes.assign(s.bytes.begin(), s.bytes.begin() + 64);
    EXPECT_EQ(zvk_rules_hash(&plain), p.Hash());
}

TEST(RulesHash, FieldsOutsideTheirGroupConditionAreNotHashed)
{
    // One edit to a tuned revision 1 record. The lambdas capture nothing and so convert to a plain
    // function pointer; what is printed when the row fails.
    struct Change {
        const char *what;
        uint32_t style;
        void (*apply)(zvk_rules &);
    };
    // Edits that must leave the hash alone. The negative zero row works because the group
    // condition compares values, where -0.0 equals 0, and so the group stays off; if it were on,
    // the sign bit would change the stream. Loadout 0x30 sets only bits above RL, PG, FJ and HS.
    const Change unchanged[] = {
        {"boost_fill_cap without boost", ZVK_STYLE_LEGACY, [](zvk_rules &r) { r.boost_fill_cap = 123.0f; }},
        {"boost_msec without boost", ZVK_STYLE_CPM, [](zvk_rules &r) { r.boost_msec = 999; }},
        {"air_stop_accelerate without air control", ZVK_STYLE_LEGACY,
         [](zvk_rules &r) { r.air_stop_accelerate = 9.0f; }},
        {"ramp_jump in LEGACY", ZVK_STYLE_LEGACY, [](zvk_rules &r) { r.ramp_jump = 1; }},
        {"surf_wish_speed without surfing", ZVK_STYLE_LEGACY, [](zvk_rules &r) { r.surf_wish_speed = 77.0f; }},
        {"rebound_speed without rebound", ZVK_STYLE_CPM, [](zvk_rules &r) { r.rebound_speed = 1.0f; }},
        {"negative zero air jump", ZVK_STYLE_CPM, [](zvk_rules &r) { r.double_jump_velocity = -0.0f; }},
        {"weapon mode 1 reads as 0", ZVK_STYLE_CPM, [](zvk_rules &r) { r.weapon_mode = 1; }},
        {"weapon mode 7 reads as 1", ZVK_STYLE_CPM, [](zvk_rules &r) { r.weapon_mode = 7; }},
        {"mode3 switches without weapon mode 3", ZVK_STYLE_LEGACY, [](zvk_rules &r) { r.mode3_switch = 1; }},
        {"knockback ground accel without gameplay", ZVK_STYLE_CPM,
         [](zvk_rules &r) { r.knockback_ground_accel = 1; }},
        {"forcejump_version without FJ", ZVK_STYLE_CPM, [](zvk_rules &r) { r.forcejump_version = 5; }},
        {"revision itself", ZVK_STYLE_SLICK, [](zvk_rules &r) { r.revision = 3; }},
        {"loadout bits above HS", ZVK_STYLE_CPM, [](zvk_rules &r) { r.loadout = 0x30; }},
    };
    for (const Change &c : unchanged) {
        zvk_rules base = TunedRules(c.style, 1);
        // Each row edits a fresh copy, so no edit carries over into the next row.
        zvk_rules changed = base;
        c.apply(changed);
        EXPECT_EQ(zvk_rules_hash(&changed), zvk_rules_hash(&base)) << c.what;
    }

    // Style defaults alone have no landing timer: its fall speed is not hashed.
    zvk_rules bare;
    // Starts from the bare style defaults because a tuned record already has a landing time of 250
    // ms, which would switch the group on.
    zvk_rules_defaults(&bare, ZVK_STYLE_CPM);
    zvk_rules bare_changed = bare;
    bare_changed.land_fall_speed = 5.0f;
    EXPECT_EQ(zvk_rules_hash(&bare_changed), zvk_rules_hash(&bare));
    // A negative time leaves the group off, so its condition is above zero and not non-zero as for
    // the FLUX fields.
    bare_changed.land_msec = -1;
    EXPECT_EQ(zvk_rules_hash(&bare_changed), zvk_rules_hash(&bare));
    // With the timer at 1 the group comes in, including the fall speed of 5 set earlier.
    bare_changed.land_msec = 1;
    EXPECT_NE(zvk_rules_hash(&bare_changed), zvk_rules_hash(&bare));

    // Edits that must change the hash, the counterpart of the list above. NaN is unequal to zero
    // and so switches the air jump group on. Rows that clear a field, such as ramp_jump in FLUX or
    // the slope landing clip, need a base in which it is set.
    const Change changes[] = {
        {"boost on", ZVK_STYLE_LEGACY, [](zvk_rules &r) { r.boost_accelerate = 800.0f; }},
        {"NaN air jump counts as set", ZVK_STYLE_LEGACY,
         [](zvk_rules &r) { r.double_jump_velocity = std::numeric_limits<float>::quiet_NaN(); }},
        {"air control in LEGACY", ZVK_STYLE_LEGACY, [](zvk_rules &r) { r.air_control = 1.0f; }},
        {"surfing in LEGACY", ZVK_STYLE_LEGACY, [](zvk_rules &r) { r.surf_accelerate = 1.0f; }},
        {"rebound", ZVK_STYLE_CPM, [](zvk_rules &r) { r.rebound_scale = 0.25f; }},
        {"wall kick push", ZVK_STYLE_CPM, [](zvk_rules &r) { r.wall_kick_push = 1.0f; }},
        {"a FLUX field outside FLUX", ZVK_STYLE_CPM, [](zvk_rules &r) { r.flux_back_scale = 0.5f; }},
        {"ramp_jump in FLUX", ZVK_STYLE_FLUX, [](zvk_rules &r) { r.ramp_jump = 0; }},
        {"rail accelerate", ZVK_STYLE_CPM, [](zvk_rules &r) { r.rail_accelerate = 1.0f; }},
        {"weapon mode 2 without a gun", ZVK_STYLE_CPM, [](zvk_rules &r) { r.weapon_mode = 2; }},
        {"rocket launcher", ZVK_STYLE_CPM, [](zvk_rules &r) { r.loadout = ZVK_LOADOUT_RL; }},
        {"Force Jump", ZVK_STYLE_CPM, [](zvk_rules &r) { r.loadout = ZVK_LOADOUT_FJ; }},
        {"haste", ZVK_STYLE_CPM, [](zvk_rules &r) { r.loadout = ZVK_LOADOUT_HS; }},
        {"gameplay", ZVK_STYLE_CPM, [](zvk_rules &r) { r.gameplay = 1; }},
        {"patches", ZVK_STYLE_CPM, [](zvk_rules &r) { r.patches = 1; }},
        {"slope landing clip off", ZVK_STYLE_CPM, [](zvk_rules &r) { r.slope_landing_clip = 0; }},
        {"ignore up scale off", ZVK_STYLE_CPM, [](zvk_rules &r) { r.ignore_up_scale = 0; }},
        {"slick gravity", ZVK_STYLE_CPM, [](zvk_rules &r) { r.slick_gravity = 1; }},
        {"no jump into slope", ZVK_STYLE_CPM, [](zvk_rules &r) { r.no_jump_into_slope = 1; }},
        {"gravity", ZVK_STYLE_CPM, [](zvk_rules &r) { r.gravity = 801.0f; }},
    };
    for (const Change &c : changes) {
        zvk_rules base = TunedRules(c.style, 1);
        zvk_rules changed = base;
        c.apply(changed);
        EXPECT_NE(zvk_rules_hash(&changed), zvk_rules_hash(&base)) << c.what;
    }
}

TEST(RulesHash, GroupsThatDependOnOtherFields)
{
    // Boost: cooldown and cap are hashed only once either is non-zero.
    zvk_rules boost = TunedRules(ZVK_STYLE_CPM, 1);
    boost.boost_accelerate = 800.0f;
    // Cleared explicitly so that the boost record lacks the cooldown and cap words. Setting the
    // cap alone then adds both words, the zero cooldown included.
    boost.boost_cooldown_msec = 0;
    boost.boost_fill_cap = 0.0f;
    zvk_rules capped = boost;
    capped.boost_fill_cap = 350.0f;
    EXPECT_NE(zvk_rules_hash(&capped), zvk_rules_hash(&boost));

    // Mode-3 switches are hashed only with weapon mode 3.
    zvk_rules mode3 = TunedRules(ZVK_STYLE_CPM, 1);
    mode3.weapon_mode = 3;
    zvk_rules mode3_off = mode3;
    // CPM tuning sets both switches to 1, so clearing them is a real change. In LEGACY
    // mode3_switch is already 0.
    mode3_off.mode3_switch = 0;
    mode3_off.knockback_rearm = 0;
    EXPECT_NE(zvk_rules_hash(&mode3), zvk_rules_hash(&mode3_off));

    // Only RL and PG of the loadout enter the weapon word.
    zvk_rules rl = TunedRules(ZVK_STYLE_CPM, 1), pg = rl;
    rl.loadout = ZVK_LOADOUT_RL;
    pg.loadout = ZVK_LOADOUT_PG;
    EXPECT_NE(zvk_rules_hash(&rl), zvk_rules_hash(&pg));

    // The Force Jump tag follows its version.
    zvk_rules fj4 = TunedRules(ZVK_STYLE_CPM, 1);
    fj4.loadout = ZVK_LOADOUT_FJ;
    zvk_rules fj5 = fj4;
    // Revision 1 gives Force Jump version 4. The version changes the bytes of the tag itself, so
    // no separate word is written for it.
    fj5.forcejump_version = 5;
    EXPECT_NE(zvk_rules_hash(&fj4), zvk_rules_hash(&fj5));

    // FLUX's later revision shows only together with the gameplay flag.
    zvk_rules flux1 = TunedRules(ZVK_STYLE_FLUX, 1), flux2 = TunedRules(ZVK_STYLE_FLUX, 2);
    EXPECT_EQ(zvk_rules_hash(&flux1), zvk_rules_hash(&flux2));
    // Revision 2 sets knockback_ground_accel in FLUX, and that switch is hashed only when gameplay
    // is on. Without gameplay the two records differ but hash alike, which is why FLUX has a
    // single value in the table of hashes.
    flux1.gameplay = flux2.gameplay = 1;
    EXPECT_NE(zvk_rules_hash(&flux1), zvk_rules_hash(&flux2));
}

TEST(Rules, StyleDefaults)
{
    zvk_rules legacy, cpm, flux, odd;
    zvk_rules_defaults(&legacy, ZVK_STYLE_LEGACY);
    zvk_rules_defaults(&cpm, ZVK_STYLE_CPM);
    zvk_rules_defaults(&flux, ZVK_STYLE_FLUX);
    // Style 7 has no defaults of its own; its record is compared with LEGACY's at the end of the
    // test.
    zvk_rules_defaults(&odd, 7);

    EXPECT_EQ(legacy.gravity_mode, 2);
    EXPECT_EQ(legacy.accelerate, 10.0f);
    EXPECT_EQ(legacy.overclip, 1.001f);
    EXPECT_EQ(legacy.snap_velocity, 1);
    EXPECT_EQ(legacy.command_msec, 8);
    EXPECT_EQ(legacy.air_control, 0.0f);
    EXPECT_EQ(legacy.ramp_jump, 0);

    EXPECT_EQ(cpm.accelerate, 15.0f);
    EXPECT_EQ(cpm.air_control, 150.0f);
    EXPECT_EQ(cpm.strafe_wish_speed, 30.0f);
    EXPECT_EQ(cpm.ramp_jump, 1);
    EXPECT_EQ(cpm.flux_back_scale, 0.0f);

    EXPECT_EQ(flux.friction, 8.0f);
    EXPECT_EQ(flux.duck_scale, 0.5f);
    EXPECT_EQ(flux.snap_velocity, 0);
    EXPECT_EQ(flux.auto_jump, 1);
    EXPECT_EQ(flux.flux_back_scale, 0.75f);
    EXPECT_EQ(flux.air_control, 0.0f);

    // An unknown style is stored as given with the common values.
    zvk_rules expected = legacy;
    // Only the style number may differ. This holds as long as LEGACY adds nothing to the common
    // values; a default given to LEGACY alone would make the comparison fail.
    expected.style = 7;
    EXPECT_EQ(0, std::memcmp(&odd, &expected, sizeof(zvk_rules)));
}

TEST(Rules, ApplyTuningTakesTheTuningPerStyle)
{
    zvk_tuning tuning;
    zvk_tuning_defaults(&tuning);
    tuning.speed = 400.0f;
    tuning.air_control = 222.0f;
    tuning.surf_accelerate = 99.0f;
    // Only the switch, the cooldown and the cap are set here. The strength 800, the 350 ms and the
    // fill rate checked below come along once boost is on.
    tuning.boost = 1;
    tuning.boost_cooldown_msec = 1500;
    tuning.boost_fill_cap = 200.0f;
    tuning.auto_jump = 0;
    tuning.snap_velocity = 1;
    tuning.revision = 1;

    zvk_rules legacy, cpm, flux;
    zvk_rules_apply_tuning(&legacy, ZVK_STYLE_LEGACY, &tuning);
    zvk_rules_apply_tuning(&cpm, ZVK_STYLE_CPM, &tuning);
    zvk_rules_apply_tuning(&flux, ZVK_STYLE_FLUX, &tuning);

    EXPECT_EQ(legacy.speed, 400.0f);
    // LEGACY drops both the air control and the surfing of the tuning, CPM takes both, and FLUX
    // takes the surfing only. Speed and boost are checked on LEGACY to show that it does not
    // ignore the tuning as a whole.
    EXPECT_EQ(legacy.air_control, 0.0f);
    EXPECT_EQ(legacy.surf_accelerate, 0.0f);
    EXPECT_EQ(legacy.mode3_switch, 0);
    EXPECT_EQ(legacy.ignore_up_scale, 1);
    EXPECT_EQ(legacy.auto_jump, 0);
    EXPECT_EQ(legacy.snap_velocity, 1);
    EXPECT_EQ(legacy.boost_accelerate, 800.0f);
    EXPECT_EQ(legacy.boost_msec, 350);
    EXPECT_EQ(legacy.boost_fill_rate, 0.0007f);
    EXPECT_EQ(legacy.boost_cooldown_msec, 1500);
    EXPECT_EQ(legacy.boost_fill_cap, 200.0f);
    EXPECT_EQ(legacy.land_msec, 250);
    EXPECT_EQ(legacy.revision, 1);
    EXPECT_EQ(legacy.forcejump_version, 4);

    EXPECT_EQ(cpm.air_control, 222.0f);
    EXPECT_EQ(cpm.surf_accelerate, 99.0f);
    EXPECT_EQ(cpm.mode3_switch, 1);
    EXPECT_EQ(cpm.knockback_rearm, 1);

    EXPECT_EQ(flux.air_control, 0.0f);
    EXPECT_EQ(flux.surf_accelerate, 99.0f);
    EXPECT_EQ(flux.ignore_up_scale, 0);
    EXPECT_EQ(flux.mode3_switch, 1);
}

TEST(Rules, RevisionsAndTheirReset)
{
    // Revision 3 turns on slick_gravity in LEGACY but leaves glance_cos and the ground knockback
    // switch at 0. FLUX at revision 2 is the other way round, so what a revision sets depends on
    // the style too.
    zvk_rules legacy3 = TunedRules(ZVK_STYLE_LEGACY, 3);
    EXPECT_EQ(legacy3.revision, 3);
    EXPECT_EQ(legacy3.forcejump_version, 5);
    EXPECT_EQ(legacy3.snap_velocity, 1);
    EXPECT_EQ(legacy3.glance_cos, 0.0f);
    EXPECT_EQ(legacy3.slick_gravity, 1);
    EXPECT_EQ(legacy3.knockback_ground_accel, 0);

    zvk_rules flux2 = TunedRules(ZVK_STYLE_FLUX, 2);
    EXPECT_EQ(flux2.forcejump_version, 4);
    EXPECT_EQ(flux2.glance_cos, 0.35f);
    EXPECT_EQ(flux2.knockback_ground_accel, 1);
    EXPECT_EQ(flux2.slick_gravity, 0);

    // Going back from revision 3 clears what it set; 0 and 4 act as 1.
    for (int32_t revision : {1, 0, 4, -5}) {
        zvk_rules rules = TunedRules(ZVK_STYLE_CPM, 3);
        // Works on a finished record in place. It has to undo the fields of the earlier revision
        // before setting its own, or leftovers from revision 3 would show up in the byte
        // comparison with a record built at revision 1.
        zvk_rules_set_revision(&rules, revision);
        zvk_rules one = TunedRules(ZVK_STYLE_CPM, 1);
        EXPECT_EQ(0, std::memcmp(&rules, &one, sizeof(zvk_rules))) << "revision " << revision;
        EXPECT_EQ(zvk_rules_hash(&rules), 0x7B016E4Cu) << "revision " << revision;
    }

    // From 3 down to 2: the Force Jump version drops, revision 2's fields stay.
    zvk_rules slick = TunedRules(ZVK_STYLE_SLICK, 3);
    zvk_rules_set_revision(&slick, 2);
    // The version has to be checked by itself, because SLICK hashes the same at revisions 2 and 3
    // and the loadout has no Force Jump to bring the version into the hash.
    EXPECT_EQ(slick.forcejump_version, 4);
    EXPECT_EQ(zvk_rules_hash(&slick), 0x99B3FD62u);

    zvk_rules_set_revision(nullptr, 2); // no rules: nothing happens
}

TEST(Rules, DefaultRevision)
{
    // Expects that nothing earlier in the process has changed the default.
    EXPECT_EQ(zvk_rules_default_revision(), 1);
    zvk_tuning tuning;
    const struct {
        // The order of the rows matters: 0 comes right after 3 and must read back as 1, which
        // shows that an unknown revision resets the default instead of leaving the last valid one
        // in place.
        int32_t given, stored;
    } cases[] = {{2, 2}, {3, 3}, {0, 1}, {4, 1}, {-1, 1}, {1, 1}};
    for (const auto &c : cases) {
        zvk_rules_set_default_revision(c.given);
        EXPECT_EQ(zvk_rules_default_revision(), c.stored) << c.given;
        zvk_tuning_defaults(&tuning);
        EXPECT_EQ(tuning.revision, c.stored) << c.given;
    }
    zvk_rules_set_default_revision(3);
    zvk_rules rules;
    // With no tuning record the revision comes from the stored default, 3 here, and gives the CPM
    // hash listed for revisions 2 and 3.
    zvk_rules_apply_tuning(&rules, ZVK_STYLE_CPM, nullptr);
    EXPECT_EQ(zvk_rules_hash(&rules), 0xDBBCA408u);
    // The default outlives the test, so it is put back to 1. Otherwise the first check above would
    // fail when the tests are repeated in one process, and later tests that pass no tuning would
    // get revision 3.
    zvk_rules_set_default_revision(1);
}

TEST(Rules, WeaponModeAsTheMovementReadsIt)
{
    const struct {
        // Only 2 and 3 are read as stored; anything else, 0 and negative numbers included, reads
        // as 1. The stored field is not altered.
        int32_t stored, read;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 1}, {-2, 1}};
    for (const auto &c : cases) {
        zvk_rules rules = TunedRules(ZVK_STYLE_CPM, 1);
        rules.weapon_mode = c.stored;
        EXPECT_EQ(zvk_rules_weapon_mode(&rules), c.read) << c.stored;
    }
    EXPECT_EQ(zvk_rules_weapon_mode(nullptr), 1);
}

TEST(Styles, ParseIgnoresAsciiCase)
{
    const struct {
        const char *text;
        int ok;
        uint32_t style;
    } cases[] = {
        {"legacy", 1, 0}, {"LEGACY", 1, 0}, {"VQ3", 1, 0},   {"vq3", 1, 0},    {"Classic", 1, 0},
        {"classic", 1, 0}, {"cpm", 1, 1},   {"CpM", 1, 1},   {"flux", 1, 2},   {"FLUX", 1, 2},
        {"slick", 1, 3},  {"sLiCk", 1, 3},  {"", 0, 0},      {"halv", 0, 0},   {"HALV", 0, 0},
        {"cpm ", 0, 0},   {" cpm", 0, 0},   {"vq", 0, 0},    {"slicky", 0, 0}, {"cpm\xC3\xA9", 0, 0},
    };
    for (const auto &c : cases) {
        // 99 is no valid style, so it shows that a failed parse leaves the output untouched.
        uint32_t style = 99;
        // The whole text has to match: a blank on either side, a shortened alias such as vq or
        // extra letters are refused. The row with two bytes above 127 after cpm checks that they
        // are neither skipped nor folded away.
        EXPECT_EQ(zvk_style_parse(c.text, &style), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(style, c.ok ? c.style : 99u) << '"' << c.text << '"';
    }
    // The output is optional and a null text is simply refused, so a caller can use the parser
    // just to test a name.
    EXPECT_EQ(zvk_style_parse(nullptr, nullptr), 0);
    EXPECT_EQ(zvk_style_parse("Slick", nullptr), 1);
}

TEST(Styles, Names)
{
    EXPECT_STREQ(zvk_style_name(0), "LEGACY");
    EXPECT_STREQ(zvk_style_name(1), "CPM");
    EXPECT_STREQ(zvk_style_name(2), "FLUX");
    EXPECT_STREQ(zvk_style_name(3), "SLICK");
    EXPECT_STREQ(zvk_style_name(4), "UNKNOWN");
    EXPECT_STREQ(zvk_style_name(0xFFFFFFFFu), "UNKNOWN");
    // Each printed name must parse back to its own number, so adding a style needs both the name
    // and the parser.
    for (uint32_t style = 0; style < 4; ++style) {
        uint32_t back = 99;
        EXPECT_EQ(zvk_style_parse(zvk_style_name(style), &back), 1);
        EXPECT_EQ(back, style);
    }
}

TEST(Loadouts, NamesAndExactParsing)
{
    // Indexed by the loadout mask, with RL, PG, FJ and HS as bits 0 to 3 and always written in
    // that order. Mask 11 is 1 + 2 + 8 and reads RLPGHS.
    const char *const names[16] = {"",   "RL",   "PG",   "RLPG",   "FJ",   "RLFJ",   "PGFJ",   "RLPGFJ",
                                   "HS", "RLHS", "PGHS", "RLPGHS", "FJHS", "RLFJHS", "PGFJHS", "RLPGFJHS"};
    for (uint32_t mask = 0; mask < 16; ++mask) {
        EXPECT_STREQ(zvk_loadout_name(mask), names[mask]);
        // Bits above the fourth are dropped, so mask 16 has the empty name and mask 17 reads RL.
        EXPECT_STREQ(zvk_loadout_name(mask + 16), names[mask]);
        uint32_t back = 99;
        // The empty loadout has a name but cannot be parsed back: the empty string is refused and
        // the output keeps its 99.
        EXPECT_EQ(zvk_loadout_parse(names[mask], &back), mask ? 1 : 0) << names[mask];
        EXPECT_EQ(back, mask ? mask : 99u);
    }
    // Unlike styles, loadouts are case-sensitive, and the parts must come in mask order, once each
    // and with nothing around them.
    for (const char *bad : {"rl", "Rl", "PGRL", "FJRL", "HSRL", "RLRL", "RL ", " RL", "RLPGFJHSX", "RLPGHSFJ"}) {
        uint32_t mask = 99;
        EXPECT_EQ(zvk_loadout_parse(bad, &mask), 0) << bad;
        EXPECT_EQ(mask, 99u) << bad;
    }
    EXPECT_EQ(zvk_loadout_parse(nullptr, nullptr), 0);
    EXPECT_EQ(zvk_loadout_parse("PGHS", nullptr), 1);
}

TEST(Palette, ColourIsNormalisedByLuminance)
{
    // The intensity starts at a value that no row checked here returns, so a call that fails to
    // write it is noticed.
    float colour[3], intensity = -1.0f;

    // amber (1, 0.62, 0.16): luminance 0.299 + 0.36394 + 0.01824 = 0.68118
    zvk_palette_color(1, colour, &intensity);
    // Dividing by the luminance brings every colour to luminance 1, so a channel may exceed 1: red
    // becomes 1 / 0.68118 = 1.468. Brightness is carried by the separate intensity.
    EXPECT_NEAR(colour[0], 1.0 / 0.68118, 1e-5);
    EXPECT_NEAR(colour[1], 0.62 / 0.68118, 1e-5);
    EXPECT_NEAR(colour[2], 0.16 / 0.68118, 1e-5);
    EXPECT_FLOAT_EQ(intensity, 0.82f);

    // ice (0.72, 0.88, 1): luminance 0.21528 + 0.51656 + 0.114 = 0.84584
    zvk_palette_color(4, colour, &intensity);
    EXPECT_NEAR(colour[0], 0.72 / 0.84584, 1e-5);
    EXPECT_NEAR(colour[1], 0.88 / 0.84584, 1e-5);
    EXPECT_NEAR(colour[2], 1.0 / 0.84584, 1e-5);
    EXPECT_FLOAT_EQ(intensity, 0.85f);

    // Out-of-range rows read cyan: white over luminance 1, intensity 0.
    for (int32_t index : {0, 7, 1000, -1}) {
        // Both outputs still hold the values of the call before, so the checks also show that a
        // bad index overwrites them rather than returning early.
        zvk_palette_color(index, colour, &intensity);
        EXPECT_NEAR(colour[0], 1.0, 1e-6) << index;
        EXPECT_NEAR(colour[1], 1.0, 1e-6) << index;
        EXPECT_NEAR(colour[2], 1.0, 1e-6) << index;
        EXPECT_EQ(intensity, 0.0f) << index;
    }
    // Either output may be null, and the other is still filled in. Row 6 is valid while 7 above is
    // not.
    zvk_palette_color(6, nullptr, &intensity);
    EXPECT_FLOAT_EQ(intensity, 0.86f);
    zvk_palette_color(6, colour, nullptr);
}
