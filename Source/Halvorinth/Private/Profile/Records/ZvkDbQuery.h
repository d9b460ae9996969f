#pragma once

#include "Platform/Public/Services/ZvkDateTime.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The Record Book's read-only query language: one SELECT over the shared
// records, compiled into a db_query request. Compiling never sends anything.
// Positions count UTF-16 code units of the query text, as the engine's text
// fields count characters.
struct FZvkDbQuery
{
    // Null when the compile failed.
    std::shared_ptr<hv::FZvkJson> Request;
    // Lower case, in the order written; the eight defaults for *.
    std::vector<std::string> Columns;
    // The first error sentence; empty on success.
    std::string Error;
    int32_t ErrorPosition = 0;

    static FZvkDbQuery Compile(std::string_view QueryText);
    // Now is the moment "today", "7d" and "30d" are counted from.
    static FZvkDbQuery Compile(std::string_view QueryText, const hv::FZvkDateTime& Now);

    // One field of a result row as the Record Book shows it; "—" for a
    // missing, null or structured field.
    static std::string CellText(const std::shared_ptr<hv::FZvkJson>& Row, std::string_view Column);
};

struct FZvkDbQueryToken
{
    std::string Text;  // UTF-8, quotes removed for strings
    int32_t Start = 0; // the opening quote for strings
    bool bIsString = false;
    bool bIsNumber = false;
    int32_t End = 0;   // just after the token in the query text
};

class FZvkDbQueryParser
{
public:
    FZvkDbQueryParser(std::string_view QueryText, const hv::FZvkDateTime& Now);

    // False, with the error recorded, for a text over 8,192 characters or a
    // string that never closes.
    bool Tokenize();
    // Builds the request from the tokens; the first error stands.
    void ParseQuery();

    std::vector<FZvkDbQueryToken> Tokens;
    size_t Next = 0;
    int32_t PredicateCount = 0;
    std::shared_ptr<hv::FZvkJson> Request;
    std::vector<std::string> Columns;
    std::string Error;
    int32_t ErrorPosition = 0;

private:
    std::u16string Text;
    hv::FZvkDateTime Now;

    const FZvkDbQueryToken* Peek() const;
    const FZvkDbQueryToken* Take();
    bool PeekIs(std::string_view Word) const;
    bool Match(std::string_view Word);
    void Expect(std::string_view Word);
    void Fail(std::string_view Sentence);
    int32_t Position() const;

    void ReadLimit();
    std::string ReadColumn();
    void ReadTable();
    void ReadOrder();
    hv::FZvkJson ReadCondition(int32_t Depth);
    hv::FZvkJson ReadConjunction(int32_t Depth);
    hv::FZvkJson ReadPredicate(int32_t Depth);
    hv::FZvkJson ReadComparison();
    hv::FZvkJson ReadValue(const std::string& Column);
    void CheckComparison(const std::string& Column, const std::string& Operator, const hv::FZvkJson& Value);
};

// 'text' with every ' doubled, for names and course ids put into a query.
std::string ZvkSqlQuoteLiteral(std::string_view Text);

// A header line of the column names, then one line per row of the cells'
// texts; every line ends in CR LF. Fields that a spreadsheet would read as a
// formula get a ' in front.
std::string ZvkMakeRecordsCsv(const std::vector<std::shared_ptr<hv::FZvkJson>>& Rows, const std::vector<std::string>& Columns);
