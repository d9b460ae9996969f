/*
 * Moves the choice in the demo tree by key. ZvkDemoTreeNodes flattens the tree into the rows now
 * open, and ZvkDemoTreeKey finds the chosen one among them and changes the filters and open styles
 * of the list. VisibleRows stays as it was until ApplyFilter runs.
 */
#include "Game/RecordBook/DemoBrowser/ZvkDemoTreeKeys.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

namespace
{
bool IsOpen(const FZvkDemoList& List, const std::string& Style)
{
    return std::any_of(List.ExpandedStyles.begin(), List.ExpandedStyles.end(),
                       [&](const std::string& Open) { return hv::ZvkEqualsIgnoreCase(Open, Style); });
}

void Close(FZvkDemoList& List, const std::string& Style)
{
    // The set tells spellings apart by case but IsOpen does not, so every matching spelling has to
    // go or the style would still count as open.
    std::erase_if(List.ExpandedStyles, [&](const std::string& Open) { return hv::ZvkEqualsIgnoreCase(Open, Style); });
}

void Choose(FZvkDemoList& List, const FZvkDemoTreeNode& Node)
{
    List.ModeFilter = Node.Style;
    List.CourseFilter = Node.Course;
    // Choosing a style or one of its courses opens the style.
    if (!Node.Style.empty())
        List.ExpandedStyles.insert(Node.Style);
}
}  // namespace

std::vector<FZvkDemoTreeNode> ZvkDemoTreeNodes(const FZvkDemoList& List)
{
    // Starts with one node of empty style and course, which stands for all demos. The list is
    // therefore never empty and index 0 is always valid.
    std::vector<FZvkDemoTreeNode> Nodes{{}};
    for (const std::string& Style : FZvkDemoList::StyleNames())
    {
        Nodes.push_back({Style, {}});
        if (!IsOpen(List, Style))
            continue;
        for (const FZvkDemoList::FRow& Course : FZvkDemoList::CoursesOfMode(List.AllRows, Style))
            Nodes.push_back({Style, Course->Info.Meta.Course});
    }
    return Nodes;
}

EZvkDemoTreeKey ZvkDemoTreeKey(FZvkDemoList& List, const std::string& Key)
{
    const std::vector<FZvkDemoTreeNode> Nodes = ZvkDemoTreeNodes(List);
    const auto Found = std::find_if(Nodes.begin(), Nodes.end(), [&](const FZvkDemoTreeNode& Node) {
        return hv::ZvkEqualsIgnoreCase(Node.Style, List.ModeFilter) && hv::ZvkEqualsIgnoreCase(Node.Course, List.CourseFilter);
    });
    // The choice is missing from the nodes when, for example, its course lies under a closed
    // style. Up and Down then start again at the first node.
    const int32_t Chosen = Found == Nodes.end() ? -1 : static_cast<int32_t>(Found - Nodes.begin());
    const int32_t Count = static_cast<int32_t>(Nodes.size());
    if (Key == "Down" || Key == "Up")
    {
        // Stops at both ends without wrapping. Choosing a style also opens it, so a second Down
        // enters its first course if it has one.
        const int32_t Next = Chosen < 0 ? 0 : Key == "Down" ? std::min(Chosen + 1, Count - 1) : std::max(Chosen - 1, 0);
        Choose(List, Nodes[Next]);
        return EZvkDemoTreeKey::Chosen;
    }
    if (Key == "Left" || Key == "BackSpace")
    {
        // Each press undoes one level: from a course in an open style, the first goes to the
        // style, the second closes it and the third returns to all demos.
        if (!List.CourseFilter.empty())
            List.CourseFilter.clear();
        else if (IsOpen(List, List.ModeFilter))
            Close(List, List.ModeFilter);
        else
            List.ModeFilter.clear();
        return EZvkDemoTreeKey::Chosen;
    }
    if (Key == "Right")
    {
        if (List.ModeFilter.empty())
        {
            if (Count > 1)
                Choose(List, Nodes[1]);
            return EZvkDemoTreeKey::Chosen;
        }
        if (!IsOpen(List, List.ModeFilter))
        {
            List.ExpandedStyles.insert(List.ModeFilter);
            return EZvkDemoTreeKey::Opened;
        }
        if (List.CourseFilter.empty() && Chosen >= 0 && Chosen + 1 < Count)
        {
            Choose(List, Nodes[Chosen + 1]);
            return EZvkDemoTreeKey::Chosen;
        }
        return EZvkDemoTreeKey::Opened;
    }
    return EZvkDemoTreeKey::Unhandled;
}
