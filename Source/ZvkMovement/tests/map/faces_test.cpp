// Brush faces for level meshes: face, vertex, index, material and edge
// counts, texture coordinates of the three side forms worked out by hand,
// grouping by material, tool shaders, and grind rails from marked edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "map/faces_internal.h"
#include "test_support.h"
#include "zvk_course_doc.h"

namespace {

using namespace zvktest;

// A mesh freed with the test.
struct Mesh {
    zvk_face_mesh m;
    Mesh() { zvk_mesh_init(&m); }
    ~Mesh() { zvk_mesh_free(&m); }
    Mesh(const Mesh &) = delete;
    Mesh &operator=(const Mesh &) = delete;
    zvk_face_mesh *operator->() { return &m; }
};

// A world, map and mesh read from text.
struct Read {
    TestCourse world;
    zvk_map map{};
    Mesh mesh;
    int ok = 0;
    char err[256] = {0};
    explicit Read(const std::string &text, const zvk_face_options *options = nullptr)
    {
        ok = zvk_course_load(world, text.c_str(), &map, &mesh.m, options, err, sizeof err);
    }
    ~Read() { zvk_map_free(&map); }
    Read(const Read &) = delete;
    Read &operator=(const Read &) = delete;
};

std::string p(double x, double y, double z)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "( %g %g %g ) ", x, y, z);
    return buf;
}

// Three points of each side of the box (0,0,0)-(64,32,16), in the order
// +x, -x, +y, -y, +z, -z; each makes the outward normal by
// (p0 - p1) x (p2 - p1).
const std::vector<std::string> &box_points()
{
    static const std::vector<std::string> sides = {
        p(64, 0, 0) + p(64, 0, 16) + p(64, 32, 0), p(0, 0, 0) + p(0, 32, 0) + p(0, 0, 16),
        p(0, 32, 0) + p(64, 32, 0) + p(0, 32, 16), p(0, 0, 0) + p(0, 0, 16) + p(64, 0, 0),
        p(0, 0, 16) + p(0, 32, 16) + p(64, 0, 16), p(0, 0, 0) + p(64, 0, 0) + p(0, 32, 0),
    };
    return sides;
}

const char *const kPlainWall = "base/wall 0 0 0 0.5 0.5 0 0 0";

// The box with "base/wall" round it, "base/floor" on top, "common/caulk"
// below; the +x side's texture part can be replaced.
std::string box_map(const std::string &plus_x = kPlainWall)
{
    const std::string texture[6] = {plus_x,
                                    kPlainWall,
                                    kPlainWall,
                                    kPlainWall,
                                    "base/floor 0 0 0 0.5 0.5 0 0 0",
                                    "common/caulk 0 0 0 0.5 0.5 0 0 0"};
    std::string s = "{\n\"classname\" \"worldspawn\"\n{\n";
    for (int i = 0; i < 6; i++)
        s += box_points()[i] + texture[i] + "\n";
    return s + "}\n}\n";
}

void expect_uv(const zvk_mesh_vertex &v, float x, float y, float z, float u, float vv, const char *what)
{
    EXPECT_EQ(v.position[0], x) << what;
    EXPECT_EQ(v.position[1], y) << what;
    EXPECT_EQ(v.position[2], z) << what;
    EXPECT_NEAR(v.u, u, 1e-6f) << what;
    EXPECT_NEAR(v.v, vv, 1e-6f) << what;
}

// ---------------------------------------------------------------- the box

