/* The rules record: style defaults, the game's tuning, rules revisions, the
 * rules hash that boards and replays compare, and the style, loadout and
 * palette tables. */
#include <string.h>

#include "movement/movement.h"
#include "ascii.h"

/* The only mutable global of the library: the revision new tunings start at. */
static int32_t default_revision = 1;

/* SLICK takes the CPM values wherever this file chooses by style: defaults, tuning and revisions.
   A change to a CPM branch therefore changes SLICK too. */
static int is_cpm_like(uint32_t style)
{
    return style == ZVK_STYLE_CPM || style == ZVK_STYLE_SLICK;
}

/* Writes the whole record, so whatever the caller stored earlier is lost. A style without a branch
   below keeps the common values and its number as passed; null does nothing. */
void zvk_rules_defaults(zvk_rules *rules, uint32_t style)
{
    if (!rules)
        return;
    /* The clear has to come first: fields not assigned below stay zero, and zvk_rules_hash reads
       zero in most optional fields as a feature that is off. */
    memset(rules, 0, sizeof *rules);
    rules->style = style;
    rules->gravity_mode = 2;
    rules->gravity = 800.0f;
    rules->speed = 320.0f;
    rules->accelerate = 10.0f;
    rules->air_accelerate = 1.0f;
    rules->friction = 6.0f;
    rules->stop_speed = 100.0f;
    rules->jump_velocity = 270.0f;
    rules->step_size = 18.0f;
    rules->min_walk_normal = 0.7f;
    rules->overclip = 1.001f;
    rules->duck_scale = 0.25f;
    rules->snap_velocity = 1;
    rules->command_msec = 8;
    rules->auto_jump = 0;

    /* FLUX leaves air_control at zero and uses its own flux_ fields, so the two families reach the
       hash through different blocks. */
    if (is_cpm_like(style)) {
        rules->accelerate = 15.0f;
        rules->air_control = 150.0f;
        rules->air_stop_accelerate = 2.5f;
        rules->strafe_accelerate = 70.0f;
        rules->strafe_wish_speed = 30.0f;
        rules->ramp_jump = 1;
    } else if (style == ZVK_STYLE_FLUX) {
        rules->accelerate = 15.0f;
        rules->friction = 8.0f;
        rules->duck_scale = 0.5f;
        rules->snap_velocity = 0;
        rules->ramp_jump = 1;
        rules->auto_jump = 1;
        rules->flux_strafe_accelerate = 70.0f;
        rules->flux_strafe_wish_speed = 30.0f;
        rules->flux_stop_accelerate = 2.5f;
        rules->flux_back_scale = 0.75f;
    }
}

/* The revision is copied from default_revision at the time of the call; a later
   zvk_rules_set_default_revision does not reach tunings already filled. */
void zvk_tuning_defaults(zvk_tuning *tuning)
{
    if (!tuning)
        return;
    memset(tuning, 0, sizeof *tuning);
    tuning->speed = 320.0f;
    tuning->air_control = 300.0f;
    tuning->surf_accelerate = 150.0f;
    tuning->surf_wish_speed = 30.0f;
    tuning->boost = 0;
    tuning->boost_cooldown_msec = 1000;
    tuning->boost_fill_cap = 350.0f;
    tuning->auto_jump = 1;
    tuning->snap_velocity = 0;
    tuning->revision = default_revision;
}

/* Adds what revision r switches on; never clears what a higher revision set. */
static void apply_revision(zvk_rules *rules, int32_t r)
{
    /* An unknown revision plays as revision 1, which switches on nothing besides Force Jump
       version 4. */
    if (r < 1 || r > 3) {
        rules->revision = 1;
        rules->forcejump_version = 4;
        return;
    }
    rules->revision = r;
    rules->forcejump_version = r == 3 ? 5 : 4;
    /* Clearing glance_cos turns off the glance rule in zvk_pm_slide_move and drops the glance
       block from the hash. FLUX is left out and keeps its glance values in every revision. */
    if (r >= 2 && (rules->style == ZVK_STYLE_LEGACY || is_cpm_like(rules->style))) {
        rules->snap_velocity = 1;
        rules->no_jump_into_slope = 1;
        rules->glance_cos = 0.0f;
        rules->glance_restore = 0.0f;
        rules->wall_normal_z = 0.0f;
        rules->slick_gravity = 1;
    }
    if (r >= 2 && (rules->style == ZVK_STYLE_FLUX || is_cpm_like(rules->style)))
        rules->knockback_ground_accel = 1;
}

