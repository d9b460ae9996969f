/*
 * Checks the demo format from outside: frames and archives made by the test helpers are encoded,
 * and the raw bytes are compared with offsets, sizes and bit patterns worked out by hand. The same
 * bytes are then decoded again, as they are or with one word changed, so that writer and reader
 * are each held to the layout and to its limits. The frame tests use the encoder and decoder
 * directly. The archive tests go through ToBytes and FromBytes, which add the 32-byte header, the
 * JSON metadata and the zlib stream around the frames.
 */
#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"

#include "Platform/Public/Services/ZvkJson.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
uint32_t U32At(const std::vector<uint8_t>& Bytes, size_t Offset)
{
    // The low byte comes first whatever the machine's own order is. Each byte is widened to
    // uint32_t before its shift, because a byte of 0x80 or more shifted by 24 as a plain int would
    // run into the sign bit. Nothing checks the range: Offset + 3 must lie inside Bytes.
    return uint32_t(Bytes[Offset]) | uint32_t(Bytes[Offset + 1]) << 8 | uint32_t(Bytes[Offset + 2]) << 16 | uint32_t(Bytes[Offset + 3]) << 24;
}

void PutU32At(std::vector<uint8_t>& Bytes, size_t Offset, uint32_t Value)
{
    // The mirror of U32At: 0x11223344 is stored as 44 33 22 11. It overwrites four bytes in place
    // and never grows the vector, so the size of a patched payload or file stays the same.
    for (int Index = 0; Index < 4; ++Index)
        Bytes[Offset + Index] = static_cast<uint8_t>(Value >> (8 * Index));
}

// A frame with empty lists and texts, whose 536 bytes the layout tests work
// out by hand, coded and read back.
void CodeListlessFrame(const FZvkDemoFrame& Frame, std::vector<uint8_t>& OutPayload, FZvkDemoFrame& OutBack)
{
    // An ASSERT returns from this helper alone, not from the test that called it. Callers
    // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on to read a payload or
    // a frame that was never filled.
    ASSERT_TRUE(ZvkEncodeDemoFrame(Frame, OutPayload));
    ASSERT_EQ(OutPayload.size(), 536u);
    ASSERT_TRUE(ZvkDecodeDemoFrame(OutPayload, OutBack));
}

// Copies the bytes out instead of casting the pointer, since a payload may start at an address
// that does not suit T. The value is taken in the machine's own byte order, so unlike U32At this
// agrees with the file on a little-endian machine.
template <class T>
T ValueAt(const uint8_t* Bytes)
{
    T Value;
    std::memcpy(&Value, Bytes, sizeof Value);
    return Value;
}

// Uses EXPECT because ASSERT cannot stand in a function that returns a value. A failed write is
// reported with its sentence, and the caller still gets whatever Bytes holds, so callers that
// index the header rely on the archive being a good one.
std::vector<uint8_t> ArchiveBytes(const FZvkDemoArchive& Archive)
{
    std::vector<uint8_t> Bytes;
    std::string Error;
    EXPECT_TRUE(Archive.ToBytes(Bytes, Error)) << Error;
    return Bytes;
}

// The same archive with its frame data replaced and compressed by zlib.
std::vector<uint8_t> WithFrameData(std::vector<uint8_t> Bytes, const std::vector<uint8_t>& FrameData, uint32_t FrameCount)
{
    // The metadata's length has to be read before the resize below, which cuts the file back to
    // header and metadata and so drops the old stream.
    const uint32_t MetaLength = U32At(Bytes, 12);
    uLongf Length = compressBound(FrameData.size());
    std::vector<uint8_t> Compressed(Length);
    // Length goes in as the room available and comes out as the bytes written. Compressed keeps
    // its larger size, which is why the insert below stops at Length and not at the end of the
    // vector.
    EXPECT_EQ(compress(Compressed.data(), &Length, FrameData.data(), FrameData.size()), Z_OK);
    Bytes.resize(32 + MetaLength);
    Bytes.insert(Bytes.end(), Compressed.begin(), Compressed.begin() + Length);
    // The header is brought into step with the new stream. Were the lengths left stale, the file
    // would be refused for its size, and a test of bad frames would never reach the frames.
    // FrameCount is the caller's to choose, so it may disagree with the data on purpose.
    PutU32At(Bytes, 16, FrameCount);
    PutU32At(Bytes, 20, static_cast<uint32_t>(FrameData.size()));
    PutU32At(Bytes, 24, static_cast<uint32_t>(Length));
    return Bytes;
}
}

// The layout worked by hand: a frame with no projectiles, no gameplay
// section, no events and no shots is 256 bytes of player state, 32 of
// command, 28 of run fields, 216 of HUD and 4 of shot count.
TEST(ZvkDemoArchiveTest, AnIndependentReaderFindsTheHeaderTheMetadataAndEveryFrame)
{
    const FZvkDemoArchive Archive = ZvkTestDemoArchive(7, 3, 10, 2);
    const std::vector<uint8_t> Bytes = ArchiveBytes(Archive);
    ASSERT_GE(Bytes.size(), 32u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Bytes.data()), 8), std::string("HVDEMO1\0", 8));
    EXPECT_EQ(U32At(Bytes, 8), 2u) << "an unsegmented demo is version 2";
    const uint32_t MetaLength = U32At(Bytes, 12);
    const uint32_t FrameCount = U32At(Bytes, 16);
    const uint32_t FrameDataLength = U32At(Bytes, 20);
    const uint32_t CompressedLength = U32At(Bytes, 24);
    EXPECT_EQ(U32At(Bytes, 28), 0u);
    EXPECT_EQ(FrameCount, 16u);
    // Each frame is stored as a 4-byte length and its 536-byte payload, so 16 frames take 16 * 540
    // = 8,640 bytes before compression.
    EXPECT_EQ(FrameDataLength, 16u * (4 + 536));
    // Header, metadata and compressed frames account for the whole file, with no padding between
    // them and nothing behind them. The reads below depend on it, as they find the stream at 32 +
    // MetaLength.
    ASSERT_EQ(Bytes.size(), 32u + MetaLength + CompressedLength);

    hv::FZvkJson Meta = hv::FZvkJson::parse(Bytes.begin() + 32, Bytes.begin() + 32 + MetaLength);
    std::vector<std::string> Keys;
    for (const auto& Item : Meta.items())
        Keys.push_back(Item.key());
    // The vectors are compared whole, so a key that is missing, added or moved fails the test, not
    // just one whose value changed.
    EXPECT_EQ(Keys, (std::vector<std::string>{"id", "course", "mode", "loadout", "mapHash", "rulesHash", "seconds", "tickMs", "finishFrame",
                                              "startFrame", "player", "character", "color", "createdAt", "gun", "q3Weapons", "eligible",
                                              "personalBest", "record", "finish"}));
    EXPECT_EQ(Meta["mapHash"], "1234abcd");
    // The hash is text of eight hex digits, and its leading zeros must survive.
    EXPECT_EQ(Meta["rulesHash"], "00c0ffee");
    EXPECT_EQ(Meta["finishFrame"], 13);
    EXPECT_EQ(Meta["finish"]["surfaceColors"]["visor"], "default");

    std::vector<uint8_t> FrameData(FrameDataLength);
    // zlib reads Length as the size of the buffer and writes back the number of bytes it unpacked.
    // The second assertion is needed because a stream that gives less than the buffer holds still
    // returns Z_OK.
    uLongf Length = FrameDataLength;
    ASSERT_EQ(uncompress(FrameData.data(), &Length, Bytes.data() + 32 + MetaLength, CompressedLength), Z_OK);
    ASSERT_EQ(Length, FrameDataLength);
    size_t Offset = 0;
    for (uint32_t Index = 0; Index < FrameCount; ++Index)
    {
        // Offset stands on a frame's length word and the payload starts four bytes later: frame 0
        // has its length at 0 and its payload at 4, frame 1 at 540 and 544. A frame of another
        // size would put all later ones out of step, so the walk stops here at once.
        ASSERT_EQ(U32At(FrameData, Offset), 536u);
        const uint8_t* Payload = FrameData.data() + Offset + 4;
        EXPECT_EQ(ValueAt<float>(Payload), float(Index)) << "origin x";
        EXPECT_EQ(ValueAt<float>(Payload + 4), float(2 * Index)) << "origin y";
        EXPECT_EQ(ValueAt<float>(Payload + 12), 100.0f) << "velocity x";
        EXPECT_EQ(ValueAt<int32_t>(Payload + 256), 8) << "command duration";
        EXPECT_EQ(ValueAt<int32_t>(Payload + 272), 127) << "forward move";
        // Frames 0 to 2 have run state 0, frames 3 to 12 have 1 and frames 13 to 15 have 2. The
        // change to 2 falls on frame 13, the finishFrame that the metadata gives.
        EXPECT_EQ(ValueAt<int32_t>(Payload + 296), Index < 3 ? 0 : Index < 13 ? 1 : 2) << "run state";
        Offset += 4 + 536;
    }
    // Having stepped over all 16 frames, the walk must end exactly at the end of the data, which
    // rules out stray bytes behind the last frame.
    EXPECT_EQ(Offset, FrameDataLength);
    EXPECT_EQ(ArchiveBytes(Archive), Bytes) << "writing the same archive twice gives the same bytes";
}

