// The screen model (owner of the libvterm instance): what the player's screen holds, kept by a
// real terminal emulator rather than by hand, and the one write that draws it all again.

#include "terminal/screen_model.h"

#include "terminal/sequences.h"

#include <algorithm>
#include <cstdint>

extern "C" {
#include <vterm.h>
}

namespace {

// Turns program output into a screen that can be read back. Bytes go through recordOutput into a
// libvterm instance, whose callbacks keep scrolledRows and cursorShown current, and
// drawScreenModel reads cells, cursor and pen back out as one string of escape sequences.
// startScreenModel has to run before anything that feeds, resizes or reads the model, because
// those functions use the shared pointers as they find them.
VTerm* model = nullptr;
VTermScreen* modelScreen = nullptr;
long scrolledRows = 0;
bool cursorShown = true;

int scrolledOff(int, const VTermScreenCell*, void*) {
    ++scrolledRows;
    return 0;  // the model keeps no scrollback
}

// Remembers cursor visibility as libvterm reports it, so that drawScreenModel can leave a hidden
// cursor hidden.
int propertyChanged(VTermProp property, VTermValue* value, void*) {
    if (property == VTERM_PROP_CURSORVISIBLE) cursorShown = value->boolean != 0;
    return 1;
}

// The SGR number of a colour of the model: the 16 indexed colours or the default.
int colourCode(const VTermColor& colour, bool foreground) {
    int base = foreground ? 30 : 40;
    bool isDefault = foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour);
    // Codes 39 and 49 select the terminal's own colours; a colour outside the 16 indexed ones
    // falls back to them too.
    if (isDefault || !VTERM_COLOR_IS_INDEXED(&colour) || colour.indexed.idx > 15) return base + 9;
    int index = colour.indexed.idx;
    // Bright colours sit 60 above the plain ones: index 12 gives 30 + 60 + 12 - 8 = 94 as text and
    // 104 as background.
    return index < 8 ? base + index : base + 60 + index - 8;
}

std::string penSequence(const VTermColor& fg, const VTermColor& bg) {
    return coloursOf(colourCode(fg, true), colourCode(bg, false));
}

const std::string terminalsOwnPen = coloursOf(39, 49);

}  // namespace

void startScreenModel(int columns, int rows) {
    if (model != nullptr) vterm_free(model);
    // libvterm takes rows before columns. An unknown size of 0 is raised to the game's own by the
    // max.
    model = vterm_new(std::max(rows, gameRows), std::max(columns, gameColumns));
    vterm_set_utf8(model, 1);
    modelScreen = vterm_obtain_screen(model);
    // Static because libvterm keeps the pointer to this table and calls through it long after this
    // function has returned.
    static VTermScreenCallbacks callbacks{};
    callbacks.sb_pushline = scrolledOff;
    callbacks.settermprop = propertyChanged;
    vterm_screen_set_callbacks(modelScreen, &callbacks, nullptr);
    vterm_screen_reset(modelScreen, 1);
    scrolledRows = 0;
    cursorShown = true;
}

void recordOutput(const char* bytes, std::size_t count) {
    std::size_t start = 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (bytes[k] != '\n') continue;
        // The text before the line feed goes in first, then the pair replaces the feed itself:
        // "a\nb" is fed as "a", "\r\n", "b".
        vterm_input_write(model, bytes + start, k - start);
        vterm_input_write(model, "\r\n", 2);
        start = k + 1;
    }
    vterm_input_write(model, bytes + start, count - start);
}

void fitScreenModel(int columns, int rows) {
    vterm_set_size(model, std::max(rows, gameRows), std::max(columns, gameColumns));
}

std::string drawScreenModel(int columns, int rows, bool colours) {
    int modelRows = 0;
    int modelColumns = 0;
    vterm_get_size(model, &modelRows, &modelColumns);
    // A size of 0 means unknown, and then the model is drawn unclipped.
    int shownRows = rows > 0 ? std::min(rows, modelRows) : modelRows;
    int shownColumns = columns > 0 ? std::min(columns, modelColumns) : modelColumns;

    // The cursor hides while the cells are painted, so it does not race across the screen.
    std::string out = hideCursor;
    if (colours) out += defaultColours;
    // Matches the reset just sent, so cells in the terminal's own colours need no sequence until
    // another pen has been used.
    std::string pen = terminalsOwnPen;
    for (int row = 0; row < shownRows; ++row) {
        // Each row is placed explicitly, so the drawing needs no line feed, which could scroll the
        // bottom row.
        out += cursorTo(0, row);
        for (int column = 0; column < shownColumns; ++column) {
            VTermScreenCell cell{};
            vterm_screen_get_cell(modelScreen, VTermPos{row, column}, &cell);
            if (cell.chars[0] == static_cast<std::uint32_t>(-1)) continue;  // right half of a wide character
            std::string cellPen = penSequence(cell.fg, cell.bg);
            if (colours && cellPen != pen) {
                out += cellPen;
                pen = cellPen;
            }
            // An empty cell is painted as a blank to cover what stood there. So is a wide
            // character cut by the edge: at column 79 of 80 with width 2, 81 > 80.
            if (cell.chars[0] == 0 || column + cell.width > shownColumns) {
                out += ' ';
                continue;
            }
            for (int k = 0; k < VTERM_MAX_CHARS_PER_CELL && cell.chars[k] != 0; ++k) appendUtf8(out, cell.chars[k]);
        }
    }

    VTermState* state = vterm_obtain_state(model);
    VTermPos cursor{};
    vterm_state_get_cursorpos(state, &cursor);
    // On a smaller terminal the cursor is held at the edge: column 70 becomes 59 when 60 columns
    // are shown.
    out += cursorTo(std::min(cursor.col, shownColumns - 1), std::min(cursor.row, shownRows - 1));
    VTermValue fg{};
    VTermValue bg{};
    vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &fg);
    vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &bg);
    // The pen in force can differ from that of the last cell painted, so it is read from the
    // emulator's state.
    std::string gamePen = penSequence(fg.color, bg.color);
    if (colours) out += gamePen == terminalsOwnPen ? defaultColours : gamePen;
    if (cursorShown) out += showCursor;
    return out;
}

ScreenPlace screenCursor() {
    VTermPos cursor{};
    vterm_state_get_cursorpos(vterm_obtain_state(model), &cursor);
    return ScreenPlace{cursor.col, cursor.row, scrolledRows};
}

int lowestDrawnRow() {
    int rows = 0;
    int columns = 0;
    vterm_get_size(model, &rows, &columns);
    for (int row = rows - 1; row >= 0; --row) {
        for (int column = 0; column < columns; ++column) {
            VTermScreenCell cell{};
            vterm_screen_get_cell(modelScreen, VTermPos{row, column}, &cell);
            // Blanks count as empty whatever their background colour.
            if (cell.chars[0] != 0 && cell.chars[0] != ' ') return row;
        }
    }
    return -1;
}

int screenModelColumns() {
    int rows = 0;
    int columns = 0;
    vterm_get_size(model, &rows, &columns);
    return columns;
}

// The lead byte carries the high bits and each following byte six more: U+00E9 becomes 0xC3 0xA9.
void appendUtf8(std::string& out, std::uint32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xc0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3f));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xe0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (ch & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (ch & 0x3f));
    }
}
