/*
 * Compiles small SQL-like SELECT texts into JSON requests and checks the request, the chosen
 * columns, or the error and its position. Table-driven tests pass a fixed moment to Compile so
 * that relative dates give known texts; one test leaves it out and brackets the real clock
 * instead. A compiled query has a request and an empty error, a refused one has an error and no
 * request. The last tests cover the way back: quoting a literal for a query, and turning received
 * records into cell texts and CSV.
 */
#include "Game/Profile/Records/ZvkDbQuery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using FStrings = std::vector<std::string>;

// What "select *" gives, in this order; the names a query lists itself replace it entirely.
const FStrings DefaultColumns = {"rank", "player", "time", "date", "style", "max_speed", "avg_speed", "distance"};
// Follows the "Invalid value" message of whichever column failed, not only that of course.
const std::string InvalidEnding = " (use the map's hv_ identifier for exact course matches)";

// 2026-03-10T15:20:30.250Z, the moment relative dates count from.
hv::FZvkDateTime FixedNow()
{
    hv::FZvkDateTime Now;
    EXPECT_TRUE(hv::FZvkDateTime::FromCivil({2026, 3, 10, 15, 20, 30, 250}, Now));
    return Now;
}

// The request as written on the wire, so key order and integer forms count.
std::string RequestText(const FZvkDbQuery& Query)
{
    // A refused query yields its error as text, so a failed comparison shows why there was no
    // request instead of dereferencing null.
    return Query.Request ? Query.Request->dump() : "<no request: " + Query.Error + ">";
}

// Wraps a condition in the request of a plain "select * from pbs": 50 rows when no limit is given,
// and no "order" key.
std::string Where(const char* ConditionLiteral)
{
    return R"({"type":"db_query","limit":50,"revision":"current","table":"pbs","where":)" + std::string(ConditionLiteral) + "}";
}

// The separator goes between pieces only: "rank = 1" twice with " and " gives "rank = 1 and rank =
// 1". The position sums below rely on that.
std::string Repeat(const std::string& Piece, int Count, const std::string& Separator)
{
    std::string Text;
    for (int I = 0; I < Count; ++I)
        Text += (I > 0 ? Separator : "") + Piece;
    return Text;
}

std::shared_ptr<hv::FZvkJson> Row(const char* JsonLiteral)
{
    return std::make_shared<hv::FZvkJson>(hv::FZvkJson::parse(JsonLiteral));
}
} // namespace

