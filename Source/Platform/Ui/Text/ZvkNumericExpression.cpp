/*
 * Evaluates the arithmetic typed into a numeric field, either as a value of its own or as a change
 * to the existing one. The entry function trims the text, splits off a leading operator that
 * applies to the existing value, and has a one-shot reader evaluate the rest. The reader's methods
 * call each other from loosest to tightest binding and share one position that only moves forward.
 * Failure travels up as false with a sentence kept along the way, and the caller's value is
 * written only on success.
 */
#include "Platform/Ui/Text/ZvkNumericExpression.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

namespace hv
{
namespace
{
// Recursive descent over: sum := product (('+'|'-') product)*,
// product := power (('*'|'/'|'\'|'%') power)*, power := unary ('^' power)?,
// unary := ('+'|'-') unary | primary, primary := number | '(' sum ')'.
class ExpressionReader
{
public:
    explicit ExpressionReader(std::string_view InText) : Text(InText) {}

    bool ReadAll(double& Out, std::string& OutError)
    {
        if (!ReadSum(Out))
        {
            OutError = Problem;
            return false;
        }
        SkipSpaces();
        // A valid sum may end before the text does: "2 3" stops after the 2, and the leftover 3 is
        // the error.
        if (Position != Text.size())
        {
            OutError = "The number has an unexpected character '" + std::string(1, Text[Position]) + "'.";
            return false;
        }
        return true;
    }

private:
    void SkipSpaces()
    {
        while (Position < Text.size() && std::isspace(static_cast<unsigned char>(Text[Position])))
            ++Position;
    }
    bool Take(char Wanted)
    {
        SkipSpaces();
        if (Position < Text.size() && Text[Position] == Wanted)
        {
            ++Position;
            return true;
        }
        return false;
    }
    bool Fail(const std::string& Sentence)
    {
        // The first failure is the one reported, and returning false lets callers fail and leave
        // in one statement.
        if (Problem.empty())
            Problem = Sentence;
        return false;
    }

    bool ReadSum(double& Out)
    {
        if (!ReadProduct(Out))
            return false;
        for (;;)
        {
            const bool bPlus = Take('+');
            if (!bPlus && !Take('-'))
                return true;
            double Right = 0.0;
            if (!ReadProduct(Right))
                return false;
            // Folding in a loop groups from the left: "10-4-3" is 6, then 3.
            Out = bPlus ? Out + Right : Out - Right;
        }
    }

    bool ReadProduct(double& Out)
    {
        if (!ReadPower(Out))
            return false;
        for (;;)
        {
            SkipSpaces();
            if (Position >= Text.size())
                return true;
            const char Operator = Text[Position];
            // The operator is only peeked at, so a '+' or ')' stays unread for the callers.
            if (Operator != '*' && Operator != '/' && Operator != '\\' && Operator != '%')
                return true;
            ++Position;
            double Right = 0.0;
            if (!ReadPower(Right))
                return false;
            if (Operator == '*')
                Out *= Right;
            else if (Right == 0.0)
                return Fail("The number divides by zero.");
            else
                Out = Operator == '%' ? std::fmod(Out, Right) : Out / Right;
        }
    }

    bool ReadPower(double& Out)
    {
        if (!ReadUnary(Out))
            return false;
        if (!Take('^'))
            return true;
        double Exponent = 0.0;
        // Recursing for the exponent groups from the right: "2^3^2" is 2^9 = 512. The sign was
        // already read with the base, so "-2^2" is 4.
        if (!ReadPower(Exponent))
            return false;
        Out = std::pow(Out, Exponent);
        return true;
    }

    bool ReadUnary(double& Out)
    {
        // Every nesting passes here: deep input fails instead of
        // overflowing the stack.
        struct DepthGuard
        {
            int32_t& Depth;
            // Runs on every return, failures included, so Depth counts only the signs and brackets
            // still open, not those already finished. A number inside 63 brackets is read at depth
            // 64 and passes; one more bracket fails.
            ~DepthGuard() { --Depth; }
        } Guard{++Depth};
        if (Depth > 64)
            return Fail("The number nests too deeply.");
        if (Take('-'))
        {
            if (!ReadUnary(Out))
                return false;
            Out = -Out;
            return true;
        }
        if (Take('+'))
            return ReadUnary(Out);
        return ReadPrimary(Out);
    }

