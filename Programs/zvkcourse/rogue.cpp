// zvkcourse rogue SEED [FOLDER]: generates every room of a roguelite run
// and writes each as a course file, named as the game names its rooms.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "commands.h"
#include "zvk.h"

namespace zvkcourse {
namespace {

// A whole decimal number within 32 bits, nothing else.
bool ParseSeed(std::string_view text, uint32_t &seed)
{
    // Ten digits are enough for 4294967295 and keep the sum far below the 64-bit limit. Leading
    // zeros count towards the length, so 00000000001 is refused.
    if (text.empty() || text.size() > 10)
        return false;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        // For "42" the value goes from 0 to 4 and then to 4 * 10 + 2 = 42.
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    // Ten digits can still be too large: 4294967296 gets this far and is refused, with seed left
    // untouched.
    if (value > UINT32_MAX)
        return false;
    seed = static_cast<uint32_t>(value);
    return true;
}

bool WriteText(const std::string &path, const char *text)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const std::size_t length = std::char_traits<char>::length(text);
    const bool written = std::fwrite(text, 1, length, file) == length;
    // Buffered bytes may reach the disk only at closing, so a failed close counts as a failed
    // write; the file is closed even after a short write.
    const bool closed = std::fclose(file) == 0;
    if (!(written && closed)) {
        // A partial file is removed so that it can't be taken for a whole course.
        std::remove(path.c_str());
        return false;
    }
    return true;
}

} // namespace

int RunRogue(Args args)
{
    if (args.empty() || args.size() > 2)
        return UsageError();
    uint32_t seed = 0;
    if (!ParseSeed(args[0], seed)) {
        std::fprintf(stderr, "zvkcourse: the seed must be a whole number from 0 to 4294967295, not '%.*s'\n",
                     static_cast<int>(args[0].size()), args[0].data());
        return UsageError();
    }
    const bool has_folder = args.size() == 2;
    const std::filesystem::path folder(has_folder ? std::string(args[1]) : std::string("."));
    if (has_folder) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        // This test decides, not the error from creating: a folder that already exists passes,
        // while a plain file of that name fails.
        if (!std::filesystem::is_directory(folder, error)) {
            std::fprintf(stderr, "could not create the folder %s\n", folder.string().c_str());
            return kExitFailed;
        }
    }

    // One room object on the heap is built anew for each number.
    auto room = std::make_unique<zvk_rogue_room>();
    for (int32_t number = 0; number < ZVK_ROGUE_ROOMS; number++) {
        if (!zvk_rogue_build_room(room.get(), seed, number)) {
            std::fprintf(stderr, "room %d of seed %u could not be built\n", number, seed);
            return kExitFailed;
        }
        // The text is released with std::free at the end of each pass, before the next room is
        // built.
        std::unique_ptr<char, void (*)(void *)> text(zvk_course_doc_write_map(&room->course), std::free);
        if (!text) {
            std::fprintf(stderr, "the room could not be written as a map\n");
            return kExitFailed;
        }
        // The name uses the parsed number, so seeds 7 and 007 both give rogue_7_0.map for the
        // first room.
        const std::string name = "rogue_" + std::to_string(seed) + "_" + std::to_string(number) + ".map";
        const std::string path = has_folder ? (folder / name).string() : name;
        if (!WriteText(path, text.get())) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            return kExitFailed;
        }
        // A path is printed only after its file was written and closed; if a later room fails, the
        // earlier files stay.
        std::printf("%s\n", path.c_str());
    }
    return kExitOk;
}

} // namespace zvkcourse