/* Builds the record in layers: style defaults, the tuning's values, style extras, then the
   revision. Fields such as loadout, weapon_mode and gameplay come out zero, so callers have to set
   them afterwards. */
void zvk_rules_apply_tuning(zvk_rules *rules, uint32_t style, const zvk_tuning *tuning)
{
    if (!rules)
        return;
    /* Declared at function scope because tuning may point at it until the last line. */
    zvk_tuning fallback;
    if (!tuning) {
        zvk_tuning_defaults(&fallback);
        tuning = &fallback;
    }
    zvk_rules_defaults(rules, style);
    rules->slope_landing_clip = 1;
    rules->ignore_up_scale = style == ZVK_STYLE_FLUX ? 0 : 1;
    /* These replace the style's own choices: FLUX loses its default auto_jump if the tuning has it
       off, and CPM starts with the tuning's snap_velocity until revision 2 or higher sets it to 1
       again. */
    rules->auto_jump = tuning->auto_jump;
    rules->snap_velocity = tuning->snap_velocity;
    rules->speed = tuning->speed;
    /* Without boost its fields keep the zeros from the defaults, and the hash skips them. */
    if (tuning->boost) {
        rules->boost_accelerate = 800.0f;
        rules->boost_msec = 350;
        rules->boost_fill_rate = 0.0007f;
        rules->boost_cooldown_msec = tuning->boost_cooldown_msec;
        rules->boost_fill_cap = tuning->boost_fill_cap;
    }
    rules->rail_radius = 24.0f;
    rules->rail_accelerate = 450.0f;
    rules->glance_cos = 0.35f;
    rules->glance_restore = 1.0f;
    rules->wall_normal_z = 0.2f;
    rules->rebound_scale = 0.0f;
    rules->rebound_speed = 100.0f;
    rules->land_msec = 250;
    rules->land_fall_speed = 200.0f;
    /* Only the CPM-like styles take air control from the tuning, so the default tuning raises
       theirs from 150 to 300. LEGACY gets neither air control nor surf values. */
    if (is_cpm_like(style)) {
        rules->air_control = tuning->air_control;
        rules->surf_accelerate = tuning->surf_accelerate;
        rules->surf_wish_speed = tuning->surf_wish_speed;
    } else if (style == ZVK_STYLE_FLUX) {
        rules->surf_accelerate = tuning->surf_accelerate;
        rules->surf_wish_speed = tuning->surf_wish_speed;
    }
    if (is_cpm_like(style) || style == ZVK_STYLE_FLUX) {
        rules->mode3_switch = 1;
        rules->knockback_rearm = 1;
    }
    /* Has to run last, since revisions 2 and 3 overwrite the snap_velocity and glance values
       assigned above. */
    apply_revision(rules, tuning->revision);
}

/* Moves an existing record to another revision without rebuilding it; speed, loadout and the other
   fields stay. */
void zvk_rules_set_revision(zvk_rules *rules, int32_t revision)
{
    if (!rules)
        return;
    /* Puts back the fields a revision may change before applying the new one. Going from 3 to 1
       would otherwise leave slick_gravity and the others switched on. The snap_velocity taken from
       a tuning is replaced by 0 as well. */
    rules->glance_cos = 0.35f;
    rules->glance_restore = 1.0f;
    rules->wall_normal_z = 0.2f;
    rules->snap_velocity = 0;
    rules->no_jump_into_slope = 0;
    rules->slick_gravity = 0;
    rules->knockback_ground_accel = 0;
    apply_revision(rules, revision);
}

void zvk_rules_set_default_revision(int32_t revision)
{
    /* Out-of-range values fall back to 1, so default_revision stays within 1 to 3. */
    default_revision = revision >= 1 && revision <= 3 ? revision : 1;
}

int32_t zvk_rules_default_revision(void)
{
    return default_revision;
}

/* Reduces the stored value to 1, 2 or 3: null, 0 and anything unknown read as 1. Movement and hash
   both go through here, so records storing 0 and 1 play and hash alike. */
