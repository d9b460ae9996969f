#include "Game/Level/Architecture/Tests/ZvkCitySectionChecks.h"
#include "Game/Level/Architecture/ZvkCitySeed.h"
#include "Game/Level/Public/Tests/ZvkPlainRandomStream.h"
#include "Game/Level/Public/ZvkCityBackdrop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string>

namespace
{
// The key's hash bit by bit, without a table: the CRC-32 step of the
// polynomial 0x04C11DB7 in its most-significant-bit-first form.
uint32_t TableEntry(uint32_t Index)
{
    uint32_t Value = Index << 24;
    for (int Bit = 0; Bit < 8; ++Bit)
        Value = (Value & 0x80000000u) ? (Value << 1) ^ 0x04C11DB7u : Value << 1;
    return Value;
}

uint32_t PlainSeed(const std::string& Key)
{
    uint32_t Hash = 0;
    for (char Character : Key)
    {
        uint32_t Unit = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(Character)));
        Hash = (Hash >> 8) ^ TableEntry((Hash ^ Unit) & 255u);
        Hash = (Hash >> 8) ^ TableEntry((Hash ^ (Unit >> 8)) & 255u);
    }
    return Hash ^ 0x487e21a3u;
}

// The same hash over code units written out by hand.
uint32_t SeedOfUnits(std::initializer_list<uint32_t> Units)
{
    uint32_t Hash = 0;
    for (const uint32_t Unit : Units)
    {
        Hash = (Hash >> 8) ^ TableEntry((Hash ^ Unit) & 255u);
        Hash = (Hash >> 8) ^ TableEntry((Hash ^ (Unit >> 8)) & 255u);
    }
    return Hash ^ 0x487e21a3u;
}

// A key is hashed as the UTF-16 code units it spells, only ASCII letters
// made upper-case: u with diaeresis is the one unit 0xFC whatever the case
// of the rest, the night-city emoji (U+1F303) the surrogate pair D83C DF03.
TEST(ZvkCitySeed, KeysAreHashedAsTheirUtf16CodeUnits)
{
    struct FCase
    {
        const char* Key;
        uint32_t Seed;
    };
    const FCase Cases[] = {
        {"vector", SeedOfUnits({'V', 'E', 'C', 'T', 'O', 'R'})},
        {"z\xC3\xBCrich", SeedOfUnits({'Z', 0xFC, 'R', 'I', 'C', 'H'})},
        {"Z\xC3\xBCRICH", SeedOfUnits({'Z', 0xFC, 'R', 'I', 'C', 'H'})},
        {"\xF0\x9F\x8C\x83", SeedOfUnits({0xD83C, 0xDF03})},
        {"", 0x487e21a3u},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkCitySeedFromKey(Case.Key), Case.Seed) << Case.Key;
}

FZvkCityPalette PaletteOf(const std::string& Key)
{
    FZvkCityPalette Palette = ZvkDefaultCityPalette();
    Palette.Key = Key;
    return Palette;
}

uint64_t Digest(const FZvkBackdropGeometry& Geometry)
{
    uint64_t Hash = 14695981039346656037ull;
    const auto Feed = [&](const void* Data, size_t Size)
    {
        for (size_t Index = 0; Index < Size; ++Index)
            Hash = (Hash ^ static_cast<const unsigned char*>(Data)[Index]) * 1099511628211ull;
    };
    for (const hv::ProceduralMeshSection& Section : Geometry.Sections)
    {
        Feed(Section.Vertices.data(), Section.Vertices.size() * sizeof(hv::Vector3));
        Feed(Section.Triangles.data(), Section.Triangles.size() * sizeof(int32_t));
    }
    return Hash;
}

void ExpectNear(const hv::Vector3& Actual, const hv::Vector3& Expected, const std::string& What)
{
    EXPECT_NEAR(Actual.X, Expected.X, 1e-6) << What;
    EXPECT_NEAR(Actual.Y, Expected.Y, 1e-6) << What;
    EXPECT_NEAR(Actual.Z, Expected.Z, 1e-6) << What;
}

