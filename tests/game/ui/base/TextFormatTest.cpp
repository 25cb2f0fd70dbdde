/*
 * Checks the placeholder formatter by comparing finished strings, with good placeholders in one
 * test and malformed ones in the other.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ui/base/TextFormat.h"

namespace Vexmire {
namespace {

// Exact halves go to the even digit: 2.5 gives 2 but 3.5 gives 4, and -0.125 gives -0.12. Float
// arguments print in their short form, so 0.1f reads 0.1 without trailing digits.
TEST(TextFormat, PlacesArgumentsAndRoundsHalvesToEven) {
    struct Case {
        std::string got;
        std::string expected;
    };
    const Case cases[] = {
        {TextFormat::Format("{0} sec", {5}), "5 sec"},
        {TextFormat::Format("{0:00}", {5}), "05"},
        {TextFormat::Format("{0:0}", {2.5}), "2"},
        {TextFormat::Format("{0:0}", {3.5f}), "4"},
        {TextFormat::Format("{0:0.00}", {1.005}), "1.00"}, // the binary value lies below the half
        {TextFormat::Format("{0:0.00}", {-0.125}), "-0.12"},
        {TextFormat::Format("{0:00}", {-3}), "-03"},
        {TextFormat::Format("{0:0.##}", {2.5}), "2.5"},
        {TextFormat::Format("{1} of {0}", {10, "three"}), "three of 10"},
        {TextFormat::Format("Index of bounds ({0} : {1})", {-1, "Fast"}), "Index of bounds (-1 : Fast)"},
        {TextFormat::Format("{0:F1}", {2.25}), "2.2"},
        {TextFormat::Format("{0}", {0.1f}), "0.1"},
        {TextFormat::Format("{{0}} {0}", {7}), "{0} 7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

// With one argument, {3} is out of range and stays in the text. A bad placeholder does not stop
// the others, as the last check shows.
TEST(TextFormat, AMalformedPlaceholderStaysAsWritten) {
    const std::string cases[] = {"{", "{3}", "{0", "{x}", "{}", "{0:zz}", "a } b", "{-1}"};
    for (const std::string& format : cases)
        EXPECT_EQ(TextFormat::Format(format, {1}), format) << format;
    EXPECT_EQ(TextFormat::Format("{0} and {1}", {1}), "1 and {1}");
}

} // namespace
} // namespace Vexmire
