// The few standard-library pieces the game uses that an older C++ library may lack (the
// browser build's compiler ships one without the floating-point forms of std::to_chars and
// without std::bit_cast). Where the library has them they are used as they are; elsewhere a
// small stand-in gives the same text and the same bits.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>
#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace portable {

template <class To, class From>
constexpr To bitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

// Moves a printed number one step in its last digit, away from zero (`outward`) or towards it,
// carrying as needed; false when that would change its count of digits before the point (or
// leave a leading zero in the scientific form), a neighbour this does not write.
inline bool stepLastDigit(char* text, char* end, bool outward, bool scientific) {
    char* first = text + (*text == '-' ? 1 : 0);
    for (char* digit = end; digit-- != first;) {
        if (*digit == '.') continue;
        if (*digit != (outward ? '9' : '0')) {
            *digit = static_cast<char>(*digit + (outward ? 1 : -1));
            bool leadingZero = *first == '0' && (scientific || first[1] != '.') && first + 1 != end;
            return !leadingZero;
        }
        *digit = outward ? '0' : '9';
    }
    return false;
}

// How a number is written: d.ddde+XX, or plain digits with a point.
enum class Form { scientific, fixed };

// The stand-in: printf at the fewest digits that read back as the same double, which is the
// shortest round trip that std::to_chars gives. printf rounds to the nearest such number; when
// that one does not read back, its neighbour on the double's other side may.
inline std::to_chars_result shortestByPrintf(char* first, char* last, double value, Form form) {
    constexpr int mostDigits = 1100;  // enough for every finite double written out in full
    bool finite = value - value == 0;
    bool scientific = form == Form::scientific;
    for (int digits = 0; digits <= mostDigits; ++digits) {
        char text[mostDigits + 320];
        int length = finite ? std::snprintf(text, sizeof text, scientific ? "%.*e" : "%.*f", digits, value)
                            : std::snprintf(text, sizeof text, "%g", value);
        if (length < 0) break;
        double read = std::strtod(text, nullptr);
        if (finite && read != value) {
            char* end = scientific ? std::strchr(text, 'e') : text + length;
            bool outward = (read < 0 ? -read : read) < (value < 0 ? -value : value);
            if (!stepLastDigit(text, end, outward, scientific) || std::strtod(text, nullptr) != value) continue;
        }
        if (length > last - first) break;  // more digits would only be longer
        std::memcpy(first, text, static_cast<std::size_t>(length));
        return {first + length, std::errc()};
    }
    return {last, std::errc::value_too_large};
}

// The shortest text in the given form that reads back as `value`.
inline std::to_chars_result shortestText(char* first, char* last, double value, Form form) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, form == Form::scientific ? std::chars_format::scientific : std::chars_format::fixed);
#else
    return shortestByPrintf(first, last, value, form);
#endif
}

}  // namespace portable
