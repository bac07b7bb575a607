// The transcript's model of the screen (owner of the cells). Each cell holds one character,
// when it last changed and whether it has been told. A row's text falls into segments at gaps
// of three cells or more, and at gaps of one or two between pieces not written one right after
// the other (a figure and the news placed beside it); box edges and rules count as gaps (a
// vertical bar anywhere, and runs of three or more of - _ | / \ =), and so do the cells of a
// banner, which is told as its words. Whatever is written, the cursor stays within the rows:
// past the last one the model scrolls.

#include "terminal/transcript/transcript_cells.h"

#include <algorithm>
#include <string_view>

namespace {

struct TextCell {
    std::string text;            // one character; empty when blank
    std::uint64_t changed = 0;   // when it last took another character
    std::uint64_t written = 0;   // when it was last written, changed or not
    bool told = true;            // what it holds has been told (a blank needs no telling)
    int figure = -1;             // the banner it belongs to, or -1
};

using TextRow = std::vector<TextCell>;

constexpr int mostColumns = mostCellColumns;
constexpr int mostRows = mostCellRows;
constexpr int tabWidth = 8;
// This many cells without text between two pieces of text on a row part them.
constexpr int partingGap = 3;

std::vector<TextRow> rows;
std::vector<std::uint64_t> rowWritten;  // when each row was last written
std::uint64_t lastTold = 0;             // the clock when the untold text was last taken
int cursorColumn = 0;
int cursorRow = 0;
int savedColumn = 0;
int savedRow = 0;
std::uint64_t writeClock = 0;

std::vector<std::string> figureWords;  // the words of each banner drawn
int currentFigure = -1;

// A cursor moved past the last row (by line ends) brings it up to the last row, the rows above
// scrolling out at the top as far as there are any.
void scrollToCursor() {
    if (cursorRow < mostRows) return;
    std::size_t gone = std::min(static_cast<std::size_t>(cursorRow - (mostRows - 1)), rows.size());
    rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(gone));
    rowWritten.erase(rowWritten.begin(), rowWritten.begin() + static_cast<std::ptrdiff_t>(gone));
    cursorRow = mostRows - 1;
}

// The cell under the cursor, its row made if need be.
TextCell& cursorCell() {
    scrollToCursor();
    auto row = static_cast<std::size_t>(cursorRow);
    if (rows.size() <= row) {
        rows.resize(row + 1);
        rowWritten.resize(rows.size(), 0);
    }
    TextRow& line = rows[row];
    auto column = static_cast<std::size_t>(cursorColumn);
    if (line.size() <= column) line.resize(column + 1);
    return line[column];
}

// Puts one character at the cursor and moves on. A character already told keeps its telling.
void put(const std::string& character, bool told) {
    if (cursorColumn >= mostColumns) return;
    std::string text = character == " " ? "" : character;
    TextCell& cell = cursorCell();
    cell.written = ++writeClock;
    rowWritten[static_cast<std::size_t>(cursorRow)] = writeClock;
    if (cell.text != text || cell.figure != currentFigure) {
        cell.text = text;
        cell.figure = currentFigure;
        cell.changed = writeClock;
        cell.told = text.empty();
    }
    if (told) cell.told = true;
    ++cursorColumn;
}

void newLine() {
    cursorColumn = 0;
    ++cursorRow;
    scrollToCursor();
}

void write(const char* bytes, std::size_t count, bool told) {
    for (std::size_t k = 0; k < count; ++k) {
        unsigned char byte = static_cast<unsigned char>(bytes[k]);
        if (byte == '\n') {
            newLine();
        } else if (byte == '\r') {
            cursorColumn = 0;
        } else if (byte == '\t') {
            cursorColumn = std::min(mostColumns, (cursorColumn / tabWidth + 1) * tabWidth);
        } else if (byte >= 0x20 && byte != 0x7F && (byte & 0xC0) != 0x80) {
            // A character of several bytes (at most four) takes one cell; a stray continuation
            // byte takes none, and never joins a blank or a letter before it.
            std::size_t length = 1;
            while (byte >= 0xC0 && length < 4 && k + length < count &&
                   (static_cast<unsigned char>(bytes[k + length]) & 0xC0) == 0x80) {
                ++length;
            }
            put(std::string(bytes + k, length), told);
            k += length - 1;
        }
    }
}

/*** Reading the cells as text ***/

// Box edges and rules: a vertical bar anywhere, and runs of three or more of these.
bool drawingCharacter(const std::string& text) {
    return text.size() == 1 && std::string_view("-_|/\\=").find(text[0]) != std::string_view::npos;
}

// Which cells of a row hold text to tell (not blank, not drawing, not a banner).
std::vector<bool> textualCells(const TextRow& line) {
    std::vector<bool> textual(line.size(), false);
    std::size_t k = 0;
    while (k < line.size()) {
        std::size_t end = k;
        while (end < line.size() && line[end].figure < 0 && drawingCharacter(line[end].text)) ++end;
        bool drawing = end - k >= 3 || (end - k == 1 && line[k].text == "|");
        for (std::size_t d = k; d < end; ++d) textual[d] = !drawing;
        if (end > k) {
            k = end;
            continue;
        }
        textual[k] = !line[k].text.empty() && line[k].figure < 0;
        ++k;
    }
    return textual;
}

bool startsWithFigure(const std::string& text) {
    return !text.empty() && (text[0] == '$' || text[0] == '-' || (text[0] >= '0' && text[0] <= '9'));
}