int32_t zvk_rules_weapon_mode(const zvk_rules *rules)
{
    if (rules && (rules->weapon_mode == 2 || rules->weapon_mode == 3))
        return rules->weapon_mode;
    return 1;
}

/* ------------------------------------------------------------ rules hash */

/* Boards, replays and servers compare this value across builds and
 * machines, so every field goes in as explicit little-endian bytes. */
typedef struct hasher {
    /* Running state; each byte depends on those before it, so the order of the feeds is part of
       the result. */
    uint32_t h;
} hasher;

/* One FNV-1a step: xor first, then multiply by the 32-bit FNV prime. The unsigned product wraps
   modulo 2^32 by definition, giving the same value on every machine. */
static void feed_byte(hasher *s, uint8_t b)
{
    s->h ^= b;
    s->h *= 16777619u;
}

/* Shifts pick the bytes, lowest first, so the host's byte order plays no part: 5 goes in as 05 00
   00 00. */
static void feed_word(hasher *s, uint32_t w)
{
    feed_byte(s, (uint8_t)(w & 0xffu));
    feed_byte(s, (uint8_t)((w >> 8) & 0xffu));
    feed_byte(s, (uint8_t)((w >> 16) & 0xffu));
    feed_byte(s, (uint8_t)((w >> 24) & 0xffu));
}

static void feed_int(hasher *s, int32_t v)
{
    feed_word(s, (uint32_t)v);
}

/* Hashes the exact bit pattern without rounding, so values that differ in the last bit give
   different hashes. memcpy reads the bits without breaking the aliasing rules. */
static void feed_float(hasher *s, float f)
{
    uint32_t bits;
    memcpy(&bits, &f, sizeof bits);
    feed_word(s, bits);
}

/* Marks an optional block, so that its payload is not taken for the same number from another
   block. */
static void feed_tag(hasher *s, uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    feed_byte(s, a);
    feed_byte(s, b);
    feed_byte(s, c);
    feed_byte(s, d);
}

/* NaN counts as set, -0 does not. */
static int is_set(float f)
{
    return f != 0.0f;
}

/* Feeds the basic fields unconditionally, then each optional group only when its condition holds.
   A new field should follow the same pattern, or the hash of every existing rule set changes. Null
   gives 0. */
uint32_t zvk_rules_hash(const zvk_rules *rules)
{
    if (!rules)
        return 0;
    const zvk_rules *r = rules;
    hasher s = { 0xFB69B604u };

    feed_word(&s, r->style);
    feed_int(&s, r->gravity_mode);
    feed_float(&s, r->gravity);
    feed_float(&s, r->speed);
    feed_float(&s, r->accelerate);
    feed_float(&s, r->air_accelerate);
    feed_float(&s, r->friction);
    feed_float(&s, r->stop_speed);
    feed_float(&s, r->jump_velocity);
    feed_float(&s, r->step_size);
    feed_float(&s, r->min_walk_normal);
    feed_float(&s, r->overclip);
    feed_float(&s, r->duck_scale);
    feed_int(&s, r->snap_velocity);
    feed_int(&s, r->command_msec);
    feed_int(&s, r->auto_jump);

    if (is_set(r->air_control)) {
        feed_word(&s, 1);
        feed_float(&s, r->air_control);
        feed_float(&s, r->air_stop_accelerate);
        feed_float(&s, r->strafe_accelerate);
        feed_float(&s, r->strafe_wish_speed);
        feed_int(&s, r->ramp_jump);
    }

    if (is_set(r->boost_accelerate)) {
        feed_float(&s, r->boost_accelerate);
        feed_int(&s, r->boost_msec);
        feed_float(&s, r->boost_fill_rate);
        /* Nested so that a boost with neither cooldown nor cap contributes only the three values
           above. */
        if (r->boost_cooldown_msec != 0 || is_set(r->boost_fill_cap)) {
            feed_int(&s, r->boost_cooldown_msec);
            feed_float(&s, r->boost_fill_cap);
        }
    }

    if (is_set(r->surf_accelerate)) {
        feed_float(&s, r->surf_accelerate);
        feed_float(&s, r->surf_wish_speed);
    }

    if (is_set(r->rail_radius)) {
        feed_word(&s, 5);
        feed_float(&s, r->rail_radius);
        feed_float(&s, r->rail_accelerate);
    }

    if (is_set(r->glance_cos)) {
        feed_float(&s, r->glance_cos);
        feed_float(&s, r->glance_restore);
        feed_float(&s, r->wall_normal_z);
    }

    /* The tuning sets rebound_speed to 100 but rebound_scale to 0, so tuned rules skip this block. */
    if (is_set(r->rebound_scale)) {
        feed_float(&s, r->rebound_scale);
        feed_float(&s, r->rebound_speed);
    }

    if (is_set(r->double_jump_velocity) || is_set(r->wall_kick_velocity) || is_set(r->wall_kick_push)) {
        feed_word(&s, 1);
        feed_float(&s, r->double_jump_velocity);
        feed_float(&s, r->wall_kick_velocity);
        feed_float(&s, r->wall_kick_push);
    }

    /* FLUX feeds this block even when its values are all zero. ramp_jump goes in here because the
       block that otherwise carries it needs air_control. */
    if (r->style == ZVK_STYLE_FLUX || is_set(r->flux_strafe_accelerate) || is_set(r->flux_strafe_wish_speed) ||
        is_set(r->flux_stop_accelerate) || is_set(r->flux_back_scale)) {
        feed_word(&s, 1);
        feed_float(&s, r->flux_strafe_accelerate);
        feed_float(&s, r->flux_strafe_wish_speed);
        feed_float(&s, r->flux_stop_accelerate);
        feed_float(&s, r->flux_back_scale);
        feed_int(&s, r->ramp_jump);
    }

    if (r->land_msec > 0) {
        feed_word(&s, 3);
        feed_int(&s, r->land_msec);
        feed_float(&s, r->land_fall_speed);
    }

    /* Uses the reduced mode, not the raw field. With RL or PG in the loadout the mode is always
       fed; without them only modes 2 and 3 leave a trace. */
    int32_t m = zvk_rules_weapon_mode(r);
    if (r->loadout & (ZVK_LOADOUT_RL | ZVK_LOADOUT_PG)) {
        feed_int(&s, m);
        feed_word(&s, r->loadout & (uint32_t)(ZVK_LOADOUT_RL | ZVK_LOADOUT_PG));
    } else if (m > 1) {
        feed_tag(&s, 0x53, 0x52, 0x43, 0x57);
        feed_int(&s, m);
    }

    /* Matches zvk_pm_knockback_accel, which reads mode3_switch only in mode 3; in other modes the
       two switches leave the hash alone. */
    if (m == 3 && (r->mode3_switch != 0 || r->knockback_rearm != 0)) {
        feed_int(&s, r->mode3_switch);
        feed_int(&s, r->knockback_rearm);
    }

    if (r->gameplay != 0) {
        feed_tag(&s, 0x50, 0x47, 0x33, 0x51);
        feed_int(&s, r->gameplay);
    }

    if (r->patches != 0) {
        feed_tag(&s, 0x4C, 0x4F, 0x43, 0x51);
        feed_int(&s, r->patches);
    }

    if (r->loadout & ZVK_LOADOUT_FJ) {
        /* Splits versions just as zvk_fj_version does: 0 to 4 hash as one, 5 and above as the
           other. The raw version number is not fed. */
        if (r->forcejump_version < 5)
            feed_tag(&s, 0x04, 0x00, 0x4A, 0x46);
        else
            feed_tag(&s, 0x06, 0x00, 0x4A, 0x46);
    }

    if (r->ignore_up_scale != 0) {
        feed_tag(&s, 0x31, 0x4E, 0x49, 0x4A);
        feed_int(&s, r->ignore_up_scale);
    }

    if (r->slope_landing_clip != 0) {
        feed_tag(&s, 0x31, 0x43, 0x4C, 0x53);
        feed_int(&s, r->slope_landing_clip);
    }

    if (r->no_jump_into_slope != 0) {
        feed_tag(&s, 0x31, 0x48, 0x42, 0x4F);
        feed_int(&s, r->no_jump_into_slope);
    }

    if (r->slick_gravity != 0) {
        feed_tag(&s, 0x31, 0x47, 0x57, 0x53);
        feed_int(&s, r->slick_gravity);
    }

    if (r->knockback_ground_accel != 0 && r->gameplay != 0) {
        feed_tag(&s, 0x31, 0x47, 0x50, 0x54);
        feed_int(&s, r->knockback_ground_accel);
    }

    if (r->loadout & ZVK_LOADOUT_HS)
        feed_tag(&s, 0x31, 0x54, 0x53, 0x48);

    return s.h;
}

