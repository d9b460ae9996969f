/*
 * Feeds ini text to the parser, directly and through files, and checks what the typed getters give
 * back. One text packs many line forms together, so that later lines act on earlier ones. Faulty
 * text must fail with a message that names its line, and a load puts the file's path in front of
 * that message.
 */
#include "Platform/Public/Services/ZvkIni.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
TEST(Ini, SectionsKeysAndListsReadAsWritten)
{
    // Maps, maps and +Maps feed one list, and [GAME] opens [Game] a second time. The list grows to
    // first, second, third, and the last line takes second out again. The carriage return after
    // [Game] and the spaces around the GameModeClass value must not end up in what is read.
    const char* Text = "; a comment\n"
                       "Loose = before any header\n"
                       "[Game]\r\n"
                       "  GameModeClass = /Script/Halvorinth.ZvkGameMode  \n"
                       "# another comment\n"
                       "Maps=first\n"
                       "maps=second\n"
                       "+Maps=third\n"
                       "Quoted=\"  kept  \"\n"
                       "Empty=\n"
                       "Equals=a=b\n"
                       "[ engine ]\n"
                       "Gamma=2.2\n"
                       "Count=12abc\n"
                       "bOn=True\n"
                       "[GAME]\n"
                       "-Maps=second\n";
    hv::IniFile Ini;
    std::string Error;
    ASSERT_TRUE(Ini.Parse(Text, Error)) << Error;

    std::string Value;
    ASSERT_TRUE(Ini.GetString("game", "gamemodeclass", Value)) << "names ignore case";
    EXPECT_EQ(Value, "/Script/Halvorinth.ZvkGameMode");
    EXPECT_EQ(Ini.GetArray("Game", "Maps"), (std::vector<std::string>{"first", "third"})) << "repeated keys list; '-' removes";
    ASSERT_TRUE(Ini.GetString("Game", "Maps", Value));
    EXPECT_EQ(Value, "third") << "a single value is the last one";
    ASSERT_TRUE(Ini.GetString("Game", "Quoted", Value));
    EXPECT_EQ(Value, "  kept  ");
    ASSERT_TRUE(Ini.GetString("Game", "Empty", Value));
    EXPECT_EQ(Value, "");
    ASSERT_TRUE(Ini.GetString("Game", "Equals", Value));
    EXPECT_EQ(Value, "a=b");
    // Lines before any header belong to a section whose name is empty.
    ASSERT_TRUE(Ini.GetString("", "Loose", Value));
    EXPECT_EQ(Value, "before any header");
    EXPECT_FALSE(Ini.GetString("Game", "Missing", Value));
    EXPECT_FALSE(Ini.GetString("Nowhere", "Maps", Value));

    float Gamma = 0.0f;
    int32_t Count = 0;
    bool bOn = false;
    ASSERT_TRUE(Ini.GetFloat("Engine", "Gamma", Gamma));
    EXPECT_FLOAT_EQ(Gamma, 2.2f);
    ASSERT_TRUE(Ini.GetInt("Engine", "Count", Count));
    // Text behind the leading digits does not make the read fail: 12abc gives 12.
    EXPECT_EQ(Count, 12);
    ASSERT_TRUE(Ini.GetBool("Engine", "bOn", bOn));
    EXPECT_TRUE(bOn);
    // Sections come in the order and spelling of their first header: [GAME] adds no entry, and "[
    // engine ]" loses its inner spaces. The unnamed section is listed because Loose stands in it.
    EXPECT_EQ(Ini.GetSectionNames(), (std::vector<std::string>{"", "Game", "engine"}));
}

TEST(Ini, ClearingAndFaultyLines)
{
    hv::IniFile Ini;
    std::string Error;
    // The '!' line drops a and b, gathered so far, and the key can be filled again afterwards, so
    // only c stays.
    ASSERT_TRUE(Ini.Parse("[S]\nList=a\nList=b\n!List\nList=c\n", Error));
    EXPECT_EQ(Ini.GetArray("S", "List"), (std::vector<std::string>{"c"}));

    struct FCase
    {
        const char* Text;
        const char* Error;
    };
    // Line numbers count from 1. A line without an equals sign and a line with no key before it
    // give the same message.
    const FCase Cases[] = {
        {"[S]\nno equals sign\n", "Line 2 is no Key=Value line."},
        {"[Open\n", "Line 1 opens a section header without closing it."},
        {"[S]\n=value\n", "Line 2 is no Key=Value line."},
    };
    for (const FCase& Case : Cases)
    {
        hv::IniFile Faulty;
        EXPECT_FALSE(Faulty.Parse(Case.Text, Error)) << Case.Text;
        EXPECT_EQ(Error, Case.Error);
    }
}

TEST(Ini, FilesLoadAndAMissingFileIsEmpty)
{
    FZvkTestFolder Folder;
    ZvkTestWriteFile(Folder / "Game.ini", "[Game]\nStartupMap=Maps/Startup.json\n");
    ZvkTestWriteFile(Folder / "Bad.ini", "[Game\n");
    hv::IniFile Ini;
    std::string Error;
    ASSERT_TRUE(Ini.Load(Folder / "Game.ini", Error)) << Error;
    std::string Value;
    EXPECT_TRUE(Ini.GetString("Game", "StartupMap", Value));
    EXPECT_EQ(Value, "Maps/Startup.json");

    hv::IniFile Missing;
    // An absent file is a success without sections, while a file that is there but cannot be
    // parsed is a failure, so callers can treat settings files as optional.
    EXPECT_TRUE(Missing.Load(Folder / "None.ini", Error));
    EXPECT_TRUE(Missing.GetSectionNames().empty());
    EXPECT_FALSE(Missing.Load(Folder / "Bad.ini", Error));
    EXPECT_EQ(Error, "In " + (Folder / "Bad.ini") + ": Line 1 opens a section header without closing it.");
}
}
