/*
 * Compiles a small SQL-like SELECT into a JSON request and turns result rows into cell texts and
 * CSV. Compile first runs Tokenize over the whole text, then ParseQuery walks the tokens by
 * recursive descent: conditions hold conjunctions, these hold predicates, and predicates end in
 * comparisons checked against the column rules. The parser methods share the token list, the Next
 * index and a single error. Fail keeps only the first error and parsing simply carries on, so the
 * request is handed out only if Error is still empty at the end.
 */
#include "Game/Profile/Records/ZvkDbQuery.h"

#include "Game/Profile/Public/ZvkText.h"
#include "Game/Profile/Public/ZvkUtf16Text.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/Text/ZvkNumberText.h"

#include "zvk.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace
{
// Text limits count UTF-16 units, not bytes. The error sentences for query length, sort keys and
// IN values spell out their numbers, so change both together.
constexpr size_t MaxQueryUnits = 8192;
constexpr int32_t MaxColumns = 16;
constexpr int32_t MaxSortKeys = 3;
constexpr int32_t MaxDepth = 3;
constexpr int32_t MaxPredicates = 16;
constexpr int32_t MaxInValues = 32;
constexpr size_t MaxTextUnits = 256;
constexpr size_t MaxPatternUnits = 32;

const char* const ComplexSentence = "Query too complex; use fewer predicates";

// The kind decides which operators and values a column takes. A new kind needs a case in both
// TakesOperator and TakesValue, which otherwise refuse it.
enum class EColumnKind
{
    Number,
    Date,
    Ghost,
    Mods,
    Course,
    Player,
    Plain,
    Style,
};

struct FColumnRule
{
    // Must be lower case: FindColumn compares exactly, and ReadColumn lowers the typed name before
    // looking it up.
    const char* Name;
    EColumnKind Kind;
};

constexpr FColumnRule ColumnRules[] = {
    {"rank", EColumnKind::Number},       {"course", EColumnKind::Course},   {"player", EColumnKind::Player},
    {"fingerprint", EColumnKind::Plain}, {"time", EColumnKind::Number},     {"date", EColumnKind::Date},
    {"style", EColumnKind::Style},       {"mods", EColumnKind::Mods},       {"max_speed", EColumnKind::Number},
    {"avg_speed", EColumnKind::Number},  {"distance", EColumnKind::Number}, {"server", EColumnKind::Plain},
    {"ghost", EColumnKind::Ghost},
};

// Used when the query names no column itself, as with SELECT *.
const char* const DefaultColumns[] = {"rank", "player", "time", "date", "style", "max_speed", "avg_speed", "distance"};

const FColumnRule* FindColumn(std::string_view Name)
{
    for (const FColumnRule& Rule : ColumnRules)
        if (Name == Rule.Name)
            return &Rule;
    return nullptr;
}

// Only ASCII blanks separate tokens; other Unicode spaces become tokens of their own and end in a
// parse error unless quoted.
bool IsSpaceUnit(char16_t C)
{
    return C == u' ' || C == u'\t' || C == u'\n' || C == u'\r' || C == u'\v' || C == u'\f';
}

// Takes a wide integer so that a UTF-16 unit is compared whole and not cut down to a char.
bool IsAsciiAlnum(uint32_t C)
{
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9');
}

// Minus and dot belong to words, so -5 and 1.5 each arrive as one token.
bool IsWordUnit(char16_t C)
{
    return IsAsciiAlnum(C) || C == u'_' || C == u'-' || C == u'.';
}

bool IsNumberWord(std::u16string_view Word)
{
    // Word must not be empty because its first unit is read unchecked; Tokenize only passes words
    // of at least one unit. "-5", "1.5" and even "-" pass, while "1-2" and "1.2.3" do not.
    size_t Dots = 0;
    for (size_t I = Word[0] == u'-' ? 1 : 0; I < Word.size(); ++I)
    {
        if (Word[I] == u'.')
            ++Dots;
        else if (Word[I] < u'0' || Word[I] > u'9')
            return false;
    }
    return Dots <= 1;
}

// A number word without digits ("-", ".") reads as 0; one too large to hold
// is infinite and so no value.
double NumberValue(std::string_view Word)
{
    const bool bNegative = !Word.empty() && Word[0] == '-';
    if (Word.find_first_of("0123456789") == std::string_view::npos)
        return bNegative ? -0.0 : 0.0;
    double Value = 0.0;
    const std::from_chars_result Result = std::from_chars(Word.data(), Word.data() + Word.size(), Value);
    // from_chars reports the same error for too large and too small and leaves Value unset. A
    // non-zero digit before the dot means too large, so the result is infinite; a tiny fraction
    // such as 0.000...1 becomes 0.
    if (Result.ec == std::errc::result_out_of_range)
    {
        const std::string_view Whole = Word.substr(0, Word.find('.'));
        const bool bHuge = Whole.find_first_of("123456789") != std::string_view::npos;
        return bHuge ? (bNegative ? -HUGE_VAL : HUGE_VAL) : 0.0;
    }
    return Value;
}

bool IsWhole(double Value)
{
    // The finite test is needed because floor of infinity equals infinity.
    return std::isfinite(Value) && std::floor(Value) == Value;
}

// Whole numbers stay integers so that the request reads "limit":5, not 5.0.
hv::FZvkJson JsonNumber(double Value)
{
    // Below 2^53 a whole double converts to an integer exactly. Both 5 and 5.0 become 5, while 2.5
    // stays a double.
    if (IsWhole(Value) && std::fabs(Value) < 9007199254740992.0)
        return hv::FZvkJson(static_cast<int64_t>(Value));
    return hv::FZvkJson(Value);
}

size_t Utf16Length(std::string_view Text)
{
    return ZvkUtf8ToUtf16(Text).size();
}

std::string UpperAscii(std::string_view Text)
{
    std::string Upper(Text);
    for (char& C : Upper)
        if (C >= 'a' && C <= 'z')
            C = static_cast<char>(C - 'a' + 'A');
    return Upper;
}

std::string StyleValue(std::string_view Text)
{
    // Maps typed names to the ones the request uses: "vq3" gives LEGACY, "halv" gives FLUX and
    // "cpm" just CPM. Unknown names pass through in upper case and are refused later by
    // TakesValue.
    const std::string Upper = UpperAscii(Text);
    if (Upper == "VQ3")
        return "LEGACY";
    if (Upper == "HALV")
        return "FLUX";
    return Upper;
}

std::string ModsValue(std::string_view Text)
{
    // The empty text stands for a run without mods, and TakesValue accepts it as such.
    if (hv::ZvkEqualsIgnoreCase(Text, "plain"))
        return "";
    const std::string Lower = hv::ZvkLowerAscii(Text);
    const auto Has = [&Lower](std::string_view Part) { return Lower.find(Part) != std::string::npos; };
    const bool bHaste = Has("haste") || Has("\xE2\x9A\xA1");
    // Without any known word the text is taken to be a loadout code already and goes on unchanged
    // for TakesValue to check.
    if (!Has("rocket") && !Has("plasma") && !Has("force") && !bHaste)
        return std::string(Text);
    // The codes are added in a fixed order whatever the order of the words, so "force rocket" and
    // "rocket force" both give RLFJ.
    std::string Loadout;
    if (Has("rocket"))
        Loadout += "RL";
    if (Has("plasma"))
        Loadout += "PG";
    if (Has("force"))
        Loadout += "FJ";
    if (bHaste)
        Loadout += "HS";
    return Loadout;
}

// Replaces "today", "7d" and "30d" with ISO times counted from Now. "today" is midnight of Now's
// civil day, while "7d" is exactly 7 x 24 hours back and keeps the time of day. Other text passes
// through unchanged and is judged later by CheckComparison.
std::string DateValue(std::string_view Text, const hv::FZvkDateTime& Now)
{
    // The first factor is 64-bit so that the whole product is: 86,400,000,000,000 does not fit in
    // 32 bits.
    constexpr int64_t DayNanoseconds = int64_t{24} * 60 * 60 * 1000000000;
    if (hv::ZvkEqualsIgnoreCase(Text, "today"))
    {
        hv::FZvkCivilTime Midnight = Now.ToCivil();
        Midnight.Hour = Midnight.Minute = Midnight.Second = Midnight.Millisecond = 0;
        hv::FZvkDateTime Start;
        hv::FZvkDateTime::FromCivil(Midnight, Start);
        return Start.ToIso8601();
    }
    if (hv::ZvkEqualsIgnoreCase(Text, "7d"))
        return hv::FZvkDateTime::FromUnixNanoseconds(Now.UnixNanoseconds() - 7 * DayNanoseconds).ToIso8601();
    if (hv::ZvkEqualsIgnoreCase(Text, "30d"))
        return hv::FZvkDateTime::FromUnixNanoseconds(Now.UnixNanoseconds() - 30 * DayNanoseconds).ToIso8601();
    return std::string(Text);
}

// Reads exactly Count digits. The cursor moves only on success, but OutValue may already be
// changed when this returns false.
bool ReadFixedDigits(std::string_view Text, size_t& Cursor, size_t Count, int32_t& OutValue)
{
    if (Cursor + Count > Text.size())
        return false;
    OutValue = 0;
    for (size_t I = 0; I < Count; ++I)
    {
        const char C = Text[Cursor + I];
        if (C < '0' || C > '9')
            return false;
        OutValue = OutValue * 10 + (C - '0');
    }
    Cursor += Count;
    return true;
}

bool ReadChar(std::string_view Text, size_t& Cursor, char C)
{
    if (Cursor >= Text.size() || Text[Cursor] != C)
        return false;
    ++Cursor;
    return true;
}

// YYYY-MM-DDTHH:MM:SS, an optional fraction, then Z (either case), +HH:MM,
// -HH:MM, +HHMM or -HHMM, or nothing.
bool ParsesAsIsoDateTime(std::string_view Text)
{
    hv::FZvkCivilTime Civil;
    size_t Cursor = 0;
    // The || chain stops at the first mismatch and runs strictly left to right, which keeps the
    // shared cursor in step with the format.
    if (!ReadFixedDigits(Text, Cursor, 4, Civil.Year) || !ReadChar(Text, Cursor, '-') ||
        !ReadFixedDigits(Text, Cursor, 2, Civil.Month) || !ReadChar(Text, Cursor, '-') ||
        !ReadFixedDigits(Text, Cursor, 2, Civil.Day) || !ReadChar(Text, Cursor, 'T') ||
        !ReadFixedDigits(Text, Cursor, 2, Civil.Hour) || !ReadChar(Text, Cursor, ':') ||
        !ReadFixedDigits(Text, Cursor, 2, Civil.Minute) || !ReadChar(Text, Cursor, ':') ||
        !ReadFixedDigits(Text, Cursor, 2, Civil.Second))
        return false;
    if (ReadChar(Text, Cursor, '.'))
    {
        const size_t FractionStart = Cursor;
        while (Cursor < Text.size() && Text[Cursor] >= '0' && Text[Cursor] <= '9')
            ++Cursor;
        // A dot must be followed by at least one digit.
        if (Cursor == FractionStart)
            return false;
    }
    if (Cursor < Text.size() && (Text[Cursor] == 'Z' || Text[Cursor] == 'z'))
        ++Cursor;
    else if (Cursor < Text.size() && (Text[Cursor] == '+' || Text[Cursor] == '-'))
    {
        ++Cursor;
        int32_t OffsetHours = 0;
        int32_t OffsetMinutes = 0;
        if (!ReadFixedDigits(Text, Cursor, 2, OffsetHours))
            return false;
        // The result is ignored on purpose, since the colon is optional: +02:30 and +0230 both
        // pass.
        ReadChar(Text, Cursor, ':');
        if (!ReadFixedDigits(Text, Cursor, 2, OffsetMinutes) || OffsetHours > 23 || OffsetMinutes > 59)
            return false;
    }
    hv::FZvkDateTime Parsed;
    // Nothing may follow the time, and FromCivil has the last word on whether the fields form a
    // real date. The parsed value is dropped, because the request carries the text itself.
    return Cursor == Text.size() && hv::FZvkDateTime::FromCivil(Civil, Parsed);
}

bool IsZonedDateText(std::string_view Text)
{
    // The format allows a fraction of any length, so the text needs a length limit of its own.
    if (Utf16Length(Text) > MaxTextUnits || !ParsesAsIsoDateTime(Text))
        return false;
    const bool bEndsInZ = !Text.empty() && (Text.back() == 'Z' || Text.back() == 'z');
    // The first 19 characters are the date and time, whose dashes must not pass for an offset
    // sign, so the search starts after them. A time without Z or offset is refused.
    return bEndsInZ || (Text.size() > 19 && Text.find_first_of("+-", 19) != std::string_view::npos);
}

bool IsExactCourseId(std::string_view Text)
{
    // Only the prefix may be in either case: HV_abc passes, hv_ABC does not.
    if (Text.size() < 4 || Text.size() > 32 || !hv::ZvkStartsWithIgnoreCase(Text, "hv_"))
        return false;
    for (const char C : Text.substr(3))
        if (!((C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_'))
            return false;
    return true;
}

bool IsShortText(const hv::FZvkJson& Value, size_t MaxUnits)
{
    return Value.is_string() && Utf16Length(Value.get_ref<const std::string&>()) <= MaxUnits;
}

bool TakesOperator(EColumnKind Kind, const std::string& Operator)
{
    // A quoted operator token arrives here as an empty text, which matches none of these and is
    // refused for every kind.
    const bool bEquality = Operator == "=" || Operator == "!=";
    const bool bOrdering = bEquality || Operator == "<" || Operator == "<=" || Operator == ">" || Operator == ">=" ||
                           Operator == "between";
    switch (Kind)
    {
    case EColumnKind::Number:
    case EColumnKind::Date:
        return bOrdering;
    case EColumnKind::Ghost:
        return bEquality;
    case EColumnKind::Mods:
        return Operator == "=" || Operator == "in";
    case EColumnKind::Course:
    case EColumnKind::Player:
        return bEquality || Operator == "in" || Operator == "like";
    case EColumnKind::Plain:
    case EColumnKind::Style:
        return bEquality || Operator == "in";
    }
    return false;
}

// One value as the column takes it with an operator other than like.
bool TakesValue(EColumnKind Kind, const hv::FZvkJson& Value)
{
    switch (Kind)
    {
    case EColumnKind::Number:
        // JSON booleans are not numbers, so rank = true is refused.
        return Value.is_number();
    case EColumnKind::Date:
        return Value.is_string() && IsZonedDateText(Value.get_ref<const std::string&>());
    case EColumnKind::Ghost:
        return Value.is_boolean();
    case EColumnKind::Mods:
    {
        if (!IsShortText(Value, MaxTextUnits))
            return false;
        const std::string& Text = Value.get_ref<const std::string&>();
        // zvk_loadout_parse gets a C string and would see only the part before an embedded zero
        // character, so such text is refused first.
        return Text.empty() || (Text.find('\0') == std::string::npos && zvk_loadout_parse(Text.c_str(), nullptr) == 1);
    }
    case EColumnKind::Course:
        return Value.is_string() && IsExactCourseId(Value.get_ref<const std::string&>());
    case EColumnKind::Player:
    case EColumnKind::Plain:
        return IsShortText(Value, MaxTextUnits);
    case EColumnKind::Style:
    {
        if (!Value.is_string())
            return false;
        const std::string& Text = Value.get_ref<const std::string&>();
        // "VQ3" and "HALV" need no entry because StyleValue has already replaced them.
        return hv::ZvkEqualsIgnoreCase(Text, "CPM") || hv::ZvkEqualsIgnoreCase(Text, "LEGACY") || hv::ZvkEqualsIgnoreCase(Text, "FLUX") ||
               hv::ZvkEqualsIgnoreCase(Text, "SLICK");
    }
    }
    return false;
}

bool TakesOperand(EColumnKind Kind, const std::string& Operator, const hv::FZvkJson& Value)
{
    // A pattern is checked for length only, so a course pattern need not be a full hv_ identifier.
    if (Operator == "like")
        return IsShortText(Value, MaxPatternUnits);
    if (Operator == "in")
    {
        for (const hv::FZvkJson& Item : Value)
            if (!TakesValue(Kind, Item))
                return false;
        return Value.is_array();
    }
    if (Operator == "between")
    {
        if (!Value.is_array() || Value.size() != 2 || !TakesValue(Kind, Value[0]) || !TakesValue(Kind, Value[1]))
            return false;
        // Numeric bounds must be in order: BETWEEN 5 AND 2 is refused, while equal bounds pass.
        // Date bounds are not compared.
        return !Value[0].is_number() || Value[0].get<double>() <= Value[1].get<double>();
    }
    return TakesValue(Kind, Value);
}

// Two operands of one kind share a single array: a AND (b AND c) is all of
// three.
hv::FZvkJson Combine(const char* Key, std::vector<hv::FZvkJson>& Operands)
{
    // A lone operand goes back without a wrapper, so a plain comparison never sits inside an "any"
    // or "all" of one.
    if (Operands.size() == 1)
        return std::move(Operands[0]);
    hv::FZvkJson Items = hv::FZvkJson::array();
    for (hv::FZvkJson& Operand : Operands)
    {
        // One level is enough, because nested nodes came from Combine and are flat already. With a
        // OR (b OR c), the inner {"any":[b,c]} is opened and the result holds a, b and c. The
        // object test comes first since a failed predicate is null.
        if (Operand.is_object() && Operand.size() == 1 && Operand.contains(Key))
            for (hv::FZvkJson& Inner : Operand[Key])
                Items.push_back(std::move(Inner));
        else
            Items.push_back(std::move(Operand));
    }
    hv::FZvkJson Node = hv::FZvkJson::object();
    Node[Key] = std::move(Items);
    return Node;
}

std::string CsvField(const std::string& Text)
{
    std::string Field = "\"";
    // Spreadsheets may read a field starting with one of these as a formula, so an apostrophe
    // makes it text: =1+1 is written as "'=1+1". Negative numbers get it as well.
    if (!Text.empty() && (Text[0] == '\t' || Text[0] == '\r' || Text[0] == '+' || Text[0] == '-' || Text[0] == '=' || Text[0] == '@'))
        Field += '\'';
    for (const char C : Text)
    {
        // CSV doubles a quote inside a quoted field: a"b becomes "a""b".
        if (C == '"')
            Field += '"';
        Field += C;
    }
    Field += '"';
    return Field;
}
} // namespace

FZvkDbQueryParser::FZvkDbQueryParser(std::string_view QueryText, const hv::FZvkDateTime& InNow)
    : Text(ZvkUtf8ToUtf16(QueryText)), Now(InNow)
{
}

// Splits the whole query into tokens before any parsing. Start and End count UTF-16 units and End
// lies just past the token. Strings are stored without their quotes, so bIsString alone tells
// 'from' apart from the keyword FROM.
bool FZvkDbQueryParser::Tokenize()
{
    const size_t Size = Text.size();
    if (Size > MaxQueryUnits)
    {
        Error = "Query exceeds 8192 characters";
        ErrorPosition = 0;
        return false;
    }
    size_t Cursor = 0;
    const auto Push = [this](size_t Start, size_t End, std::u16string_view Unquoted, bool bString, bool bNumber) {
        Tokens.push_back({ZvkUtf16ToUtf8(Unquoted), static_cast<int32_t>(Start), bString, bNumber, static_cast<int32_t>(End)});
    };
    while (Cursor < Size)
    {
        const char16_t C = Text[Cursor];
        if (IsSpaceUnit(C))
        {
            ++Cursor;
        }
        else if (C == u'-' && Cursor + 1 < Size && Text[Cursor + 1] == u'-')
        {
            // Skips a comment to the end of its line. This branch must come before the word
            // branch, because a minus is also a word unit; two dashes inside a word, as in a--b,
            // therefore start no comment.
            while (Cursor < Size && Text[Cursor] != u'\n' && Text[Cursor] != u'\r')
                ++Cursor;
        }
        else if (C == u'\'')
        {
            const size_t Start = Cursor++;
            std::u16string Unquoted;
            for (;;)
            {
                if (Cursor >= Size)
                {
                    Error = "Unclosed string";
                    // Points at the opening quote, as the end of the query would say little about
                    // which string is open.
                    ErrorPosition = static_cast<int32_t>(Start);
                    return false;
                }
                if (Text[Cursor] == u'\'')
                {
                    // Two quotes in a row stand for one inside the text: 'it''s' reads as it's.
                    if (Cursor + 1 < Size && Text[Cursor + 1] == u'\'')
                    {
                        Unquoted += u'\'';
                        Cursor += 2;
                        continue;
                    }
                    ++Cursor;
                    break;
                }
                Unquoted += Text[Cursor++];
            }
            Push(Start, Cursor, Unquoted, true, false);
        }
        else if (IsWordUnit(C))
        {
            const size_t Start = Cursor;
            while (Cursor < Size && IsWordUnit(Text[Cursor]))
                ++Cursor;
            const std::u16string_view Word(Text.data() + Start, Cursor - Start);
            Push(Start, Cursor, Word, false, IsNumberWord(Word));
        }
        else
        {
            const size_t Start = Cursor++;
            const bool bComparison = C == u'!' || C == u'<' || C == u'>';
            // Joins !=, <= and >= into one token. A surrogate pair also stays together, since half
            // of one cannot be converted to UTF-8.
            if ((bComparison && Cursor < Size && Text[Cursor] == u'=') ||
                (ZvkIsHighSurrogate(C) && Cursor < Size && ZvkIsLowSurrogate(Text[Cursor])))
                ++Cursor;
            Push(Start, Cursor, std::u16string_view(Text.data() + Start, Cursor - Start), false, false);
        }
    }
    return true;
}

const FZvkDbQueryToken* FZvkDbQueryParser::Peek() const
{
    // The pointer stays good during parsing because tokens are added only by Tokenize.
    return Next < Tokens.size() ? &Tokens[Next] : nullptr;
}

const FZvkDbQueryToken* FZvkDbQueryParser::Take()
{
    return Next < Tokens.size() ? &Tokens[Next++] : nullptr;
}

bool FZvkDbQueryParser::PeekIs(std::string_view Word) const
{
    const FZvkDbQueryToken* Token = Peek();
    // A quoted text never counts as a keyword or punctuation mark, so player = 'limit' cannot end
    // the condition.
    return Token && !Token->bIsString && hv::ZvkEqualsIgnoreCase(Token->Text, Word);
}

bool FZvkDbQueryParser::Match(std::string_view Word)
{
    if (!PeekIs(Word))
        return false;
    ++Next;
    return true;
}

void FZvkDbQueryParser::Expect(std::string_view Word)
{
    // On a mismatch the token is left in place, so the error position points at it.
    if (!Match(Word))
        Fail("Expected " + std::string(Word));
}

void FZvkDbQueryParser::Fail(std::string_view Sentence)
{
    // Later errors are mostly the result of the first, so they are dropped; callers can go on
    // parsing without checking after each step.
    if (!Error.empty())
        return;
    Error = Sentence;
    ErrorPosition = Position();
}

int32_t FZvkDbQueryParser::Position() const
{
    // With "SELECT rank runs" the missing FROM is reported at 12, where "runs" starts. Once the
    // tokens have run out, it is the end of the last one.
    if (Next < Tokens.size())
        return Tokens[Next].Start;
    return Tokens.empty() ? 0 : Tokens.back().End;
}

void FZvkDbQueryParser::ParseQuery()
{
    Request = std::make_shared<hv::FZvkJson>(hv::FZvkJson::object());
    (*Request)["type"] = "db_query";
    (*Request)["limit"] = 50;
    (*Request)["revision"] = "current";

    Expect("SELECT");
    if (Match("TOP"))
        ReadLimit();
    // A star leaves Columns empty, and the end of this method then fills in the default columns.
    if (!Match("*"))
    {
        for (int32_t Count = 1;; ++Count)
        {
            const std::string Column = ReadColumn();
            if (FindColumn(Column))
                Columns.push_back(Column);
            // The comma is taken before the count is tested, so after 16 columns a further one
            // makes the FROM check fail.
            if (!Match(",") || Count == MaxColumns)
                break;
        }
    }
    Expect("FROM");
    ReadTable();
    if (Match("WHERE"))
        (*Request)["where"] = ReadCondition(0);
    if (Match("ORDER"))
        ReadOrder();
    // Runs after TOP, so if a query has both, LIMIT overwrites the earlier number.
    if (Match("LIMIT"))
        ReadLimit();
    Match(";");
    // After one optional semicolon nothing may follow, which keeps out a second statement.
    if (Peek())
        Fail("Unexpected token; only one read-only SELECT is supported");
    if (Columns.empty())
        Columns.assign(std::begin(DefaultColumns), std::end(DefaultColumns));
}

void FZvkDbQueryParser::ReadLimit()
{
    const FZvkDbQueryToken* Token = Take();
    if (!Token || !Token->bIsNumber)
    {
        Fail("Expected row limit");
        return;
    }
    const double Value = NumberValue(Token->Text);
    // 5.0 passes as 5, while 2.5 and a number too large to hold are not whole and fail. A lone "-"
    // counts as a number token but reads as zero and is below 1.
    if (!IsWhole(Value) || Value < 1 || Value > 100)
    {
        Fail("Limit must be 1\xE2\x80\x93" "100");
        return;
    }
    (*Request)["limit"] = static_cast<int64_t>(Value);
}

std::string FZvkDbQueryParser::ReadColumn()
{
    const FZvkDbQueryToken* Token = Take();
    if (!Token)
    {
        Fail("Expected column");
        return {};
    }
    // Lowering the name lets queries use any case, and the request always carries the lower-case
    // form. An unknown name is still returned, so callers must look it up before relying on it.
    std::string Name = hv::ZvkLowerAscii(Token->Text);
    if (!FindColumn(Name))
        Fail("Unknown column: " + Name);
    return Name;
}

void FZvkDbQueryParser::ReadTable()
{
    const FZvkDbQueryToken* Token = Take();
    std::string Table = Token ? hv::ZvkLowerAscii(Token->Text) : std::string();
    // "records" is another name for pbs, and the request only ever says pbs.
    if (Table == "records")
        Table = "pbs";
    if (Table != "pbs" && Table != "runs" && Table != "wrs")
        Fail("Use records, pbs, runs or wrs");
    (*Request)["table"] = Table;
}

void FZvkDbQueryParser::ReadOrder()
{
    Expect("BY");
    hv::FZvkJson Keys = hv::FZvkJson::array();
    for (;;)
    {
        hv::FZvkJson Key = hv::FZvkJson::object();
        Key["col"] = ReadColumn();
        if (Match("DESC"))
            Key["dir"] = "desc";
        else
        {
            Match("ASC");
            Key["dir"] = "asc";
        }
        Keys.push_back(std::move(Key));
        // Stops as soon as a fourth key has been read, which is what the check after the loop
        // reports.
        if (static_cast<int32_t>(Keys.size()) > MaxSortKeys || !Match(","))
            break;
    }
    if (static_cast<int32_t>(Keys.size()) > MaxSortKeys)
        Fail("Use at most 3 sort columns");
    (*Request)["order"] = std::move(Keys);
}

hv::FZvkJson FZvkDbQueryParser::ReadCondition(int32_t Depth)
{
    // OR binds looser than AND, since each operand is a whole conjunction. Later operands get
    // Depth + 1, but the depth does not grow along the chain: in a OR b OR c, both b and c start
    // at 1.
    std::vector<hv::FZvkJson> Operands;
    Operands.push_back(ReadConjunction(Depth));
    while (Match("OR"))
        Operands.push_back(ReadConjunction(Depth + 1));
    return Combine("any", Operands);
}

hv::FZvkJson FZvkDbQueryParser::ReadConjunction(int32_t Depth)
{
    // In a OR b AND c, c reaches depth 2: one for standing after OR and one for standing after
    // AND.
    std::vector<hv::FZvkJson> Operands;
    Operands.push_back(ReadPredicate(Depth));
    while (Match("AND"))
        Operands.push_back(ReadPredicate(Depth + 1));
    return Combine("all", Operands);
}

hv::FZvkJson FZvkDbQueryParser::ReadPredicate(int32_t Depth)
{
    // Both limits stop the descent at once, so nesting never runs deep.
    if (Depth > MaxDepth || ++PredicateCount > MaxPredicates)
    {
        Fail(ComplexSentence);
        return nullptr;
    }
    if (Match("("))
    {
        hv::FZvkJson Inner = ReadCondition(Depth + 1);
        Expect(")");
        return Inner;
    }
    if (Match("NOT"))
    {
        hv::FZvkJson Node = hv::FZvkJson::object();
        // Takes just the next predicate, so NOT a AND b means (NOT a) AND b.
        Node["not"] = ReadPredicate(Depth + 1);
        return Node;
    }
    return ReadComparison();
}

hv::FZvkJson FZvkDbQueryParser::ReadComparison()
{
    hv::FZvkJson Node = hv::FZvkJson::object();
    const std::string Column = ReadColumn();
    Node["col"] = Column;
    const FZvkDbQueryToken* OperatorToken = Take();
    if (!OperatorToken)
    {
        Fail("Expected comparison");
        return Node;
    }
    // A quoted text is never an operator.
    const std::string Operator = OperatorToken->bIsString ? std::string() : hv::ZvkLowerAscii(OperatorToken->Text);
    Node["op"] = Operator;
    hv::FZvkJson Value;
    if (Operator == "in")
    {
        Value = hv::FZvkJson::array();
        Expect("(");
        // Reads at least one value, so an empty list IN () fails in ReadValue. The 33rd value
        // stops the loop.
        for (;;)
        {
            Value.push_back(ReadValue(Column));
            if (static_cast<int32_t>(Value.size()) > MaxInValues)
            {
                Fail("IN has more than 32 values");
                break;
            }
            if (!Match(","))
                break;
        }
        Expect(")");
    }
    else if (Operator == "between")
    {
        Value = hv::FZvkJson::array();
        Value.push_back(ReadValue(Column));
        // This AND belongs to BETWEEN and has to be taken here, before ReadConjunction could read
        // it as the start of another predicate.
        Expect("AND");
        Value.push_back(ReadValue(Column));
    }
    else
    {
        const bool bKnown = Operator == "=" || Operator == "!=" || Operator == "<" || Operator == "<=" || Operator == ">" ||
                            Operator == ">=" || Operator == "like";
        if (!bKnown)
            Fail("Unsupported comparison");
        Value = ReadValue(Column);
    }
    // After an error Value may be null or have the wrong shape, so it is checked only while
    // parsing has gone well.
    if (Error.empty())
        CheckComparison(Column, Operator, Value);
    Node["value"] = std::move(Value);
    return Node;
}

hv::FZvkJson FZvkDbQueryParser::ReadValue(const std::string& Column)
{
    const FZvkDbQueryToken* Token = Take();
    if (!Token)
    {
        Fail("Expected value");
        return nullptr;
    }
    if (Token->bIsNumber)
    {
        const double Value = NumberValue(Token->Text);
        // An infinite value cannot be written as a JSON number, so it falls through to the failure
        // below.
        if (std::isfinite(Value))
            return JsonNumber(Value);
    }
    if (!Token->bIsString)
    {
        if (hv::ZvkEqualsIgnoreCase(Token->Text, "true"))
            return true;
        if (hv::ZvkEqualsIgnoreCase(Token->Text, "false"))
            return false;
        Fail("Values must be numbers, booleans or quoted strings");
        return nullptr;
    }
    // Shorthands are replaced only in quoted texts, and before CheckComparison, which therefore
    // sees the final form, such as LEGACY for 'vq3'.
    if (Column == "style")
        return StyleValue(Token->Text);
    if (Column == "mods")
        return ModsValue(Token->Text);
    if (Column == "date")
        return DateValue(Token->Text, Now);
    return Token->Text;
}

void FZvkDbQueryParser::CheckComparison(const std::string& Column, const std::string& Operator, const hv::FZvkJson& Value)
{
    const FColumnRule* Rule = FindColumn(Column);
    if (!Rule)
        return;
    // The operator is checked before the value, so mods != 'RL' is reported as an unsupported
    // comparison and not as a bad value.
    if (!TakesOperator(Rule->Kind, Operator))
        Fail("Comparison not supported for " + Column);
    else if (!TakesOperand(Rule->Kind, Operator, Value))
        Fail("Invalid value for " + Column + " (use the map's hv_ identifier for exact course matches)");
}

FZvkDbQuery FZvkDbQuery::Compile(std::string_view QueryText)
{
    return Compile(QueryText, hv::FZvkDateTime::UtcNow());
}

// Taking Now from the caller gives "today", "7d" and "30d" a fixed meaning. If Tokenize fails,
// Columns stays empty; after a parse error Columns is filled but Request is not set.
FZvkDbQuery FZvkDbQuery::Compile(std::string_view QueryText, const hv::FZvkDateTime& Now)
{
    FZvkDbQuery Result;
    FZvkDbQueryParser Parser(QueryText, Now);
    if (!Parser.Tokenize())
    {
        Result.Error = Parser.Error;
        Result.ErrorPosition = Parser.ErrorPosition;
        return Result;
    }
    Parser.ParseQuery();
    if (Parser.Error.empty())
        Result.Request = Parser.Request;
    Result.Columns = std::move(Parser.Columns);
    Result.Error = std::move(Parser.Error);
    Result.ErrorPosition = Parser.ErrorPosition;
    return Result;
}

std::string FZvkDbQuery::CellText(const std::shared_ptr<hv::FZvkJson>& Row, std::string_view Column)
{
    const std::string Missing = "\xE2\x80\x94";
    if (!Row || !Row->is_object())
        return Missing;
    // A missing field, like a null row or a value that is no text, boolean or number, shows the
    // Missing text, so a cell is not left blank for lack of data.
    const auto Found = Row->find(std::string(Column));
    if (Found == Row->end())
        return Missing;
    const hv::FZvkJson& Field = *Found;
    if (Field.is_string())
        return Column == "style" ? ZvkReplaceStyleNamesForDisplay(Field.get_ref<const std::string&>()) : Field.get<std::string>();
    if (Field.is_boolean())
        return Field.get<bool>() ? "yes" : "no";
    if (Field.is_number())
    {
        // Times get three decimals, distance and points one, and other numbers none.
        const int Decimals = Column == "time" ? 3 : (Column == "distance" || Column == "points") ? 1 : 0;
        return hv::ZvkFormatNumberFixed(Field.get<double>(), Decimals);
    }
    return Missing;
}

std::string ZvkSqlQuoteLiteral(std::string_view Text)
{
    std::string Quoted = "'";
    for (const char C : Text)
    {
        // Doubles inner quotes, the form Tokenize reads back: it's becomes 'it''s'.
        if (C == '\'')
            Quoted += '\'';
        Quoted += C;
    }
    Quoted += '\'';
    return Quoted;
}

std::string ZvkMakeRecordsCsv(const std::vector<std::shared_ptr<hv::FZvkJson>>& Rows, const std::vector<std::string>& Columns)
{
    // Header and rows go through the same code, so they have the same number of fields in the same
    // order. FieldText is generic because the two callers pass different lambda types.
    const auto AppendLine = [&Columns](std::string& Csv, const auto& FieldText) {
        for (size_t I = 0; I < Columns.size(); ++I)
        {
            if (I > 0)
                Csv += ',';
            Csv += CsvField(FieldText(Columns[I]));
        }
        Csv += "\r\n";
    };
    std::string Csv;
    // Written even when Rows is empty, so the result then holds just the header line.
    AppendLine(Csv, [](const std::string& Column) { return Column; });
    for (const std::shared_ptr<hv::FZvkJson>& Row : Rows)
        AppendLine(Csv, [&Row](const std::string& Column) { return FZvkDbQuery::CellText(Row, Column); });
    return Csv;
}
