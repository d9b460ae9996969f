/*
 * Pins down which metadata the demo reader accepts, what it fills in and how the writer's text
 * reads back. The tests start from one valid JSON object, change it and pass it on as bytes,
 * together with a frame count and an archive version that are not part of the JSON. The same
 * object can therefore pass under one version or length and fail under another.
 */
#include "Game/Demos/Public/ZvkDemoMeta.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Metadata of a 20-frame demo at 8 ms: start at frame 2, finish at frame
// 12, so 10 ticks make 0.08 s.
hv::FZvkJson ValidMeta()
{
    return hv::FZvkJson::parse(R"({"id":"0123456789abcdef0123456789abcdef","course":"hv_test","mode":"CPM","loadout":"",
        "mapHash":"0000abcd","rulesHash":"ffff0000","seconds":0.08,"tickMs":8,"finishFrame":12,"startFrame":2,
        "player":"Racer","character":"relay","color":"","createdAt":"2026-12-19T10:00:00.000Z","gun":0,
        "q3Weapons":false,"eligible":true,"personalBest":false,"record":false})");
}

// The span only views Text, so the string has to live until FromJson returns.
bool Reads(const hv::FZvkJson& Object, int32_t FrameCount, uint32_t Version, FZvkDemoMeta& OutMeta)
{
    const std::string Text = Object.dump();
    return FZvkDemoMeta::FromJson(std::span(reinterpret_cast<const uint8_t*>(Text.data()), Text.size()), FrameCount, Version, OutMeta);
}
}

TEST(ZvkDemoMetaTest, EachRuleOfTheReaderHolds)
{
    // One row of the rule table: an edit to the valid object, the frame count and version to read
    // it with, and the verdict expected.
    struct FCase
    {
        const char* Name;
        std::function<void(hv::FZvkJson&)> Edit;
        int32_t FrameCount;
        uint32_t Version;
        bool bAccepted;
    };
    // Each refused row should break one rule only, so other values move along where needed.
    // Without a finish frame, version 1 finishes on frame 19 of 20: 19 - 2 = 17 ticks of 8 ms,
    // hence 0.136 s. The time may be two ticks off, so 0.096 s passes for 0.08 s and 0.0971 s does
    // not. Start frames 626 and 627 shift the finish too, which keeps the run at 10 ticks. The
    // finish on the start frame has a time of 0.0001 s, near enough to zero ticks that the time
    // rule cannot be what refuses it.
    const FCase Cases[] = {
        {"the valid metadata", [](hv::FZvkJson&) {}, 20, 2, true},
        {"mode in lower case", [](hv::FZvkJson& J) { J["mode"] = "cpm"; }, 20, 2, true},
        {"an unknown mode", [](hv::FZvkJson& J) { J["mode"] = "VQ3"; }, 20, 2, false},
        {"an upper-case map hash", [](hv::FZvkJson& J) { J["mapHash"] = "0000ABCD"; }, 20, 2, false},
        {"an upper-case id", [](hv::FZvkJson& J) { J["id"] = "0123456789ABCDEF0123456789ABCDEF"; }, 20, 2, false},
        {"a course that is no course id", [](hv::FZvkJson& J) { J["course"] = "../x"; }, 20, 2, false},
        {"an unknown loadout", [](hv::FZvkJson& J) { J["loadout"] = "bfg"; }, 20, 2, false},
        {"an absent owner hash", [](hv::FZvkJson&) {}, 20, 2, true},
        {"an empty owner hash", [](hv::FZvkJson& J) { J["ownerHash"] = ""; }, 20, 2, false},
        {"a 64-digit owner hash", [](hv::FZvkJson& J) { J["ownerHash"] = std::string(64, 'a'); }, 20, 2, true},
        {"version 2 without a finish frame", [](hv::FZvkJson& J) { J.erase("finishFrame"); }, 20, 2, false},
        {"version 1 without a finish frame, finishing on the last frame", [](hv::FZvkJson& J) { J.erase("finishFrame"); J["seconds"] = 0.136; }, 20, 1, true},
        {"version 3 without a category", [](hv::FZvkJson&) {}, 20, 3, false},
        {"version 3 that is normal", [](hv::FZvkJson& J) { J["category"] = "normal"; }, 20, 3, false},
        {"version 3 that is segmented", [](hv::FZvkJson& J) { J["category"] = "segmented"; }, 20, 3, true},
        {"a line break in the player", [](hv::FZvkJson& J) { J["player"] = "Ra\ncer"; }, 20, 2, false},
        {"a missing record flag", [](hv::FZvkJson& J) { J.erase("record"); }, 20, 2, false},
        {"a creation time that is no date", [](hv::FZvkJson& J) { J["createdAt"] = "yesterday"; }, 20, 2, false},
        {"a time 17 ms off", [](hv::FZvkJson& J) { J["seconds"] = 0.08 + 0.0171; }, 20, 2, false},
        {"a time 16 ms off", [](hv::FZvkJson& J) { J["seconds"] = 0.08 + 0.016; }, 20, 2, true},
        {"a tick that is not whole", [](hv::FZvkJson& J) { J["tickMs"] = 8.5; }, 20, 2, false},
        {"a gun of 12", [](hv::FZvkJson& J) { J["gun"] = 12; }, 20, 2, false},
        // 626 x 8 = 5,008 = 8 + 5,000 is the last start frame allowed.
        {"start frame 626", [](hv::FZvkJson& J) { J["startFrame"] = 626; J["finishFrame"] = 636; }, 700, 2, true},
        {"start frame 627", [](hv::FZvkJson& J) { J["startFrame"] = 627; J["finishFrame"] = 637; }, 700, 2, false},
        // 501 frames after the finish: 501 x 8 = 4,008 = 8 + 4,000.
        {"501 frames after the finish", [](hv::FZvkJson&) {}, 12 + 501 + 1, 2, true},
        {"502 frames after the finish", [](hv::FZvkJson&) {}, 12 + 502 + 1, 2, false},
        {"a finish on the start frame", [](hv::FZvkJson& J) { J["finishFrame"] = 2; J["seconds"] = 0.0001; }, 20, 2, false},
    };
    for (const FCase& Case : Cases)
    {
        // A fresh object for each row, so no edit carries over into the next.
        hv::FZvkJson Object = ValidMeta();
        Case.Edit(Object);
        FZvkDemoMeta Meta;
        // A marker that shows whether the reader wrote to its output before it refused.
        Meta.Player = "untouched";
        const bool bRead = Reads(Object, Case.FrameCount, Case.Version, Meta);
        EXPECT_EQ(bRead, Case.bAccepted) << Case.Name;
        if (!bRead)
        {
            EXPECT_EQ(Meta.Player, "untouched") << Case.Name << ": a refused metadata leaves the output";
        }
    }
}