    bool ReadPrimary(double& Out)
    {
        if (Take('('))
        {
            if (!ReadSum(Out))
                return false;
            if (!Take(')'))
                return Fail("The number lacks a closing bracket.");
            return true;
        }
        return ReadNumber(Out);
    }

    bool ReadNumber(double& Out)
    {
        SkipSpaces();
        std::string Digits;
        bool bPoint = false;
        while (Position < Text.size())
        {
            const char Each = Text[Position];
            // A comma counts as a decimal point, not as a thousands separator: "1,5" is 1.5. A
            // second point or comma ends the number, so "1,234.5" fails at the '.'.
            if (std::isdigit(static_cast<unsigned char>(Each)))
                Digits += Each;
            else if ((Each == '.' || Each == ',') && !bPoint)
            {
                bPoint = true;
                Digits += '.';
            }
            else
                break;
            ++Position;
        }
        // Must come before the conversion, since std::stod throws on text without a digit.
        if (Digits.empty() || Digits == ".")
            return Fail(Position < Text.size() ? "The number has an unexpected character '" + std::string(1, Text[Position]) + "'."
                                               : std::string("The number is missing."));
        Out = std::stod(Digits);
        return true;
    }

    // A view, not a copy: the text has to outlive the reader.
    std::string_view Text;
    size_t Position = 0;
    int32_t Depth = 0;
    std::string Problem;
};

bool StartsWithOperatorOnExisting(std::string_view Text, char& OutOperator, size_t& OutLength)
{
    // Tested before the single characters, or "*=3" would match '*' and leave "=3" behind. A bare
    // '+' or '-' is a sign instead: "-3" means minus three, "-=3" takes three off.
    if (Text.size() >= 2 && Text[1] == '=' && (Text[0] == '+' || Text[0] == '-' || Text[0] == '*' || Text[0] == '/'))
    {
        OutOperator = Text[0];
        OutLength = 2;
        return true;
    }
    if (!Text.empty() && (Text[0] == '*' || Text[0] == '/' || Text[0] == '\\' || Text[0] == '^' || Text[0] == '%'))
    {
        OutOperator = Text[0];
        OutLength = 1;
        return true;
    }
    return false;
}
}

bool EvaluateNumericExpression(std::string_view Text, double Existing, double& OutValue, std::string& OutError)
{
    while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.front())))
        Text.remove_prefix(1);
    while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.back())))
        Text.remove_suffix(1);
    if (!Text.empty() && Text.front() == '=')
        Text.remove_prefix(1);
    char Operator = 0;
    size_t OperatorLength = 0;
    const bool bOnExisting = StartsWithOperatorOnExisting(Text, Operator, OperatorLength);
    if (bOnExisting)
        Text.remove_prefix(OperatorLength);
    double Result = 0.0;
    // The whole remainder is evaluated before the leading operator applies: "*2+3" on an existing
    // 10 is 10 * 5 = 50.
    if (!ExpressionReader(Text).ReadAll(Result, OutError))
        return false;
    if (bOnExisting)
    {
        // The reader checks only the divisors within its own text, so a zero meeting the existing
        // value is caught here.
        if ((Operator == '/' || Operator == '\\' || Operator == '%') && Result == 0.0)
        {
            OutError = "The number divides by zero.";
            return false;
        }
        switch (Operator)
        {
        case '+': Result = Existing + Result; break;
        case '-': Result = Existing - Result; break;
        case '*': Result = Existing * Result; break;
        case '^': Result = std::pow(Existing, Result); break;
        case '%': Result = std::fmod(Existing, Result); break;
        default: Result = Existing / Result; break;
        }
    }
    // Also stops results that are not a number, such as "(-8)^0.5".
    if (!std::isfinite(Result))
    {
        OutError = "The number is too large.";
        return false;
    }
    OutValue = Result;
    return true;
}
}