// A course of 4000 by 2000 at height 0, scale 1: the protected area runs
// from (-1000, -1000) to (5000, 3000), its centre (2000, 1000), the ground
// at -1500, tower limit 8000. Side 0 (beyond +y) has ceil(6000/2400) = 3
// towers; the first stands a sixth of the way along, at x = 0, and
// 2000 + 950 + k beyond the centre line, k = 240 f2.
TEST(ZvkCityBackdrop, TheFirstTowerFollowsTheFirstDrawsOfTheKeysStream)
{
    const FZvkCityBounds Bounds{{0.0, 0.0, 0.0}, {4000.0, 2000.0, 0.0}, true};
    for (const std::string Key : {"vector", "neon_harbour"})
    {
        SCOPED_TRACE(Key);
        FZvkPlainRandomStream Stream{PlainSeed(Key)};
        const double F1 = Stream.Next(), F2 = Stream.Next(), F3 = Stream.Next();
        const double A = 275.0 + 275.0 * F1, K = 240.0 * F2, B = 250.0 + K, C = 0.52 * 8000.0 + 0.48 * 8000.0 * F3;
        const hv::Vector3 Origin{0.0, 1000.0 + 2000.0 + 950.0 + K, -1500.0};

        const FZvkBackdropGeometry Built = ZvkBuildCityBackdropGeometry(Bounds, 1.0f, PaletteOf(Key));
        ASSERT_EQ(Built.Towers, 3 + 3 + 3 + 3) << "the 4000 long sides have 3 towers, the 6000 and 4000 ones too";
        ASSERT_EQ(Built.Sections.size(), 4u);
        const hv::ProceduralMeshSection& Walls = Built.Sections[0];
        ASSERT_GE(Walls.Vertices.size(), 4u);
        // The lowest wall: octagon side 0 of level 0 (half-width a, half-depth
        // b, cut 0.22 min(a, b)) up to level 1 (0.94 a, 0.94 b, leaning by
        // 0.0425 e with e = -a for tower index 0, at 0.11 c).
        const double Cut0 = 0.22 * std::min(A, B), Cut1 = 0.22 * std::min(0.94 * A, 0.94 * B), Lean1 = -0.0425 * A;
        ExpectNear(Walls.Vertices[0], Origin + hv::Vector3{Cut0 - A, -B, 0.0}, "lower left");
        ExpectNear(Walls.Vertices[1], Origin + hv::Vector3{A - Cut0, -B, 0.0}, "lower right");
        ExpectNear(Walls.Vertices[2], Origin + hv::Vector3{0.94 * A - Cut1 + Lean1, -0.94 * B, 0.11 * C}, "upper right");
        ExpectNear(Walls.Vertices[3], Origin + hv::Vector3{Cut1 - 0.94 * A + Lean1, -0.94 * B, 0.11 * C}, "upper left");
        EXPECT_LT(Walls.Normals[0].Y, 0.0) << "faces the course";
        // Tangents run from a quad's first corner to its second: along +x
        // from the lower left to the lower right; each lies in its surface.
        for (size_t Corner = 0; Corner < 4; ++Corner)
            ExpectNear(Walls.Tangents[Corner], {1.0, 0.0, 0.0}, "the lowest wall's tangent");
        ZvkExpectTangentsInTheirSurfaces(Built.Sections);

        // The first lit window: draws after the three sizes, five per row,
        // a lit one (at most 0.39) drawing its half-width.
        int32_t Place = 0;
        double HalfWidth = 0.0;
        for (;; ++Place)
            if (Stream.Next() <= static_cast<double>(0.39f))
            {
                HalfWidth = 10.0 + 19.0 * Stream.Next();
                break;
            }
        const double Row = Place / 5, Column = Place % 5 - 2;
        const double Z = (0.15 + 0.0241667 * Row) * C, F = 0.0615385 + 0.0371795 * Row;
        const double RowHalfWidth = 0.94 * A + F * (0.87 * A - 0.94 * A);
        const double Face = -(0.94 * B + F * (0.9 * B - 0.94 * B)) - 2.1;
        const double Centre = Column * 0.18 * RowHalfWidth + (0.0451154 + 0.00158013 * Row) * -A;
        ASSERT_GE(Built.Sections[3].Vertices.size(), 4u);
        ExpectNear(Built.Sections[3].Vertices[0], Origin + hv::Vector3{Centre - HalfWidth, Face, Z}, "window");
        ExpectNear(Built.Sections[3].Vertices[2], Origin + hv::Vector3{Centre + HalfWidth, Face, Z + 9.0}, "window top");
        ExpectNear(Built.Sections[3].Tangents[0], {1.0, 0.0, 0.0}, "a window runs along +x too");

        EXPECT_EQ(Digest(Built), Digest(ZvkBuildCityBackdropGeometry(Bounds, 1.0f, PaletteOf(Key)))) << "the same bytes again";
    }
    EXPECT_NE(Digest(ZvkBuildCityBackdropGeometry(Bounds, 1.0f, PaletteOf("vector"))),
              Digest(ZvkBuildCityBackdropGeometry(Bounds, 1.0f, PaletteOf("neon_harbour"))));
    EXPECT_EQ(Digest(ZvkBuildCityBackdropGeometry(Bounds, 1.0f, PaletteOf("VECTOR"))),
              Digest(ZvkBuildCityBackdropGeometry(Bounds, 1.0f, PaletteOf("vector"))))
        << "the key's letters count without their case";
}

