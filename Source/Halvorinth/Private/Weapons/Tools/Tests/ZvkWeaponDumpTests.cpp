/*
 * Compares the text dump of a weapon model with the model built directly, then checks that the
 * file writer refuses names that are empty or reach for a folder. The first test works on the text
 * in memory; the second expects a false return and an error message.
 */
#include "Game/Weapons/Tools/ZvkWeaponDump.h"

#include "Game/Weapons/Public/ZvkWeaponModel.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(WeaponDump, TheTextNumbersVerticesOverTheWholeModel)
{
    // Kind 40 is clamped to 12, the BFG, muzzle (66, 0, 1.3).
    const std::string Text = ZvkWeaponModelText(40);
    std::istringstream Lines(Text);
    std::string Line;
    std::getline(Lines, Line);
    EXPECT_EQ(Line, "# ZvkWeaponModel kind 12");
    std::getline(Lines, Line);
    EXPECT_EQ(Line, "#muzzle 66.0000 0.0000 1.3000");
    std::getline(Lines, Line);
    EXPECT_EQ(Line, "g slot_0");

    const FZvkWeaponModel Model = ZvkBuildWeaponModel(12);
    const size_t FirstCount = Model.Sections[0].Vertices.size();
    // The first face of section 1 counts on from section 0's vertices.
    const size_t Slot1 = Text.find("g slot_1\n");
    ASSERT_NE(Slot1, std::string::npos);
    const size_t Face = Text.find("\nf ", Slot1);
    ASSERT_NE(Face, std::string::npos);
    // Face sits on the newline before the face line, so + 3 skips "\nf " and leaves just the
    // corners.
    std::istringstream First(Text.substr(Face + 3, Text.find('\n', Face + 1) - Face - 3));
    std::string Corner;
    int32_t Lowest = 1 << 30;
    while (First >> Corner)
        Lowest = std::min(Lowest, std::stoi(Corner.substr(0, Corner.find("//"))));
    // Indices start at 1: if section 0 had 100 vertices, the lowest corner would have to be 101 to
    // 103.
    EXPECT_GE(static_cast<size_t>(Lowest), FirstCount + 1);
    EXPECT_LE(static_cast<size_t>(Lowest), FirstCount + 3);

    size_t Vertices = 0, Faces = 0;
    for (std::istringstream All(Text); std::getline(All, Line);)
    {
        // The space after the v keeps normal lines, "vn", out of the count.
        Vertices += Line.rfind("v ", 0) == 0 ? 1 : 0;
        Faces += Line.rfind("f ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(Vertices, Model.VertexCount());
    EXPECT_EQ(Faces, Model.TriangleCount());
    EXPECT_EQ(Text.back(), '\n');
}

TEST(WeaponDump, ADumpNameCannotChooseAFolder)
{
    for (const std::string Name : {"", "../outside.obj", "/tmp/x.obj", "sub\\x.obj", ".."})
    {
        std::string Written, Error;
        EXPECT_FALSE(ZvkWriteWeaponDump(1, Name, Written, Error)) << Name;
        EXPECT_FALSE(Error.empty()) << Name;
        EXPECT_EQ(Error.back(), '.') << Name;
    }
}