// AND binds tighter than OR. Parentheses leave no node of their own, and a group joined by the
// same operator as its surroundings melts into them: "(a or b) or c" is one "any" of three, while
// "(a or b) and c" keeps its "any" inside the "all". Two NOTs in a row stay two nodes and are not
// cancelled.
TEST(DbQueryCompile, QueriesBecomeRequests)
{
    struct FCase
    {
        std::string Text;
        // Parsed and dumped again before the comparison, so line breaks and indents in the literal
        // do not matter.
        std::string Request;
    };
    // The table shows which values are rewritten. Style names take their stored upper-case form,
    // "vq3" becoming "LEGACY" and "halv" becoming "FLUX". Mods given as words become codes in a
    // fixed order, so "haste plasma rocket" and "rocket haste" give "RLPGHS" and "RLHS", and
    // "PLAIN" becomes the empty text. A lone "-" reads as 0. Absolute dates pass exactly as typed,
    // and their BETWEEN bounds may run backwards. When both TOP and LIMIT appear, LIMIT decides:
    // top 10 with limit 5 asks for 5.
    const FCase Cases[] = {
        {"select top 10 * from records where course = 'hv_vector' order by time limit 5",
         R"({"type":"db_query","limit":5,"revision":"current","table":"pbs",
             "where":{"col":"course","op":"=","value":"hv_vector"},"order":[{"col":"time","dir":"asc"}]})"},
        {"SeLeCt ToP 7 * FrOm RuNs WhErE RANK = 1",
         R"({"type":"db_query","limit":7,"revision":"current","table":"runs","where":{"col":"rank","op":"=","value":1}})"},
        {"select player, time from wrs", R"({"type":"db_query","limit":50,"revision":"current","table":"wrs"})"},
        {"select * from pbs limit 100;", R"({"type":"db_query","limit":100,"revision":"current","table":"pbs"})"},
        {"select top 1.0 * from pbs", R"({"type":"db_query","limit":1,"revision":"current","table":"pbs"})"},
        {"select * from pbs order by time desc, date asc, rank",
         R"({"type":"db_query","limit":50,"revision":"current","table":"pbs",
             "order":[{"col":"time","dir":"desc"},{"col":"date","dir":"asc"},{"col":"rank","dir":"asc"}]})"},
        {"select * from pbs where rank <= 3 and time between 20 and 30.5 and ghost = TRUE",
         Where(R"({"all":[{"col":"rank","op":"<=","value":3},{"col":"time","op":"between","value":[20,30.5]},
                         {"col":"ghost","op":"=","value":true}]})")},
        {"select * from pbs where (rank = 1 and time < 10) and player like '%x%'",
         Where(R"({"all":[{"col":"rank","op":"=","value":1},{"col":"time","op":"<","value":10},
                         {"col":"player","op":"like","value":"%x%"}]})")},
        {"select * from pbs where rank = 1 or rank = 2 and time > 5",
         Where(R"({"any":[{"col":"rank","op":"=","value":1},
                         {"all":[{"col":"rank","op":"=","value":2},{"col":"time","op":">","value":5}]}]})")},
        {"select * from pbs where (rank = 1 or rank = 2) or rank >= 3",
         Where(R"({"any":[{"col":"rank","op":"=","value":1},{"col":"rank","op":"=","value":2},{"col":"rank","op":">=","value":3}]})")},
        {"select * from pbs where (time < 2 or (time > 3)) and rank != 1",
         Where(R"({"all":[{"any":[{"col":"time","op":"<","value":2},{"col":"time","op":">","value":3}]},
                         {"col":"rank","op":"!=","value":1}]})")},
        {"select * from pbs where (((rank = 1)))", Where(R"({"col":"rank","op":"=","value":1})")},
        {"select * from pbs where not (style = 'vq3' or style = 'halv')",
         Where(R"({"not":{"any":[{"col":"style","op":"=","value":"LEGACY"},{"col":"style","op":"=","value":"FLUX"}]}})")},
        {"select * from pbs where not not ghost != false",
         Where(R"({"not":{"not":{"col":"ghost","op":"!=","value":false}}})")},
        {"select * from pbs where style in ('Slick', 'cpm', 'Legacy')",
         Where(R"({"col":"style","op":"in","value":["SLICK","CPM","LEGACY"]})")},
        {"select * from pbs where mods in ('rocket haste', 'PLAIN', 'PGFJ', 'Force \xE2\x9A\xA1', 'haste plasma rocket')",
         Where(R"({"col":"mods","op":"in","value":["RLHS","","PGFJ","FJHS","RLPGHS"]})")},
        {"select * from pbs where mods = ''", Where(R"({"col":"mods","op":"=","value":""})")},
        {"select * from pbs where course in ('hv_a', 'HV_b_2')", Where(R"({"col":"course","op":"in","value":["hv_a","HV_b_2"]})")},
        {"select * from pbs where course like 'vector'", Where(R"({"col":"course","op":"like","value":"vector"})")},
        {"select * from pbs where player = 'AND'", Where(R"({"col":"player","op":"=","value":"AND"})")},
        {"select * from pbs where player = 'it''s'", Where(R"({"col":"player","op":"=","value":"it's"})")},
        {"select * from pbs where fingerprint != 'AB12-CD34-EF56-0789' and server = 'eu 1'",
         Where(R"({"all":[{"col":"fingerprint","op":"!=","value":"AB12-CD34-EF56-0789"},{"col":"server","op":"=","value":"eu 1"}]})")},
        {"select * from pbs where rank = - or time > -2.5 or distance < .5",
         Where(R"({"any":[{"col":"rank","op":"=","value":0},{"col":"time","op":">","value":-2.5},{"col":"distance","op":"<","value":0.5}]})")},
        {"select * from pbs -- where rank = 1\nwhere rank=--note\n2", Where(R"({"col":"rank","op":"=","value":2})")},
        {"select * from pbs where date >= '2026-01-02T03:04:05Z' and date < '2026-01-02T03:04:05.5+01:00' and date != "
         "'2026-01-02T03:04:05z'",
         Where(R"({"all":[{"col":"date","op":">=","value":"2026-01-02T03:04:05Z"},
                         {"col":"date","op":"<","value":"2026-01-02T03:04:05.5+01:00"},
                         {"col":"date","op":"!=","value":"2026-01-02T03:04:05z"}]})")},
        {"select * from pbs where date between '2026-05-01T00:00:00-0700' and '2026-01-01T00:00:00Z'",
         Where(R"({"col":"date","op":"between","value":["2026-05-01T00:00:00-0700","2026-01-01T00:00:00Z"]})")},
        {"select * from pbs where date > 'today' or date > '7D' or date > '30d'",
         Where(R"({"any":[{"col":"date","op":">","value":"2026-03-10T00:00:00.000Z"},
                         {"col":"date","op":">","value":"2026-03-03T15:20:30.250Z"},
                         {"col":"date","op":">","value":"2026-02-08T15:20:30.250Z"}]})")},
        {"select * from pbs where time between 20 and 20", Where(R"({"col":"time","op":"between","value":[20,20]})")},
    };
    for (const FCase& Case : Cases)
    {
        // From the fixed moment, "today" is midnight of 10 March, while "7D" and "30d" keep the
        // time of day: 3 March and 8 February, both at 15:20:30.250.
        const FZvkDbQuery Query = FZvkDbQuery::Compile(Case.Text, FixedNow());
        EXPECT_EQ(RequestText(Query), hv::FZvkJson::parse(Case.Request).dump()) << Case.Text;
        EXPECT_EQ(Query.Error, "") << Case.Text;
        // Position 0 alone does not mean success, since a refused text can fail at 0 too; the
        // error text tells them apart.
        EXPECT_EQ(Query.ErrorPosition, 0) << Case.Text;
    }
}

