// Course files made with other people's editors, read from the shared test
// data. The expected numbers are those their README gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "zvk_test_paths.h"

extern "C" {
#include "zvk.h"
#include "test_support.h"
}

namespace {

// One row holds what is expected of one course file. The first test finds a row by file name; the
// second reads no rows and loads whatever .map files the folder holds.
struct RealMap {
    const char *file;
    // Worldspawn counts as an entity: the degenerate_winding2 row has 3, namely worldspawn, one
    // light and one info_player_deathmatch.
    int entities;
    // Compared with added plus refused brushes, so a brush the loader turns down still counts
    // here.
    int non_patch_brushes; // brush blocks that are not patches
    int patches;           // patchDef2 blocks
    uint32_t hash;         // FNV-1a of the file, worked out with a separate script
    // Classes left out of this list go unchecked. The ThreeTubes row lists 45 + 8 + 4 + 2 + 1 = 60
    // of its 92 entities.
    std::map<std::string, int> classnames;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid in the callers' loops.
const std::vector<RealMap> &real_maps()
{
    // In the ThreeTubes row 157 - 32 takes the patches out of the block total, leaving 125
    // brushes.
    static const std::vector<RealMap> maps = {
        {"xmas-morning-run.pk3dir__xmas-morning-run.map", 20, 1060, 29, 0x19a7ac18u,
         {{"target_position", 6}, {"trigger_push", 5}, {"info_player_race", 2}, {"trigger_teleport", 2}, {"worldspawn", 1}}},
        {"openarena-lostlevels-pack__fan.map", 75, 127, 0, 0xd855c4b9u,
         {{"item_health_small", 16}, {"func_plat", 12}, {"info_player_deathmatch", 8}, {"trigger_multiple", 2}, {"worldspawn", 1}}},
        {"q3maps__ThreeTubes.map", 92, 157 - 32, 32, 0x417e038du,
         {{"light", 45}, {"info_player_start", 8}, {"func_door", 4}, {"func_plat", 2}, {"worldspawn", 1}}},
        {"GtkRadiant__degenerate_winding2.map", 3, 7, 0, 0x337828b2u,
         {{"worldspawn", 1}, {"light", 1}, {"info_player_deathmatch", 1}}},
        {"GtkRadiant__patch_seam.map", 3, 6, 2, 0x6f096403u, {{"worldspawn", 1}, {"light", 1}, {"info_player_deathmatch", 1}}},
    };
    return maps;
}

std::string maps_folder() { return std::string(ZVK_SHARED_TESTDATA) + "/maps"; }

// Binary mode keeps line ends as they are in the file; translating them would change the text
// hash. A file that cannot be opened gives an empty string, not an error.
std::string read_file(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(RealMaps, EveryMapReadsWithTheCountsOfItsReadme)
{
    const std::filesystem::path folder = maps_folder();
    // A missing folder skips the test, while a folder without a single .map file fails it at the
    // read count below.
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "no shared course files at " << folder << " (set ZVK_SHARED_TESTDATA)";

    // Names are struck off as their files turn up, so what remains after the loop are the files
    // the folder lacks.
    std::set<std::string> expected_files;
    for (const RealMap &m : real_maps())
        expected_files.insert(m.file);

    int read = 0;
    for (const auto &item : std::filesystem::directory_iterator(folder)) {
        if (item.path().extension() != ".map")
            continue;
        const std::string name = item.path().filename().string();
        SCOPED_TRACE(name);
        const std::string text = read_file(item.path());
        // Leaves the whole test, which is fine for cleanup here because no map has been loaded
        // yet.
        ASSERT_FALSE(text.empty());

        // A fresh world for each file: the brush count taken from it below must not include an
        // earlier course.
        zvktest::TestCourse world;
        zvk_map map;
        // Zeroed so that the failure message prints as an empty string when the loader writes
        // nothing into it.
        char err[256] = {0};
        const int ok = zvk_course_load(world, text.c_str(), &map, nullptr, nullptr, err, sizeof err);
        EXPECT_EQ(ok, 1) << err;
        read++;

        // A file without a row matches nothing here and still gets the load check above and the
        // hash check below.
        for (const RealMap &want : real_maps()) {
            if (name != want.file)
                continue;
            expected_files.erase(name);
            EXPECT_EQ(map.entity_count, want.entities);
            EXPECT_EQ(map.text_hash, want.hash);
            // The two are summed because the row does not say which brushes are refused; the
            // message shows the split.
            EXPECT_EQ(map.brushes_added + map.brushes_refused, want.non_patch_brushes)
                << map.brushes_added << " added, " << map.brushes_refused << " refused";
            // Without this, a load that refused every brush would still match the sum above.
            EXPECT_GT(map.brushes_added, 0);
            // none of these editors writes hv_patch shaders: every patch is drawn only
            EXPECT_EQ(map.patches_skipped, want.patches);
            EXPECT_EQ(map.patches_built + map.trigger_patches_built, 0);
            // Tallies entities by class. Looking up a class that never occurred yields 0, so a
            // missing class fails as 0 against the wanted count.
            std::map<std::string, int> seen;
            for (int32_t i = 0; i < map.entity_count; i++)
                seen[map.entities[i].classname]++;
            for (const auto &[classname, count] : want.classnames)
                EXPECT_EQ(seen[classname], count) << classname;
            // Entities must share out just the added brushes: a refused one belongs to none of
            // them, and the world must hold the same number.
            int32_t brushes_in_entities = 0;
            for (int32_t i = 0; i < map.entity_count; i++)
                brushes_in_entities += map.entities[i].brush_count;
            EXPECT_EQ(brushes_in_entities, map.brushes_added);
            EXPECT_EQ(zvk_world_brush_count(world), map.brushes_added);
        }
        // Runs for files without a row too, tying the stored hash to the text that was passed in.
        EXPECT_EQ(map.text_hash, zvk_map_text_hash(text.c_str()));
        zvk_map_free(&map);
    }
    // Guards against passing with nothing tested, since a loop over no files would check nothing.
    EXPECT_GT(read, 0);
    for (const std::string &missing : expected_files)
        ADD_FAILURE() << "the README names " << missing << " but the folder does not hold it";
}

// Loads the same files with a mesh passed in, which the first test leaves out, and checks how the
// mesh is built up rather than the counts of each file.
TEST(RealMaps, EveryMapReadsWithAFaceMesh)
{
    const std::filesystem::path folder = maps_folder();
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "no shared course files at " << folder << " (set ZVK_SHARED_TESTDATA)";

    int read = 0;
    for (const auto &item : std::filesystem::directory_iterator(folder)) {
        if (item.path().extension() != ".map")
            continue;
        SCOPED_TRACE(item.path().filename().string());
        const std::string text = read_file(item.path());

        zvktest::TestCourse world;
        zvk_map map;
        zvk_face_mesh mesh;
        // The mesh has to be initialised before the loader fills it; the map is handed over as it
        // is.
        zvk_mesh_init(&mesh);
        char err[256] = {0};
        EXPECT_EQ(zvk_course_load(world, text.c_str(), &map, &mesh, nullptr, err, sizeof err), 1) << err;
        read++;
        EXPECT_GT(mesh.faces, 0);
        EXPECT_GT(mesh.material_count, 0);
        EXPECT_EQ(mesh.sorted, 1);
        // The grouped indices stay a whole set of triangles over the vertices.
        EXPECT_EQ(mesh.index_count, 3 * mesh.triangle_count);
        // Material groups must lie end to end from index 0. With groups of 6 and 9 indices the
        // starts are 0 and 6 and the sum is 15, which is 5 triangles.
        int32_t grouped = 0;
        for (int32_t m = 0; m < mesh.material_count; m++) {
            EXPECT_EQ(mesh.materials[m].first_index, grouped);
            grouped += mesh.materials[m].index_count;
        }
        EXPECT_EQ(grouped, mesh.index_count);
        // Bad indices are counted first, so a broken mesh gives one failure with a total instead
        // of one for each index.
        int32_t outside = 0;
        for (int32_t i = 0; i < mesh.index_count; i++)
            outside += mesh.indices[i] < 0 || mesh.indices[i] >= mesh.vertex_count;
        EXPECT_EQ(outside, 0);
        // Drawn-only patches stay skipped with a mesh too.
        EXPECT_EQ(map.patches_built + map.trigger_patches_built, 0);
        // The mesh and the map are released separately, once per file, as both are declared anew
        // on each pass.
        zvk_mesh_free(&mesh);
        zvk_map_free(&map);
    }
    EXPECT_GT(read, 0);
}

} // namespace
