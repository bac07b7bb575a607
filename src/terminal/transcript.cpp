// The transcript (owner of what has been told): a small model of the screen's cells, kept from
// what the console functions are given, and the lines told from it at each wait.
//
// Each cell remembers when it last changed and whether what it holds has been told. At a wait,
// or when the screen is cleared, the text of the cells not yet told is told: a row's text falls
// into segments at wide gaps, drawing (box edges, rules) counts as a gap, a label ending in ':'
// keeps the figure after it, and a banner is told as its words. Segments are told in the order
// their new text was written. Text written over in place is told in its last form only, and text
// written again unchanged not again.

#include "terminal/transcript.h"

#include "colors.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

/*** The model of the cells ***/

struct TextCell {
    std::string text;            // one character; empty when blank
    std::uint64_t changed = 0;   // when it last took another character
    std::uint64_t written = 0;   // when it was last written, changed or not
    bool told = true;            // what it holds has been told (a blank needs no telling)
    int figure = -1;             // the banner it belongs to, or -1
};

using TextRow = std::vector<TextCell>;

// The game's screens are 80x27; text run on past them (a long page written to a pipe) is kept
// up to these bounds, and the model scrolls beyond them.
constexpr int mostColumns = 240;
constexpr int mostRows = 400;
constexpr int tabWidth = 8;
// This many cells without text between two pieces of text on a row part them.
constexpr int partingGap = 3;

std::vector<TextRow> rows;
int cursorColumn = 0;
int cursorRow = 0;
int savedColumn = 0;
int savedRow = 0;
std::uint64_t writeClock = 0;
std::uint64_t lastWait = 0;  // the writeClock at the wait before

std::vector<std::string> figureWords;  // the words of each banner drawn
int currentFigure = -1;

std::vector<std::string> untoldLines;  // told by clears since the last wait, to go with its entry
void (*listener)(const TranscriptEntry&) = nullptr;

TextCell& cellAt(int column, int row) {
    while (row >= mostRows) {
        rows.erase(rows.begin());
        --row;
        --cursorRow;
    }
    if (static_cast<int>(rows.size()) <= row) rows.resize(static_cast<std::size_t>(row) + 1);
    TextRow& line = rows[static_cast<std::size_t>(row)];
    if (static_cast<int>(line.size()) <= column) line.resize(static_cast<std::size_t>(column) + 1);
    return line[static_cast<std::size_t>(column)];
}