TEST(Faces, BoxBrushCountsAndFirstFace)
{
    Read r(box_map());
    ASSERT_EQ(r.ok, 1) << r.err;
    const zvk_face_mesh &m = r.mesh.m;
    EXPECT_EQ(m.faces, 5);
    EXPECT_EQ(m.tool_faces, 1);
    EXPECT_EQ(m.dropped_faces, 0);
    EXPECT_EQ(m.vertex_count, 20);
    EXPECT_EQ(m.index_count, 30);
    EXPECT_EQ(m.triangle_count, 10);
    ASSERT_EQ(m.material_count, 2);
    EXPECT_STREQ(m.materials[0].shader, "base/wall");
    EXPECT_STREQ(m.materials[1].shader, "base/floor");
    EXPECT_EQ(m.edge_count, 8); // 4 round the top, 4 upright; none along the caulk
    EXPECT_EQ(m.vertex_capacity, 64);

    // The +x face: its plane's square clipped by -x (no change), y <= 32,
    // y >= 0, z <= 16, z >= 0 in turn leaves (64,0,16) (64,0,0) (64,32,0)
    // (64,32,16), counter-clockwise seen from +x. Plain form on row 2 of the
    // base axes (U = +y, V = -z), scale 0.5, texture 64: u = (y / 0.5) / 64 =
    // y / 32, v = (-z / 0.5) / 64 = -z / 32.
    expect_uv(m.vertices[0], 64, 0, 16, 0, -0.5f, "first corner");
    expect_uv(m.vertices[1], 64, 0, 0, 0, 0, "second corner");
    expect_uv(m.vertices[2], 64, 32, 0, 1, 0, "third corner");
    expect_uv(m.vertices[3], 64, 32, 16, 1, -0.5f, "fourth corner");
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(m.vertices[i].normal[0], 1.0f);
        EXPECT_EQ(m.vertices[i].normal[2], 0.0f);
    }
    const int32_t first_triangles[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(m.indices[i], first_triangles[i]) << i;
    // The top (row 0: U = +x, V = -y): (0,32,16) has u = 0, v = (-32 / 0.5) / 64 = -1.
    bool found = false;
    for (int32_t i = 16; i < 20; i++)
        if (m.vertices[i].position[0] == 0.0f && m.vertices[i].position[1] == 32.0f) {
            expect_uv(m.vertices[i], 0, 32, 16, 0, -1, "top corner");
            found = true;
        }
    EXPECT_TRUE(found);

    // Grouped once read: 4 wall faces (8 triangles), then the floor.
    EXPECT_EQ(m.sorted, 1);
    EXPECT_EQ(m.materials[0].first_index, 0);
    EXPECT_EQ(m.materials[0].index_count, 24);
    EXPECT_EQ(m.materials[1].first_index, 24);
    EXPECT_EQ(m.materials[1].index_count, 6);

    // Edges of side i with side j > i, from i's corners on j's plane: +x
    // with +y (y = 32), with -y (y = 0), with the top (z = 16).
    const zvk_mesh_edge &e0 = m.edges[0], &e2 = m.edges[2];
    EXPECT_EQ(e0.start[1], 32.0f);
    EXPECT_EQ(e0.start[2], 0.0f);
    EXPECT_EQ(e0.end[2], 16.0f);
    EXPECT_EQ(e0.normal_first[0], 1.0f);
    EXPECT_EQ(e0.normal_second[1], 1.0f);
    EXPECT_EQ(e2.start[0], 64.0f);
    EXPECT_EQ(e2.start[1], 0.0f);
    EXPECT_EQ(e2.start[2], 16.0f);
    EXPECT_EQ(e2.end[1], 32.0f);
    EXPECT_STREQ(e2.shader_first, "base/wall");
    EXPECT_STREQ(e2.shader_second, "base/floor");
}

TEST(Faces, ToolFacesKeptOnRequestButNeverInEdges)
{
    zvk_face_options options{};
    options.keep_tool_faces = 1;
    Read r(box_map(), &options);
    ASSERT_EQ(r.ok, 1) << r.err;
    EXPECT_EQ(r.mesh->faces, 6);
    EXPECT_EQ(r.mesh->tool_faces, 0);
    EXPECT_EQ(r.mesh->material_count, 3);
    EXPECT_STREQ(r.mesh->materials[2].shader, "common/caulk");
    EXPECT_EQ(r.mesh->edge_count, 8);
}

