// Key splitting and line editing: printable characters (a UTF-8 character whole) go onto the
// line; Backspace, Ctrl-U and Ctrl-W take characters off it; Enter finishes it; escape
// sequences and other control characters are ignored; Tab is a blank. Keys are split by a loop
// that looks at a bounded number of bytes, whatever came before. A byte that cannot be part of a UTF-8
// character stays on the line as it is and shows as '?'.

#include "terminal/line_editor.h"

#include <algorithm>

namespace {

constexpr unsigned char escape = 0x1b;
constexpr unsigned char ctrlD = 0x04;
constexpr unsigned char ctrlH = 0x08;
constexpr unsigned char ctrlL = 0x0c;
constexpr unsigned char ctrlU = 0x15;
constexpr unsigned char ctrlW = 0x17;
constexpr unsigned char del = 0x7f;

// The bytes of a UTF-8 character that begins with this byte; 0 when it cannot begin one.
std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) return 2;
    if (lead >= 0xe0 && lead <= 0xef) return 3;
    if (lead >= 0xf0 && lead <= 0xf4) return 4;
    return 0;
}

// Whether a byte may stand at the given place (1 to 3) after the lead byte. The second byte's
// range rules out overlong forms, surrogates and code points above U+10FFFF.
bool fitsAfter(unsigned char lead, std::size_t place, unsigned char byte) {
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (place == 1) {
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    }
    return byte >= low && byte <= high;
}

// The length of a UTF-8 character at the start of the bytes (1 for a byte that cannot begin or
// continue one); 0 while it may still be coming.
std::size_t characterLength(std::string_view bytes, bool complete) {
    unsigned char lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = utf8Length(lead);
    if (length <= 1) return 1;
    for (std::size_t place = 1; place < length; ++place) {
        if (place >= bytes.size()) return complete ? 1 : 0;
        if (!fitsAfter(lead, place, static_cast<unsigned char>(bytes[place]))) return 1;
    }
    return length;
}

// An escape sequence ends at its final byte, at a byte that cannot belong to it, or at this
// length, whichever comes first: a flood of parameters is cut into bounded keys.
constexpr std::size_t longestSequence = 32;

// Parameters and intermediates up to a final byte, after ESC [.
std::size_t controlSequenceLength(std::string_view bytes, bool complete) {
    std::size_t end = std::min(bytes.size(), longestSequence);
    for (std::size_t k = 2; k < end; ++k) {
        unsigned char byte = static_cast<unsigned char>(bytes[k]);
        if (byte >= 0x40 && byte <= 0x7e) return k + 1;
        if (byte < 0x20 || byte > 0x7e) return k;
    }
    if (end == longestSequence) return longestSequence;
    return complete ? bytes.size() : 0;
}

std::size_t escapeLength(std::string_view bytes, bool complete) {
    if (bytes.size() < 2) return complete ? 1 : 0;
    unsigned char kind = static_cast<unsigned char>(bytes[1]);
    // Before a control character (Enter, another Escape) the Escape is a key of its own, so the
    // key after it counts as typed.
    if (kind < 0x20) return 1;
    if (kind == '[') return controlSequenceLength(bytes, complete);
    // ESC O and one final byte (F1 to F4, keypad keys); anything else is a key of its own after
    // it, a character typed or Backspace.
    if (kind == 'O') {
        if (bytes.size() < 3) return complete ? bytes.size() : 0;
        unsigned char final = static_cast<unsigned char>(bytes[2]);
        return final >= 0x40 && final <= 0x7e ? 3 : 2;
    }
    // Alt with a character: the character whole, however many bytes it has.
    std::size_t key = characterLength(bytes.substr(1), complete);
    return key == 0 ? 0 : 1 + key;
}

LineEdit erase(LineEditor& editor, std::size_t characters) {
    if (characters == 0) return {};
    std::size_t keep = editor.starts.size() - characters;
    editor.line.resize(editor.starts[keep]);
    editor.starts.resize(keep);
    return {LineEdit::Erase, "", characters};
}

