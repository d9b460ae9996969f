#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hv
{
class Widget;
}

// When a row shows: while Predicate holds (an unset one always does). Note
// says so to the search; ControllerTitle names the row on the same page
// whose value decides it.
struct FZvkShownCondition
{
    std::function<bool()> Predicate;
    std::string Note;
    std::string ControllerTitle;
};

// The optional parts of a setting row; a page sets only what it needs.
struct FZvkSettingRowArgs
{
    std::shared_ptr<hv::Widget> ExtraLine;
    // Console command that does the same as the row; empty for none.
    std::string Command;
    std::string Keywords;
    bool bHiddenFromSearch = false;
    // The control goes under the titles instead of beside them.
    bool bStacked = false;
    std::vector<FZvkShownCondition> Conditions;
    std::string CommandArgument;
    // The page registers the row itself.
    bool bNoSearchEntry = false;
    std::string TitleTag;

    FZvkSettingRowArgs& AddChoice(std::function<bool()> Predicate, std::string Note, std::string ControllerTitle)
    {
        Conditions.push_back({std::move(Predicate), std::move(Note), std::move(ControllerTitle)});
        return *this;
    }
};

// One row as the search knows it; a page id and a title (ASCII case
// ignored) name it.
struct FZvkSettingRowInfo
{
    std::string Label;
    std::string Hint;
    std::string PageId;
    // The row's console command when it is one; empty otherwise.
    std::string RowName;
    std::string Keywords;
    std::weak_ptr<hv::Widget> RowWidget;
    int32_t Ordinal = 0;
    bool bHiddenFromSearch = false;
    bool bDirect = false;
    std::vector<FZvkShownCondition> Conditions;
};

// The first condition whose predicate is set and false; null when all hold.
const FZvkShownCondition* ZvkFirstFailingCondition(const std::vector<FZvkShownCondition>& Conditions);

// How well one lower-case query word matches a row; 0 for not at all.
int32_t ZvkScoreSettingRow(const FZvkSettingRowInfo& Row, std::string_view Word);

// Every row of every settings page, in order of first registration; entries
// stay when their widgets die, and keep their texts for the search.
class FZvkSettingRowRegistry
{
public:
    // Replaces the entry of the same page and title, keeping its ordinal.
    void AddOrUpdate(FZvkSettingRowInfo Row);
    const FZvkSettingRowInfo* Find(std::string_view PageId, std::string_view Label) const;
    // Copies of the hits, best first, ties in registration order; at most
    // MaxCount when that is above 0.
    std::vector<FZvkSettingRowInfo> Search(std::string_view Query, int32_t MaxCount) const;
    const std::vector<FZvkSettingRowInfo>& GetRows() const { return Rows; }

    // The jump's flash: one row at a time, 1.6 s.
    void StartFlash(const hv::Widget* Row, double Now);
    // What the row's border shows at Now: 0 when not flashing; steady 1
    // with reduced motion, else 0.2 s bright and 0.2 s dim four times.
    float FlashOpacity(const hv::Widget* Row, double Now, bool bReducedMotion) const;

    static constexpr double FlashSeconds = 1.6;

private:
    std::vector<FZvkSettingRowInfo> Rows;
    int32_t NextOrdinal = 0;
    const hv::Widget* FlashRow = nullptr;
    double FlashStart = 0.0;
};

// A group title's tag name: words with only letters and digits kept, each
// word's own first character upper-cased ("Field of view" FieldOfView).
std::string ZvkSettingsGroupName(std::string_view Title);

// The value box of a slider row: the stored value times Scale with fixed
// decimals and the unit after it; typed text read back the same way.
struct FZvkScaledNumber
{
    float Scale = 1.0f;
    int32_t Decimals = 0;
    std::string Unit;
    bool bInteger = false;

    // Decimals from step x scale: the fewest of 0..3 that show it, else 2.
    static int32_t DecimalsFor(double Step, double Scale);
    std::string ToText(double Value) const;
    // The stored value for typed text; nothing when it is no number.
    std::optional<double> FromText(const std::string& Text, double Existing) const;
};

// The slider's value on the step grid from Min, inside Min..Max.
double ZvkSnapSliderValue(double Value, double Min, double Max, double Step);
