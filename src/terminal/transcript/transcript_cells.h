// The transcript's model of the screen (owner of the cells): what the console functions wrote
// where, when each cell last changed, whether what it holds has been told, and the text of its
// rows read back as segments. Only the transcript (transcript.cpp) uses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A piece of text on a row: its characters, the gaps in it shown as one blank.
struct Segment {
    int row;
    int start;
    int end;  // its last cell
    std::string text;
    std::uint64_t firstUntold;  // when its first untold cell changed; 0 when all is told
    std::uint64_t lastWritten;  // when a cell of it was last written
};

struct CellPlace {
    int column;
    int row;
};

// The cells kept: the game's screens are 80x27; text run on past them (a long page written to a
// pipe) is kept up to these bounds, and the model scrolls beyond them. The cursor may stand just
// past the last column, where nothing more is kept.
inline constexpr int mostCellColumns = 240;
inline constexpr int mostCellRows = 400;

// Every cell blank, the banners drawn forgotten; the cursor stays unless sent home.
void clearCells(bool cursorHome);
// Text at the cursor; told text (an answer the player typed) is never told again.
void writeCells(const char* bytes, std::size_t count, bool told);
void moveCellCursor(int column, int row);
CellPlace cellCursor();
void saveCellCursor();
void restoreCellCursor();
// Counts every cell written: "when" for the cells and the segments.
std::uint64_t cellClock();

// The row's segments; a label ending in ':' keeps the figure after it.
std::vector<Segment> segmentsOf(int row);
// The segments of the rows written since the given time (0: of every row).
std::vector<Segment> allSegments(std::uint64_t writtenSince = 0);
// The text not yet told, in the order it was written (a banner as its words); all told after.
std::vector<std::string> takeUntoldText();
// Forgets every cell and the clock (a new console).
void startCells();
// Text written from the one to the other draws these words in large letters: it is told as them.
void beginCellFigure(const char* words);
void endCellFigure();
