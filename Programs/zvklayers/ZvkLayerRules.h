#pragma once

// The layer rules of the game module, read from a plain text file:
//
//   # comment
//   subsystem Profile          one line per subsystem, earliest first
//   bare collision/            an include prefix that needs no layer name
//   pending Pawn/Actor/ZvkPawnFrame.cpp -> Game/Level/Public/ZvkLevel.h
//
// A pending line lets one file keep one include of a later subsystem's face
// until it is moved behind a slot.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvklayers
{

struct PendingInclude
{
    std::string file; // relative to the module root, as in Pawn/Actor/ZvkPawnFrame.cpp
    std::string include; // the quoted path, as in Game/Level/Public/ZvkLevel.h
    int line = 0; // where the rules file lists it
};

struct LayerRules
{
    std::string sourceName; // how messages name the rules file
    std::vector<std::string> subsystems;
    std::vector<std::string> barePrefixes;
    std::vector<PendingInclude> pending;

    // The subsystem's place in the order, earliest 0; nothing when unlisted.
    std::optional<std::size_t> OrderOf(std::string_view subsystem) const;
};

struct RulesReading
{
    std::optional<LayerRules> rules;
    std::string error; // a sentence, set when rules is empty
};

// sourceName names the text in error messages ("Layers.txt line 7: ...").
RulesReading ParseLayerRules(std::string_view text, std::string_view sourceName);
RulesReading ReadLayerRules(const std::filesystem::path& file);

}
