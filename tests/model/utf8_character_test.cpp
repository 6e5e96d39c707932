// The one UTF-8 decoder behind the name rule and the terminal escaping.

#include "model/utf8_character.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace kvt {
namespace {

using namespace std::string_literals;

// Expected outcome of decoding the first character of `text`: the invalid rows all expect length 1
// and no code, so a caller steps over one bad byte and tries again at the next.
struct Utf8Case {
  const char* name;
  // Built with "\0"s in the Nul row so the zero byte stays; a plain "\0" literal would give an
  // empty std::string.
  std::string text;
  // Bytes consumed; following bytes are left alone, e.g. "\xC3\x89TAGE" consumes 2.
  std::size_t length;
  // nullopt when the first byte starts no valid character, including overlong forms, surrogates,
  // code points above U+10FFFF and sequences cut short by the end, by ASCII or by a new lead byte.
  std::optional<char32_t> code;
};

// Lets gtest show a failing case by its name instead of raw bytes.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class FirstUtf8Character : public ::testing::TestWithParam<Utf8Case> {};

// Length and code are checked on their own, so an invalid input must still report how far to move
// on.
TEST_P(FirstUtf8Character, TakesOnlyValidSequences) {
  const Utf8Character one = first_utf8_character(GetParam().text);
  EXPECT_EQ(one.length, GetParam().length);
  EXPECT_EQ(one.code, GetParam().code);
}

// Each boundary of the valid ranges, from the inside.
INSTANTIATE_TEST_SUITE_P(
    Valid, FirstUtf8Character,
    ::testing::Values(Utf8Case{"Nul", "\0"s, 1, U'\0'}, Utf8Case{"Ascii", "AB", 1, U'A'},
                      Utf8Case{"Delete", "\x7F", 1, U'\x7F'},
                      Utf8Case{"LowestTwoBytes", "\xC2\x80", 2, U'\u0080'},
                      Utf8Case{"LetterThenMore", "\xC3\x89TAGE", 2, U'\u00C9'},
                      Utf8Case{"HighestTwoBytes", "\xDF\xBF", 2, U'\u07FF'},
                      Utf8Case{"LowestThreeBytes", "\xE0\xA0\x80", 3, U'\u0800'},
                      Utf8Case{"BelowSurrogates", "\xED\x9F\xBF", 3, U'\uD7FF'},
                      Utf8Case{"AboveSurrogates", "\xEE\x80\x80", 3, U'\uE000'},
                      Utf8Case{"HighestThreeBytes", "\xEF\xBF\xBF", 3, U'\uFFFF'},
                      Utf8Case{"LowestFourBytes", "\xF0\x90\x80\x80", 4, U'\U00010000'},
                      Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", 4, U'\U0010FFFF'}),
    [](const auto& info) { return std::string(info.param.name); });

// Each is one byte that starts no character.
INSTANTIATE_TEST_SUITE_P(
    Invalid, FirstUtf8Character,
    ::testing::Values(Utf8Case{"LoneContinuation", "\x80", 1, std::nullopt},
                      Utf8Case{"Latin1Letter", "\xE9t\xE9", 1, std::nullopt},
                      Utf8Case{"OverlongNul", "\xC0\x80", 1, std::nullopt},
                      Utf8Case{"OverlongTwoBytes", "\xC1\xBF", 1, std::nullopt},
                      Utf8Case{"OverlongThreeBytes", "\xE0\x9F\xBF", 1, std::nullopt},
                      Utf8Case{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", 1, std::nullopt},
                      Utf8Case{"LowestSurrogate", "\xED\xA0\x80", 1, std::nullopt},
                      Utf8Case{"HighestSurrogate", "\xED\xBF\xBF", 1, std::nullopt},
                      Utf8Case{"AboveU10FFFF", "\xF4\x90\x80\x80", 1, std::nullopt},
                      Utf8Case{"LeadAboveF4", "\xF5\x80\x80\x80", 1, std::nullopt},
                      Utf8Case{"FiveByteLead", "\xF8\x88\x80\x80\x80", 1, std::nullopt},
                      Utf8Case{"ByteFF", "\xFF", 1, std::nullopt},
                      Utf8Case{"CutOffTwoBytes", "\xC3", 1, std::nullopt},
                      Utf8Case{"CutOffThreeBytes", "\xE2\x82", 1, std::nullopt},
                      Utf8Case{"CutOffFourBytes", "\xF0\x9F\x92", 1, std::nullopt},
                      Utf8Case{"CutByAscii",
                               "\xE2\x82"
                               "A",
                               1, std::nullopt},
                      Utf8Case{"CutByNewLead", "\xC3\xC3\xA9", 1, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvt
