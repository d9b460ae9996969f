// A 64-bit FNV-1a digest over the bytes of test results, for tests that pin
// results bit for bit.
#ifndef ZVK_DIGEST_SUPPORT_H
#define ZVK_DIGEST_SUPPORT_H

#include <cstddef>
#include <cstdint>

namespace zvktest {

struct Digest {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void *data, size_t n)
    {
        const unsigned char *p = static_cast<const unsigned char *>(data);
        for (size_t i = 0; i < n; i++) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    template <typename T> void value(const T &v) { bytes(&v, sizeof v); }
    void f(float v) { bytes(&v, sizeof v); }
    void i(int32_t v) { bytes(&v, sizeof v); }
    void floats(const float *v, int n)
    {
        for (int k = 0; k < n; k++)
            f(v[k]);
    }
};

} // namespace zvktest

#endif