TEST(DbQueryCompile, ColumnsAreTheChosenOnesOrTheDefaults)
{
    EXPECT_EQ(FZvkDbQuery::Compile("select * from pbs").Columns, DefaultColumns);
    // Column names are lowercased but keep the order in which they were asked for.
    EXPECT_EQ(FZvkDbQuery::Compile("select Player, TIME, rank from runs").Columns, (FStrings{"player", "time", "rank"}));

    // After the sixteenth column a comma ends the list.
    const FZvkDbQuery Sixteen = FZvkDbQuery::Compile("select " + Repeat("ghost", 16, ", ") + ", from pbs");
    // The trailing comma before FROM is accepted only because the list is already full; after
    // fewer columns another name must follow, as "select rank," shows further down.
    EXPECT_EQ(Sixteen.Error, "");
    EXPECT_EQ(Sixteen.Columns, FStrings(16, "ghost"));
    const std::string SeventeenText = "select " + Repeat("ghost", 17, ",") + " from pbs";
    const FZvkDbQuery Seventeen = FZvkDbQuery::Compile(SeventeenText);
    EXPECT_EQ(Seventeen.Error, "Expected FROM");
    // "select " is 7 units and each "ghost," 6, so this is 103, the start of the seventeenth name:
    // the comma before it has already been read.
    EXPECT_EQ(Seventeen.ErrorPosition, 7 + 16 * 6);
    EXPECT_EQ(Seventeen.Request, nullptr);
}

