// Display widths of characters, at the edges of the ranges that matter for a typed name.

#include "console/text_width.h"

#include <gtest/gtest.h>

namespace {

// Neighbours across a border are listed together, so a range that is one too long or too short
// fails: 0x036F has width 0 and 0x0370 width 1, 0x10FF has 1 and 0x1100 has 2.
TEST(TextWidth, CharacterWidthByRange) {
    const struct {
        char32_t codePoint;
        // Screen columns taken: 0 for a character that joins the one before it, 2 for a wide one.
        int width;
        const char* what;
    } table[] = {
        {U'a', 1, "ASCII letter"},
        {0x00E9, 1, "Latin letter with accent"},
        {0x0300, 0, "first combining diacritical mark"},
        {0x036F, 0, "last combining diacritical mark"},
        {0x0370, 1, "Greek letter after the marks"},
        {0x200D, 0, "zero width joiner"},
        {0xFE0F, 0, "emoji variation selector"},
        {0x10FF, 1, "Georgian, before Hangul Jamo"},
        {0x1100, 2, "first Hangul Jamo initial"},
        {0x1160, 0, "Hangul Jamo vowel, joined to the syllable"},
        {0x3042, 2, "hiragana a"},
        {0x4E00, 2, "first CJK ideograph"},
        {0x9FFF, 2, "last CJK ideograph"},
        {0xAC00, 2, "first Hangul syllable"},
        {0xD7A3, 2, "last Hangul syllable"},
        {0xD7B0, 1, "Hangul Jamo extended-B"},
        {0xFF21, 2, "fullwidth A"},
        {0xFF61, 1, "halfwidth katakana punctuation"},
        {0x1F34B, 2, "lemon emoji"},
        {0x1F600, 2, "grinning face"},
        {0x2764, 1, "heavy heart, text by default"},
        {0x20000, 2, "CJK extension B"},
    };
    // EXPECT goes on after a failure, so one run names every row that is wrong.
    for (const auto& row : table) EXPECT_EQ(characterWidth(row.codePoint), row.width) << row.what;
}

// The refused rows sit just past a limit. C1 BF would give 0x7F, which fits in one byte, and E0 9F
// BF would give 0x7FF, which fits in two; ED A0 80 would give 0xD800, the first surrogate, and F4
// 90 80 80 would give 0x110000, one more than the accepted F4 8F BF BF.
TEST(TextWidth, DecodesWellFormedUtf8AndRefusesTheRest) {
    const struct {
        const char* bytes;
        char32_t codePoint;
        std::size_t length;  // 0: not a character
    } table[] = {
        {"a", U'a', 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xE3\x81\x82", 0x3042, 3},
        {"\xF0\x9F\x8D\x8B", 0x1F34B, 4},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"\x80", 0, 0},              // a continuation byte alone
        {"\xC3", 0, 0},              // the text ends inside the character
        {"\xC3" "a", 0, 0},          // no continuation
        {"\xC1\xBF", 0, 0},          // overlong
        {"\xE0\x9F\xBF", 0, 0},      // overlong
        {"\xED\xA0\x80", 0, 0},      // a surrogate
        {"\xF4\x90\x80\x80", 0, 0},  // past U+10FFFF
        {"\xFF", 0, 0},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.bytes);
        DecodedCharacter decoded = decodeUtf8(row.bytes, 0);
        EXPECT_EQ(decoded.length, row.length);
        // For a refused row only the length of 0 is promised; the code point in the table is a
        // filler.
        if (row.length > 0) {
            EXPECT_EQ(decoded.codePoint, row.codePoint);
        }
    }
}

}  // namespace
