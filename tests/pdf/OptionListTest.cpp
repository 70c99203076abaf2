/*
 * Checks how OptionList parses an option string against a table of OptionSpec keys, with values
 * read back through typed getters that take a default for absent keys. Malformed strings must
 * throw PdfLibError numbered kBadOptionList. Text must survive QuoteOptionText unchanged. Number
 * parsing and FormatNumber must not follow the process's numeric locale.
 */
#include "pdf/options/OptionList.h"

#include <clocale>

#include <gtest/gtest.h>

#include "pdf/fit/Fitting.h"
#include "pdf/pdf.h"

namespace velmora::pdf {
namespace {

// Six keys, one for each kind used below; a key missing from this table, such as "nosuch", is
// rejected.
constexpr OptionSpec kKeys[] = {
    {"boxsize", OptionKind::NumberList}, {"fitmethod", OptionKind::Keyword}, {"adjustpage", OptionKind::Boolean},
    {"scale", OptionKind::Number},       {"password", OptionKind::Text},     {"linearize", OptionKind::Boolean},
};

TEST(OptionListTest, ParsesTheShapesCallersWrite)
{
    // Braced lists, doubled blanks and a trailing blank are all accepted; the fit specs also list
    // orientate and position.
    OptionList a("boxsize {195.8 253.4} position {50 50}  fitmethod meet  orientate west ",
                 std::vector<OptionSpec>{FitOptionSpecs()});
    EXPECT_EQ(a.numbers("boxsize"), (std::vector<double>{195.8, 253.4}));
    EXPECT_EQ(a.keyword("orientate", ""), "west");

    // Mixes "key value" and "key=value"; adjustpage with no value reads as true, MEET comes back
    // lowered, and braced text keeps its inner blanks.
    OptionList b(" adjustpage  scale 1.50 fitmethod=MEET linearize=true password {a b  c}", kKeys);
    EXPECT_TRUE(b.boolean("adjustpage", false));
    EXPECT_DOUBLE_EQ(b.number("scale", 0), 1.5);
    EXPECT_EQ(b.keyword("fitmethod", ""), "meet");
    EXPECT_TRUE(b.boolean("linearize", false));
    EXPECT_EQ(b.text("password", ""), "a b  c");

    OptionList c("adjustpage false", kKeys);
    EXPECT_FALSE(c.boolean("adjustpage", true));
    // A null string parses as an empty list, so every getter returns its default, here 7.
    OptionList empty(nullptr, kKeys);
    EXPECT_FALSE(empty.has("scale"));
    EXPECT_EQ(empty.number("scale", 7), 7);
}

TEST(OptionListTest, RejectsMalformedLists)
{
    // Each string fails in its own way: unknown key, missing value, non-number, unbalanced braces,
    // empty value or key, a list with no key, a non-number inside a list, a non-boolean.
    for (const char* bad : {"nosuch 1", "scale", "scale abc", "boxsize {1 2", "boxsize 1 2}", "scale=", "= 3",
                            "{1 2}", "boxsize {1 x}", "linearize maybe"}) {
        try {
            OptionList list(bad, kKeys);
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const PdfLibError& e) {
            EXPECT_EQ(e.number(), kBadOptionList) << bad;
        }
    }
}

TEST(OptionListTest, QuotedTextKeepsAnyCharacters)
{
    for (std::string text : {"", " a b ", "a}b", "{a", "x\\", "\\{}", "a\\b", "pw=1 {2}"}) {
        // The quoted form must parse back to exactly the text and must not swallow the scale
        // option that follows it.
        OptionList list(("password " + QuoteOptionText(text) + " scale 2").c_str(), kKeys);
        EXPECT_EQ(list.text("password", "-"), text) << QuoteOptionText(text);
        EXPECT_EQ(list.number("scale", 0), 2);
    }
    // Written by hand: a backslash before other characters stays.
    EXPECT_EQ(OptionList("password {C:\\dir \\} x}", kKeys).text("password", ""), "C:\\dir } x");
}

TEST(OptionListTest, NumbersIgnoreTheProcessLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because the string setlocale returns may be overwritten by the next setlocale call;
    // it is restored at the end.
    std::string saved = previous ? previous : "C";
    // Both locales use a comma as the decimal separator, so parsing or formatting that followed
    // the C locale would misread "0.25" or write "12,5".
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    OptionList list("scale 0.25", kKeys);
    EXPECT_DOUBLE_EQ(list.number("scale", 0), 0.25);
    EXPECT_EQ(FormatNumber(12.5), "12.5");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace velmora::pdf