TEST(DbQueryCompile, LimitsOfTheConditionTree)
{
    const std::string Prefix = "select * from pbs where ";

    const FZvkDbQuery Sixteen = FZvkDbQuery::Compile(Prefix + Repeat("rank = 1", 16, " and "));
    ASSERT_NE(Sixteen.Request, nullptr) << Sixteen.Error;
    // The joining "all" is not counted itself, so sixteen comparisons still fit the limit of
    // sixteen.
    EXPECT_EQ((*Sixteen.Request)["where"]["all"].size(), 16u);
    const FZvkDbQuery Seventeen = FZvkDbQuery::Compile(Prefix + Repeat("rank = 1", 17, " and "));
    EXPECT_EQ(Seventeen.Error, "Query too complex; use fewer predicates");
    // The prefix has 24 units, "rank = 1" 8 and " and " 5, which makes 232. The limit is hit at
    // the start of the comparison, before any of it is read.
    EXPECT_EQ(Seventeen.ErrorPosition, 24 + 16 * 13) << "at the seventeenth comparison";

    // Each group and each NOT counts too: eight NOTs and eight comparisons
    // are sixteen, one group more is too many.
    const std::string Negated = Repeat("not rank = 1", 8, " or ");
    EXPECT_EQ(FZvkDbQuery::Compile(Prefix + Negated).Error, "");
    // The parentheses would leave no trace in the request, yet they use up a place in the count: 8
    // NOTs, 8 comparisons and 1 group make 17.
    EXPECT_EQ(FZvkDbQuery::Compile(Prefix + "(" + Negated + ")").Error, "Query too complex; use fewer predicates");

    FStrings Names;
    std::string Listed;
    for (int I = 0; I < 32; ++I)
    {
        Names.push_back("p" + std::to_string(I));
        Listed += (I > 0 ? ", '" : "'") + Names.back() + "'";
    }
    const FZvkDbQuery ThirtyTwo = FZvkDbQuery::Compile(Prefix + "player in (" + Listed + ")");
    ASSERT_NE(ThirtyTwo.Request, nullptr) << ThirtyTwo.Error;
    // The values must arrive complete and in the order written, from p0 to p31.
    EXPECT_EQ((*ThirtyTwo.Request)["where"]["value"], hv::FZvkJson(Names));
    const std::string ThirtyThreeText = Prefix + "player in (" + Listed + ", 'p32')";
    const FZvkDbQuery ThirtyThree = FZvkDbQuery::Compile(ThirtyThreeText);
    EXPECT_EQ(ThirtyThree.Error, "IN has more than 32 values");
    // The thirty-third value is read before the count is refused, so the parser already stands at
    // the token after it.
    EXPECT_EQ(ThirtyThree.ErrorPosition, static_cast<int32_t>(ThirtyThreeText.size()) - 1) << "at the closing parenthesis";
    // The count is found while reading, before the column's own check.
    EXPECT_EQ(FZvkDbQuery::Compile(Prefix + "rank in (" + Repeat("1", 33, ",") + ")").Error, "IN has more than 32 values");
}

