/* Spawnflags: one word per map entity whose bits each class reads its own
 * way. Quake III and DeFRaG meanings unless a Xonotic world is named. */
#ifndef ZVK_SPAWNFLAGS_H
#define ZVK_SPAWNFLAGS_H

/* Any entity: left out under the named style family. */
enum {
    ZVK_SPAWN_NOTVQ3 = 1 << 24,
    ZVK_SPAWN_NOTCPM = 1 << 25
};

/* trigger_multiple, target_relay and target_print for one team only: a
 * lone racer belongs to neither. */
enum { ZVK_TEAMF_RED = 0x1, ZVK_TEAMF_BLUE = 0x2, ZVK_TEAMF_EITHER = ZVK_TEAMF_RED | ZVK_TEAMF_BLUE };

enum { ZVK_RELAYF_RANDOM = 0x4 };
/* A Xonotic trigger_multiple that only its targeters fire. */
enum { ZVK_MULTIPLEF_NOTOUCH = 0x1 };
enum { ZVK_HURTF_TOGGLE = 0x2, ZVK_HURTF_SLOW = 0x10 };

/* trigger_teleport and, in a Xonotic world, target_teleporter. */
enum { ZVK_TELEPORTF_SPECTATOR = 0x1, ZVK_TELEPORTF_KEEP_SPEED = 0x2, ZVK_TELEPORTERF_KEEP_SPEED = 0x1 };

/* What target_init leaves alone. */
enum {
    ZVK_INITF_KEEP_ARMOUR = 0x1,
    ZVK_INITF_KEEP_HEALTH = 0x2,
    ZVK_INITF_KEEP_WEAPONS = 0x4,
    ZVK_INITF_KEEP_POWERUPS = 0x8,
    ZVK_INITF_KEEP_HOLDABLE = 0x10
};

enum { ZVK_FRAGSF_REMOVER = 0x1, ZVK_FRAGSF_SILENT = 0x4, ZVK_FRAGSF_RESET = 0x8, ZVK_FRAGSF_MATCH = 0x10 };

/* Items; the Xonotic target_items keeps its mode in the low byte. */
enum { ZVK_ITEMF_SUSPENDED = 0x1, ZVK_ITEMF_TARGETED = 0x10, ZVK_ITEMSF_MODE_MASK = 0xff };

/* target_speed: the plus and minus bits of axis a lie at shift 2 + 2a and
 * 3 + 2a. */
enum { ZVK_SPEEDF_PERCENTAGE = 0x1, ZVK_SPEEDF_ADD = 0x2, ZVK_SPEEDF_AXIS_SHIFT = 2, ZVK_SPEEDF_EXACT = 0x100 };

/* Velocity pads: DeFRaG's trigger_push_velocity and Xonotic's pads. */
enum {
    ZVK_PUSHF_PLAYER_DIR_XY = 0x1,
    ZVK_PUSHF_ADD_XY = 0x2,
    ZVK_PUSHF_PLAYER_DIR_Z = 0x4,
    ZVK_PUSHF_ADD_Z = 0x8,
    ZVK_PUSHF_BIDIRECTIONAL_XY = 0x10,
    ZVK_PUSHF_BIDIRECTIONAL_Z = 0x20,
    ZVK_PUSHF_CLAMP_NEGATIVE_ADDS = 0x40,
    ZVK_PUSHF_FROM_CENTRE = 0x1000
};

/* Doors and buttons. */
enum {
    ZVK_DOORF_START_OPEN = 0x1,
    ZVK_DOORF_CRUSHER = 0x4,
    ZVK_DOORF_TOGGLE = 0x20,
    ZVK_BUTTONF_NO_DAMAGE_SUM = 0x80, /* Xonotic: each hit must do it alone */
    ZVK_MOVERF_NO_SPLASH = 0x100,     /* Xonotic */
    ZVK_DOORF_NONSOLID = 0x400,       /* Xonotic */
    ZVK_DOORF_CRUSH_KILLS = 0x800     /* Xonotic */
};

/* The axis of rotating and bobbing movers; z without either bit. */
enum { ZVK_ROTATINGF_X_AXIS = 0x4, ZVK_ROTATINGF_Y_AXIS = 0x8, ZVK_BOBBINGF_X_AXIS = 0x1, ZVK_BOBBINGF_Y_AXIS = 0x2 };

#endif
