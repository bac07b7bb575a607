// How many terminal columns text takes: what the game needs to fit a typed name into the fixed
// cells of its screens.
#pragma once

#include <cstddef>
#include <string>

// The code point of the UTF-8 character that starts at text[at], and its length in bytes; a
// length of 0 when the bytes there are not a well-formed character (a stray or missing
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF).
struct DecodedCharacter {
    char32_t codePoint;
    std::size_t length;
};
DecodedCharacter decodeUtf8(const std::string& text, std::size_t at);

// Columns a printable character takes: 2 for East Asian wide and fullwidth characters and most
// emoji, 0 for combining marks and other zero-width characters, 1 for the rest.
int characterWidth(char32_t codePoint);

// Text from outside the game (a typed name, an argument) as it may be shown: each control
// character (C0, DEL and the C1 range U+0080 to U+009F, which terminals obey as escapes), each
// bidirectional embedding, override and isolate (U+202A to U+202E, U+2066 to U+2069), and each
// byte that is not part of a well-formed UTF-8 character becomes '?'.
std::string printableText(const std::string& text);