TEST(ZvkDemoMetaTest, ReadingGivesTheFieldsAndTheSegmentedCategory)
{
    hv::FZvkJson Object = ValidMeta();
    // The capital letter is deliberate: the category is matched without regard to case.
    Object["category"] = "Segmented";
    Object["finish"] = hv::FZvkJson::parse(R"({"surfaceColors":{"fabric":"ff0000"}})");
    FZvkDemoMeta Meta;
    ASSERT_TRUE(Reads(Object, 20, 2, Meta)) << "a version 2 archive may be segmented";
    EXPECT_TRUE(Meta.bSegmented);
    EXPECT_EQ(Meta.MapHash, 0x0000abcdu);
    EXPECT_EQ(Meta.RulesHash, 0xffff0000u);
    EXPECT_EQ(Meta.StartFrame, 2);
    EXPECT_EQ(Meta.FinishFrame, 12);
    EXPECT_EQ(Meta.SurfaceColors.fabric, "ff0000");
    // Only fabric was given, so a colour left out reads as "default".
    EXPECT_EQ(Meta.SurfaceColors.armor, "default");

    const std::string Written = ZvkDemoMetaText(Meta);
    // None of the values set here holds a space, so one found in the text could only come from
    // formatting.
    EXPECT_EQ(Written.find(' '), std::string::npos) << "condensed";
    FZvkDemoMeta Again;
    // Read back as version 3, which refuses metadata without the segmented category, so this also
    // proves that the writer puts the category in.
    ASSERT_TRUE(FZvkDemoMeta::FromJson(std::span(reinterpret_cast<const uint8_t*>(Written.data()), Written.size()), 20, 3, Again));
    EXPECT_TRUE(Again.bSegmented);
    EXPECT_EQ(Again.Seconds, 0.08);
}

TEST(ZvkDemoMetaTest, DemoIdsAndWholeMilliseconds)
{
    EXPECT_TRUE(ZvkIsDemoId("0123456789abcdef0123456789abcdef"));
    // An id is exactly 32 lower-case hex digits; upper case and lengths of 31 and 33 are refused.
    EXPECT_FALSE(ZvkIsDemoId("0123456789ABCDEF0123456789ABCDEF"));
    EXPECT_FALSE(ZvkIsDemoId(std::string(31, 'a')));
    EXPECT_FALSE(ZvkIsDemoId(std::string(33, 'a')));
    // Rounds to the nearest millisecond instead of cutting off: 12345.5 ms gives 12346, 12345.4 ms
    // gives 12345.
    EXPECT_EQ(ZvkWholeMilliseconds(12.3455), 12346);
    EXPECT_EQ(ZvkWholeMilliseconds(12.3454), 12345);
}
