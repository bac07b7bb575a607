/*
 * Keeps a terminal emulator in memory, fed with a program's raw output, and answers questions
 * about its text, colours and cursor. The readers ask libvterm afresh at each call, so there is no
 * copy of the cells to go stale. The cursor's visibility is the exception: libvterm announces it
 * through a callback, and a flag remembers it. The comparison of two screens is built on the same
 * readers.
 */
#include "support/virtual_screen.h"

#include "terminal/screen_model.h"

extern "C" {
#include <vterm.h>
}

namespace {

// The terminal emulator numbers colours the ANSI way (bit 0 red, bit 2 blue); the game the
// console way (bit 0 blue, bit 2 red).
int gameColour(const VTermColor& colour, bool foreground) {
    // Tested first, because a default colour also holds an ordinary colour value underneath. The
    // other early result, -2, stands for true colours and indexes above 15, so it matches no game
    // colour.
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
    if (!VTERM_COLOR_IS_INDEXED(&colour)) return -2;
    int ansi = colour.indexed.idx;
    if (ansi > 15) return -2;
    int low = ansi & 7;
    // Bit 1 (green) stays while bits 0 and 2 change places: ANSI 1 (red) becomes 4, 3 (yellow)
    // becomes 6, and 12 (bright blue) becomes 9, its bright bit added back below.
    int swapped = (low & 2) | ((low & 1) << 2) | ((low & 4) >> 2);
    return swapped | (ansi & 8);
}

}  // namespace

// A friend of VirtualScreen, so that a plain function, which is what the C library can call, may
// set the private flag. The user pointer is the screen given at registration.
struct ScreenCallbacks {
    static int settermprop(VTermProp prop, VTermValue* value, void* user) {
        if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<VirtualScreen*>(user)->visible = value->boolean != 0;
        return 1;
    }
};

VirtualScreen::VirtualScreen(int rowCount, int columnCount) : rows(rowCount), columns(columnCount) {
    term = vterm_new(rows, columns);
    // Without this, the bytes of a multi-byte character would be taken as separate characters.
    vterm_set_utf8(term, 1);
    screen = vterm_obtain_screen(term);
    // libvterm keeps the pointer rather than a copy, so the table must outlive each screen. One
    // table serves them all, since the user pointer tells them apart.
    static VTermScreenCallbacks callbacks{};
    callbacks.settermprop = ScreenCallbacks::settermprop;
    vterm_screen_set_callbacks(screen, &callbacks, this);
    // libvterm wants the screen reset before its first use.
    vterm_screen_reset(screen, 1);
}

// This frees the screen and state along with the terminal; a copied object would free them twice,
// hence the deleted copies.
VirtualScreen::~VirtualScreen() { vterm_free(term); }

void VirtualScreen::resize(int rowCount, int columnCount) {
    rows = rowCount;
    columns = columnCount;
    vterm_set_size(term, rows, columns);
}

void VirtualScreen::feed(const std::string& bytes) { vterm_input_write(term, bytes.data(), bytes.size()); }

// Builds UTF-8 cell by cell, cut off at the right edge, so columns and bytes can differ: an
// 80-column row that holds only U+3042 gives 3 bytes for its two cells and 78 blanks, 81 in all.
std::string VirtualScreen::text(int x, int y, int length) const {
    std::string out;
    for (int column = x; column < x + length && column < columns; ++column) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen, VTermPos{y, column}, &cell);
        if (cell.chars[0] == static_cast<uint32_t>(-1)) continue;  // right half of a wide character
        // An empty cell counts as a blank, which keeps the text after it in its place.
        if (cell.chars[0] == 0) {
            out += ' ';
            continue;
        }
        // A cell can hold a base character followed by combining marks; a zero ends the list if it
        // is not full.
        for (int k = 0; k < VTERM_MAX_CHARS_PER_CELL && cell.chars[k] != 0; ++k) appendUtf8(out, cell.chars[k]);
    }
    return out;
}

std::string VirtualScreen::row(int y) const { return text(0, y, columns); }

std::vector<std::string> VirtualScreen::screenRows() const {
    std::vector<std::string> all;
    for (int y = 0; y < rows; ++y) all.push_back(row(y));
    return all;
}

bool VirtualScreen::contains(const std::string& needle) const {
    for (int y = 0; y < rows; ++y) {
        if (row(y).find(needle) != std::string::npos) return true;
    }
    return false;
}

int VirtualScreen::fg(int x, int y) const {
    VTermScreenCell cell{};
    // VTermPos takes the row first, the reverse of the x, y order used here.
    vterm_screen_get_cell(screen, VTermPos{y, x}, &cell);
    return gameColour(cell.fg, true);
}

int VirtualScreen::bg(int x, int y) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{y, x}, &cell);
    return gameColour(cell.bg, false);
}

// Blank cells are checked too, and a length of 0 passes.
bool VirtualScreen::allFg(int x, int y, int length, int fgColour) const {
    for (int column = x; column < x + length; ++column) {
        if (fg(column, y) != fgColour) return false;
    }
    return true;
}

int VirtualScreen::cursorX() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(term), &pos);
    return pos.col;
}

int VirtualScreen::cursorY() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(term), &pos);
    return pos.row;
}

bool VirtualScreen::cursorVisible() const { return visible; }

std::string screenDifference(const VirtualScreen& a, const VirtualScreen& b) {
    auto cell = [](int x, int y) { return " at column " + std::to_string(x) + ", row " + std::to_string(y); };
    // Must come first: the loops below run over a's size and read the same cells of b.
    if (a.rows != b.rows || a.columns != b.columns) return "the sizes";
    for (int y = 0; y < a.rows; ++y) {
        if (a.row(y) != b.row(y)) return "row " + std::to_string(y) + ": \"" + a.row(y) + "\" and \"" + b.row(y) + '"';
        for (int x = 0; x < a.columns; ++x) {
            // Checked on blank cells as well, since a background shows there while a text colour
            // does not.
            if (a.bg(x, y) != b.bg(x, y)) return "the background" + cell(x, y);
            if (a.text(x, y, 1) != " " && a.fg(x, y) != b.fg(x, y)) return "the text colour" + cell(x, y);
        }
    }
    if (a.cursorX() != b.cursorX() || a.cursorY() != b.cursorY()) return "the cursor";
    if (a.cursorVisible() != b.cursorVisible()) return "the cursor's visibility";
    return "";
}