// Puts one character at the cursor and moves on. A character already told keeps its telling.
void put(const std::string& character, bool told) {
    if (cursorColumn >= mostColumns) return;
    std::string text = character == " " ? "" : character;
    TextCell& cell = cellAt(cursorColumn, cursorRow);
    cell.written = ++writeClock;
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
        } else if ((byte & 0xC0) == 0x80 && cursorColumn > 0 && cursorColumn <= mostColumns) {
            cellAt(cursorColumn - 1, cursorRow).text += static_cast<char>(byte);  // the rest of a character
        } else if (byte >= 0x20 && byte != 0x7F) {
            put(std::string(1, static_cast<char>(byte)), told);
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

struct Segment {
    int row;
    int start;
    int end;  // its last cell
    std::string text;
    std::uint64_t firstUntold;  // when its first untold cell changed; 0 when all is told
    std::uint64_t lastWritten;
};

bool startsWithFigure(const std::string& text) {
    return !text.empty() && (text[0] == '$' || text[0] == '-' || (text[0] >= '0' && text[0] <= '9'));
}

void addCell(Segment& segment, const TextCell& cell) {
    if (!cell.told && (segment.firstUntold == 0 || cell.changed < segment.firstUntold)) segment.firstUntold = cell.changed;
    segment.lastWritten = std::max(segment.lastWritten, cell.written);
}

// The row's pieces of text, gaps shown as one blank; a label ending in ':' keeps its figure.
std::vector<Segment> segmentsOf(int row) {
    std::vector<Segment> segments;
    if (row < 0 || row >= static_cast<int>(rows.size())) return segments;
    const TextRow& line = rows[static_cast<std::size_t>(row)];
    std::vector<bool> textual = textualCells(line);
    int gap = 0;
    for (int column = 0; column < static_cast<int>(line.size()); ++column) {
        const TextCell& cell = line[static_cast<std::size_t>(column)];
        if (!textual[static_cast<std::size_t>(column)]) {
            ++gap;
            continue;
        }
        bool joins = !segments.empty() && gap < partingGap;
        if (!joins) segments.push_back(Segment{row, column, column, "", 0, 0});
        Segment& segment = segments.back();
        if (joins && gap > 0) segment.text += ' ';
        segment.text += cell.text;
        segment.end = column;
        addCell(segment, cell);
        gap = 0;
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

std::vector<Segment> allSegments() {
    std::vector<Segment> all;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        std::vector<Segment> onRow = segmentsOf(row);
        all.insert(all.end(), onRow.begin(), onRow.end());
    }
    return all;
}

/*** Telling ***/

void tellLine(const std::string& line) {
    if (std::find(untoldLines.begin(), untoldLines.end(), line) == untoldLines.end()) untoldLines.push_back(line);
}

// Tells what the cells hold and has not been told, in the order it was written.
void tellScreen() {
    std::vector<std::pair<std::uint64_t, std::string>> told;
    for (const Segment& segment : allSegments()) {
        if (segment.firstUntold != 0) told.emplace_back(segment.firstUntold, segment.text);
    }
    std::vector<std::uint64_t> figureChanged(figureWords.size(), 0);
    for (TextRow& line : rows) {
        for (TextCell& cell : line) {
            if (!cell.told && cell.figure >= 0) {
                std::uint64_t& first = figureChanged[static_cast<std::size_t>(cell.figure)];
                if (first == 0 || cell.changed < first) first = cell.changed;
            }
            cell.told = true;
        }
    }
    for (std::size_t k = 0; k < figureWords.size(); ++k) {
        if (figureChanged[k] != 0) told.emplace_back(figureChanged[k], figureWords[k]);
    }
    std::sort(told.begin(), told.end());
    for (const auto& [when, line] : told) tellLine(line);
}

/*** The question ***/

// The lines of the question last asked, and where they stand, so that a question asked again
// at the same field (after a rejected answer) is known while its lines stay on the screen.
struct Asked {
    int fieldColumn = -1;
    int fieldRow = -1;
    std::vector<Segment> lines;
};

Asked asked;

bool stillShown(const Asked& question) {
    if (question.fieldColumn != cursorColumn || question.fieldRow != cursorRow || question.lines.empty()) return false;
    for (const Segment& line : question.lines) {
        std::vector<Segment> now = segmentsOf(line.row);
        bool found = std::any_of(now.begin(), now.end(), [&](const Segment& segment) {
            return segment.start == line.start && segment.text == line.text;
        });
        if (!found) return false;
    }
    return true;
}

// The question is the text the game wrote last before it waits: the piece written last, with
// the pieces written just before it on the rows right above, starting at its column (a
// question over several rows, or a menu). Only text written since the wait before counts.
std::vector<Segment> lastWrittenBlock() {
    std::vector<Segment> recent;
    for (const Segment& segment : allSegments()) {
        if (segment.lastWritten > lastWait) recent.push_back(segment);
    }
    std::sort(recent.begin(), recent.end(),
              [](const Segment& a, const Segment& b) { return a.lastWritten > b.lastWritten; });
    std::vector<Segment> block;
    for (const Segment& segment : recent) {
        if (!block.empty() && (segment.row != block.back().row - 1 || segment.start != block.front().start)) break;
        block.push_back(segment);
    }
    std::reverse(block.begin(), block.end());
    return block;
}

// Whether a row of text goes on in the row below: it does not end a sentence or a label.
bool runsOn(const std::string& text) { return std::string_view(".:?!").find(text.back()) == std::string_view::npos; }

// Puts the question last in the entry, whether or not its rows were new. A sentence wrapped over
// several rows is told as the one line it is.
void askLast(std::vector<std::string>& lines, const std::vector<Segment>& question) {
    for (const Segment& row : question) lines.erase(std::remove(lines.begin(), lines.end(), row.text), lines.end());
    bool wrapped = std::all_of(question.begin(), question.end(), [](const Segment& row) { return runsOn(row.text); });
    std::string sentence;
    for (const Segment& row : question) {
        if (!wrapped) lines.push_back(row.text);
        sentence += (sentence.empty() ? "" : " ") + row.text;
    }
    if (wrapped && !sentence.empty()) lines.push_back(sentence);
}

}  // namespace

void setTranscriptListener(void (*told)(const TranscriptEntry& entry)) { listener = told; }

void startTranscript() {
    rows.clear();
    cursorColumn = cursorRow = savedColumn = savedRow = 0;
    writeClock = lastWait = 0;
    figureWords.clear();
    currentFigure = -1;
    untoldLines.clear();
    asked = Asked{};
}

void transcribeText(const char* bytes, std::size_t count) { write(bytes, count, false); }

void transcribeMove(int column, int row) {
    cursorColumn = std::clamp(column, 0, mostColumns);
    cursorRow = std::clamp(row, 0, mostRows - 1);
}

void transcribeClear(bool cursorHome) {
    tellScreen();
    rows.clear();
    figureWords.clear();
    asked = Asked{};
    if (cursorHome) cursorColumn = cursorRow = 0;
}

void transcribeSaveCursor() {
    savedColumn = cursorColumn;
    savedRow = cursorRow;
}

void transcribeRestoreCursor() {
    cursorColumn = savedColumn;
    cursorRow = savedRow;
}

void transcribeAnswer(const std::string& answer) {
    write(answer.data(), answer.size(), true);
    newLine();
    lastWait = writeClock;  // the answer belongs to the wait before: it is no part of the next question
}

void transcribeWait(TranscriptEntry::Wait wait) {
    std::vector<Segment> question;
    if (wait == TranscriptEntry::Question) question = stillShown(asked) ? asked.lines : lastWrittenBlock();
    tellScreen();
    TranscriptEntry entry{wait, untoldLines, ""};
    askLast(entry.lines, question);
    for (const Segment& row : question) entry.question += (entry.question.empty() ? "" : " ") + row.text;
    if (wait == TranscriptEntry::Question) asked = Asked{cursorColumn, cursorRow, question};
    if (wait == TranscriptEntry::Pause) {
        entry.lines.emplace_back(pauseRequest);
        entry.question = pauseRequest;
    }
    untoldLines.clear();
    lastWait = writeClock;
    if (listener != nullptr) listener(entry);
}

void beginFigure(const char* words) {
    figureWords.emplace_back(words);
    currentFigure = static_cast<int>(figureWords.size()) - 1;
}

void endFigure() { currentFigure = -1; }
