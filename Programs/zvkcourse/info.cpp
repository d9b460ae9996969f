// zvkcourse info [--faces] FILE.map: reads a course the way the game loads
// it and prints what the reader made of it; with --faces it also builds the
// brush faces (default face options) and counts them.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "commands.h"
#include "course_file.h"
#include "program_text.h"
#include "zvk.h"

namespace zvkcourse {
namespace {

using zvkprogram::PrintLine;

// The owners in RunInfo point at objects on its own stack, so a deleter only hands the object to
// the library's release call and must not delete the object itself.
struct CourseDeleter {
    void operator()(zvk_course *course) const { zvk_course_free(course); }
};

struct MapDeleter {
    void operator()(zvk_map *map) const { zvk_map_free(map); }
};

struct MeshDeleter {
    void operator()(zvk_face_mesh *mesh) const { zvk_mesh_free(mesh); }
};

} // namespace

int RunInfo(Args args)
{
    bool faces = false;
    std::optional<std::string> file;
    for (std::string_view arg : args) {
        // A repeated --faces fails this test and then the next one, which takes no argument
        // starting with "--", so it ends as a usage error, as does a second path.
        if (arg == "--faces" && !faces)
            faces = true;
        else if (!file && !arg.starts_with("--"))
            file = std::string(arg);
        else
            return UsageError();
    }
    if (!file)
        return UsageError();
    const std::string path = *file;

    std::optional<std::string> text = ReadCourseText(path);
    if (!text) {
        std::fprintf(stderr, "cannot open '%s'\n", path.c_str());
        return kExitFailed;
    }

    zvk_course course{};
    // Each owner is set up before the load, so the refused return below also releases whatever the
    // load left in these objects.
    std::unique_ptr<zvk_course, CourseDeleter> course_owner(&course);
    zvk_map map{};
    std::unique_ptr<zvk_map, MapDeleter> map_owner(&map);
    zvk_face_mesh mesh;
    // The mesh is released even without --faces, so it has to be initialised before its owner
    // takes it.
    zvk_mesh_init(&mesh);
    std::unique_ptr<zvk_face_mesh, MeshDeleter> mesh_owner(&mesh);
    char err[256] = {0};
    const int ok = zvk_course_load(&course, text->c_str(), &map, faces ? &mesh : nullptr, nullptr, err, sizeof err);
    // The hash is taken from the text and not from the loaded map, so a refused course gets its
    // hash line too.
    const std::string hash_line = "text hash: " + FormatHex8(zvk_map_text_hash(text->c_str()));

    PrintLine("course: " + path);
    if (!ok) {
        PrintLine(std::string("result: refused: ") + err);
        PrintLine(hash_line);
        return kExitFailed;
    }
    PrintLine("result: ok");
    PrintLine("entities: " + std::to_string(map.entity_count));
    PrintLine("brushes: " + std::to_string(map.brushes_added) + " added, " + std::to_string(map.brushes_refused) +
              " refused");
    PrintLine("patches: " + std::to_string(map.patches_built) + " built, " +
              std::to_string(map.trigger_patches_built) + " trigger, " + std::to_string(map.patches_skipped) +
              " skipped");
    // Without --faces the load was given a null mesh, so these counts would describe only the
    // freshly initialised one.
    if (faces) {
        PrintLine("faces: " + std::to_string(mesh.faces) + " built, " + std::to_string(mesh.dropped_faces) +
                  " dropped, " + std::to_string(mesh.tool_faces) + " tool");
        PrintLine("vertices: " + std::to_string(mesh.vertex_count));
        PrintLine("triangles: " + std::to_string(mesh.triangle_count));
        PrintLine("materials: " + std::to_string(mesh.material_count));
    }
    PrintLine(hash_line);
    float mins[3], maxs[3];
    // mins and maxs start uninitialised and may be read only when this call reports that there are
    // bounds.
    if (zvk_world_bounds(course.world, mins, maxs))
        PrintLine("bounds: " + FormatPoint(mins) + " .. " + FormatPoint(maxs));
    else
        PrintLine("bounds: none");
    return kExitOk;
}

} // namespace zvkcourse