TEST(ZvkDemoArchiveTest, FramesComeBackWithTheirCompactedArraysAndHudMask)
{
    FZvkDemoFrame Frame = ZvkTestDemoFrame(4);
    // Slot 40 lies beyond the first 32, so its bit has to go through the second of the two
    // projectile mask words. An encoder that handled just one word would lose this projectile.
    Frame.PlayerState.weapon_section.state.projectiles[40].kind = 1;
    Frame.PlayerState.weapon_section.state.projectiles[40].position[2] = 64.0f;
    Frame.PlayerState.weapon_section.state.projectiles[40].life_ms = 900;
    // Without this flag the section is written as a single word, and the item and mover set below
    // would not be in the payload at all.
    Frame.PlayerState.gameplay_section.active = 1;
    Frame.PlayerState.gameplay_section.item_count = 2;
    Frame.PlayerState.gameplay_section.item_ready[1] = 3000;
    Frame.PlayerState.gameplay_section.mover_count = 1;
    Frame.PlayerState.gameplay_section.mover_state[0].to = 128.0f;
    Frame.PlayerState.event_count = 1;
    Frame.PlayerState.events[0].kind = ZVK_EV_JUMP;
    Frame.Hud.CheckpointCount = 40;
    // Bits 0, 32 and 63 are set, so both halves of the mask carry something. Bit 63 lies past the
    // 40 checkpoints counted and must still come back: the count decides how many words are
    // written, but it does not trim the bits in them.
    Frame.Hud.CheckpointMask = 0x8000000100000001ull;
    Frame.Hud.LastText = "12.345";
    Frame.Shots.push_back(FZvkDemoShot{{1.0f, 2.0f, 3.0f}, 7, true});

    std::vector<uint8_t> Payload;
    ASSERT_TRUE(ZvkEncodeDemoFrame(Frame, Payload));
    FZvkDemoFrame Back;
    ASSERT_TRUE(ZvkDecodeDemoFrame(Payload, Back));
    const auto& Projectile = Back.PlayerState.weapon_section.state.projectiles[40];
    EXPECT_EQ(Projectile.kind, 1);
    EXPECT_EQ(Projectile.position[2], 64.0f);
    EXPECT_EQ(Projectile.life_ms, 900);
    EXPECT_EQ(Back.PlayerState.gameplay_section.item_ready[1], 3000);
    EXPECT_EQ(Back.PlayerState.gameplay_section.mover_state[0].to, 128.0f);
    EXPECT_EQ(Back.PlayerState.events[0].kind, ZVK_EV_JUMP);
    EXPECT_EQ(Back.Hud.CheckpointMask, 0x8000000100000001ull);
    EXPECT_EQ(Back.Hud.LastText, "12.345");
    ASSERT_EQ(Back.Shots.size(), 1u);
    EXPECT_EQ(Back.Shots[0].Gun, 7);
    EXPECT_TRUE(Back.Shots[0].bHit);

    // At 32 checkpoints the low word is enough and the high one is left out, which makes the
    // payload 4 bytes shorter. Bits 32 and 63 of this frame are therefore lost. Back still holds
    // the full mask from the decode above, so reading 0x1 also shows that the decoder clears the
    // high half instead of leaving it.
    Frame.Hud.CheckpointCount = 32;
    std::vector<uint8_t> OneMaskWord;
    ASSERT_TRUE(ZvkEncodeDemoFrame(Frame, OneMaskWord));
    EXPECT_EQ(Payload.size() - OneMaskWord.size(), 4u) << "33 or more checkpoints carry the mask's high word";
    ASSERT_TRUE(ZvkDecodeDemoFrame(OneMaskWord, Back));
    EXPECT_EQ(Back.Hud.CheckpointMask, 0x1ull) << "the high word reads back as 0";
}

TEST(ZvkDemoArchiveTest, FramesOutsideTheirLimitsCannotBeEncodedOrDecoded)
{
    struct FCase
    {
        const char* Name;
        // A lambda without captures converts to a plain function pointer, which lets each row
        // carry its own change to a good frame. Each row makes one change, so a refusal can be put
        // down to it.
        void (*Break)(FZvkDemoFrame&);
    };
    // Several rows sit one step past a limit that other tests reach: a text of 513 bytes is
    // refused here, while TheLongestFrameComesBackWhole encodes one of 512. A move of -128 is
    // refused although it fits in a signed byte. The last row has to switch the gameplay section
    // on, since an inactive section puts no item count in the payload.
    const FCase Cases[] = {
        {"17 shots", [](FZvkDemoFrame& F) { F.Shots.resize(17); }},
        {"9 events", [](FZvkDemoFrame& F) { F.PlayerState.event_count = 9; }},
        {"a non-finite origin", [](FZvkDemoFrame& F) { F.PlayerState.origin[0] = INFINITY; }},
        {"an origin past 1e9", [](FZvkDemoFrame& F) { F.PlayerState.origin[1] = 2e9f; }},
        {"a move of -128", [](FZvkDemoFrame& F) { F.Command.rightmove = -128; }},
        {"a command of 101 ms", [](FZvkDemoFrame& F) { F.Command.msec = 101; }},
        {"run state 4", [](FZvkDemoFrame& F) { F.RunState = 4; }},
        {"held weapon 4", [](FZvkDemoFrame& F) { F.HeldWeapon = 4; }},
        {"a gun index of 8", [](FZvkDemoFrame& F) { F.GunIndex = 8; }},
        {"65 checkpoints", [](FZvkDemoFrame& F) { F.CheckpointsPassed = 65; }},
        {"a 513-byte HUD text", [](FZvkDemoFrame& F) { F.Hud.LastText.assign(513, 'x'); }},
        {"a notice opacity of 1.5", [](FZvkDemoFrame& F) { F.Hud.SplitNoticeOpacity = 1.5f; }},
        {"129 items", [](FZvkDemoFrame& F) { F.PlayerState.gameplay_section.active = 1; F.PlayerState.gameplay_section.item_count = 129; }},
    };
    std::vector<uint8_t> Payload;
    for (const FCase& Case : Cases)
    {
        FZvkDemoFrame Frame = ZvkTestDemoFrame(1);
        Case.Break(Frame);
        EXPECT_FALSE(ZvkEncodeDemoFrame(Frame, Payload)) << Case.Name;
    }

    // The payload is encoded afresh from a good frame, so the two decodes below fail for their
    // length and not for their contents.
    ASSERT_TRUE(ZvkEncodeDemoFrame(ZvkTestDemoFrame(1), Payload));
    FZvkDemoFrame Back;
    std::vector<uint8_t> Longer = Payload;
    // The decoder must use up its input exactly. A byte left over means that the length and the
    // contents disagree, even when the frame before it is sound.
    Longer.push_back(0);
    EXPECT_FALSE(ZvkDecodeDemoFrame(Longer, Back)) << "a trailing unread byte";
    std::vector<uint8_t> Short(Payload.begin(), Payload.begin() + 127);
    EXPECT_FALSE(ZvkDecodeDemoFrame(Short, Back)) << "a 127-byte payload";
}

