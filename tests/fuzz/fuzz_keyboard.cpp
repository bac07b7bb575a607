// Feeds arbitrary bytes to the keyboard as a player's keys reach it: split into keys, edited
// and echoed within an answer's field on a screen rendered by libvterm. The first bytes choose
// the field, the screen's width and how many bytes each read hands over. Whatever is typed,
// nothing may be drawn outside the field and nothing may crash, hang or raise a sanitizer report.

#include "support/virtual_screen.h"
#include "terminal/console_io.h"
#include "terminal/keyboard.h"
#include "terminal/sequences.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr int rows = 5;
constexpr int fieldRow = 2;
constexpr char outside = '#';  // stands in every cell the field must leave alone

VirtualScreen* screen = nullptr;
const char* keys = nullptr;
std::size_t keysLeft = 0;
std::size_t chunk = 1;  // bytes handed over at a time, as a terminal's reads would
int fieldStart = 0;
int fieldEnd = 0;

// The field's own cells are blank, everything around them marked.
void layOutScreen() {
    std::string all = "\x1b[H";
    for (int row = 0; row < rows; ++row) {
        std::string line(static_cast<std::size_t>(screen->columns), outside);
        if (row == fieldRow) std::fill(line.begin() + fieldStart, line.begin() + fieldEnd + 1, ' ');
        all += cursorTo(0, row) + line;
    }
    screen->feed(all + cursorTo(fieldStart, fieldRow));
}

void checkNothingOutside() {
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < screen->columns; ++column) {
            bool inField = row == fieldRow && column >= fieldStart && column <= fieldEnd;
            if (!inField && screen->text(column, row, 1) != std::string(1, outside)) __builtin_trap();
        }
    }
    if (screen->cursorY() != fieldRow || screen->cursorX() < fieldStart || screen->cursorX() > fieldEnd) __builtin_trap();
}

// Checking the whole screen at every wait costs far more than the keys: a cell spoilt outside
// the field stays spoilt, so it is checked where a field can first go wrong (each line's end,
// the input's end) and at a sample of the waits in between: the first few, then every 64th.
long waits = 0;

bool waitForKeys(int timeoutMs) {
    if (timeoutMs < 0 && (++waits < 16 || waits % 64 == 0 || keysLeft == 0)) checkNothingOutside();
    return keysLeft > 0;
}
bool readKeys(std::string& typed) {
    if (keysLeft == 0) return false;
    std::size_t count = std::min(chunk, keysLeft);
    typed.append(keys, count);
    keys += count;
    keysLeft -= count;
    return true;
}
void dropTypedKeys() {}
void cursor(int& column, int& row) {
    column = screen->cursorX();
    row = screen->cursorY();
}
int columns() { return screen->columns; }
void drawAt(int column, int row, const std::string& text, int cursorColumn) {
    screen->feed(cursorTo(column, row) + text + cursorTo(cursorColumn, row));
}
// Enter ends the answer; the next one starts in the same field afresh.
void endLine() {
    checkNothingOutside();
    layOutScreen();
}
void nothing() {}
void skipSleep(int) {}  // the fuzzer has no time to lose

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    VirtualScreen shown(rows, data[0] % 2 == 0 ? 80 : 120);
    screen = &shown;
    fieldStart = data[1] % 80;
    fieldEnd = std::min(79, fieldStart + data[2] % 80);
    chunk = 1 + static_cast<std::size_t>(data[3]) * 64;
    keys = reinterpret_cast<const char*>(data) + 4;
    keysLeft = size - 4;
    waits = 0;
    layOutScreen();
    installKeyboard(
        KeyboardPort{waitForKeys, readKeys, dropTypedKeys, cursor, columns, drawAt, endLine, nothing, nothing, skipSleep});
    setAnswerFieldEnd(fieldEnd);
    char line[4096];
    while (readTypedLine(line, sizeof line) > 0) {
    }
    checkNothingOutside();
    return 0;
}
