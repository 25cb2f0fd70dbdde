#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

/// How the rich-text markup of log texts ("<color=#6b854a>", "<b>", "<size=14>") reaches a console.
enum class ConsoleMarkup {
    Keep,  // written as it is
    Strip, // the tags removed (files, pipes, CI logs)
    Ansi,  // colours as ANSI escape codes, the other tags removed (terminals)
};

/// "keep", "strip" or "ansi"; none for any other text.
[[nodiscard]] std::optional<ConsoleMarkup> ParseConsoleMarkup(std::string_view aName);

/// aText for a console. Only the markup tags are touched: "b", "i", "u", "s", "color", "size" and the
/// other rich-text tag names, opening (with or without a value) or closing; text that merely looks
/// like a tag ("<none>", "a < b") stays. With Ansi, "<color=#RRGGBB>" (also "#RGB", "#RRGGBBAA" or a
/// colour name) becomes the nearest colour of the terminal's 256-colour palette, "</color>" returns
/// to the colour around it, and a text that ends inside a colour resets it.
[[nodiscard]] std::string RenderConsoleMarkup(std::string_view aText, ConsoleMarkup aMarkup);

} // namespace Platform
