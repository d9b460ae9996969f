/*
 * Gives a test its own folder on disk: the constructor creates it, Write fills it and the
 * destructor removes it with its contents.
 */
#pragma once

// A folder of small files under the temporary folder, removed with the object.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace zvklayers
{

class FixtureTree
{
public:
    FixtureTree()
    {
        // Test runs in parallel (ctest -j) share the temporary folder.
        static std::atomic<unsigned> counter{0};
        // The random number and the clock keep processes apart, the counter keeps apart objects
        // made within one process.
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        root_ = std::filesystem::temp_directory_path() /
                ("zvklayers-" + std::to_string(std::random_device{}()) + "-" + std::to_string(now) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root_);
    }

    ~FixtureTree()
    {
        // The overload with an error code takes a failed removal there instead of throwing out of
        // the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    FixtureTree(const FixtureTree&) = delete;
    FixtureTree& operator=(const FixtureTree&) = delete;

    const std::filesystem::path& Root() const { return root_; }

    std::filesystem::path Write(std::string_view relative, std::string_view text) const
    {
        const std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps line ends as given, and the temporary stream closes at the end of this
        // statement, before the path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::filesystem::path root_;
};

}
