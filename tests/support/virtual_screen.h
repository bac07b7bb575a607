// A terminal screen rendered by libvterm, read cell by cell: what the player sees.
#pragma once

#include <string>
#include <vector>

struct VTerm;
struct VTermScreen;

class VirtualScreen {
public:
    VirtualScreen(int rows, int columns);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    // Sends bytes to the terminal as they would arrive from the program (after the driver's
    // output processing).
    void feed(const std::string& bytes);

    std::string row(int y) const;                      // every cell of the row, blanks included
    std::string text(int x, int y, int length) const;  // length cells from (x, y)
    std::vector<std::string> screenRows() const;
    bool contains(const std::string& needle) const;    // anywhere on the screen, within one row
    // Colours are the game's own numbers, 0 to 15 (fBLACK .. fBRIGHT_WHITE); -1 where the
    // terminal's default colour stands.
    int fg(int x, int y) const;
    int bg(int x, int y) const;
    // Checks that length cells from (x, y) all have the text colour fgColour.
    bool allFg(int x, int y, int length, int fgColour) const;
    int cursorX() const;
    int cursorY() const;
    bool cursorVisible() const;

    // Gives the screen a new size, as a terminal window does when the player resizes it.
    void resize(int rowCount, int columnCount);

    int rows;
    int columns;

private:
    VTerm* term;
    VTermScreen* screen;
    bool visible = true;
    friend struct ScreenCallbacks;
};

// Where two screens differ as the player sees them (text, background colours, text colours where
// there is text, the cursor); "" when they do not.
std::string screenDifference(const VirtualScreen& a, const VirtualScreen& b);