// Whether the text right of a short gap was written right after the text left of it, the gap
// passed over between them (one sentence), rather than placed there apart (the market news
// beside a long figure of the board, or a figure written in place later).
bool writtenInOneRun(const TextCell& left, const TextCell& right, int gap) {
    return right.written > left.written && right.written - left.written <= static_cast<std::uint64_t>(gap) + 1;
}

void addCell(Segment& segment, const TextCell& cell) {
    if (!cell.told && (segment.firstUntold == 0 || cell.changed < segment.firstUntold)) segment.firstUntold = cell.changed;
    segment.lastWritten = std::max(segment.lastWritten, cell.written);
}

}  // namespace

// The row's pieces of text, gaps shown as one blank; a label ending in ':' keeps its figure.
std::vector<Segment> segmentsOf(int row) {
    std::vector<Segment> segments;
    if (row < 0 || row >= static_cast<int>(rows.size())) return segments;
    const TextRow& line = rows[static_cast<std::size_t>(row)];
    std::vector<bool> textual = textualCells(line);
    int gap = 0;
    const TextCell* before = nullptr;  // the last cell of text left of the gap
    for (int column = 0; column < static_cast<int>(line.size()); ++column) {
        const TextCell& cell = line[static_cast<std::size_t>(column)];
        if (!textual[static_cast<std::size_t>(column)]) {
            ++gap;
            continue;
        }
        bool joins = before != nullptr && (gap == 0 || (gap < partingGap && writtenInOneRun(*before, cell, gap)));
        if (!joins) segments.push_back(Segment{row, column, column, "", 0, 0});
        Segment& segment = segments.back();
        if (joins && gap > 0) segment.text += ' ';
        segment.text += cell.text;
        segment.end = column;
        addCell(segment, cell);
        gap = 0;
        before = &cell;
    }
    std::vector<Segment> joined;
    for (Segment& segment : segments) {
        if (!joined.empty() && joined.back().text.back() == ':' && startsWithFigure(segment.text)) {
            Segment& label = joined.back();
            label.text += ' ' + segment.text;
            label.end = segment.end;
            if (segment.firstUntold != 0 && (label.firstUntold == 0 || segment.firstUntold < label.firstUntold)) {
                label.firstUntold = segment.firstUntold;
            }
            label.lastWritten = std::max(label.lastWritten, segment.lastWritten);
            continue;
        }
        joined.push_back(segment);
    }
    return joined;
}

std::vector<Segment> allSegments(std::uint64_t writtenSince) {
    std::vector<Segment> all;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        if (rowWritten[static_cast<std::size_t>(row)] <= writtenSince) continue;
        std::vector<Segment> onRow = segmentsOf(row);
        all.insert(all.end(), onRow.begin(), onRow.end());
    }
    return all;
}

std::vector<std::string> takeUntoldText() {
    std::vector<std::pair<std::uint64_t, std::string>> untold;
    // Only a row written since the text was last taken can hold untold text.
    for (const Segment& segment : allSegments(lastTold)) {
        if (segment.firstUntold != 0) untold.emplace_back(segment.firstUntold, segment.text);
    }
    std::vector<std::uint64_t> figureChanged(figureWords.size(), 0);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rowWritten[row] <= lastTold) continue;
        for (TextCell& cell : rows[row]) {
            if (!cell.told && cell.figure >= 0) {
                std::uint64_t& first = figureChanged[static_cast<std::size_t>(cell.figure)];
                if (first == 0 || cell.changed < first) first = cell.changed;
            }
            cell.told = true;
        }
    }
    for (std::size_t k = 0; k < figureWords.size(); ++k) {
        if (figureChanged[k] != 0) untold.emplace_back(figureChanged[k], figureWords[k]);
    }
    lastTold = writeClock;
    std::sort(untold.begin(), untold.end());
    std::vector<std::string> text;
    for (const auto& [when, words] : untold) text.push_back(words);
    return text;
}

// A banner being drawn goes on after the clear, as the only one drawn.
void clearCells(bool cursorHome) {
    rows.clear();
    rowWritten.clear();
    if (currentFigure >= 0) {
        figureWords = {figureWords[static_cast<std::size_t>(currentFigure)]};
        currentFigure = 0;
    } else {
        figureWords.clear();
    }
    if (cursorHome) cursorColumn = cursorRow = 0;
}

void writeCells(const char* bytes, std::size_t count, bool told) { write(bytes, count, told); }

void moveCellCursor(int column, int row) {
    cursorColumn = std::clamp(column, 0, mostColumns);
    cursorRow = std::clamp(row, 0, mostRows - 1);
}

CellPlace cellCursor() { return CellPlace{cursorColumn, cursorRow}; }

void saveCellCursor() {
    savedColumn = cursorColumn;
    savedRow = cursorRow;
}

void restoreCellCursor() {
    cursorColumn = savedColumn;
    cursorRow = savedRow;
}

std::uint64_t cellClock() { return writeClock; }

void startCells() {
    rows.clear();
    rowWritten.clear();
    cursorColumn = cursorRow = savedColumn = savedRow = 0;
    writeClock = lastTold = 0;
    figureWords.clear();
    currentFigure = -1;
}

void beginCellFigure(const char* words) {
    figureWords.emplace_back(words);
    currentFigure = static_cast<int>(figureWords.size()) - 1;
}

void endCellFigure() { currentFigure = -1; }
