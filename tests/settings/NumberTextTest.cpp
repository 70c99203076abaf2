/*
 * Number text is read in the C locale only: '.' is the decimal point and outer blanks pass, while
 * nan, inf, empty or overflowing text is refused. Integers take '+' but no fraction, and
 * LeadingDecimal reads a leading number, else 0.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "settings/NumberText.h"

using namespace velmora;

TEST(NumberText, ReadsInTheCLocaleOnly)
{
    double d = -1;
    long l = -1;
    EXPECT_TRUE(ParseDecimal(" 8.5 ", &d));
    EXPECT_DOUBLE_EQ(d, 8.5);
    EXPECT_FALSE(ParseDecimal("8,5", &d));
    EXPECT_FALSE(ParseDecimal("nan", &d));
    EXPECT_FALSE(ParseDecimal("inf", &d));
    EXPECT_FALSE(ParseDecimal("", &d));
    EXPECT_FALSE(ParseDecimal("1e999", &d));
    EXPECT_TRUE(ParseInteger("+500", &l));
    EXPECT_EQ(l, 500);
    EXPECT_FALSE(ParseInteger("5.0", &l));
    EXPECT_FALSE(ParseInteger("99999999999999999999", &l));
    EXPECT_DOUBLE_EQ(LeadingDecimal("12.5mm"), 12.5);
    EXPECT_DOUBLE_EQ(LeadingDecimal("abc"), 0.0);
}