// Only the first fault met while reading is reported. "select nope from nowhere" has a bad column
// and a bad table, but the column comes first and is the one named.
TEST(DbQueryCompile, RefusedQueriesNameTheFirstFaultAndWhereItStood)
{
    struct FCase
    {
        std::string Text;
        std::string Error;
        // Where the parser stood when it gave up. A missing keyword is reported at the token found
        // in its place: "select rank pbs" gives 12, the start of "pbs". A value is read before it
        // is judged, so its fault is reported at the token after it: "select top 0 * from pbs"
        // gives 13, the "*", not 11. An unclosed string is reported at its opening quote, and a
        // text that ends too early at its length.
        int32_t Position;
    };
    // 24 units long, so a position in a condition is 24 plus the offset within it: "rank ~ 1"
    // fails at 31, the "1" at offset 7.
    const std::string Refused = "select * from pbs where ";
    // The row limit message is split before "100" because a hex escape takes in all hex digits
    // that follow; unsplit, "\x93" would swallow the number. Nesting is limited apart from the
    // count: three parentheses around a comparison compile, four do not. A group after AND has
    // less room than one in front of it: "(time < 2 or (time > 3)) and rank != 1" compiles, but
    // the nested group behind "rank = 1 and" is refused. A "--" directly after digits starts no
    // comment, so "5--x" is one bad value.
    const FCase Cases[] = {
        {"", "Expected SELECT", 0},
        {"  -- nothing but a comment", "Expected SELECT", 0},
        {"delete from pbs", "Expected SELECT", 0},
        {"select * 'from' pbs", "Expected FROM", 9},
        {"select rank pbs", "Expected FROM", 12},
        {"select * from pbs where player = 'abc", "Unclosed string", 33},
        {"select * from pbs where player = 'a''", "Unclosed string", 33},
        {"select top 0 * from pbs", "Limit must be 1\xE2\x80\x93" "100", 13},
        {"select top 101 * from pbs", "Limit must be 1\xE2\x80\x93" "100", 15},
        {"select top 2.5 * from pbs", "Limit must be 1\xE2\x80\x93" "100", 15},
        {"select top - * from pbs", "Limit must be 1\xE2\x80\x93" "100", 13},
        {"select top * from pbs", "Expected row limit", 13},
        {"select * from pbs limit", "Expected row limit", 23},
        {"select * from pbs limit '5'", "Expected row limit", 27},
        {"select * from", "Use records, pbs, runs or wrs", 13},
        {"select * from players where rank = 1", "Use records, pbs, runs or wrs", 22},
        {"select name from pbs", "Unknown column: name", 12},
        {"select Rank, PLAYERS from pbs", "Unknown column: players", 21},
        {"select nope from nowhere", "Unknown column: nope", 12},
        {"select rank,", "Expected column", 12},
        {Refused + "not", "Expected column", 27},
        {Refused + "rank", "Expected comparison", 28},
        {Refused + "rank ~ 1", "Unsupported comparison", 31},
        {Refused + "rank '=' 1", "Unsupported comparison", 33},
        {Refused + "rank == 1", "Values must be numbers, booleans or quoted strings", 32},
        {Refused + "rank =", "Expected value", 30},
        {Refused + "player = bob", "Values must be numbers, booleans or quoted strings", 36},
        {Refused + "rank != 5--x", "Values must be numbers, booleans or quoted strings", 36},
        {Refused + "rank = 1.2.3", "Values must be numbers, booleans or quoted strings", 36},
        {Refused + "rank = " + std::string(400, '9'), "Values must be numbers, booleans or quoted strings", 431},
        {Refused + "rank in 1, 2", "Expected (", 32},
        {Refused + "player in ('a', 'b'", "Expected )", 43},
        {Refused + "(rank = 1", "Expected )", 33},
        {Refused + "time between 1 or 2", "Expected AND", 39},
        {Refused + "((((rank = 1))))", "Query too complex; use fewer predicates", 28},
        {Refused + "rank = 1 and (time < 2 or (time > 3))", "Query too complex; use fewer predicates", 51},
        {Refused + "course = 'vector'", "Invalid value for course" + InvalidEnding, 41},
        {Refused + "course = 'hv_'", "Invalid value for course" + InvalidEnding, 38},
        {Refused + "course != 'hv_Vector'", "Invalid value for course" + InvalidEnding, 45},
        {Refused + "course in ('hv_a', 'b')", "Invalid value for course" + InvalidEnding, 47},
        {Refused + "course = '" + "hv_" + std::string(30, 'a') + "'", "Invalid value for course" + InvalidEnding, 68},
        {Refused + "course > 'hv_a'", "Comparison not supported for course", 39},
        {Refused + "style = 'classic'", "Invalid value for style" + InvalidEnding, 41},
        {Refused + "style like 'CPM'", "Comparison not supported for style", 40},
        {Refused + "mods = 'rl'", "Invalid value for mods" + InvalidEnding, 35},
        {Refused + "mods between 'RL' and 'PG'", "Comparison not supported for mods", 50},
        {Refused + "mods != 'RL'", "Comparison not supported for mods", 36},
        {Refused + "time between 30 and 20", "Invalid value for time" + InvalidEnding, 46},
        {Refused + "time between 1 and 'x'", "Invalid value for time" + InvalidEnding, 46},
        {Refused + "time like '1%'", "Comparison not supported for time", 38},
        {Refused + "rank in (1, 2)", "Comparison not supported for rank", 38},
        {Refused + "rank = true", "Invalid value for rank" + InvalidEnding, 35},
        {Refused + "ghost = 1", "Invalid value for ghost" + InvalidEnding, 33},
        {Refused + "ghost = 'true'", "Invalid value for ghost" + InvalidEnding, 38},
        {Refused + "ghost < true", "Comparison not supported for ghost", 36},
        {Refused + "date = '2026-01-02T03:04:05'", "Invalid value for date" + InvalidEnding, 52},
        {Refused + "date = '2026-01-02 03:04:05Z'", "Invalid value for date" + InvalidEnding, 53},
        {Refused + "date = '2026-02-30T03:04:05Z'", "Invalid value for date" + InvalidEnding, 53},
        {Refused + "date = 'yesterday'", "Invalid value for date" + InvalidEnding, 42},
        {Refused + "date = 20260102", "Invalid value for date" + InvalidEnding, 39},
        {Refused + "date in ('2026-01-02T03:04:05Z')", "Comparison not supported for date", 56},
        {Refused + "fingerprint like 'AB%'", "Comparison not supported for fingerprint", 46},
        {Refused + "player like '" + std::string(33, 'x') + "'", "Invalid value for player" + InvalidEnding, 71},
        {Refused + "player = '" + std::string(257, 'x') + "'", "Invalid value for player" + InvalidEnding, 292},
        {Refused + "server = 1", "Invalid value for server" + InvalidEnding, 34},
        {"select * from pbs order time", "Expected BY", 24},
        {"select * from pbs order by time, date, rank, player", "Use at most 3 sort columns", 51},
        {"select * from pbs order by time, date, rank, player, ghost", "Use at most 3 sort columns", 51},
        {"select * from pbs where rank = 1; select * from pbs", "Unexpected token; only one read-only SELECT is supported", 34},
        {"select * from pbs;;", "Unexpected token; only one read-only SELECT is supported", 18},
        {"select * from pbs where rank = 1 limit 5 order by time", "Unexpected token; only one read-only SELECT is supported", 41},
        // Positions count UTF-16 units: one for é, two for the emoji.
        {Refused + "player = '\xC3\xA9' and rank", "Expected comparison", 45},
        {Refused + "player = '\xF0\x9F\x98\x80' and rank", "Expected comparison", 46},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkDbQuery Query = FZvkDbQuery::Compile(Case.Text, FixedNow());
        EXPECT_EQ(Query.Error, Case.Error) << Case.Text;
        EXPECT_EQ(Query.ErrorPosition, Case.Position) << Case.Text;
        // No partial request may remain, even when the fault comes after a complete condition, as
        // with the second semicolon.
        EXPECT_EQ(Query.Request, nullptr) << Case.Text;
    }
}

TEST(DbQueryCompile, BoundaryValuesThatAreTaken)
{
    const std::string Prefix = "select * from pbs where ";
    // These sit just inside the refusals above. A course id may have 29 characters after its
    // prefix, and the prefix, unlike the rest, may be in upper case. A player is at most 256
    // characters for "=" but 32 for LIKE; 256 two-byte letters pass, so bytes are not what is
    // counted. 29 February is taken because 2024 is a leap year, while 30 February is refused.
    const FStrings Taken = {
        "course = 'hv_" + std::string(29, 'a') + "'",
        "course = 'Hv_9'",
        "player = '" + std::string(256, 'x') + "'",
        "player like '" + std::string(32, 'x') + "'",
        "player = '" + Repeat("\xC3\xA9", 256, "") + "'",
        "mods = 'RLPGFJHS'",
        "date = '2024-02-29T23:59:59.999Z'",
    };
    for (const std::string& Condition : Taken)
        EXPECT_EQ(FZvkDbQuery::Compile(Prefix + Condition).Error, "") << Condition;
}

TEST(DbQueryCompile, TextLengthIsCountedInCharacters)
{
    // Exactly at the limit the text is still parsed, so the blanks fail for want of a SELECT and
    // not for their length.
    EXPECT_EQ(FZvkDbQuery::Compile(std::string(8192, ' ')).Error, "Expected SELECT");
    const FZvkDbQuery Long = FZvkDbQuery::Compile(std::string(8193, ' '));
    EXPECT_EQ(Long.Error, "Query exceeds 8192 characters");
    EXPECT_EQ(Long.ErrorPosition, 0);
    EXPECT_EQ(Long.Request, nullptr);

    // 8,192 two-byte characters are 16,384 bytes but within the limit.
    const std::string Query = "select * from pbs where player = '";
    // The query start has 34 characters and the closing quote 1, which leaves 8,157 for the name
    // and makes 8,192 in all.
    const std::string Fill(8192 - Query.size() - 1, 'x');
    std::string Wide = Query + Fill + "'";
    // The name is far over 256 characters, so this error is the expected one: it proves that the
    // length check let the text through to the value check.
    EXPECT_EQ(FZvkDbQuery::Compile(Wide).Error, "Invalid value for player" + InvalidEnding);
    Wide = Query + Repeat("\xC3\xA9", static_cast<int>(Fill.size()), "") + "'";
    EXPECT_EQ(FZvkDbQuery::Compile(Wide).Error, "Invalid value for player" + InvalidEnding);
    // A trailing blank counts as well: it adds nothing to the query but makes 8,193 characters.
    EXPECT_EQ(FZvkDbQuery::Compile(Wide + " ").Error, "Query exceeds 8192 characters");
}

TEST(DbQueryCompile, RelativeDatesFollowTheClock)
{
    // Without a moment passed in, Compile takes the current time, which must lie between these two
    // readings.
    const hv::FZvkDateTime Before = hv::FZvkDateTime::UtcNow();
    const FZvkDbQuery Query = FZvkDbQuery::Compile("select * from pbs where date > 'TODAY' or date > '7d'");
    const hv::FZvkDateTime After = hv::FZvkDateTime::UtcNow();
    ASSERT_NE(Query.Request, nullptr) << Query.Error;
    const hv::FZvkJson& Any = (*Query.Request)["where"]["any"];

    const std::string Today = Any[0]["value"].get<std::string>();
    // Stops here on a wrong length, since substr throws when its start lies beyond the end of the
    // text.
    ASSERT_EQ(Today.size(), 24u) << Today;
    EXPECT_EQ(Today.substr(10), "T00:00:00.000Z");
    const std::string BeforeDay = Before.ToIso8601().substr(0, 10);
    const std::string AfterDay = After.ToIso8601().substr(0, 10);
    // Midnight may pass between the two readings, so either day is right.
    EXPECT_TRUE(Today.substr(0, 10) == BeforeDay || Today.substr(0, 10) == AfterDay) << Today;

    hv::FZvkDateTime Week;
    ASSERT_TRUE(hv::FZvkDateTime::ParseIso8601(Any[1]["value"].get<std::string>(), Week));
    // The braces make the first factor 64 bits wide and with it the whole product,
    // 604,800,000,000,000, which would not fit in 32 bits.
    const int64_t WeekNs = int64_t{7} * 24 * 3600 * 1000000000;
    // The text holds whole milliseconds, so the parsed time can lie up to a millisecond before the
    // moment it came from. Cutting digits never makes it later, so the upper bound below needs no
    // allowance.
    EXPECT_GE(Week.UnixNanoseconds(), Before.UnixNanoseconds() - WeekNs - 1000000);
    EXPECT_LE(Week.UnixNanoseconds(), After.UnixNanoseconds() - WeekNs);
}

TEST(DbQueryText, QuotedLiteralsReadBackAsTheText)
{
    EXPECT_EQ(ZvkSqlQuoteLiteral("O'Brien"), "'O''Brien'");
    EXPECT_EQ(ZvkSqlQuoteLiteral(""), "''");
    // Two quotes doubled are four, and the enclosing pair makes six.
    EXPECT_EQ(ZvkSqlQuoteLiteral("''"), "''''''");

    // Outside quotes, "--" would start a comment and ";" would end the query; inside a quoted
    // literal both must come back as plain text.
    for (const std::string Name : {"it's 'x'", "'", "a -- b", "; select", "\xE2\x9A\xA1 z"})
    {
        const FZvkDbQuery Query = FZvkDbQuery::Compile("select * from pbs where player = " + ZvkSqlQuoteLiteral(Name));
        ASSERT_NE(Query.Request, nullptr) << Name << ": " << Query.Error;
        EXPECT_EQ((*Query.Request)["where"]["value"], Name);
    }
}

