// Display widths of characters, from tables of code point ranges kept in ascending order.

#include "console/text_width.h"

#include <algorithm>
#include <iterator>

namespace {

// Turns UTF-8 bytes into code points and works out from them how wide a character is and what may
// be shown. Widths come from two constant tables of these ranges, both ends included, searched by
// halving; a code point in neither table takes one column. The decoder marks malformed bytes with
// length 0, and the printable copy relies on that to replace them and move on. Nothing is kept
// between calls.
struct Range {
    char32_t first;
    char32_t last;
};

// Combining marks and other characters that take no column of their own.
constexpr Range zeroWidth[] = {
    {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05BF},   {0x05C1, 0x05C2},
    {0x05C4, 0x05C5},   {0x05C7, 0x05C7},   {0x0610, 0x061A},   {0x064B, 0x065F},   {0x0670, 0x0670},
    {0x06D6, 0x06DC},   {0x06DF, 0x06E4},   {0x06E7, 0x06E8},   {0x06EA, 0x06ED},   {0x0900, 0x0902},
    {0x093A, 0x093A},   {0x093C, 0x093C},   {0x0941, 0x0948},   {0x094D, 0x094D},   {0x0951, 0x0957},
    {0x0962, 0x0963},   {0x0E31, 0x0E31},   {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E},   {0x1160, 0x11FF},
    {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},   {0x200B, 0x200F},   {0x20D0, 0x20FF},   {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F},   {0xE0100, 0xE01EF},
};

// East Asian wide and fullwidth characters, and the emoji shown two columns wide.
constexpr Range doubleWidth[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18AFF}, {0x1B000, 0x1B2FF},
    {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F202},
    {0x1F210, 0x1F23B}, {0x1F240, 0x1F248}, {0x1F250, 0x1F251}, {0x1F260, 0x1F265}, {0x1F300, 0x1F64F},
    {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F900, 0x1F9FF}, {0x1FA70, 0x1FAFF}, {0x20000, 0x2FFFD},
    {0x30000, 0x3FFFD},
};

// Finds the first range that ends at or after the code point, then checks that it also starts
// early enough. For 0x05BE in zeroWidth that is {0x05BF, 0x05BF}, which starts too late, so the
// answer is false. A range inserted out of order would break the search.
template <std::size_t count>
bool inRanges(const Range (&ranges)[count], char32_t codePoint) {
    const Range* found = std::lower_bound(std::begin(ranges), std::end(ranges), codePoint,
                                          [](const Range& range, char32_t value) { return range.last < value; });
    // The end test must come first: a code point above the last range leaves nothing to
    // dereference.
    return found != std::end(ranges) && found->first <= codePoint;
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// The position must lie inside the text; at its very end the string yields a null character, which
// would come back as a valid one of length 1.
DecodedCharacter decodeUtf8(const std::string& text, std::size_t at) {
    // Plain char may be signed, and bytes from 0x80 up would then be negative and pass for ASCII.
    auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t lowest = 0;  // below this the form is overlong
    // The high bits of the lead byte give the length, the remaining bits the top of the code
    // point.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1Fu;
        lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0Fu;
        lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07u;
        lowest = 0x10000;
    } else {
        // A continuation byte, or a lead of 0xF8 and above, cannot start a character.
        return {0, 0};
    }
    // Checked before the loop so that a character cut off at the end is never read past the text.
    if (at + length > text.size()) return {0, 0};
    for (std::size_t k = 1; k < length; ++k) {
        auto byte = static_cast<unsigned char>(text[at + k]);
        if (!isContinuation(byte)) return {0, 0};
        // Each continuation byte adds six bits: 0xC3 0xA9 gives 3, then 3 * 64 + 41 = 233, U+00E9.
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // Only the finished value shows these faults: 0xC0 0xAF decodes to 0x2F, below the 0x80 that
    // two bytes must reach, and a lead of 0xF5 always ends above 0x10FFFF.
    if (codePoint < lowest || surrogate || codePoint > 0x10FFFF) return {0, 0};
    return {codePoint, length};
}

// Counts single code points, so widths are added up: "e" followed by U+0301 takes 1 + 0 columns.
// Control characters would count as 1, so text should pass through printableText first.
int characterWidth(char32_t codePoint) {
    if (inRanges(zeroWidth, codePoint)) return 0;
    if (inRanges(doubleWidth, codePoint)) return 2;
    return 1;
}

// The embeddings, overrides and isolates of bidirectional text: they would turn what follows
// them right to left, the rest of the game's row with it.
bool reordersText(char32_t codePoint) {
    return (codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2066 && codePoint <= 0x2069);
}

std::string printableText(const std::string& text) {
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        DecodedCharacter character = decodeUtf8(text, at);
        // A malformed byte also arrives here with code point 0, so the length, not this flag,
        // decides how far to step.
        bool control = character.codePoint < 0x20 || (character.codePoint >= 0x7F && character.codePoint < 0xA0) ||
                       reordersText(character.codePoint);
        if (character.length == 0 || control) {
            shown += '?';
            // One bad byte is skipped at a time so that a good character right behind it survives:
            // 0xC3 followed by "A" gives "?A". A well-formed control character is skipped whole
            // and leaves a single "?".
            at += character.length == 0 ? 1 : character.length;
        } else {
            // The original bytes are copied, so acceptable text comes back identical;
            // isOneWordAnswer depends on this when it compares the result with its input.
            shown.append(text, at, character.length);
            at += character.length;
        }
    }
    return shown;
}