TEST(Faces, TextureCoordinatesOfTheThreeForms)
{
    struct Case {
        const char *what;
        std::string plus_x;
        float at_top[2];    // at (64, 0, 16)
        float at_bottom[2]; // at (64, 32, 0)
    } cases[] = {
        // Bracketed axes U = +y, V = -z, shifts 8 and 4, scales 0.25 and 0.5:
        // u = (y / 0.25 + 8) / 64, v = (-z / 0.5 + 4) / 64.
        // (64,0,16): (0 + 8) / 64 = 0.125, (-32 + 4) / 64 = -0.4375.
        // (64,32,0): (128 + 8) / 64 = 2.125, (0 + 4) / 64 = 0.0625.
        {"axes", "base/wall [ 0 1 0 8 ] [ 0 0 -1 4 ] 0 0.25 0.5 0 0 0", {0.125f, -0.4375f}, {2.125f, 0.0625f}},
        {"axes ignore the rotation", "base/wall [ 0 1 0 8 ] [ 0 0 -1 4 ] 45 0.25 0.5 0 0 0", {0.125f, -0.4375f},
         {2.125f, 0.0625f}},
        // Plain, rotation 90: both axes turn by -90 degrees about U x V =
        // (0,1,0) x (0,0,-1) = (-1,0,0), with cos 0 and sin -1:
        // U' = -(k x U) = -(0,0,-1) = (0,0,1), V' = -(k x V) = -(0,-1,0) = (0,1,0).
        // (64,0,16): (16 / 0.25 + 8) / 64 = 1.125, (0 / 0.5 + 4) / 64 = 0.0625.
        // (64,32,0): (0 + 8) / 64 = 0.125, (32 / 0.5 + 4) / 64 = 1.0625.
        {"plain turned", "base/wall 8 4 90 0.25 0.5 0 0 0", {1.125f, 0.0625f}, {0.125f, 1.0625f}},
        // Scales of exactly 0 count as 1: u = y / 64, v = -z / 64.
        {"zero scales", "base/wall 0 0 0 0 0 0 0 0", {0.0f, -0.25f}, {0.5f, 0.0f}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Read r(box_map(c.plus_x));
        ASSERT_EQ(r.ok, 1) << r.err;
        expect_uv(r.mesh->vertices[0], 64, 0, 16, c.at_top[0], c.at_top[1], "top corner");
        expect_uv(r.mesh->vertices[2], 64, 32, 0, c.at_bottom[0], c.at_bottom[1], "bottom corner");
    }
}

TEST(Faces, PlainFormTakesTheFirstOfTiedBaseAxes)
{
    // A side leaning 45 degrees between the floor row (U = +x, V = -y) and
    // the +x row (U = +y, V = -z): the floor row, listed first, wins.
    const float s = 1.0f / std::sqrt(2.0f);
    zvk_brush_side side{};
    side.plane = {{s, 0, s}, 0};
    side.scale_u = side.scale_v = 1.0f;
    const float point[3] = {10, 20, 30};
    float u = 0, v = 0;
    zvk_face_texcoords(&side, point, 64, 64, &u, &v);
    EXPECT_EQ(u, 10.0f / 64);
    EXPECT_EQ(v, -20.0f / 64);
}

TEST(Faces, MatrixFormOfTheTop)
{
    // A brushDef box; the top's matrix rows are (1/128, 0, 0.5) and
    // (0, 1/128, 0.25). For the normal (0,0,1): RotZ = atan2(0, 0) = 0 and
    // RotY = -atan2(1, 0) = -90 degrees, so X = (-sin 0, cos 0, 0) = (0,1,0)
    // and Y = (-sin RotY cos RotZ, -sin RotY sin RotZ, -cos RotY) = (1, 0, 0).
    // (0,32,16): u = 32/128 + 0.5 = 0.75, v = 0 + 0.25 = 0.25.
    // (64,0,16): u = 0 + 0.5 = 0.5, v = 64/128 + 0.25 = 0.75.
    std::string s = "{\n\"classname\" \"worldspawn\"\n{\nbrushDef\n{\n";
    for (int i = 0; i < 6; i++) {
        std::string matrix = i == 4 ? "( ( 0.0078125 0 0.5 ) ( 0 0.0078125 0.25 ) )" : "( ( 1 0 0 ) ( 0 1 0 ) )";
        s += box_points()[i] + matrix + (i == 4 ? " base/floor" : " base/wall") + " 0 0 0\n";
    }
    s += "}\n}\n}\n";
    Read r(s);
    ASSERT_EQ(r.ok, 1) << r.err;
    ASSERT_EQ(r.mesh->faces, 6);
    // The top is the fifth face: its corners are vertices 16 to 19.
    int checked = 0;
    for (int32_t i = 16; i < 20; i++) {
        const zvk_mesh_vertex &v = r.mesh->vertices[i];
        ASSERT_EQ(v.normal[2], 1.0f);
        if (v.position[0] == 0.0f && v.position[1] == 32.0f) {
            expect_uv(v, 0, 32, 16, 0.75f, 0.25f, "(0,32,16)");
            checked++;
        }
        if (v.position[0] == 64.0f && v.position[1] == 0.0f) {
            expect_uv(v, 64, 0, 16, 0.5f, 0.75f, "(64,0,16)");
            checked++;
        }
    }
    EXPECT_EQ(checked, 2);
}

void wall_is_128_by_32(const zvk_brush_side *side, int32_t *width, int32_t *height, void *user)
{
    ++*static_cast<int *>(user);
    if (std::strcmp(side->shader, "base/wall") == 0) {
        *width = 128;
        *height = 32;
    } else {
        *width = 0; // below 1: the default size stays
    }
}

TEST(Faces, TextureSizesFromTheCallbackOrTheDefault)
{
    int calls = 0;
    zvk_face_options options{};
    options.texture_size = wall_is_128_by_32;
    options.user = &calls;
    Read sized(box_map(), &options);
    ASSERT_EQ(sized.ok, 1) << sized.err;
    EXPECT_EQ(calls, 5); // once per face built
    // u = (y / 0.5) / 128 = y / 64, v = (-z / 0.5) / 32 = -z / 16.
    expect_uv(sized.mesh->vertices[0], 64, 0, 16, 0, -1, "callback size");
    expect_uv(sized.mesh->vertices[2], 64, 32, 0, 0.5f, 0, "callback size");
    // The floor keeps the default 64: (0,32,16) has v = (-32 / 0.5) / 64 = -1.
    for (int32_t i = 16; i < 20; i++) {
        if (sized.mesh->vertices[i].position[0] == 0.0f && sized.mesh->vertices[i].position[1] == 32.0f) {
            EXPECT_NEAR(sized.mesh->vertices[i].v, -1.0f, 1e-6f);
        }
    }

    zvk_face_options small{};
    small.default_size = 32; // u = (y / 0.5) / 32 = y / 16
    Read r(box_map(), &small);
    ASSERT_EQ(r.ok, 1) << r.err;
    expect_uv(r.mesh->vertices[2], 64, 32, 0, 2, 0, "default 32");
}

TEST(Faces, GroupingPutsEachMaterialsTrianglesTogether)
{
    // Sides +x wall, +z floor, -x wall, +y wall, -z floor, -y caulk: faces
    // take vertices 0-3, 4-7, 8-11, 12-15 and 16-19 in that order.
    const int order[6] = {0, 4, 1, 2, 5, 3};
    const char *shaders[6] = {"base/wall", "base/floor", "base/wall", "base/wall", "base/floor", "common/caulk"};
    std::string s = "{\n\"classname\" \"worldspawn\"\n{\n";
    for (int i = 0; i < 6; i++)
        s += box_points()[order[i]] + shaders[i] + " 0 0 0 0.5 0.5 0 0 0\n";
    s += "}\n}\n";
    Read r(s);
    ASSERT_EQ(r.ok, 1) << r.err;
    const zvk_face_mesh &m = r.mesh.m;
    ASSERT_EQ(m.material_count, 2);
    EXPECT_STREQ(m.materials[0].shader, "base/wall");
    EXPECT_EQ(m.materials[0].first_index, 0);
    EXPECT_EQ(m.materials[0].index_count, 18);
    EXPECT_EQ(m.materials[1].first_index, 18);
    EXPECT_EQ(m.materials[1].index_count, 12);
    const std::vector<int32_t> grouped = {0,  1,  2,  0,  2,  3,  8,  9,  10, 8,  10, 11, 12, 13, 14,
                                          12, 14, 15, 4,  5,  6,  4,  6,  7,  16, 17, 18, 16, 18, 19};
    EXPECT_EQ(std::vector<int32_t>(m.indices, m.indices + m.index_count), grouped);
    // The per-triangle materials keep the order the faces came in.
    const std::vector<int32_t> tri = {0, 0, 1, 1, 0, 0, 0, 0, 1, 1};
    EXPECT_EQ(std::vector<int32_t>(m.triangle_materials, m.triangle_materials + m.triangle_count), tri);

    // Grouping once: a second call changes nothing.
    zvk_mesh_build_vertex_triangles(&r.mesh.m);
    EXPECT_EQ(std::vector<int32_t>(m.indices, m.indices + m.index_count), grouped);
    zvk_mesh_build_vertex_triangles(nullptr);
    Mesh empty;
    zvk_mesh_build_vertex_triangles(&empty.m);
    EXPECT_EQ(empty->sorted, 1);
    EXPECT_EQ(empty->indices, nullptr);
}

// ------------------------------------------------------------ direct sides

zvk_brush_side make_side(float nx, float ny, float nz, float d, const char *shader)
{
    zvk_brush_side s{};
    std::snprintf(s.shader, sizeof s.shader, "%s", shader);
    s.plane = {{nx, ny, nz}, d};
    s.scale_u = s.scale_v = 1.0f;
    return s;
}

std::vector<zvk_brush_side> cube_sides(const char *shader = "base/wall")
{
    return {make_side(1, 0, 0, 64, shader),  make_side(-1, 0, 0, 0, shader), make_side(0, 1, 0, 64, shader),
            make_side(0, -1, 0, 0, shader),  make_side(0, 0, 1, 64, shader), make_side(0, 0, -1, 0, shader)};
}

// n upright sides of a regular prism round the z axis, then floor and roof.
std::vector<zvk_brush_side> prism_sides(int n)
{
    const double pi = 3.14159265358979323846;
    std::vector<zvk_brush_side> sides;
    for (int i = 0; i < n; i++) {
        double a = 2 * pi * (i + 0.5) / n;
        sides.push_back(make_side(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0,
                                  static_cast<float>(512.0 * std::cos(pi / n)), "base/wall"));
    }
    sides.push_back(make_side(0, 0, -1, 0, "base/floor"));
    sides.push_back(make_side(0, 0, 1, 64, "base/floor"));
    return sides;
}

TEST(Faces, DroppedFacesAndTheEdgeLimit)
{
    Mesh mesh;
    // A redundant side beyond the cube: its square lies wholly in front of x <= 64.
    std::vector<zvk_brush_side> sides = cube_sides();
    sides.push_back(make_side(1, 0, 0, 100, "base/extra"));
    EXPECT_EQ(zvk_brush_build_faces(&mesh.m, sides.data(), 7, nullptr), 6);
    EXPECT_EQ(mesh->faces, 6);
    EXPECT_EQ(mesh->dropped_faces, 1);
    EXPECT_EQ(mesh->material_count, 1); // the dropped side adds no material
    EXPECT_EQ(mesh->edge_count, 12);

    // 30 upright sides and two caps: 30 upright edges and 30 round each cap.
    Mesh thirty_two, thirty_three;
    std::vector<zvk_brush_side> p32 = prism_sides(30), p33 = prism_sides(31);
    EXPECT_EQ(zvk_brush_build_faces(&thirty_two.m, p32.data(), 32, nullptr), 32);
    EXPECT_EQ(thirty_two->edge_count, 90);
    // Past 32 sides a brush has faces but no edges.
    EXPECT_EQ(zvk_brush_build_faces(&thirty_three.m, p33.data(), 33, nullptr), 33);
    EXPECT_EQ(thirty_three->edge_count, 0);

    // A slab of no height: the top and the bottom share all four corners,
    // which makes no edge (the walls are dropped: they have no area).
    Mesh flat;
    std::vector<zvk_brush_side> slab = cube_sides();
    slab[4].plane.dist = 0;
    EXPECT_EQ(zvk_brush_build_faces(&flat.m, slab.data(), 6, nullptr), 2);
    EXPECT_EQ(flat->dropped_faces, 4);
    EXPECT_EQ(flat->edge_count, 0);

    // Counters add up over calls; nothing for missing arguments.
    EXPECT_EQ(zvk_brush_build_faces(&mesh.m, sides.data(), 6, nullptr), 6);
    EXPECT_EQ(mesh->faces, 12);
    EXPECT_EQ(zvk_brush_build_faces(nullptr, sides.data(), 6, nullptr), 0);
    EXPECT_EQ(zvk_brush_build_faces(&mesh.m, nullptr, 6, nullptr), 0);
    EXPECT_EQ(mesh->faces, 12);
}

TEST(Faces, WindingClipForFacesKeepsTheBackWithinOneHundredth)
{
    const zvk_plane floor = {{0, 0, 1}, 0};
    zvk_winding w;
    zvk_winding_for_plane(&floor, &w);
    ASSERT_EQ(w.count, 4);
    // Seen from above the square runs counter-clockwise: (1,-1), (1,1), (-1,1), (-1,-1) times 65536.
    EXPECT_EQ(w.p[0][0], 65536.0f);
    EXPECT_EQ(w.p[0][1], -65536.0f);
    EXPECT_EQ(w.p[1][1], 65536.0f);
    EXPECT_EQ(w.p[2][0], -65536.0f);
    const zvk_plane x_cut = {{1, 0, 0}, 10};
    ASSERT_EQ(zvk_winding_clip_face(&w, &x_cut), 1);
    EXPECT_EQ(w.count, 4);
    EXPECT_EQ(w.p[0][0], 10.0f);
    // A plane 0.005 beyond a corner keeps it as it is.
    const zvk_plane near_cut = {{1, 0, 0}, 9.995f};
    ASSERT_EQ(zvk_winding_clip_face(&w, &near_cut), 1);
    EXPECT_EQ(w.count, 4);
    EXPECT_EQ(w.p[0][0], 10.0f);
    // Cut away entirely.
    const zvk_plane away = {{-1, 0, 0}, -20};
    EXPECT_EQ(zvk_winding_clip_face(&w, &away), 0);
    EXPECT_NEAR(zvk_winding_area(&w), 0.0f, 1e-6f);
}

TEST(Faces, ToolShaders)
{
    struct Case {
        const char *shader;
        int tool;
    } cases[] = {
        {"common/caulk", 1}, {"Common/CAULK", 1},   {"common/playerclip", 1}, {"textures/NoDraw", 1},
        {"trigger", 1},      {"common/hint", 1},    {"common/skip", 1},       {"common/areaportal", 1},
        {"common/origin", 1}, {"base/wall", 0},     {"", 0},                  {"rail/glow", 0},
    };
    for (const Case &c : cases) {
        zvk_brush_side side = make_side(0, 0, 1, 0, c.shader);
        EXPECT_EQ(zvk_shader_is_tool(&side), c.tool) << c.shader;
    }
    EXPECT_EQ(zvk_shader_is_tool(nullptr), 0);
}

TEST(Faces, MoreThan1024ShadersFailTheRead)
{
    auto map_of = [](int shaders) {
        std::string s = "{\n\"classname\" \"worldspawn\"\n";
        for (int i = 0; i < shaders; i++) {
            s += "{\n";
            for (int k = 0; k < 6; k++)
                s += box_points()[k] + "s/" + std::to_string(i) + " 0 0 0 0.5 0.5 0 0 0\n";
            s += "}\n";
        }
        return s + "}\n";
    };
    Read fits(map_of(1024));
    EXPECT_EQ(fits.ok, 1) << fits.err;
    EXPECT_EQ(fits.mesh->material_count, 1024);
    Read over(map_of(1025));
    EXPECT_EQ(over.ok, 0);
    // Found at the closing brace of brush 1024: 2 header lines and 8 lines a brush.
    EXPECT_STREQ(over.err, "more than 1024 distinct shaders (brush 1024, line 8202)");
    // Without a mesh no shader is counted.
    TestCourse w;
    zvk_map map{};
    char err[256] = {0};
    EXPECT_EQ(zvk_course_load(w, map_of(1025).c_str(), &map, nullptr, nullptr, err, sizeof err), 1) << err;
    zvk_map_free(&map);
}

// ------------------------------------------------------------------- rails

TEST(FaceRails, TheRidgeOfARailPieceBecomesOneRail)
{
    zvk_course_doc course;
    zvk_course_doc_init(&course, "rails");
    zvk_piece rail{ZVK_PIECE_RAIL, -512, 0, 0, 512, 0, 0, 34, 0};
    ASSERT_EQ(zvk_course_doc_add_piece(&course, &rail), 1);
    char *text = zvk_course_doc_write_map(&course);
    ASSERT_NE(text, nullptr);
    Read r(text);
    std::free(text);
    ASSERT_EQ(r.ok, 1) << r.err;

    const char *const prefixes[] = {"rail/", nullptr};
    EXPECT_EQ(zvk_world_add_rails(r.world, &r.mesh.m, 64.0f, prefixes), 1);
    ASSERT_EQ(zvk_world_rail_count(r.world), 1);
    float start[3], end[3];
    ASSERT_EQ(zvk_world_rail_get(r.world, 0, start, end), 1);
    // The ridge's corners come out of squares 65,536 wide clipped in single
    // precision (steps of 1/128 at that size): a few thousandths off.
    const float want_start[3] = {-512, 0, 34}, want_end[3] = {512, 0, 34};
    for (int a = 0; a < 3; a++) {
        EXPECT_NEAR(start[a], want_start[a], 0.01f) << a;
        EXPECT_NEAR(end[a], want_end[a], 0.01f) << a;
    }
}

TEST(FaceRails, PrefixesLengthsAndNormalsDecide)
{
    // Two upward faces meeting in a ridge along y, 100 long: a tent.
    const float s = 1.0f / std::sqrt(2.0f);
    auto tent = [&](const char *left, const char *right, float length) {
        return std::vector<zvk_brush_side>{make_side(-s, 0, s, 0, left), make_side(s, 0, s, 0, right),
                                           make_side(0, 0, -1, 16, "base/under"), make_side(0, -1, 0, 0, "base/end"),
                                           make_side(0, 1, 0, length, "base/end")};
    };
    struct Case {
        const char *what;
        const char *left, *right;
        float length, min_length;
        std::vector<const char *> prefixes;
        int32_t rails;
    } cases[] = {
        {"both faces marked", "rail/a", "rail/b", 100, 64, {"rail/", nullptr}, 1},
        {"an empty prefix is passed over", "rail/a", "rail/b", 100, 64, {"", "rail/", nullptr}, 1},
        {"only one face marked", "rail/a", "base/b", 100, 64, {"rail/", nullptr}, 0},
        {"prefixes are exact in case", "Rail/a", "Rail/b", 100, 64, {"rail/", nullptr}, 0},
        {"shorter than the minimum", "rail/a", "rail/b", 63, 64, {"rail/", nullptr}, 0},
        {"exactly the minimum", "rail/a", "rail/b", 64, 64, {"rail/", nullptr}, 1},
        {"the second prefix", "trim/a", "trim/b", 100, 64, {"rail/", "trim/", nullptr}, 1},
        {"no prefixes at all", "rail/a", "rail/b", 100, 64, {nullptr}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Mesh mesh;
        std::vector<zvk_brush_side> sides = tent(c.left, c.right, c.length);
        ASSERT_EQ(zvk_brush_build_faces(&mesh.m, sides.data(), 5, nullptr), 5);
        TestCourse w;
        EXPECT_EQ(zvk_world_add_rails(w, &mesh.m, c.min_length, c.prefixes.data()), c.rails);
        EXPECT_EQ(zvk_world_rail_count(w), c.rails);
    }

    // Faces of the box: the walls are upright (normal z = 0), so no rail
    // even where a prefix matches.
    Read box(box_map());
    const char *const base[] = {"base/", nullptr};
    EXPECT_EQ(zvk_world_add_rails(box.world, &box.mesh.m, 1.0f, base), 0);
    EXPECT_EQ(zvk_world_add_rails(nullptr, &box.mesh.m, 1.0f, base), 0);
    EXPECT_EQ(zvk_world_add_rails(box.world, nullptr, 1.0f, base), 0);
    EXPECT_EQ(zvk_world_add_rails(box.world, &box.mesh.m, 1.0f, nullptr), 0);
}

TEST(Faces, MeshInitAndFree)
{
    zvk_face_mesh mesh;
    std::memset(&mesh, 0x5a, sizeof mesh);
    zvk_mesh_init(&mesh);
    static const zvk_face_mesh zero{};
    EXPECT_EQ(std::memcmp(&mesh, &zero, sizeof mesh), 0);
    std::vector<zvk_brush_side> sides = cube_sides();
    EXPECT_EQ(zvk_brush_build_faces(&mesh, sides.data(), 6, nullptr), 6);
    EXPECT_EQ(zvk_mesh_material_count(&mesh), 1);
    zvk_mesh_free(&mesh);
    EXPECT_EQ(std::memcmp(&mesh, &zero, sizeof mesh), 0);
    zvk_mesh_free(nullptr);
    zvk_mesh_init(nullptr);
    EXPECT_EQ(zvk_mesh_material_count(nullptr), 0);
}

} // namespace
