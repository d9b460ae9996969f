// The small test courses the library's tests write by hand as .map text:
// axis-aligned box brushes and the entities around them. Each builder keeps
// the one spelling the tests that use it were written against.
#ifndef ZVK_COURSE_FIXTURE_H
#define ZVK_COURSE_FIXTURE_H

#include <cstdio>
#include <string>

namespace zvktest {

inline std::string map_number(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

inline std::string pt(double x, double y, double z)
{
    return "( " + map_number(x) + " " + map_number(y) + " " + map_number(z) + " ) ";
}

// A box brush with outward sides, texture scale 0.5.
inline std::string box_brush(double x0, double y0, double z0, double x1, double y1, double z1,
                             const std::string &shader = "hv/wall")
{
    const std::string tex = " " + shader + " 0 0 0 0.5 0.5 0 0 0\n";
    return "{\n" + pt(x0, y0, z0) + pt(x0, y1, z0) + pt(x0, y0, z1) + tex +  //
           pt(x1, y0, z0) + pt(x1, y0, z1) + pt(x1, y1, z0) + tex +          //
           pt(x0, y0, z0) + pt(x0, y0, z1) + pt(x1, y0, z0) + tex +          //
           pt(x0, y1, z0) + pt(x1, y1, z0) + pt(x0, y1, z1) + tex +          //
           pt(x0, y0, z0) + pt(x1, y0, z0) + pt(x0, y1, z0) + tex +          //
           pt(x0, y0, z1) + pt(x0, y1, z1) + pt(x1, y0, z1) + tex + "}\n";
}

// The same box on whole units, texture scale 1, as the gameplay maps have it.
inline std::string brush(int x0, int y0, int z0, int x1, int y1, int z1, const char *shader = "common/trigger")
{
    char b[1024];
    std::snprintf(b, sizeof b,
                  "{\n( %d %d %d ) ( %d %d %d ) ( %d %d %d ) %s 0 0 0 1 1 0 0 0\n"
                  "( %d %d %d ) ( %d %d %d ) ( %d %d %d ) %s 0 0 0 1 1 0 0 0\n"
                  "( %d %d %d ) ( %d %d %d ) ( %d %d %d ) %s 0 0 0 1 1 0 0 0\n"
                  "( %d %d %d ) ( %d %d %d ) ( %d %d %d ) %s 0 0 0 1 1 0 0 0\n"
                  "( %d %d %d ) ( %d %d %d ) ( %d %d %d ) %s 0 0 0 1 1 0 0 0\n"
                  "( %d %d %d ) ( %d %d %d ) ( %d %d %d ) %s 0 0 0 1 1 0 0 0\n}\n",
                  x0, y0, z0, x0, y1, z0, x0, y0, z1, shader, x1, y0, z0, x1, y0, z1, x1, y1, z0, shader, x0, y0, z0,
                  x0, y0, z1, x1, y0, z0, shader, x0, y1, z0, x1, y1, z0, x0, y1, z1, shader, x0, y0, z0, x1, y0, z0,
                  x0, y1, z0, shader, x0, y0, z1, x0, y1, z1, x1, y0, z1, shader);
    return b;
}

inline std::string kv(const std::string &key, const std::string &value)
{
    return "\"" + key + "\" \"" + value + "\"\n";
}

inline std::string entity(const std::string &classname, const std::string &body = "")
{
    return "{\n" + kv("classname", classname) + body + "}\n";
}

} // namespace zvktest

#endif