// A projectile is written where its kind is not 0, in whichever slot, each
// taking its eight words; a negative kind is in flight too, and refused.
TEST(ZvkDemoArchiveTest, ProjectilesInFlightAreWrittenWhicheverSlotsTheyLieIn)
{
    struct FCase
    {
        const char* Name;
        std::vector<int> Slots;
    };
    // Slots 0, 5, 10 and so on to 60, thirteen in all, which land at differing places within any
    // group of four or sixteen.
    std::vector<int> EveryFifth;
    for (int Slot = 0; Slot < ZVK_MAX_PROJECTILES; Slot += 5)
        EveryFifth.push_back(Slot);
    std::vector<int> All;
    for (int Slot = 0; Slot < ZVK_MAX_PROJECTILES; ++Slot)
        All.push_back(Slot);
    // The slots beside multiples of 4 and 16 are where a scan that takes several slots at a time
    // would skip one or count it twice. The first, the last, none and all cover the ends of such a
    // scan.
    const FCase Cases[] = {
        {"none", {}},
        {"the first", {0}},
        {"the last", {63}},
        {"either side of each sixteen", {15, 16, 31, 32, 47, 48}},
        {"either side of each four", {3, 4, 7, 8, 59, 60}},
        {"every fifth", EveryFifth},
        {"all", All},
    };
    // The size of a frame with nothing in flight, against which the growth of each case is
    // measured. It must come from the same ZvkTestDemoFrame(2) as the cases do, or other
    // differences would show up in the sizes.
    std::vector<uint8_t> Empty;
    ASSERT_TRUE(ZvkEncodeDemoFrame(ZvkTestDemoFrame(2), Empty));
    for (const FCase& Case : Cases)
    {
        FZvkDemoFrame Frame = ZvkTestDemoFrame(2);
        for (const int Slot : Case.Slots)
        {
            zvk_projectile& Projectile = Frame.PlayerState.weapon_section.state.projectiles[Slot];
            // Kinds 1 and 9 are the two ends of the accepted range: 0 marks an empty slot, and 10
            // is refused in another test. The life differs from slot to slot, so a projectile that
            // came back in the wrong slot is noticed.
            Projectile.kind = Slot % 2 == 0 ? 1 : 9;
            Projectile.life_ms = 100 + Slot;
        }
        std::vector<uint8_t> Payload;
        ASSERT_TRUE(ZvkEncodeDemoFrame(Frame, Payload)) << Case.Name;
        // Eight words are 32 bytes for each projectile: the six slots 15, 16, 31, 32, 47 and 48
        // add 192 bytes, and all 64 add 2,048. The mask is there in every frame and adds nothing.
        EXPECT_EQ(Payload.size(), Empty.size() + 32 * Case.Slots.size()) << Case.Name;
        FZvkDemoFrame Back;
        ASSERT_TRUE(ZvkDecodeDemoFrame(Payload, Back)) << Case.Name;
        for (int Slot = 0; Slot < ZVK_MAX_PROJECTILES; ++Slot)
        {
            const bool bInFlight = std::find(Case.Slots.begin(), Case.Slots.end(), Slot) != Case.Slots.end();
            const zvk_projectile& Projectile = Back.PlayerState.weapon_section.state.projectiles[Slot];
            // Slots that were not listed must come back as kind 0 and life 0, so a projectile
            // written once too often fails as well as one that was lost.
            EXPECT_EQ(Projectile.kind, bInFlight ? (Slot % 2 == 0 ? 1 : 9) : 0) << Case.Name << ", slot " << Slot;
            EXPECT_EQ(Projectile.life_ms, bInFlight ? 100 + Slot : 0) << Case.Name << ", slot " << Slot;
        }
        // Reuses the last slot of the case, or slot 33 when the case is empty. As -1 is not 0 the
        // slot counts as in flight, so the value has to reach the range check; a scan for kinds
        // above 0 would pass over it and accept the frame.
        Frame.PlayerState.weapon_section.state.projectiles[Case.Slots.empty() ? 33 : Case.Slots.back()].kind = -1;
        EXPECT_FALSE(ZvkEncodeDemoFrame(Frame, Payload)) << Case.Name << " with a negative kind";
    }
}

namespace
{
// A frame with one of every list of the player state: the projectile in
// slot 5, a shot event, the gameplay section with two items, a timer and
// a mover, and an event.
FZvkDemoFrame FrameWithOneOfEachList()
{
    // The offsets used by the tests below hold for this set of lists. An empty player state takes
    // 256 bytes; the projectile adds 32, the shot 24, the gameplay section 172 (32 words, two
    // items, a timer and a mover of 8 words) and the event 24, which makes 508. Another entry in
    // any list moves all that follows it.
    FZvkDemoFrame Frame = ZvkTestDemoFrame(5);
    zvk_player_state& State = Frame.PlayerState;
    // A kind other than 0 is what gets the slot written. The 3 is also a value the word tests look
    // for, at byte 228.
    State.weapon_section.state.projectiles[5].kind = 3;
    State.weapon_section.shot_count = 1;
    State.gameplay_section.active = 1;
    State.gameplay_section.item_count = 2;
    State.gameplay_section.timer_count = 1;
    State.gameplay_section.mover_count = 1;
    State.event_count = 1;
    return Frame;
}

// One word of the player state with its place. The layout test sets an accepted value and expects
// Word at Offset; the refusal test sets a forbidden value in the frame, and apart from that writes
// Word into a good payload. In both, Offset is valid for a frame from FrameWithOneOfEachList and
// no other.
struct FWordCase
{
    const char* Name;
    // Worked by hand from the layout: 24 words of the state, 24 of the
    // weapon, the two mask words, each projectile's 8, the shot count and
    // each shot's 6, the gameplay section's flag, its 32 words and its
    // lists, the Force Jump's 10 words, the event count and each event's 6.
    size_t Offset;
    // Does nothing in the rows whose value the frame already holds, such as the counts and the
    // projectile's kind.
    void (*Set)(zvk_player_state&);
    // The value's raw 32 bits: 1.5f is 0x3fc00000, and -3 is 0xfffffffd.
    uint32_t Word;
};
}

// Every word of the player state lands at its place in the payload, the
// lists' words among them, and a frame back from the payload has them all.
TEST(ZvkDemoArchiveTest, ThePlayerStateLiesWordForWordWhereTheLayoutPutsIt)
{
    // The mask words lie at 196 and 200, so the projectile starts at 204 and its kind, the seventh
    // word, is at 228. The shot follows its count at 240. The gameplay section's counts stand in
    // the order movers, items, timers (340, 344, 348), but its lists follow as items from 396, the
    // timer at 404 and the mover at 408. The Force Jump starts at 440 and the event at 484.
    const FWordCase Cases[] = {
        {"origin z", 8, [](zvk_player_state& S) { S.origin[2] = 1.5f; }, 0x3fc00000u},
        {"view pitch", 24, [](zvk_player_state& S) { S.view_angles[0] = -2.0f; }, 0xc0000000u},
        {"movement flags", 36, [](zvk_player_state& S) { S.pm_flags = 0x11223344u; }, 0x11223344u},
        {"boost meter", 44, [](zvk_player_state& S) { S.boost_meter = 0.25f; }, 0x3e800000u},
        {"walking", 68, [](zvk_player_state& S) { S.walking = 1; }, 1u},
        {"ground surface", 88, [](zvk_player_state& S) { S.ground_surface = 0xdeadbeefu; }, 0xdeadbeefu},
        {"launch marker", 96, [](zvk_player_state& S) { S.launch_marker = -3; }, 0xfffffffdu},
        {"armed", 100, [](zvk_player_state& S) { S.weapon_section.state.armed = 1; }, 1u},
        {"the last ammo", 120, [](zvk_player_state& S) { S.weapon_section.state.ammo[3] = 25; }, 25u},
        {"give bits", 128, [](zvk_player_state& S) { S.weapon_section.state.give_bits = 0x80000001u; }, 0x80000001u},
        {"the last door timer", 160, [](zvk_player_state& S) { S.weapon_section.state.door_timer[7] = 700; }, 700u},
        {"the last door damage", 192, [](zvk_player_state& S) { S.weapon_section.state.door_damage[7] = 1.5f; }, 0x3fc00000u},
        {"the projectile mask", 196, [](zvk_player_state&) {}, 1u << 5},
        {"the projectile's z", 212, [](zvk_player_state& S) { S.weapon_section.state.projectiles[5].position[2] = -2.0f; }, 0xc0000000u},
        {"the projectile's kind", 228, [](zvk_player_state&) {}, 3u},
        {"the projectile's life", 232, [](zvk_player_state& S) { S.weapon_section.state.projectiles[5].life_ms = 1234; }, 1234u},
        {"the shot count", 236, [](zvk_player_state&) {}, 1u},
        {"the shot's value", 244, [](zvk_player_state& S) { S.weapon_section.shots[0].value = 77; }, 77u},
        {"the shot's strength", 260, [](zvk_player_state& S) { S.weapon_section.shots[0].strength = 0.25f; }, 0x3e800000u},
        {"the gameplay flag", 264, [](zvk_player_state&) {}, 1u},
        {"gameplay flags", 268, [](zvk_player_state& S) { S.gameplay_section.flags = 0x5a5a5a5au; }, 0x5a5a5a5au},
        {"holdable", 308, [](zvk_player_state& S) { S.gameplay_section.holdable = 6; }, 6u},
        {"view turn", 336, [](zvk_player_state& S) { S.gameplay_section.view_turn = 1.5f; }, 0x3fc00000u},
        {"the mover count", 340, [](zvk_player_state&) {}, 1u},
        {"the timer count", 348, [](zvk_player_state&) {}, 1u},
        {"the hook's last point", 392, [](zvk_player_state& S) { S.gameplay_section.hook_point[2] = -2.0f; }, 0xc0000000u},
        {"the second item", 400, [](zvk_player_state& S) { S.gameplay_section.item_ready[1] = 3000; }, 3000u},
        {"the timer", 404, [](zvk_player_state& S) { S.gameplay_section.timer[0] = 90; }, 90u},
        {"the mover's state", 408, [](zvk_player_state& S) { S.gameplay_section.mover_state[0].state = 2; }, 2u},
        {"the mover's end", 436, [](zvk_player_state& S) { S.gameplay_section.mover_state[0].to = 0.25f; }, 0x3e800000u},
        {"the Force Jump's kind", 440, [](zvk_player_state& S) { S.forcejump.kind = 4; }, 4u},
        {"the Force Jump's height", 460, [](zvk_player_state& S) { S.forcejump.start_height = 1.5f; }, 0x3fc00000u},
        {"the Force Jump's animation", 476, [](zvk_player_state& S) { S.forcejump.anim = 0xabcdu; }, 0xabcdu},
        {"the event count", 480, [](zvk_player_state&) {}, 1u},
        {"the event's second value", 492, [](zvk_player_state& S) { S.events[0].value2 = -1; }, 0xffffffffu},
        {"the event's z", 504, [](zvk_player_state& S) { S.events[0].origin[2] = 0.25f; }, 0x3e800000u},
        {"the command's duration", 508, [](zvk_player_state&) {}, 8u},
    };
    // All rows are applied to one frame before it is encoded, so a word written in its neighbour's
    // place collides with a value that is checked as well. The rows must therefore not set the
    // same field twice.
    FZvkDemoFrame Frame = FrameWithOneOfEachList();
    for (const FWordCase& Case : Cases)
        Case.Set(Frame.PlayerState);
    std::vector<uint8_t> Payload;
    ASSERT_TRUE(ZvkEncodeDemoFrame(Frame, Payload));
    for (const FWordCase& Case : Cases)
        EXPECT_EQ(U32At(Payload, Case.Offset), Case.Word) << Case.Name;
    FZvkDemoFrame Back;
    ASSERT_TRUE(ZvkDecodeDemoFrame(Payload, Back));
    // Encoding the decoded frame again compares the entire payload, including the words that no
    // row names.
    std::vector<uint8_t> Again;
    ASSERT_TRUE(ZvkEncodeDemoFrame(Back, Again));
    EXPECT_EQ(Again, Payload);
    // memcmp compares the bits, so each field of these structures must survive, not just the one
    // or two that a row has set.
    EXPECT_EQ(std::memcmp(&Back.PlayerState.gameplay_section.mover_state[0], &Frame.PlayerState.gameplay_section.mover_state[0],
                          sizeof(zvk_gp_mover_state)),
              0);
    EXPECT_EQ(std::memcmp(&Back.PlayerState.forcejump, &Frame.PlayerState.forcejump, sizeof(zvk_forcejump_state)), 0);
    EXPECT_EQ(std::memcmp(&Back.PlayerState.events[0], &Frame.PlayerState.events[0], sizeof(zvk_event)), 0);
}