TEST(ZvkCityBackdrop, TowerRowsFollowTheSidesLengths)
{
    struct FCase
    {
        FZvkCityBounds Bounds;
        float Scale;
        int32_t Towers;
        const char* Why;
    };
    const FCase Cases[] = {
        {{{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, true}, 1.0f, 12, "a point: 2000 a side, 3 towers each"},
        {{{0.0, 0.0, 0.0}, {18000.0, 3000.0, 0.0}, true}, 1.0f, 7 + 3 + 7 + 3, "20000 long sides: ceil(8.3) = 9, at most 7"},
        {{{0.0, 0.0, 0.0}, {8000.0, 6600.0, 0.0}, true}, 1.0f, 5 + 4 + 5 + 4, "10000 and 8600 long: 5 and 4"},
        {{{0.0, 0.0, 0.0}, {16000.0, 13200.0, 0.0}, true}, 2.0f, 5 + 4 + 5 + 4, "the same at twice the scale"},
        {{{0.0, 0.0, 0.0}, {100.0, 100.0, 0.0}, true}, 0.0f, 0, "scale 0"},
        {{{0.0, 0.0, 0.0}, {100.0, 100.0, 0.0}, true}, -1.0f, 0, "a negative scale"},
        {{{0.0, 0.0, 0.0}, {2e8, 100.0, 0.0}, true}, 1.0f, 0, "a coordinate of 2e8"},
        {{{0.0, 0.0, 0.0}, {100.0, 100.0, 0.0}, false}, 1.0f, 0, "no bounds"},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkBackdropGeometry Built = ZvkBuildCityBackdropGeometry(Case.Bounds, Case.Scale, PaletteOf("vector"));
        EXPECT_EQ(Built.Towers, Case.Towers) << Case.Why;
        if (Case.Towers == 0)
            continue;
        // Nothing reaches into the course grown by 1000 s, and the cap holds.
        EXPECT_LE(Built.Triangles, ZvkBackdropTriangleLimit) << Case.Why;
        for (const hv::ProceduralMeshSection& Section : Built.Sections)
            for (const hv::Vector3& Vertex : Section.Vertices)
                EXPECT_FALSE(Vertex.X >= Case.Bounds.Min.X - 1000.0 * Case.Scale && Vertex.X <= Case.Bounds.Max.X + 1000.0 * Case.Scale &&
                             Vertex.Y >= Case.Bounds.Min.Y - 1000.0 * Case.Scale && Vertex.Y <= Case.Bounds.Max.Y + 1000.0 * Case.Scale)
                    << Case.Why;
    }
}

// A flat course (h = 0): tower limit Q = 8000, structure base 3000; a
// course 30000 high: Q = 18000, base 12000. The arches' pillars end at the
// base height above the ground (1500 below the course); nothing stands
// higher than the tallest tower with its 240 spire, and the tallest of the
// first side's three towers reaches above 0.52 Q.
TEST(ZvkCityBackdrop, HeightsFollowTheCoursesHeight)
{
    struct FCase
    {
        double CourseHeight;
        double TowerLimit;
        double BaseHeight;
    };
    for (const FCase Case : {FCase{0.0, 8000.0, 3000.0}, FCase{30000.0, 18000.0, 12000.0}})
    {
        const FZvkCityBounds Bounds{{0.0, 0.0, 0.0}, {4000.0, 4000.0, Case.CourseHeight}, true};
        const FZvkBackdropGeometry Built = ZvkBuildCityBackdropGeometry(Bounds, 1.0f, PaletteOf("vector"));
        double Highest = -1e9;
        for (const hv::ProceduralMeshSection& Section : Built.Sections)
            for (const hv::Vector3& Vertex : Section.Vertices)
                Highest = std::max(Highest, Vertex.Z);
        EXPECT_LE(Highest, -1500.0 + Case.TowerLimit + 240.0 + 1e-6) << Case.CourseHeight;
        EXPECT_GT(Highest, -1500.0 + 0.52 * Case.TowerLimit) << Case.CourseHeight;
        const std::vector<hv::Vector3>& Walls = Built.Sections[0].Vertices;
        EXPECT_TRUE(std::any_of(Walls.begin(), Walls.end(), [&](const hv::Vector3& V) { return V.Z == -1500.0 + Case.BaseHeight; }))
            << "a pillar's top at the base height, course " << Case.CourseHeight;
    }
}

// About 39 % of a tower's 120 window places are lit.
TEST(ZvkCityBackdrop, AboutTwoWindowsInFiveAreLit)
{
    const FZvkCityBounds Bounds{{0.0, 0.0, 0.0}, {20000.0, 20000.0, 0.0}, true};
    const FZvkBackdropGeometry Built = ZvkBuildCityBackdropGeometry(Bounds, 1.0f, PaletteOf("vector"));
    ASSERT_EQ(Built.Towers, 28);
    // Dim lights: windows, a 7 by 7 cap (6 quads) on towers 0, 3, 6 ... and
    // 64 light boxes (6 quads each) under each of the four structures.
    int32_t Spires = 0;
    for (int32_t Side = 0; Side < 4; ++Side)
        for (int32_t Tower = 0; Tower < 7; ++Tower)
            Spires += (Side + Tower) % 3 == 0 ? 1 : 0;
    const int32_t Quads = static_cast<int32_t>(Built.Sections[3].Vertices.size() / 4);
    const int32_t Windows = Quads - 6 * Spires - 4 * 64 * 6;
    EXPECT_NEAR(static_cast<double>(Windows) / (28.0 * 120.0), 0.39, 0.03);
}
}
