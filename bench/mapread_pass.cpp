// One pass over a course file, a given number of times, as a plain timed
// run: "read" loads the course whole (tokens, numbers, planes, bounds, the
// index), "tokenise" passes over its tokens only. Timing the read against
// the tokeniser as whole processes, side by side, gives the read's cost
// over the reader's floor for that file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" {
#include "map/maptoken.h"
#include "zvk.h"
}

namespace {

bool read_text(const char *path, std::string &text)
{
    std::FILE *f = std::fopen(path, "rb");
    if (!f)
        return false;
    char buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, got);
    std::fclose(f);
    return true;
}

int usage()
{
    std::fputs("usage: zvk_mapread_pass read|tokenise FILE.map [TIMES]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3 || argc > 4)
        return usage();
    const std::string kind = argv[1];
    const long times = argc == 4 ? std::strtol(argv[3], nullptr, 10) : 100;
    if (times < 1 || (kind != "read" && kind != "tokenise"))
        return usage();
    std::string text;
    if (!read_text(argv[2], text) || text.empty()) {
        std::fprintf(stderr, "zvk_mapread_pass: cannot read %s\n", argv[2]);
        return 1;
    }

    uint64_t tally = 0;
    if (kind == "tokenise") {
        for (long t = 0; t < times; t++) {
            zvk_token_reader reader;
            zvk_token_init(&reader, text.c_str());
            while (zvk_token_skip(&reader))
                tally++;
        }
    } else if (kind == "read") {
        char err[256];
        for (long t = 0; t < times; t++) {
            zvk_course course{};
            zvk_map map;
            if (!zvk_course_load(&course, text.c_str(), &map, nullptr, nullptr, err, sizeof err)) {
                std::fprintf(stderr, "zvk_mapread_pass: %s\n", err);
                zvk_course_free(&course);
                return 1;
            }
            tally += static_cast<uint64_t>(map.brushes_added);
            zvk_map_free(&map);
            zvk_course_free(&course);
        }
    }
    std::printf("%s %s x%ld: %llu\n", kind.c_str(), argv[2], times, static_cast<unsigned long long>(tally));
    return 0;
}