// A value the state must not hold is refused by the writer, and by the
// reader when the payload's word at its place (worked by hand as above) is
// changed to it; a payload cut short anywhere is refused too.
TEST(ZvkDemoArchiveTest, EveryCheckedWordOfThePlayerStateIsRefusedEitherWayAndACutPayloadIsRefused)
{
    // The bit pattern of a positive infinite float: all exponent bits set and no fraction bits.
    constexpr uint32_t Infinity = 0x7f800000u;
    // Each row holds the same forbidden value twice, as Set for the writer and as raw bits for the
    // reader: -2e9f is 0xceee6b28 and -1 is 0xffffffff. The two must agree, or the sides would be
    // tested on different values. The bad values are spread over single fields, lists and counts.
    const FWordCase Cases[] = {
        {"an infinite origin y", 4, [](zvk_player_state& S) { S.origin[1] = INFINITY; }, Infinity},
        {"a NaN velocity z", 20, [](zvk_player_state& S) { S.velocity[2] = NAN; }, 0x7fc00000u},
        {"a view pitch past -1e9", 24, [](zvk_player_state& S) { S.view_angles[0] = -2e9f; }, 0xceee6b28u},
        {"an infinite boost meter", 44, [](zvk_player_state& S) { S.boost_meter = INFINITY; }, Infinity},
        {"walking 2", 68, [](zvk_player_state& S) { S.walking = 2; }, 2u},
        {"walking -1", 68, [](zvk_player_state& S) { S.walking = -1; }, 0xffffffffu},
        {"an infinite ground normal y", 80, [](zvk_player_state& S) { S.ground_normal[1] = INFINITY; }, Infinity},
        {"an infinite view height", 92, [](zvk_player_state& S) { S.view_height = INFINITY; }, Infinity},
        {"an infinite door damage", 176, [](zvk_player_state& S) { S.weapon_section.state.door_damage[3] = INFINITY; }, Infinity},
        {"an infinite projectile z", 212, [](zvk_player_state& S) { S.weapon_section.state.projectiles[5].position[2] = INFINITY; }, Infinity},
        {"an infinite projectile speed", 216, [](zvk_player_state& S) { S.weapon_section.state.projectiles[5].velocity[0] = INFINITY; }, Infinity},
        {"a projectile of kind 10", 228, [](zvk_player_state& S) { S.weapon_section.state.projectiles[5].kind = 10; }, 10u},
        {"17 shot events", 236, [](zvk_player_state& S) { S.weapon_section.shot_count = 17; }, 17u},
        {"an infinite shot point", 252, [](zvk_player_state& S) { S.weapon_section.shots[0].point[1] = INFINITY; }, Infinity},
        {"an infinite shot strength", 260, [](zvk_player_state& S) { S.weapon_section.shots[0].strength = INFINITY; }, Infinity},
        {"an infinite view turn", 336, [](zvk_player_state& S) { S.gameplay_section.view_turn = INFINITY; }, Infinity},
        {"65 movers", 340, [](zvk_player_state& S) { S.gameplay_section.mover_count = 65; }, 65u},
        {"-1 items", 344, [](zvk_player_state& S) { S.gameplay_section.item_count = -1; }, 0xffffffffu},
        {"129 timers", 348, [](zvk_player_state& S) { S.gameplay_section.timer_count = 129; }, 129u},
        {"an infinite hook origin z", 368, [](zvk_player_state& S) { S.gameplay_section.hook_origin[2] = INFINITY; }, Infinity},
        {"an infinite hook speed", 372, [](zvk_player_state& S) { S.gameplay_section.hook_velocity[0] = INFINITY; }, Infinity},
        {"an infinite hook point z", 392, [](zvk_player_state& S) { S.gameplay_section.hook_point[2] = INFINITY; }, Infinity},
        {"an infinite mover start", 432, [](zvk_player_state& S) { S.gameplay_section.mover_state[0].from = INFINITY; }, Infinity},
        {"an infinite mover end", 436, [](zvk_player_state& S) { S.gameplay_section.mover_state[0].to = INFINITY; }, Infinity},
        {"an infinite Force Jump height", 460, [](zvk_player_state& S) { S.forcejump.start_height = INFINITY; }, Infinity},
        {"9 events", 480, [](zvk_player_state& S) { S.event_count = 9; }, 9u},
        {"an infinite event x", 496, [](zvk_player_state& S) { S.events[0].origin[0] = INFINITY; }, Infinity},
        {"an infinite event z", 504, [](zvk_player_state& S) { S.events[0].origin[2] = INFINITY; }, Infinity},
    };
    std::vector<uint8_t> Payload;
    ASSERT_TRUE(ZvkEncodeDemoFrame(FrameWithOneOfEachList(), Payload));
    FZvkDemoFrame Back;
    for (const FWordCase& Case : Cases)
    {
        // A fresh frame and, below, a fresh copy of the good payload for each row, so that one
        // value is wrong at a time and no refusal is owed to the row before.
        FZvkDemoFrame Frame = FrameWithOneOfEachList();
        Case.Set(Frame.PlayerState);
        std::vector<uint8_t> Refused;
        EXPECT_FALSE(ZvkEncodeDemoFrame(Frame, Refused)) << Case.Name;
        std::vector<uint8_t> Changed = Payload;
        PutU32At(Changed, Case.Offset, Case.Word);
        EXPECT_FALSE(ZvkDecodeDemoFrame(Changed, Back)) << Case.Name;
    }
    // Tries each length from ZvkDemoMinPayload up to one byte less than the whole payload, so the
    // cut falls inside every later word and list in turn. The span looks at the payload's own
    // bytes without copying them, and its length is all the decoder has to tell it where to stop.
    for (size_t Length = ZvkDemoMinPayload; Length < Payload.size(); ++Length)
        EXPECT_FALSE(ZvkDecodeDemoFrame(std::span<const uint8_t>(Payload.data(), Length), Back)) << "cut at " << Length;
}

