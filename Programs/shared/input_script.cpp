/*
 * Turns the text of an input script into tick ranges, then answers what is held at a given tick.
 * ParseInputScript cuts the text into lines and gives each line that has words to a LineParser of
 * its own, together with the range before it, so that ranges can only be stored in ascending order
 * without overlap. ScriptCursor depends on that order: it walks the list forward once and carries
 * the view angles from range to range. The script is handed over only when the whole text parsed,
 * so a cursor never meets half a script.
 */
#include "input_script.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "zvk.h"

namespace zvkprogram {
namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Takes digits only, and the whole text: "12x" stops at the x and fails, and a number too large
// for 64 bits comes back as an error code.
bool ParseTick(std::string_view text, uint64_t &out)
{
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The fixed format knows no exponent, so "1e3" is read as 1 with "e3" left over, and fails.
bool ParseNumber(std::string_view text, double &out)
{
    // from_chars refuses a leading plus sign, so it is taken off first; a lone "+" is then caught
    // as empty.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    // from_chars reads the "C" form whatever the process locale says.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::fixed);
    // from_chars also reads "inf" and "nan", which only the last test keeps out.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Both views point into the script text and are good only while it lives. has_value tells "jump="
// from "jump": the value is empty in both, but a button refuses the first.
struct Word {
    std::string_view name;
    std::string_view value; // after '=', empty when none
    bool has_value = false;
};

Word SplitWord(std::string_view token)
{
    Word word;
    std::size_t eq = token.find('=');
    word.name = token.substr(0, eq);
    if (eq != std::string_view::npos) {
        word.value = token.substr(eq + 1);
        word.has_value = true;
    }
    return word;
}

// Lives for one line. previous_ points into the vector of stored ranges, so the parser must be
// finished before the next range is pushed, which may move them.
class LineParser {
public:
    LineParser(std::size_t number, const ScriptRange *previous) : number_(number), previous_(previous) {}

    // Needs at least one token, as tokens[0] is read unchecked. On failure the range may be half
    // filled and has to be dropped.
    bool Parse(const std::vector<std::string_view> &tokens, ScriptRange &range)
    {
        if (!Range(tokens[0], range))
            return false;
        for (std::size_t i = 1; i < tokens.size(); i++) {
            if (!Apply(tokens[i], range))
                return false;
        }
        return true;
    }

    const std::string &Error() const { return error_; }

private:
    // Returns false so that a check can store its sentence and leave in one statement.
    bool Fail(const std::string &sentence)
    {
        error_ = "line " + std::to_string(number_) + ": " + sentence;
        return false;
    }

    // A token without a dash is a range of one tick: "61" gives first and last 61. Only the first
    // dash splits, so "10-20-30" fails on its second half, "20-30".
    bool Range(std::string_view token, ScriptRange &range)
    {
        std::size_t dash = token.find('-');
        std::string_view first = token.substr(0, dash);
        std::string_view last = dash == std::string_view::npos ? first : token.substr(dash + 1);
        if (!ParseTick(first, range.first) || !ParseTick(last, range.last))
            return Fail("expected a tick or a tick range such as 10-20 first, found " + Quoted(token) + ".");
        if (range.first < 1)
            return Fail("tick 0 does not exist: ticks count from 1.");
        if (range.last < range.first)
            return Fail("the range " + Quoted(token) + " ends before it begins.");
        // Testing the end is enough, as first is no greater than last by now.
        if (range.last > kScriptMaxTick)
            return Fail("tick " + std::to_string(range.last) + " lies beyond the last tick a script may reach (" +
                        std::to_string(kScriptMaxTick) + ").");
        // Ranges may touch but not share a tick: after 10-20 the next may begin at 21, not at 20.
        if (previous_ && range.first <= previous_->last)
            return Fail("the range " + Quoted(token) + " begins before the previous range ends (tick " +
                        std::to_string(previous_->last) + ").");
        return true;
    }

    // An axis of 0 means not yet given. That works because the smallest amount is 1, so no
    // accepted word leaves the axis at 0. An axis already set with the same sign is a repeat; with
    // the other sign it is the opposite move.
    bool Move(const Word &word, int8_t &axis, int sign, std::string_view opposite)
    {
        if (axis != 0 && (axis > 0) == (sign > 0))
            return Fail(Quoted(word.name) + " is given twice.");
        if (axis != 0)
            return Fail(Quoted(word.name) + " and " + Quoted(opposite) + " cannot be held together.");
        int amount = 127;
        if (word.has_value) {
            double value;
            if (!ParseNumber(word.value, value) || value != std::floor(value) || value < 1 || value > 127)
                return Fail(Quoted(std::string(word.name) + "=" + std::string(word.value)) +
                            " wants a whole number 1 to 127.");
            amount = static_cast<int>(value);
        }
        // The amount is 1 to 127 here, so either sign fits an int8_t: "back=64" stores -64.
        axis = static_cast<int8_t>(sign * amount);
        return true;
    }

    bool Button(const Word &word, uint32_t bit, ScriptRange &range)
    {
        if (word.has_value)
            return Fail(Quoted(word.name) + " takes no value.");
        if (range.buttons & bit)
            return Fail(Quoted(word.name) + " is given twice.");
        range.buttons |= bit;
        return true;
    }

    // axis is the slot in the angle arrays: 0 pitch, 1 yaw, 2 roll. "0..45" splits into 0 and 45;
    // "90" serves as both ends and so stays constant over the range.
    bool Angle(const Word &word, int axis, ScriptRange &range)
    {
        if (range.has_angle[axis])
            return Fail(Quoted(word.name) + " is given twice.");
        std::size_t dots = word.value.find("..");
        std::string_view from = word.value.substr(0, dots);
        std::string_view to = dots == std::string_view::npos ? from : word.value.substr(dots + 2);
        double a, b;
        // The order matters: a and b have no value until ParseNumber succeeds, and the size tests
        // read them only after that.
        if (!word.has_value || !ParseNumber(from, a) || !ParseNumber(to, b) || std::fabs(a) > 1e6 ||
            std::fabs(b) > 1e6)
            return Fail(Quoted(word.name) + " wants degrees, as " + Quoted(std::string(word.name) + "=90") +
                        " or " + Quoted(std::string(word.name) + "=0..45") + ".");
        range.has_angle[axis] = true;
        range.angle_from[axis] = static_cast<float>(a);
        range.angle_to[axis] = static_cast<float>(b);
        return true;
    }

    bool Apply(std::string_view token, ScriptRange &range)
    {
        const Word word = SplitWord(token);
        const std::string_view n = word.name;
        if (n == "forward")
            return Move(word, range.forward, 1, "back");
        if (n == "back")
            return Move(word, range.forward, -1, "forward");
        if (n == "right")
            return Move(word, range.right, 1, "left");
        if (n == "left")
            return Move(word, range.right, -1, "right");
        if (n == "up")
            return Move(word, range.up, 1, "down");
        if (n == "down")
            return Move(word, range.up, -1, "up");
        if (n == "jump")
            return Button(word, ZVK_BUTTON_JUMP, range);
        if (n == "boost")
            return Button(word, ZVK_BUTTON_BOOST, range);
        if (n == "attack")
            return Button(word, ZVK_BUTTON_ATTACK, range);
        if (n == "use")
            return Button(word, ZVK_BUTTON_USE, range);
        if (n == "grip")
            return Button(word, ZVK_BUTTON_GRIP, range);
        if (n == "weapon") {
            double value;
            // The weapon is a number inside the button bits, not a flag. As it is at least 1,
            // non-zero mask bits show that one was already given.
            if (range.buttons & ZVK_BUTTON_WEAPON_MASK)
                return Fail("'weapon' is given twice.");
            if (!word.has_value || !ParseNumber(word.value, value) || value != std::floor(value) || value < 1 ||
                value > 7)
                return Fail("'weapon' wants a weapon number 1 to 7, as 'weapon=1'.");
            range.buttons |= static_cast<uint32_t>(value) << ZVK_BUTTON_WEAPON_SHIFT;
            return true;
        }
        if (n == "pitch")
            return Angle(word, 0, range);
        if (n == "yaw")
            return Angle(word, 1, range);
        if (n == "roll")
            return Angle(word, 2, range);
        return Fail("unknown word " + Quoted(token) + ".");
    }

    std::size_t number_;
    const ScriptRange *previous_;
    std::string error_;
};

// The tokens are views into the line. Runs of blanks give no empty tokens, and a line of blanks
// gives none at all.
std::vector<std::string_view> Tokens(std::string_view line)
{
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            i++;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            i++;
        if (i > start)
            tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// The tick must lie within the range, as the subtraction is unsigned. With 41-60 and yaw=10..30,
// tick 41 gives 10, tick 50 gives 10 + 20 * 9/19, about 19.47, and tick 60 gives 30.
float AngleAt(const ScriptRange &range, int axis, uint64_t tick)
{
    // A range of one tick would divide by zero below; it takes the end angle at once.
    if (range.last == range.first)
        return range.angle_to[axis];
    const double share = static_cast<double>(tick - range.first) / static_cast<double>(range.last - range.first);
    const double from = range.angle_from[axis], to = range.angle_to[axis];
    return static_cast<float>(from + (to - from) * share);
}

} // namespace

bool ParseInputScript(std::string_view text, InputScript &script, std::string &error)
{
    // Filled apart from the caller's script, which a failure must leave untouched.
    InputScript parsed;
    std::size_t number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank and comment lines count too, so that an error names the line as an editor shows
        // it.
        number++;
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        // Files with CRLF line ends leave a carriage return here, which would otherwise become
        // part of the last word.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::vector<std::string_view> tokens = Tokens(line);
        if (tokens.empty())
            continue;
        ScriptRange range;
        LineParser parser(number, parsed.ranges.empty() ? nullptr : &parsed.ranges.back());
        if (!parser.Parse(tokens, range)) {
            error = parser.Error();
            return false;
        }
        parsed.ranges.push_back(range);
    }
    if (parsed.ranges.empty()) {
        error = "the script holds no tick range.";
        return false;
    }
    script = std::move(parsed);
    return true;
}

// Keeps a reference, so the script must outlive the cursor. The start angles hold until a range
// sets that axis.
ScriptCursor::ScriptCursor(const InputScript &script, const float start_angles[3]) : script_(script)
{
    for (int a = 0; a < 3; a++)
        held_[a] = start_angles[a];
}

// An axis set by the range being played is worked out anew at the next tick, so the new facing
// lasts only on the others.
void ScriptCursor::HoldAngles(const float angles[3])
{
    for (int a = 0; a < 3; a++)
        held_[a] = angles[a];
}

TickInput ScriptCursor::At(uint64_t tick)
{
    while (next_ < script_.ranges.size() && script_.ranges[next_].last < tick) {
        const ScriptRange &passed = script_.ranges[next_++];
        for (int a = 0; a < 3; a++)
            if (passed.has_angle[a])
                held_[a] = passed.angle_to[a];
    }
    TickInput input;
    // Between ranges the next one begins later than this tick, so moves and buttons stay at zero
    // while the held angles go on.
    if (next_ < script_.ranges.size() && script_.ranges[next_].first <= tick) {
        const ScriptRange &range = script_.ranges[next_];
        input.forward = range.forward;
        input.right = range.right;
        input.up = range.up;
        input.buttons = range.buttons;
        for (int a = 0; a < 3; a++)
            if (range.has_angle[a])
                held_[a] = AngleAt(range, a, tick);
    }
    for (int a = 0; a < 3; a++)
        input.angles[a] = held_[a];
    return input;
}

} // namespace zvkprogram
