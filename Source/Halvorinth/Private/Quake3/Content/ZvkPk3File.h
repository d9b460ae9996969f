#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A file read in checked ranges: every read lies inside the file before it
// seeks, and a short read counts as a failure.
class FZvkPk3File
{
public:
    explicit FZvkPk3File(const std::string& Path);
    ~FZvkPk3File();
    FZvkPk3File(const FZvkPk3File&) = delete;
    FZvkPk3File& operator=(const FZvkPk3File&) = delete;

    bool IsOpen() const { return Handle != nullptr; }
    int64_t Size() const { return FileSize; }
    bool ReadRange(int64_t Offset, int64_t Length, std::vector<uint8_t>& OutBytes);

private:
    std::FILE* Handle = nullptr;
    int64_t FileSize = -1;
};