// The command's angles and the HUD's and the shots' arrays of numbers land
// at their places after the player state's 508 bytes (worked by hand: the
// command's 32 bytes, the run fields' 28, then the HUD's words in their
// order), and an unbounded number in any of them refuses the frame either
// way.
TEST(ZvkDemoArchiveTest, TheFramesArraysOfNumbersLieWhereTheLayoutPutsThemAndAreCheckedEitherWay)
{
    struct FCase
    {
        const char* Name;
        size_t Offset;
        // Takes the number as an argument, so that the same row serves for -2, which is accepted,
        // and for infinity, which is not.
        void (*Set)(FZvkDemoFrame&, float);
    };
    // The command starts at 508, so the second of its three angles is at 516. The seven meters run
    // from 704 to 728, four counters fill 732 to 744, and the four readouts run from 748 to 760.
    // The shot count is at 784 and the shot itself starts at 788.
    const FCase Cases[] = {
        {"the command's yaw", 516, [](FZvkDemoFrame& F, float V) { F.Command.angles[1] = V; }},
        {"the command's roll", 520, [](FZvkDemoFrame& F, float V) { F.Command.angles[2] = V; }},
        {"the first meter", 704, [](FZvkDemoFrame& F, float V) { F.Hud.Meters[0] = V; }},
        {"the last meter", 728, [](FZvkDemoFrame& F, float V) { F.Hud.Meters[6] = V; }},
        {"the first readout", 748, [](FZvkDemoFrame& F, float V) { F.Hud.Readouts[0] = V; }},
        {"the last readout", 760, [](FZvkDemoFrame& F, float V) { F.Hud.Readouts[3] = V; }},
        {"the shot's x", 788, [](FZvkDemoFrame& F, float V) { F.Shots[0].End[0] = V; }},
        {"the shot's z", 796, [](FZvkDemoFrame& F, float V) { F.Shots[0].End[2] = V; }},
    };
    // The last counter, the boost flag and the shot's gun are given values because they lie right
    // beside the arrays under test. An array written one element too long or too short would
    // disturb them.
    const auto Base = [] {
        FZvkDemoFrame Frame = FrameWithOneOfEachList();
        Frame.Hud.Counters[3] = 9;
        Frame.Hud.bBoostReady = true;
        Frame.Shots.push_back(FZvkDemoShot{{0.0f, 0.0f, 0.0f}, 6, true});
        return Frame;
    };
    FZvkDemoFrame Frame = Base();
    for (const FCase& Case : Cases)
        Case.Set(Frame, -2.0f);
    std::vector<uint8_t> Payload;
    ASSERT_TRUE(ZvkEncodeDemoFrame(Frame, Payload));
    // 508 bytes of player state, 32 of command, 28 of run fields, 216 of HUD, 4 of shot count and
    // 20 for the one shot.
    ASSERT_EQ(Payload.size(), 808u);
    // 0xc0000000 is -2.0f.
    for (const FCase& Case : Cases)
        EXPECT_EQ(U32At(Payload, Case.Offset), 0xc0000000u) << Case.Name;
    EXPECT_EQ(U32At(Payload, 744), 9u) << "the last counter";
    EXPECT_EQ(U32At(Payload, 764), 1u) << "the boost flag after the readouts";
    EXPECT_EQ(U32At(Payload, 800), 6u) << "the shot's gun";
    FZvkDemoFrame Back;
    ASSERT_TRUE(ZvkDecodeDemoFrame(Payload, Back));
    EXPECT_EQ(Back.Hud.Counters[3], 9);
    EXPECT_EQ(Back.Hud.Readouts[3], -2.0f);
    EXPECT_EQ(Back.Shots[0].End[2], -2.0f);

    for (const FCase& Case : Cases)
    {
        FZvkDemoFrame Broken = Base();
        Case.Set(Broken, INFINITY);
        std::vector<uint8_t> Refused;
        EXPECT_FALSE(ZvkEncodeDemoFrame(Broken, Refused)) << Case.Name;
        std::vector<uint8_t> Changed = Payload;
        PutU32At(Changed, Case.Offset, 0x7f800000u);
        EXPECT_FALSE(ZvkDecodeDemoFrame(Changed, Back)) << Case.Name;
    }
}

// The HUD's words from the gun to the checkpoint count, each of its own
// value, lie where the layout worked by hand above puts them: the HUD
// starts after 256 bytes of player state, 32 of command and 28 of run
// fields, with three flags and the held weapon before the gun.
TEST(ZvkDemoArchiveTest, TheHudsWordsLieWhereTheLayoutPutsThemEachInItsOwnPlace)
{
    struct FCase
    {
        const char* Name;
        size_t Offset;
        // A pointer to a member lets one row both set the field and read it back. The value is
        // then checked twice, at its offset in the payload and in the field of the decoded frame,
        // so a writer and a reader that swapped two fields in the same way are still caught.
        int32_t FZvkDemoHudState::*Field;
        int32_t Value;
    };
    // The HUD starts at 256 + 32 + 28 = 316, and the four words before the gun bring it to 332.
    // The checkpoint count is kept small because from 33 on the mask takes a second word, and the
    // frame would no longer have the 536 bytes that CodeListlessFrame insists on.
    const FCase Cases[] = {
        {"the gun", 332, &FZvkDemoHudState::GunIndex, 5},
        {"the speed", 336, &FZvkDemoHudState::Speed, 1101},
        {"the top speed", 340, &FZvkDemoHudState::TopSpeed, 1202},
        {"the jumps", 344, &FZvkDemoHudState::Jumps, 1303},
        {"the ammo", 348, &FZvkDemoHudState::Ammo, 1404},
        {"the health", 352, &FZvkDemoHudState::Health, 1505},
        {"the armour", 356, &FZvkDemoHudState::Armour, 1606},
        {"the checkpoint total", 360, &FZvkDemoHudState::CheckpointTotal, 1707},
        {"the checkpoint count", 364, &FZvkDemoHudState::CheckpointCount, 3},
    };
    FZvkDemoFrame Frame = ZvkTestDemoFrame(1, 1, 0.0);
    for (const FCase& Case : Cases)
        Frame.Hud.*Case.Field = Case.Value;
    std::vector<uint8_t> Payload;
    FZvkDemoFrame Back;
    // Stops this test too when an ASSERT inside the helper fails; the lines below index the
    // payload without checking its size.
    ASSERT_NO_FATAL_FAILURE(CodeListlessFrame(Frame, Payload, Back));
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(U32At(Payload, Case.Offset), static_cast<uint32_t>(Case.Value)) << Case.Name;
        EXPECT_EQ(Back.Hud.*Case.Field, Case.Value) << Case.Name;
    }
}

// The frame's times lie as two words each, the low one first, where the
// layout worked by hand above puts them (the run clock after the command;
// the HUD's from its split rank on, the last after the readouts and the
// notice's length). Their words are those of the IEEE doubles nearest pi,
// e and their negatives: 0x400921FB 54442D18 and 0x4005BF0A 8B145769.
TEST(ZvkDemoArchiveTest, TheFramesTimesLieLowWordFirstWhereTheLayoutPutsThem)
{
    constexpr double Pi = 3.141592653589793;
    constexpr double E = 2.718281828459045;
    struct FCase
    {
        const char* Name;
        size_t Offset;
        // Each row fills either Field or HudField and leaves the other null, because a pointer to
        // a member of one type cannot name a member of the other. Place picks by testing Field.
        double FZvkDemoFrame::*Field;
        double FZvkDemoHudState::*HudField;
        double Value;
        uint32_t Low;
        uint32_t High;
    };
    // The times are packed without regard to 8-byte alignment: 404 and 428 are not multiples of 8.
    // From the split time to the personal best is 12 bytes, 8 for the double and 4 for the flag
    // word between them. Negating a value changes only the top bit of its high word, 0x400921fb to
    // 0xc00921fb, so the low words stay the same.
    const FCase Cases[] = {
        {"the run clock", 288, &FZvkDemoFrame::RunSeconds, nullptr, Pi, 0x54442d18u, 0x400921fbu},
        {"the split time", 392, nullptr, &FZvkDemoHudState::SplitSeconds, E, 0x8b145769u, 0x4005bf0au},
        {"the personal best", 404, nullptr, &FZvkDemoHudState::PersonalBestSeconds, -Pi, 0x54442d18u, 0xc00921fbu},
        {"the record", 416, nullptr, &FZvkDemoHudState::RecordSeconds, -E, 0x8b145769u, 0xc005bf0au},
        {"the split delta", 428, nullptr, &FZvkDemoHudState::SplitDelta, Pi, 0x54442d18u, 0x400921fbu},
        {"the last number", 440, nullptr, &FZvkDemoHudState::LastNumber, E, 0x8b145769u, 0x4005bf0au},
        {"the notice time", 524, nullptr, &FZvkDemoHudState::NoticeSeconds, -Pi, 0x54442d18u, 0xc00921fbu},
    };
    FZvkDemoFrame Frame = ZvkTestDemoFrame(1, 1, 0.0);
    // Returns a reference, so the same lookup stores a value in the frame to be encoded and reads
    // it from the decoded one.
    const auto Place = [](FZvkDemoFrame& Into, const FCase& Case) -> double& {
        return Case.Field ? Into.*Case.Field : Into.Hud.*Case.HudField;
    };
    for (const FCase& Case : Cases)
        Place(Frame, Case) = Case.Value;
    std::vector<uint8_t> Payload;
    FZvkDemoFrame Back;
    ASSERT_NO_FATAL_FAILURE(CodeListlessFrame(Frame, Payload, Back));
    for (const FCase& Case : Cases)
    {
        // The low word distinguishes the two orders: with the words swapped, Pi would show
        // 0x400921fb here. Reading the value back alone would not notice a writer and a reader
        // that both had them swapped.
        EXPECT_EQ(U32At(Payload, Case.Offset), Case.Low) << Case.Name;
        EXPECT_EQ(U32At(Payload, Case.Offset + 4), Case.High) << Case.Name;
        EXPECT_EQ(Place(Back, Case), Case.Value) << Case.Name;
    }
}

// Each ranged word, flag and bounded number after the player state is
// judged by the reader on its own: the payload of a good frame with one of
// them put past its range at its place (worked by hand as above, and told
// by the words the frame put there) is refused.
TEST(ZvkDemoArchiveTest, TheReaderRefusesEachWordAfterThePlayerStatePastItsRange)
{
    struct FCase
    {
        const char* Name;
        size_t Offset;
        // One word for an integer, a flag or a float, and two for a double, low word first,
        // written to consecutive places from Offset.
        std::vector<uint32_t> Words;
    };
    constexpr uint32_t MinusOne = 0xffffffffu;
    // These offsets are 252 higher than in the tests of the 536-byte frame, since the player state
    // takes 508 bytes here and not 256: the HUD's gun is at 584 and not 332. A double made of 0
    // and 0x7ff00000 is infinity, and with 0x7ff80000 it is a NaN. The flags are tried with 2 or
    // -1, so a reader that took any nonzero word as true would fail.
    const FCase Cases[] = {
        {"a command of 101 ms", 508, {101}},
        {"a move of 128", 524, {128}},
        {"an up move of -128", 532, {0xffffff80u}},
        {"an infinite run clock", 540, {0, 0x7ff00000u}},
        {"run state 4", 548, {4}},
        {"65 checkpoints passed", 552, {65}},
        {"held weapon 4", 556, {4}},
        {"held weapon 6", 556, {6}},
        {"held weapon -2", 556, {0xfffffffeu}},
        {"a gun index of 8", 560, {8}},
        {"a weapon active flag of 2", 564, {2}},
        {"a HUD valid flag of 2", 568, {2}},
        {"a HUD surfing flag of -1", 576, {MinusOne}},
        {"a HUD held weapon of 4", 580, {4}},
        {"a HUD gun index of -1", 584, {MinusOne}},
        {"a HUD checkpoint count of -1", 616, {MinusOne}},
        {"move keys 16", 620, {16}},
        {"a split shown flag of 2", 632, {2}},
        {"a NaN split time", 644, {0, 0x7ff80000u}},
        {"a personal best flag of 2", 652, {2}},
        {"a record flag of 2", 664, {2}},
        {"a split delta flag of 2", 676, {2}},
        {"an infinite last number", 692, {0, 0xfff00000u}},
        {"an infinite notice opacity", 700, {0x7f800000u}},
        {"a hook flag of 2", 768, {2}},
        {"an infinite notice time", 776, {0, 0x7ff00000u}},
        {"a shot's gun of 8", 800, {8}},
        {"a shot's hit flag of 2", 804, {2}},
    };
    FZvkDemoFrame Frame = FrameWithOneOfEachList();
    Frame.Hud.Counters[3] = 9;
    Frame.Hud.bBoostReady = true;
    Frame.Shots.push_back(FZvkDemoShot{{0.0f, 0.0f, 0.0f}, 6, true});
    std::vector<uint8_t> Payload;
    ASSERT_TRUE(ZvkEncodeDemoFrame(Frame, Payload));
    ASSERT_EQ(Payload.size(), 808u);
    // Shows that the offsets still point where the rows say. If the layout moved, a changed word
    // might be refused on account of some other field, and the row would pass without testing its
    // own. The -1 at 556 and 580 stands for no weapon and is valid there, which is why the rows
    // try -2 and 4 instead.
    EXPECT_EQ(U32At(Payload, 508), 8u) << "the command's milliseconds";
    EXPECT_EQ(U32At(Payload, 524), 127u) << "the forward move";
    EXPECT_EQ(U32At(Payload, 548), 1u) << "the run state";
    EXPECT_EQ(U32At(Payload, 556), MinusOne) << "no held weapon";
    EXPECT_EQ(U32At(Payload, 580), MinusOne) << "no HUD held weapon";
    EXPECT_EQ(U32At(Payload, 628), MinusOne) << "no split checkpoint";
    EXPECT_EQ(U32At(Payload, 804), 1u) << "the shot's hit";
    FZvkDemoFrame Back;
    for (const FCase& Case : Cases)
    {
        // Starts from the good payload each time, so just the words of this row are out of range.
        std::vector<uint8_t> Changed = Payload;
        for (size_t Index = 0; Index < Case.Words.size(); ++Index)
            PutU32At(Changed, Case.Offset + 4 * Index, Case.Words[Index]);
        EXPECT_FALSE(ZvkDecodeDemoFrame(Changed, Back)) << Case.Name;
    }
}

