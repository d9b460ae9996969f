#include "ZvkGameTestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Text from outside (servers, the update channel, profile files) may nest
// deep enough to exhaust the stack of anything that walks it afterwards, so
// every JSON text is read through the one parse that refuses deep nesting.
TEST(OutsideJson, NoSourceParsesJsonTextDirectly)
{
    const std::filesystem::path Root = ZVK_SOURCE_ROOT;
    // The depth-limited parse itself, and the material files that ship with
    // the game and come from nowhere else.
    const std::set<std::string> Allowed = {
        "Source/Platform/Private/ZvkJson.cpp",
        "Source/Platform/Render/ZvkMaterialLibrary.cpp",
        "Source/Platform/Scene/ZvkMaterialParameterCollection.cpp",
    };
    const std::regex DirectParse(R"(\w*[Jj]son\s*::\s*(parse|sax_parse|accept|from_cbor|from_msgpack|from_bson|from_ubjson|from_bjdata)\s*\(|"_json\b)");
    std::vector<std::string> Found;
    size_t Scanned = 0;
    for (const char* Tree : {"Source/Halvorinth", "Source/Platform"})
    {
        for (const auto& Entry : std::filesystem::recursive_directory_iterator(Root / Tree))
        {
            const std::string Extension = Entry.path().extension().string();
            if (!Entry.is_regular_file() || (Extension != ".cpp" && Extension != ".h"))
                continue;
            const std::string Relative = std::filesystem::relative(Entry.path(), Root).generic_string();
            // Tests parse texts they wrote themselves.
            if (Relative.find("/Tests/") != std::string::npos || Relative.find("/PictureTests/") != std::string::npos ||
                Allowed.count(Relative))
                continue;
            ++Scanned;
            std::ifstream File(Entry.path());
            std::string Line;
            for (int Number = 1; std::getline(File, Line); ++Number)
                if (std::regex_search(Line, DirectParse))
                    Found.push_back(Relative + ":" + std::to_string(Number) + ": " + Line);
        }
    }
    EXPECT_GT(Scanned, 100u) << "the source tree was not found under " << Root;
    std::ostringstream Listed;
    for (const std::string& Hit : Found)
        Listed << Hit << "\n";
    EXPECT_TRUE(Found.empty()) << "JSON parsed without the depth limit (use hv::ZvkParseJson):\n" << Listed.str();
}