TEST(DbQueryText, CellTexts)
{
    // The same kinds of value appear under different columns on purpose: the column name picks the
    // number of decimals, while booleans, nulls, arrays and objects are handled by their type.
    const std::shared_ptr<hv::FZvkJson> Record =
        Row(R"({"rank":3,"time":12.3456,"distance":1234.56,"points":7.26,"max_speed":812.7,"avg_speed":-0.4,"ghost":true,
                "mods":false,"style":"LEGACY","player":"FLUX LEGACY","server":null,"course":["hv_a"],"date":{"d":1},"whole":30})");
    struct FCase
    {
        const char* Column;
        const char* Text;
    };
    // Time gets three decimals, distance and points one, the speeds none; -0.4 rounds to "-0" and
    // keeps its sign. Booleans read "yes" or "no" even under mods. A null, an array, an object or
    // an absent key shows a dash. "whole" is no known column, and its integer is shown as it is.
    // Style names are replaced only under style, so a player called "FLUX LEGACY" keeps that name.
    const FCase Cases[] = {
        {"rank", "3"},           {"time", "12.346"},       {"distance", "1234.6"},    {"points", "7.3"},
        {"max_speed", "813"},    {"avg_speed", "-0"},      {"ghost", "yes"},          {"mods", "no"},
        {"style", "VQ3"},        {"player", "FLUX LEGACY"}, {"server", "\xE2\x80\x94"}, {"course", "\xE2\x80\x94"},
        {"date", "\xE2\x80\x94"}, {"fingerprint", "\xE2\x80\x94"}, {"whole", "30"},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(FZvkDbQuery::CellText(Record, Case.Column), Case.Text) << Case.Column;

    // An integer in the record still gets the decimals of its column.
    EXPECT_EQ(FZvkDbQuery::CellText(Row(R"({"time":30})"), "time"), "30.000");
    EXPECT_EQ(FZvkDbQuery::CellText(nullptr, "rank"), "\xE2\x80\x94");
    // A record that is valid JSON but no object has no columns to look up, so it is treated like a
    // missing one.
    EXPECT_EQ(FZvkDbQuery::CellText(Row("[1, 2]"), "rank"), "\xE2\x80\x94");

    struct FStyleCase
    {
        const char* Stored;
        const char* Shown;
    };
    // Only whole upper-case words are replaced: "_" and letters join a word, blanks and
    // parentheses end it. In "FLUX FLUX" the one blank bounds both words, so a match must not use
    // it up.
    const FStyleCase Styles[] = {
        {"FLUX", "HALV"},     {"CPM", "CPM"},         {"SLICK", "SLICK"},   {"LEGACY vs FLUX", "VQ3 vs HALV"},
        {"FLUX FLUX", "HALV HALV"}, {"LEGACY_TOP", "LEGACY_TOP"}, {"FLUXES", "FLUXES"}, {"legacy", "legacy"},
        {"(LEGACY)", "(VQ3)"},
    };
    for (const FStyleCase& Style : Styles)
    {
        const std::shared_ptr<hv::FZvkJson> Styled = std::make_shared<hv::FZvkJson>(hv::FZvkJson{{"style", Style.Stored}});
        EXPECT_EQ(FZvkDbQuery::CellText(Styled, "style"), Style.Shown) << Style.Stored;
    }
}

// Fields are the cell texts, so rounding and dashes apply here too. A field starting with "=",
// "+", "-", "@", a tab or a carriage return gets an apostrophe in front, because spreadsheets may
// take such a start for a formula.
TEST(DbQueryText, RecordsCsvQuotesEveryFieldAndDefusesFormulas)
{
    // The first row needs the J delimiter because its text contains a parenthesis followed by a
    // quote, which would end a plain raw string early.
    const std::vector<std::shared_ptr<hv::FZvkJson>> Rows = {
        Row(R"J({"rank":1,"player":"=HYPERLINK(1)","time":12.3456})J"),
        Row(R"({"rank":2,"player":"say \"hi\", bye","time":-0.5})"),
        Row(R"({"player":"@x"})"),
        Row(R"({"rank":4,"player":"+1","time":1})"),
        Row("{\"rank\":5,\"player\":\"\\tx\",\"time\":2}"),
        Row("{\"rank\":6,\"player\":\"\\rx\",\"time\":3}"),
        Row(R"({"rank":7,"player":"","time":4})"),
        nullptr,
    };
    // The prefix goes by the text and not by the type, so the number -0.5 becomes "'-0.500". Inner
    // quotes are doubled, an empty name stays empty and gets no dash, and the null record still
    // takes a full line of dashes. Lines end in CR LF, the last one included.
    const std::string Expected = "\"rank\",\"player\",\"time\"\r\n"
                                 "\"1\",\"'=HYPERLINK(1)\",\"12.346\"\r\n"
                                 "\"2\",\"say \"\"hi\"\", bye\",\"'-0.500\"\r\n"
                                 "\"\xE2\x80\x94\",\"'@x\",\"\xE2\x80\x94\"\r\n"
                                 "\"4\",\"'+1\",\"1.000\"\r\n"
                                 "\"5\",\"'\tx\",\"2.000\"\r\n"
                                 "\"6\",\"'\rx\",\"3.000\"\r\n"
                                 "\"7\",\"\",\"4.000\"\r\n"
                                 "\"\xE2\x80\x94\",\"\xE2\x80\x94\",\"\xE2\x80\x94\"\r\n";
    EXPECT_EQ(ZvkMakeRecordsCsv(Rows, {"rank", "player", "time"}), Expected);

    // Without rows the header line is still written.
    EXPECT_EQ(ZvkMakeRecordsCsv({}, {"style"}), "\"style\"\r\n");
    EXPECT_EQ(ZvkMakeRecordsCsv({Row(R"({"style":"FLUX"})")}, {"style"}), "\"style\"\r\n\"HALV\"\r\n");
}