// A bounded value is taken up to its bound either way and refused just past
// it, as are infinities and NaNs of either sign; the bests are unbounded.
TEST(ZvkDemoArchiveTest, ValuesAreTakenUpToTheirBoundsAndRefusedJustPast)
{
    struct FCase
    {
        const char* Name;
        void (*Set)(FZvkDemoFrame&);
        bool bTaken;
    };
    // nextafter gives the neighbouring representable number, the smallest step past a bound:
    // floats near 1e9 are 64 apart, so the first one refused is 1,000,000,064. For the doubles
    // near 1e12 the step is about 0.0001. NaNs need rows of their own because every ordered
    // comparison with one is false, so a check written as "refuse if above the bound" would let
    // them in.
    const FCase Cases[] = {
        {"an origin of 1e9", [](FZvkDemoFrame& F) { F.PlayerState.origin[0] = 1e9f; }, true},
        {"an origin of -1e9", [](FZvkDemoFrame& F) { F.PlayerState.origin[0] = -1e9f; }, true},
        {"an origin just past 1e9", [](FZvkDemoFrame& F) { F.PlayerState.origin[0] = std::nextafter(1e9f, INFINITY); }, false},
        {"an origin just past -1e9", [](FZvkDemoFrame& F) { F.PlayerState.origin[2] = std::nextafter(-1e9f, -INFINITY); }, false},
        {"the largest float", [](FZvkDemoFrame& F) { F.PlayerState.velocity[1] = FLT_MAX; }, false},
        {"minus infinity", [](FZvkDemoFrame& F) { F.PlayerState.velocity[0] = -INFINITY; }, false},
        {"a NaN", [](FZvkDemoFrame& F) { F.PlayerState.view_angles[1] = NAN; }, false},
        {"a negative NaN", [](FZvkDemoFrame& F) { F.Hud.Meters[6] = -NAN; }, false},
        // The runs of four and more, at each end and inside.
        {"every meter at 1e9 and -1e9",
         [](FZvkDemoFrame& F) {
             // Alternates the two bounds over all seven meters, -1e9 at the even ones and 1e9 at
             // the odd ones, so both signs are accepted next to each other.
             for (int Index = 0; Index < 7; ++Index)
                 F.Hud.Meters[Index] = Index % 2 ? 1e9f : -1e9f;
         },
         true},
        {"the fifth meter just past 1e9", [](FZvkDemoFrame& F) { F.Hud.Meters[4] = std::nextafter(1e9f, INFINITY); }, false},
        {"the first readout just past -1e9", [](FZvkDemoFrame& F) { F.Hud.Readouts[0] = std::nextafter(-1e9f, -INFINITY); }, false},
        {"the last readout at 1e9", [](FZvkDemoFrame& F) { F.Hud.Readouts[3] = 1e9f; }, true},
        {"the sixth door's damage just past 1e9",
         [](FZvkDemoFrame& F) { F.PlayerState.weapon_section.state.door_damage[5] = std::nextafter(1e9f, INFINITY); }, false},
        {"the last door's damage infinite", [](FZvkDemoFrame& F) { F.PlayerState.weapon_section.state.door_damage[7] = INFINITY; }, false},
        {"minus zero", [](FZvkDemoFrame& F) { F.PlayerState.origin[1] = -0.0f; }, true},
        {"the smallest float", [](FZvkDemoFrame& F) { F.PlayerState.velocity[2] = std::numeric_limits<float>::denorm_min(); }, true},
        {"a clock of 1e12", [](FZvkDemoFrame& F) { F.RunSeconds = 1e12; }, true},
        {"a clock of -1e12", [](FZvkDemoFrame& F) { F.RunSeconds = -1e12; }, true},
        {"a clock just past 1e12", [](FZvkDemoFrame& F) { F.RunSeconds = std::nextafter(1e12, INFINITY); }, false},
        {"a clock just past -1e12", [](FZvkDemoFrame& F) { F.Hud.SplitSeconds = std::nextafter(-1e12, -INFINITY); }, false},
        {"a NaN clock", [](FZvkDemoFrame& F) { F.Hud.LastNumber = NAN; }, false},
        {"an infinite notice time", [](FZvkDemoFrame& F) { F.Hud.NoticeSeconds = INFINITY; }, false},
        {"an infinite personal best", [](FZvkDemoFrame& F) { F.Hud.PersonalBestSeconds = INFINITY; }, true},
        {"a NaN record", [](FZvkDemoFrame& F) { F.Hud.RecordSeconds = NAN; }, true},
    };
    for (const FCase& Case : Cases)
    {
        FZvkDemoFrame Frame = ZvkTestDemoFrame(6);
        Case.Set(Frame);
        std::vector<uint8_t> Payload;
        // A failed row ends the test here. The decode below runs for accepted rows alone, since a
        // refused frame gives no payload to read.
        ASSERT_EQ(ZvkEncodeDemoFrame(Frame, Payload), Case.bTaken) << Case.Name;
        if (Case.bTaken)
        {
            FZvkDemoFrame Back;
            // Checks that the reader accepts the frame, but does not compare values: a NaN record
            // would not compare equal even to itself.
            EXPECT_TRUE(ZvkDecodeDemoFrame(Payload, Back)) << Case.Name;
        }
    }
}

// Every list and text at its longest still makes a frame that comes back
// whole, and one value out of its limit after all of them, or a count one
// past its limit before them, still refuses the frame.
TEST(ZvkDemoArchiveTest, TheLongestFrameComesBackWholeAndABreakAfterOrBeforeItsListsRefusesIt)
{
    // Builds the frame anew on each call, so the cases at the end can each break their own copy.
    // The numbers in the lists depend on the index, which lets the checks on the last elements
    // tell a full list from one that was cut short or shifted.
    const auto Longest = [] {
        FZvkDemoFrame Frame = ZvkTestDemoFrame(3);
        zvk_player_state& State = Frame.PlayerState;
        zvk_weapon_section& Weapon = State.weapon_section;
        for (int Index = 0; Index < ZVK_MAX_PROJECTILES; ++Index)
        {
            // Goes through the kinds 1 to 9 again and again. None is 0, so all the slots are in
            // flight and written.
            Weapon.state.projectiles[Index].kind = 1 + Index % 9;
            Weapon.state.projectiles[Index].position[0] = static_cast<float>(Index);
            Weapon.state.projectiles[Index].life_ms = 1000 + Index;
        }
        Weapon.shot_count = ZVK_MAX_SHOT_EVENTS;
        for (int Index = 0; Index < ZVK_MAX_SHOT_EVENTS; ++Index)
            Weapon.shots[Index].value = 7 * Index;
        zvk_gameplay_section& Gameplay = State.gameplay_section;
        Gameplay.active = 1;
        Gameplay.mover_count = ZVK_GP_MAX_MOVERS;
        Gameplay.item_count = ZVK_GP_MAX_ITEMS;
        Gameplay.timer_count = ZVK_GP_MAX_TIMERS;
        for (int Index = 0; Index < ZVK_GP_MAX_ITEMS; ++Index)
            Gameplay.item_ready[Index] = Index + 1;
        for (int Index = 0; Index < ZVK_GP_MAX_TIMERS; ++Index)
            Gameplay.timer[Index] = 2 * Index;
        for (int Index = 0; Index < ZVK_GP_MAX_MOVERS; ++Index)
            Gameplay.mover_state[Index].to = static_cast<float>(Index);
        State.event_count = ZVK_MAX_EVENTS;
        for (int Index = 0; Index < ZVK_MAX_EVENTS; ++Index)
            State.events[Index].kind = Index;
        Frame.Hud.LastText.assign(512, 'x');
        Frame.Hud.Notice.assign(128, 'n');
        // With the count at its maximum and all 64 bits set, the mask needs both its words.
        Frame.Hud.CheckpointCount = ZVK_TIMER_MAX_CHECKPOINTS;
        Frame.Hud.CheckpointMask = ~uint64_t(0);
        Frame.Shots.resize(ZvkDemoMaxShots);
        for (int Index = 0; Index < ZvkDemoMaxShots; ++Index)
            Frame.Shots[static_cast<size_t>(Index)].End[2] = static_cast<float>(Index);
        return Frame;
    };
    const FZvkDemoFrame Frame = Longest();
    std::vector<uint8_t> Payload;
    ASSERT_TRUE(ZvkEncodeDemoFrame(Frame, Payload));
    FZvkDemoFrame Back;
    ASSERT_TRUE(ZvkDecodeDemoFrame(Payload, Back));
    EXPECT_EQ(Back.Hud.LastText, Frame.Hud.LastText);
    EXPECT_EQ(Back.Hud.Notice, Frame.Hud.Notice);
    EXPECT_EQ(Back.Hud.CheckpointMask, Frame.Hud.CheckpointMask);
    ASSERT_EQ(Back.Shots.size(), size_t(ZvkDemoMaxShots));
    // The last element of each list is the one looked at, as it is the first to go missing when a
    // limit is one too low.
    EXPECT_EQ(Back.Shots.back().End[2], static_cast<float>(ZvkDemoMaxShots - 1));
    EXPECT_EQ(Back.PlayerState.weapon_section.state.projectiles[ZVK_MAX_PROJECTILES - 1].life_ms, 1000 + ZVK_MAX_PROJECTILES - 1);
    EXPECT_EQ(Back.PlayerState.gameplay_section.item_ready[ZVK_GP_MAX_ITEMS - 1], ZVK_GP_MAX_ITEMS);
    EXPECT_EQ(Back.PlayerState.gameplay_section.timer[ZVK_GP_MAX_TIMERS - 1], 2 * (ZVK_GP_MAX_TIMERS - 1));
    EXPECT_EQ(Back.PlayerState.gameplay_section.mover_state[ZVK_GP_MAX_MOVERS - 1].to, static_cast<float>(ZVK_GP_MAX_MOVERS - 1));
    EXPECT_EQ(Back.PlayerState.events[ZVK_MAX_EVENTS - 1].kind, ZVK_MAX_EVENTS - 1);
    // The checks above sample single elements; comparing the second payload with the first covers
    // the rest.
    std::vector<uint8_t> Again;
    ASSERT_TRUE(ZvkEncodeDemoFrame(Back, Again));
    EXPECT_EQ(Again, Payload);

    struct FCase
    {
        const char* Name;
        void (*Break)(FZvkDemoFrame&);
    };
    // The notice's time and the last shot's gun come after nearly everything else, so the frame
    // has to be refused although most of it has already been gone through. The counts of a million
    // and a billion are far beyond the arrays they describe, so a count must be judged before it
    // is used to walk its list.
    const FCase Cases[] = {
        {"a notice seconds past 1e12, the last value", [](FZvkDemoFrame& F) { F.Hud.NoticeSeconds = 2e12; }},
        {"a shot's gun of 8, in the last list", [](FZvkDemoFrame& F) { F.Shots.back().Gun = 8; }},
        {"a 129-byte notice", [](FZvkDemoFrame& F) { F.Hud.Notice.assign(129, 'n'); }},
        {"an origin past 1e9, before every list", [](FZvkDemoFrame& F) { F.PlayerState.origin[0] = 2e9f; }},
        {"17 shot events", [](FZvkDemoFrame& F) { F.PlayerState.weapon_section.shot_count = ZVK_MAX_SHOT_EVENTS + 1; }},
        {"65 movers", [](FZvkDemoFrame& F) { F.PlayerState.gameplay_section.mover_count = ZVK_GP_MAX_MOVERS + 1; }},
        {"a timer count of a million", [](FZvkDemoFrame& F) { F.PlayerState.gameplay_section.timer_count = 1000000; }},
        {"a billion events", [](FZvkDemoFrame& F) { F.PlayerState.event_count = 1000000000; }},
        {"a projectile of kind 10", [](FZvkDemoFrame& F) { F.PlayerState.weapon_section.state.projectiles[5].kind = 10; }},
    };
    for (const FCase& Case : Cases)
    {
        FZvkDemoFrame Broken = Longest();
        Case.Break(Broken);
        // Filled beforehand, so that a writer which cleared or partly filled its output before
        // noticing the fault would be seen.
        std::vector<uint8_t> Kept = {1, 2, 3};
        EXPECT_FALSE(ZvkEncodeDemoFrame(Broken, Kept)) << Case.Name;
        EXPECT_EQ(Kept, (std::vector<uint8_t>{1, 2, 3})) << Case.Name << ": a refused frame leaves the payload as it was";
    }
}

