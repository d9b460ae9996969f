#pragma once

#include "Game/RecordBook/DemoBrowser/ZvkDemoList.h"

#include <string>
#include <vector>

// One row of the demo tree: a style (empty for "All demos") and a course
// (empty for the style's own row).
struct FZvkDemoTreeNode
{
    std::string Style;
    std::string Course;
    friend bool operator==(const FZvkDemoTreeNode&, const FZvkDemoTreeNode&) = default;
};

// The tree's rows as the model shows them: "All demos", each style, and
// the courses of the open styles under theirs.
std::vector<FZvkDemoTreeNode> ZvkDemoTreeNodes(const FZvkDemoList& List);

enum class EZvkDemoTreeKey : uint8_t
{
    // Not a key of the tree: the default handling gets it.
    Unhandled,
    // Handled; only which styles are open may have changed.
    Opened,
    // Handled; the choice may have changed: the list refilters.
    Chosen,
};

// Down, Up, Left, BackSpace and Right move the choice through the rows and
// open or close styles, writing the model's filters and open styles.
EZvkDemoTreeKey ZvkDemoTreeKey(FZvkDemoList& List, const std::string& Key);