bool endsInBlank(const LineEditor& editor, std::size_t characters) {
    return editor.line[editor.starts[editor.starts.size() - characters - 1]] == ' ';
}

// Ctrl-W: the blanks before the cursor, then the word before them.
LineEdit eraseWord(LineEditor& editor) {
    std::size_t characters = 0;
    std::size_t total = editor.starts.size();
    while (characters < total && endsInBlank(editor, characters)) ++characters;
    while (characters < total && !endsInBlank(editor, characters)) ++characters;
    return erase(editor, characters);
}

LineEdit append(LineEditor& editor, std::string_view key, std::string echo) {
    if (editor.line.size() + key.size() > longestAnswer) return {};  // dropped: the line is full
    editor.starts.push_back(editor.line.size());
    editor.line += key;
    return {LineEdit::Echo, std::move(echo), 0};
}

}  // namespace

std::size_t keyLength(std::string_view bytes, bool complete) {
    if (bytes.empty()) return 0;
    unsigned char lead = static_cast<unsigned char>(bytes[0]);
    if (lead == escape) return escapeLength(bytes, complete);
    return characterLength(bytes, complete);
}

LineEdit editLine(LineEditor& editor, std::string_view key) {
    if (key.empty()) return {};
    unsigned char lead = static_cast<unsigned char>(key[0]);
    if (key.size() > 1) {
        if (lead == escape) return {};
        bool c1Control = lead == 0xc2 && static_cast<unsigned char>(key[1]) < 0xa0;
        if (c1Control) return {};
        return append(editor, key, std::string(key));
    }
    switch (lead) {
    case '\r':
    case '\n':
        return {LineEdit::Enter, "", 0};
    case '\t':
        return append(editor, " ", " ");  // a blank between words, as a space is
    case del:
    case ctrlH:
        return erase(editor, editor.starts.empty() ? 0 : 1);
    case ctrlU:
        return erase(editor, editor.starts.size());
    case ctrlW:
        return eraseWord(editor);
    case ctrlD:
        return editor.line.empty() ? LineEdit{LineEdit::EndOfInput, "", 0} : LineEdit{};
    case ctrlL:
        return {LineEdit::Redraw, "", 0};
    default:
        break;
    }
    if (lead < 0x20) return {};
    if (lead < 0x80) return append(editor, key, std::string(key));
    return append(editor, key, "?");  // a byte that cannot be part of a UTF-8 character
}

void addPipedBytes(PipedLines& lines, const char* bytes, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        if (bytes[k] == '\n') {
            lines.bytes += '\n';
            lines.openText = 0;
        } else if (lines.openText < longestAnswer) {
            lines.bytes += bytes[k];
            ++lines.openText;
        }
    }
}

namespace {

void (*lineListener)(const std::string& line) = nullptr;
bool lineOpen = false;  // the line being handed over has given a piece already

}  // namespace

void setLineListener(void (*heard)(const std::string& line)) {
    lineListener = heard;
    lineOpen = false;
}

long handOver(std::string& line, char* buffer, std::size_t capacity) {
    if (!lineOpen && lineListener != nullptr && !line.empty()) {
        lineListener(line.ends_with('\n') ? line.substr(0, line.size() - 1) : line);
    }
    std::size_t count = std::min(capacity, line.size());
    line.copy(buffer, count);
    line.erase(0, count);
    lineOpen = !line.empty();
    return static_cast<long>(count);
}

std::string takePipedLine(PipedLines& lines, bool ended) {
    std::size_t end = lines.bytes.find('\n');
    if (end == std::string::npos) {
        if (!ended || lines.bytes.empty()) return "";
        end = lines.bytes.size() - 1;
        lines.openText = 0;
    }
    std::string line = lines.bytes.substr(0, end + 1);
    lines.bytes.erase(0, end + 1);
    if (line.ends_with("\r\n")) line.erase(line.size() - 2, 1);  // a line as Windows ends it
    return line;
}