TEST(ZvkDemoArchiveTest, ADamagedArchiveIsRefusedWholeWithItsSentence)
{
    const FZvkDemoArchive Good = ZvkTestDemoArchive(9);
    const std::vector<uint8_t> Bytes = ArchiveBytes(Good);
    const uint32_t MetaLength = U32At(Bytes, 12);
    // Which sentence is expected tells how far the reader got. Faults in the header, the file's
    // total length or the metadata give the first; a stream that does not unpack as claimed, or
    // frames that do not fit their data, give the second.
    const std::string NotADemo = "This is not a supported, complete run demo.";
    const std::string Damaged = "The demo's recorded frames are damaged or invalid.";

    // The frames are unpacked so that two of the cases below can spoil them and compress them
    // again. Those files carry a sound zlib stream and a matching header, and so get past the
    // checks that come before the frames.
    std::vector<uint8_t> FrameData(U32At(Bytes, 20));
    uLongf Length = FrameData.size();
    ASSERT_EQ(uncompress(FrameData.data(), &Length, Bytes.data() + 32 + MetaLength, U32At(Bytes, 24)), Z_OK);

    struct FCase
    {
        const char* Name;
        std::vector<uint8_t> Bytes;
        std::string Sentence;
    };
    std::vector<FCase> Cases;
    // The file is now one byte shorter than 32 + MetaLength + CompressedLength, so the header's
    // own sum gives it away.
    Cases.push_back({"cut by one byte", std::vector<uint8_t>(Bytes.begin(), Bytes.end() - 1), NotADemo});
    std::vector<uint8_t> Longer = Bytes;
    Longer.push_back(0);
    Cases.push_back({"one byte too many", Longer, NotADemo});
    std::vector<uint8_t> Reserved = Bytes;
    Reserved[28] = 1;
    Cases.push_back({"a reserved word that is not 0", Reserved, NotADemo});
    std::vector<uint8_t> Version = Bytes;
    PutU32At(Version, 8, 4);
    Cases.push_back({"version 4", Version, NotADemo});
    std::vector<uint8_t> Checksum = Bytes;
    // A zlib stream ends with a checksum of the unpacked data. With its last byte flipped the
    // frames still unpack to the right length, and the fault shows in the checksum alone.
    Checksum[Checksum.size() - 1] ^= 0xff;
    Cases.push_back({"a bad Adler-32 trailer", Checksum, Damaged});
    std::vector<uint8_t> BadSize = Bytes;
    // Byte 20 holds the unpacked length, which has no part in the file's size. The claim is
    // therefore found false by unpacking, hence the other sentence.
    PutU32At(BadSize, 20, U32At(Bytes, 20) + 4);
    Cases.push_back({"a frame data length that the stream does not give", BadSize, Damaged});
    std::vector<uint8_t> BadJson = Bytes;
    // The metadata starts right after the 32-byte header, and its first byte is the opening brace
    // of the JSON object.
    BadJson[32] = '[';
    Cases.push_back({"metadata that is no JSON object", BadJson, NotADemo});
    std::vector<uint8_t> PastEnd = FrameData;
    // The first frame now claims as many bytes as all the frame data together, but four of those
    // bytes are its own length word, so it runs four bytes past the end.
    PutU32At(PastEnd, 0, static_cast<uint32_t>(FrameData.size()));
    Cases.push_back({"a frame past the end", WithFrameData(Bytes, PastEnd, U32At(Bytes, 16)), Damaged});
    std::vector<uint8_t> Leftover = FrameData;
    // WithFrameData records the longer length in the header while the frame count stays the same.
    // The 200 bytes are properly declared, and they are refused because no frame accounts for
    // them.
    Leftover.insert(Leftover.end(), 200, 0);
    Cases.push_back({"bytes after the last frame", WithFrameData(Bytes, Leftover, U32At(Bytes, 16)), Damaged});

    for (const FCase& Case : Cases)
    {
        // The target already holds another demo, number 5, so that a reader which stored anything
        // before it had checked the whole file would leave traces of demo 9 in it.
        FZvkDemoArchive Kept = ZvkTestDemoArchive(5);
        const std::vector<uint8_t> Before = Kept.FrameData;
        std::string Error;
        EXPECT_FALSE(FZvkDemoArchive::FromBytes(Case.Bytes, Kept, Error)) << Case.Name;
        EXPECT_EQ(Error, Case.Sentence) << Case.Name;
        EXPECT_EQ(Kept.Meta.Id, ZvkTestDemoId(5)) << Case.Name << ": never half-loaded";
        EXPECT_EQ(Kept.FrameData, Before) << Case.Name;
    }

    FZvkDemoArchive Loaded;
    std::string Error;
    // The undamaged bytes must still load, or all the refusals above could have a common cause
    // that has nothing to do with the damage.
    ASSERT_TRUE(FZvkDemoArchive::FromBytes(Bytes, Loaded, Error)) << Error;
    EXPECT_EQ(Loaded.FrameData, Good.FrameData);
    // The offsets are not stored in the file. The reader has to work them out from the frames'
    // length words and arrive at the same list the archive was built with.
    EXPECT_EQ(Loaded.FrameOffsets, Good.FrameOffsets);
}

TEST(ZvkDemoArchiveTest, AnArchiveThatCannotBeWrittenSaysWhy)
{
    struct FCase
    {
        const char* Name;
        void (*Break)(FZvkDemoArchive&);
        const char* Sentence;
    };
    // Each row puts one part of the archive at odds with the rest: the metadata's seconds with the
    // recorded frames, an offset with where its frame really starts, or the data's length with the
    // end of the last frame. An archive without frames gets the same sentence as a wrong duration.
    const FCase Cases[] = {
        {"no frames", [](FZvkDemoArchive& A) { A.FrameData.clear(); A.FrameOffsets.clear(); }, "The demo's metadata or duration is invalid."},
        {"a time that disagrees", [](FZvkDemoArchive& A) { A.Meta.Seconds += 0.5; }, "The demo's metadata or duration is invalid."},
        {"an offset out of step", [](FZvkDemoArchive& A) { A.FrameOffsets[1] += 4; }, "The demo has invalid recorded frames."},
        {"bytes after the last frame", [](FZvkDemoArchive& A) { A.FrameData.push_back(0); }, "The demo's recorded frame length is invalid."},
    };
    for (const FCase& Case : Cases)
    {
        FZvkDemoArchive Archive = ZvkTestDemoArchive(3);
        Case.Break(Archive);
        // Filled beforehand so that the last check means something: ToBytes empties its output
        // when it fails. ZvkEncodeDemoFrame differs here, as it leaves the caller's payload
        // untouched.
        std::vector<uint8_t> Bytes{1, 2, 3};
        std::string Error;
        EXPECT_FALSE(Archive.ToBytes(Bytes, Error)) << Case.Name;
        EXPECT_EQ(Error, Case.Sentence) << Case.Name;
        EXPECT_TRUE(Bytes.empty()) << Case.Name;
    }
}
