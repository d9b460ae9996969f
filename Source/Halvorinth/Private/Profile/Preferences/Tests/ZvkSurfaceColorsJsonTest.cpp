/*
 * Checks that surface colours end up as six lower-case hex digits or "default", both when they are
 * read from an object and when they are written into one that may already hold other members.
 */
#include "Game/Profile/Public/ZvkSurfaceColors.h"

#include <gtest/gtest.h>

TEST(ZvkSurfaceColorsJson, ReadTextsAreNormalised)
{
    // Three digits are doubled one by one, so #ABC gives aabbcc; outer spaces and one leading #
    // are dropped. A digit that is not hex, a count of four, a second # or a value that is no
    // string gives "default".
    const struct
    {
        const char* Json;
        FZvkSurfaceColors Expected;
    } Cases[] = {
        {R"({"surfaceColors": {"fabric": "#ABC"}})", {"aabbcc", "default", "default"}},
        {R"({"surfaceColors": {"fabric": " 00FF7f ", "armor": 5, "visor": "DEFAULT"}})", {"00ff7f", "default", "default"}},
        {R"({"surfaceColors": {"fabric": "12345g", "armor": "#1234", "visor": "##abc"}})", {"default", "default", "default"}},
        {R"({"surfaceColors": "abc"})", {"default", "default", "default"}},
    };
    for (const auto& Case : Cases)
    {
        const FZvkSurfaceColors Read = ZvkReadSurfaceColors(hv::FZvkJson::parse(Case.Json));
        EXPECT_EQ(Read.fabric, Case.Expected.fabric) << Case.Json;
        EXPECT_EQ(Read.armor, Case.Expected.armor) << Case.Json;
        EXPECT_EQ(Read.visor, Case.Expected.visor) << Case.Json;
    }
}

TEST(ZvkSurfaceColorsJson, WritingNormalisesAndKeepsOtherMembers)
{
    hv::FZvkJson Object = hv::FZvkJson::parse(R"({"surfaceColors": {"finish": "gloss", "fabric": "ffffff"}, "other": 1})");
    // The short form F0A becomes ff00aa and replaces the old ffffff.
    ZvkWriteSurfaceColors(Object, {"#F0A", "Default", "not a colour"});
    const hv::FZvkJson& Written = Object["surfaceColors"];
    EXPECT_EQ(Written["fabric"], "ff00aa");
    EXPECT_EQ(Written["armor"], "default");
    EXPECT_EQ(Written["visor"], "default");
    EXPECT_EQ(Written["finish"], "gloss");
    EXPECT_EQ(Object["other"], 1);

    hv::FZvkJson Fresh = hv::FZvkJson::object();
    Fresh["surfaceColors"] = 7;
    // Empty colours still write all three members, hence the size of 3.
    ZvkWriteSurfaceColors(Fresh, {});
    EXPECT_EQ(Fresh["surfaceColors"].size(), 3u) << "a member that is no object is replaced";
}
