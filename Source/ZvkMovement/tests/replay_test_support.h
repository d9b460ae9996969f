// Helpers of the replay tests: files laid out byte by byte, scratch paths
// and whole-file reads.
#ifndef ZVK_REPLAY_TEST_SUPPORT_H
#define ZVK_REPLAY_TEST_SUPPORT_H

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "zvk.h"

namespace zvktest {

// Little-endian bytes appended field by field, the way a file is laid out.
struct Bytes {
    std::vector<uint8_t> b;

    Bytes &u8(uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    Bytes &u32(uint32_t v)
    {
        for (int i = 0; i < 4; i++)
            b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes &i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
    Bytes &f32(float v)
    {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return u32(u);
    }
    Bytes &f32x3(float x, float y, float z) { return f32(x).f32(y).f32(z); }
    Bytes &tag(const char *four)
    {
        for (int i = 0; i < 4; i++)
            b.push_back(static_cast<uint8_t>(four[i]));
        return *this;
    }
    Bytes &zeros(std::size_t n)
    {
        b.insert(b.end(), n, 0);
        return *this;
    }
    Bytes &add(const Bytes &other)
    {
        b.insert(b.end(), other.b.begin(), other.b.end());
        return *this;
    }
    std::size_t size() const { return b.size(); }
    // Overwrites the word at a byte offset.
    void set_u32(std::size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; i++)
            b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
};

// A file in the test's scratch folder, removed with the object.
struct ScratchFile {
    std::string path;
    explicit ScratchFile(const std::string &name)
        : path((std::filesystem::temp_directory_path() /
                ("zvk_replay_" + std::to_string(::getpid()) + "_" + name)).string())
    {
    }
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;
    ~ScratchFile() { std::remove(path.c_str()); }

    void write(const Bytes &bytes) const
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(bytes.b.data()), static_cast<std::streamsize>(bytes.b.size()));
    }
    std::vector<uint8_t> read() const
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

// A replay freed with the test.
struct Replay {
    zvk_replay r{};
    Replay() = default;
    Replay(const Replay &) = delete;
    Replay &operator=(const Replay &) = delete;
    ~Replay() { zvk_replay_free(&r); }
    zvk_replay *operator->() { return &r; }
    zvk_replay *get() { return &r; }
};

inline bool all_zero(const void *data, std::size_t size)
{
    const uint8_t *p = static_cast<const uint8_t *>(data);
    for (std::size_t i = 0; i < size; i++) {
        if (p[i])
            return false;
    }
    return true;
}

}  // namespace zvktest

#endif
