#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Vexmire {

/// Composite formatting of designer texts and log lines: "{0}" puts the first argument, "{1:00}"
/// the second as a number with at least two integer digits, "{0:0.00}" with two decimals, "{0:F1}"
/// in a standard form; "{{" and "}}" are braces. Numbers round half to even. Nothing throws: a
/// placeholder that is malformed or names a missing argument stays in the text as written.
class TextFormat {
public:
    /// One argument: an integer, a real number or a text.
    struct Arg {
        enum class Kind { Integer, Float, Double, Text };
        Kind kind = Kind::Integer;
        int64_t integer = 0;
        double real = 0.0;
        std::string text;

        Arg(int aValue) : integer(aValue) {}
        Arg(int64_t aValue) : integer(aValue) {}
        Arg(float aValue) : kind(Kind::Float), real(aValue) {}
        Arg(double aValue) : kind(Kind::Double), real(aValue) {}
        Arg(std::string_view aValue) : kind(Kind::Text), text(aValue) {}
        Arg(const std::string& aValue) : kind(Kind::Text), text(aValue) {}
        Arg(const char* aValue) : kind(Kind::Text), text(aValue != nullptr ? aValue : "") {}
    };

    [[nodiscard]] static std::string Format(std::string_view aFormat, std::initializer_list<Arg> aArgs);
};

} // namespace Vexmire
