// Small helpers shared by the movement library's tests.
#ifndef ZVK_TEST_SUPPORT_H
#define ZVK_TEST_SUPPORT_H

#include <clocale>
#include <cstdint>
#include <string>
#include <vector>

#include "zvk.h"

namespace zvktest {

// A course freed with the test, starting as an empty world; usable
// wherever a zvk_course * or its zvk_world * is. Loading a map into it
// replaces the world.
struct TestCourse {
    mutable zvk_course c{};
    TestCourse() { c.world = zvk_world_create(); }
    TestCourse(const TestCourse &) = delete;
    TestCourse &operator=(const TestCourse &) = delete;
    ~TestCourse() { zvk_course_free(&c); }
    zvk_world *operator->() const { return c.world; }
    operator zvk_course *() const { return &c; }
    operator zvk_world *() const { return c.world; }
};

// The planes of an axis-aligned box, in the order +x, -x, +y, -y, +z, -z.
inline std::vector<zvk_plane> box(float x0, float y0, float z0, float x1, float y1, float z1)
{
    return {{{1, 0, 0}, x1}, {{-1, 0, 0}, -x0}, {{0, 1, 0}, y1},
            {{0, -1, 0}, -y0}, {{0, 0, 1}, z1}, {{0, 0, -1}, -z0}};
}

inline int32_t add_box(zvk_world *w, float x0, float y0, float z0, float x1, float y1, float z1,
                       int32_t contents = ZVK_CONTENTS_SOLID, int32_t flags = 0)
{
    std::vector<zvk_plane> p = box(x0, y0, z0, x1, y1, z1);
    return zvk_world_add_brush(w, p.data(), (int32_t)p.size(), contents, flags);
}

// Switches the numeric locale for one test and restores it however the test ends.
struct NumericLocale {
    std::string saved;
    bool active = false;
    explicit NumericLocale(const char *name)
    {
        saved = std::setlocale(LC_NUMERIC, nullptr);
        active = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    NumericLocale(const NumericLocale &) = delete;
    NumericLocale &operator=(const NumericLocale &) = delete;
    ~NumericLocale() { std::setlocale(LC_NUMERIC, saved.c_str()); }
};

}  // namespace zvktest

#endif