/* ------------------------------------------------------- styles, loadouts */

static const char *const style_names[4] = { "LEGACY", "CPM", "FLUX", "SLICK" };

/* Several spellings may map to one style. On failure it returns 0 and leaves *style_out untouched;
   style_out may be null when only the check matters. */
int zvk_style_parse(const char *text, uint32_t *style_out)
{
    static const struct {
        const char *name;
        uint32_t style;
    } names[] = {
        { "legacy", ZVK_STYLE_LEGACY }, { "vq3", ZVK_STYLE_LEGACY }, { "classic", ZVK_STYLE_LEGACY },
        { "cpm", ZVK_STYLE_CPM },       { "flux", ZVK_STYLE_FLUX }, { "slick", ZVK_STYLE_SLICK },
    };
    if (!text || !text[0])
        return 0;
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i) {
        if (zvk_ascii_equal_nocase(text, names[i].name)) {
            if (style_out)
                *style_out = names[i].style;
            return 1;
        }
    }
    return 0;
}

const char *zvk_style_name(uint32_t style)
{
    /* The style value is the index, so the order of style_names has to follow the ZVK_STYLE_
       constants. */
    return style < 4 ? style_names[style] : "UNKNOWN";
}

/* The index is the loadout mask, with bit 1 for RL, 2 for PG, 4 for FJ and 8 for HS. Mask 13 is 8
   + 4 + 1, which gives RLFJHS. */
static const char *const loadout_names[16] = {
    "",     "RL",     "PG",     "RLPG",   "FJ",     "RLFJ",   "PGFJ",   "RLPGFJ",
    "HS",   "RLHS",   "PGHS",   "RLPGHS", "FJHS",   "RLFJHS", "PGFJHS", "RLPGFJHS",
};

/* Accepts only the exact spelling from the table, in upper case and in its fixed order: RLFJ
   matches, FJRL and rlfj do not. The empty loadout cannot be parsed, as empty text returns 0. */
int zvk_loadout_parse(const char *text, uint32_t *mask_out)
{
    if (!text || !text[0])
        return 0;
    for (uint32_t mask = 1; mask < 16; ++mask) {
        if (strcmp(text, loadout_names[mask]) == 0) {
            if (mask_out)
                *mask_out = mask;
            return 1;
        }
    }
    return 0;
}

const char *zvk_loadout_name(uint32_t mask)
{
    /* Masking drops unknown bits before the lookup; mask 0 gives an empty string, not null. */
    return loadout_names[mask & ZVK_LOADOUT_ALL];
}

/* ----------------------------------------------------------------- palette */

static const struct {
    const char *name;
    float red, green, blue, intensity;
} palette[7] = {
    { "cyan", 1.0f, 1.0f, 1.0f, 0.0f },     { "amber", 1.0f, 0.62f, 0.16f, 0.82f },
    { "violet", 0.72f, 0.42f, 1.0f, 0.9f }, { "green", 0.36f, 1.0f, 0.52f, 0.9f },
    { "ice", 0.72f, 0.88f, 1.0f, 0.85f },   { "crimson", 1.0f, 0.3f, 0.34f, 0.82f },
    { "gold", 1.0f, 0.84f, 0.34f, 0.86f },
};

/* Divides the colour by its luma so that all rows come out equally bright; components may exceed
   1. Crimson has a luma of about 0.514, so its red becomes about 1.95. Either output may be null. */
void zvk_palette_color(int32_t index, float color_out[3], float *intensity_out)
{
    /* Negative indices fall back to row 0 as well as those past the end. */
    if (index < 0 || index > 6)
        index = 0;
    float r = palette[index].red, g = palette[index].green, b = palette[index].blue;
    float lum = 0.299f * r + 0.587f * g + 0.114f * b;
    /* Keeps a nearly black row from being divided by almost zero; it would pass through unscaled. */
    if (lum < 0.001f)
        lum = 1.0f;
    if (color_out) {
        color_out[0] = r / lum;
        color_out[1] = g / lum;
        color_out[2] = b / lum;
    }
    if (intensity_out)
        *intensity_out = palette[index].intensity;
}
