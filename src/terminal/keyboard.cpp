// The keyboard (owner of the keys typed on the terminal): the keys typed ahead of a read, the
// answer being typed, edited and echoed at the cursor in the colour in force as a terminal's
// own line editing would, and the key a pause waits for. Echo goes through the screen model
// and leaves in one write before every wait.

#include "terminal/keyboard.h"

#include "terminal/console_io.h"
#include "terminal/line_editor.h"
#include "terminal/screen_model.h"
#include "terminal/tty.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// How long the rest of a key may take after its first bytes (an Escape alone has no rest).
constexpr int restOfKeyMs = 100;
constexpr char ctrlL[] = "\x0c";

std::string typedAhead;  // keys read from the terminal and not yet taken
std::string handedOver;  // the rest of a finished line longer than one read
bool inputEnded = false;
std::string echo;        // shown on the model, not yet sent to the terminal

// Where each character of the answer was echoed, to blank exactly its cells when it goes.
struct EchoedCharacter {
    ScreenPlace start;
    int cells;
};
std::vector<EchoedCharacter> echoed;

void sendEcho() {
    if (echo.empty()) return;
    sendToTerminal(echo);
    echo.clear();
}

void show(const std::string& bytes) {
    recordOutput(bytes.data(), bytes.size());
    echo += bytes;
}

// Takes the next whole key, waiting for it; false once the input has ended.
bool nextKey(std::string& key) {
    for (;;) {
        std::size_t length = keyLength(typedAhead, inputEnded);
        if (length == 0 && !inputEnded) {
            sendEcho();
            if (waitForKeys(typedAhead.empty() ? -1 : restOfKeyMs)) {
                if (!readKeys(typedAhead)) inputEnded = true;
                continue;
            }
            length = keyLength(typedAhead, true);  // the rest of the key never came
        }
        if (length == 0) return false;
        key = typedAhead.substr(0, length);
        typedAhead.erase(0, length);
        return true;
    }
}

void echoCharacter(const std::string& text) {
    ScreenPlace before = screenCursor();
    show(text);
    ScreenPlace after = screenCursor();
    EchoedCharacter character{before, after.column - before.column};
    if (after.row + after.scrolled != before.row + before.scrolled) {
        character = EchoedCharacter{ScreenPlace{0, after.row, after.scrolled}, after.column};  // wrapped to a new row
    } else if (character.cells == 0 && before.column == screenModelColumns() - 1) {
        character.cells = 1;  // the last column: the cursor stays on it until the next character
    }
    echoed.push_back(character);
}

// Blanks the cells of the last characters in the colour in force, as a terminal's erase does,
// and leaves the cursor where the first of them began.
void eraseCharacters(std::size_t count) {
    std::size_t keep = echoed.size() - count;
    EchoedCharacter first = echoed[keep];
    int cells = 0;
    for (std::size_t k = keep; k < echoed.size(); ++k) cells += echoed[k].cells;
    echoed.resize(keep);
    ScreenPlace now = screenCursor();
    int row = first.start.row - static_cast<int>(now.scrolled - first.start.scrolled);
    int column = first.start.column;
    if (row < 0) {  // its start has scrolled off the top: blank what is left of it
        cells = now.row * screenModelColumns() + now.column;
        row = 0;
        column = 0;
    }
    show(cursorTo(column, row) + std::string(static_cast<std::size_t>(cells), ' ') + cursorTo(column, row));
}

// Edits one answer until Enter; false when the input ends first.
bool editAnswer(LineEditor& editor) {
    echoed.clear();
    std::string key;
    while (nextKey(key)) {
        LineEdit edit = editLine(editor, key);
        switch (edit.kind) {
        case LineEdit::Echo:
            echoCharacter(edit.echo);
            break;
        case LineEdit::Erase:
            eraseCharacters(edit.erased);
            break;
        case LineEdit::Enter:
            show("\n");
            sendEcho();
            return true;
        case LineEdit::EndOfInput:
            sendEcho();
            return false;
        case LineEdit::Redraw:
            sendEcho();
            redrawScreen();
            break;
        case LineEdit::Nothing:
            break;
        }
    }
    sendEcho();
    return false;
}

}  // namespace

long readTypedLine(char* buffer, std::size_t capacity) {
    if (handedOver.empty()) {
        LineEditor editor;
        if (!editAnswer(editor)) return 0;
        handedOver = editor.line + '\n';
    }
    std::size_t count = std::min(capacity, handedOver.size());
    std::memcpy(buffer, handedOver.data(), count);
    handedOver.erase(0, count);
    return static_cast<long>(count);
}

void waitForKeyPress() {
    typedAhead.clear();
    dropTypedKeys();
    flushOutput();  // the request, shown only now that keys typed before it are gone
    std::string key;
    while (nextKey(key)) {
        if (key != ctrlL) return;
        redrawScreen();
    }
}
