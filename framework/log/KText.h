#pragma once
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace Kelmont {

/// "Any object, written by its text form": the message and sender arguments of the logger.
/// A default-constructed or null text is absent, which is not the same as an empty one.
class KText {
public:
    KText() = default;
    KText(std::nullptr_t) {}
    KText(const char* aText) : _present(aText != nullptr), _text(aText ? aText : "") {}
    KText(std::string aText) : _present(true), _text(std::move(aText)) {}
    KText(std::string_view aText) : _present(true), _text(aText) {}
    KText(bool aValue) : _present(true), _text(aValue ? "True" : "False") {}
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) KText(T aValue)
        : _present(true), _text(FormatNumber(aValue)) {}
    template <typename T>
    requires requires(const T& aObject) {
        { aObject.ToString() } -> std::convertible_to<std::string>;
    }
    KText(const T& aObject) : _present(true), _text(aObject.ToString()) {}

    [[nodiscard]] bool IsNull() const { return !_present; }
    [[nodiscard]] const std::string& Str() const { return _text; }

private:
    template <typename T>
    static std::string FormatNumber(T aValue) {
        if constexpr (std::is_integral_v<T>) {
            return std::to_string(aValue);
        } else {
            return FormatFloat(static_cast<double>(aValue));
        }
    }
    static std::string FormatFloat(double aValue);

    bool _present = false;
    std::string _text;
};

} // namespace Kelmont
