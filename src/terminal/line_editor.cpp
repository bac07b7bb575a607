// Key splitting and line editing: printable characters (a UTF-8 character whole) go onto the
// line; Backspace, Ctrl-U and Ctrl-W take characters off it; Enter finishes it; escape
// sequences and other control characters are ignored. A byte that cannot be part of a UTF-8
// character stays on the line as it is and shows as '?'.

#include "terminal/line_editor.h"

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

std::size_t escapeLength(std::string_view bytes, bool complete) {
    if (bytes.size() < 2) return complete ? 1 : 0;
    unsigned char kind = static_cast<unsigned char>(bytes[1]);
    if (kind == '[') {
        // Parameters and intermediates up to a final byte; anything else cuts it short.
        for (std::size_t k = 2; k < bytes.size(); ++k) {
            unsigned char byte = static_cast<unsigned char>(bytes[k]);
            if (byte >= 0x40 && byte <= 0x7e) return k + 1;
            if (byte < 0x20 || byte > 0x7e) return k;
        }
        return complete ? bytes.size() : 0;
    }
    if (kind == 'O') {
        if (bytes.size() >= 3) return 3;
        return complete ? bytes.size() : 0;
    }
    // Alt with a key: the key whole, be it a character of several bytes or a sequence of its own.
    std::size_t key = keyLength(bytes.substr(1), complete);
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
    editor.starts.push_back(editor.line.size());
    editor.line += key;
    return {LineEdit::Echo, std::move(echo), 0};
}

}  // namespace

std::size_t keyLength(std::string_view bytes, bool complete) {
    if (bytes.empty()) return 0;
    unsigned char lead = static_cast<unsigned char>(bytes[0]);
    if (lead == escape) return escapeLength(bytes, complete);
    std::size_t length = utf8Length(lead);
    if (length <= 1) return 1;
    for (std::size_t place = 1; place < length; ++place) {
        if (place >= bytes.size()) return complete ? 1 : 0;
        if (!fitsAfter(lead, place, static_cast<unsigned char>(bytes[place]))) return 1;
    }
    return length;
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
