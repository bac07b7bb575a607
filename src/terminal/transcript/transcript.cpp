// The transcript (owner of what has been told): at each wait, the text of the model's cells
// (transcript_cells.cpp) not told yet, in the order it was written, then the question. Text
// written over in place is told in its last form only, text written again unchanged not again,
// and a screen cleared is told before it goes. A question answered from answers typed ahead has
// no wait of its own: it is told with its answer, in the entry of the next wait.

#include "terminal/transcript/transcript.h"

#include "colors.h"
#include "console/text_width.h"
#include "terminal/transcript/transcript_cells.h"

#include <algorithm>
#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::uint64_t lastWait = 0;  // the cells' clock at the wait before
std::vector<std::string> untoldLines;  // told by clears since the last wait, to go with its entry
void (*listener)(const TranscriptEntry&) = nullptr;
void (*answerListener)(const std::string&) = nullptr;

// The board's day counter, "DAY3 / 10", is read out as "day three ten": it is told in words.
std::string spoken(const std::string& line) {
    auto digitsEnd = [&](std::size_t from) {
        while (from < line.size() && line[from] >= '0' && line[from] <= '9') ++from;
        return from;
    };
    constexpr std::string_view day = "DAY";
    constexpr std::string_view of = " / ";
    if (!line.starts_with(day)) return line;
    std::size_t dayEnd = digitsEnd(day.size());
    if (dayEnd == day.size() || line.compare(dayEnd, of.size(), of) != 0) return line;
    std::size_t daysStart = dayEnd + of.size();
    if (daysStart == line.size() || digitsEnd(daysStart) != line.size()) return line;
    return "Day " + line.substr(day.size(), dayEnd - day.size()) + " of " + line.substr(daysStart);
}

// A line told already in this entry is not told twice (a banner drawn again after a clear).
void tell(const std::string& text) {
    std::string line = spoken(text);
    if (std::find(untoldLines.begin(), untoldLines.end(), line) == untoldLines.end()) untoldLines.push_back(line);
}

// Tells what the cells hold and has not been told.
void tellScreen() {
    for (const std::string& line : takeUntoldText()) tell(line);
}

// A question asked again answers the answer before it: what the game wrote since then is told
// even where it reads as before (a second wrong answer brings the same error to the same cells).
void tellRewritten() {
    std::vector<Segment> rewritten;
    for (const Segment& segment : allSegments(lastWait)) {
        if (segment.lastWritten > lastWait && segment.firstUntold == 0) rewritten.push_back(segment);
    }
    std::sort(rewritten.begin(), rewritten.end(),
              [](const Segment& a, const Segment& b) { return a.lastWritten < b.lastWritten; });
    for (const Segment& segment : rewritten) tell(segment.text);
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
    CellPlace field = cellCursor();
    if (question.fieldColumn != field.column || question.fieldRow != field.row || question.lines.empty()) return false;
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
    for (const Segment& segment : allSegments(lastWait)) {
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

// Puts the question last in the entry, whether or not its rows were new, with the answer it was
// given when one was typed ahead. A sentence wrapped over several rows is told as the one line
// it is.
void askLast(std::vector<std::string>& lines, const std::vector<Segment>& question, const std::string& answer = "") {
    for (const Segment& row : question) lines.erase(std::remove(lines.begin(), lines.end(), row.text), lines.end());
    bool wrapped = std::all_of(question.begin(), question.end(), [](const Segment& row) { return runsOn(row.text); });
    std::string sentence;
    for (const Segment& row : question) {
        if (!wrapped) lines.push_back(row.text);
        sentence += (sentence.empty() ? "" : " ") + row.text;
    }
    if (wrapped && !sentence.empty()) lines.push_back(sentence);
    if (!answer.empty() && !question.empty()) lines.back() += (lines.back().ends_with('$') ? "" : " ") + answer;
}

// The question the game asks now, once what it wrote before it is told: the one asked before,
// when it is asked again, with what the game wrote since the answer.
std::vector<Segment> takeQuestion() {
    bool askedAgain = stillShown(asked);
    std::vector<Segment> question = askedAgain ? asked.lines : lastWrittenBlock();
    if (askedAgain) tellRewritten();
    tellScreen();
    return question;
}

/*** Answers typed ahead ***/

constexpr char blanks[] = " \t\n\v\f\r";  // what a read of a word skips

// The word the game reads next from what is already typed, looked at without being taken; empty
// when only blanks are waiting, or nothing: then the game waits for the player.
std::string nextTypedWord(std::streambuf& typed) {
    std::streamsize waiting = typed.in_avail();
    if (waiting <= 0) return "";
    std::string ahead(static_cast<std::size_t>(waiting), '\0');
    std::streamsize got = typed.sgetn(ahead.data(), waiting);
    for (std::streamsize k = got; k > 0; --k) typed.sputbackc(ahead[static_cast<std::size_t>(k - 1)]);
    ahead.resize(static_cast<std::size_t>(std::max<std::streamsize>(got, 0)));
    std::size_t start = ahead.find_first_not_of(blanks);
    if (start == std::string::npos) return "";
    return ahead.substr(start, ahead.find_first_of(blanks, start) - start);
}

}  // namespace

void setTranscriptListener(void (*told)(const TranscriptEntry& entry)) { listener = told; }

void setAnswerListener(void (*answered)(const std::string& answer)) { answerListener = answered; }

void startTranscript() {
    startCells();
    lastWait = 0;
    untoldLines.clear();
    asked = Asked{};
}

// Without a listener (the game on a terminal) nothing is kept: nobody would be told it.
void transcribeText(const char* bytes, std::size_t count) {
    if (listener != nullptr) writeCells(bytes, count, false);
}

void transcribeMove(int column, int row) {
    if (listener != nullptr) moveCellCursor(column, row);
}

void transcribeClear(bool cursorHome) {
    if (listener == nullptr) return;
    tellScreen();
    clearCells(cursorHome);
    asked = Asked{};
}

void transcribeSaveCursor() {
    if (listener != nullptr) saveCellCursor();
}

void transcribeRestoreCursor() {
    if (listener != nullptr) restoreCellCursor();
}

// A bidirectional override or a control in an answer would turn or break the log's line around
// it: the answer goes on as the game shows a typed name.
void transcribeAnswer(const std::string& answer) {
    if (listener == nullptr) return;
    std::string shown = printableText(answer);
    writeCells(shown.data(), shown.size(), true);
    writeCells("\n", 1, true);
    lastWait = cellClock();  // the answer belongs to the wait before: it is no part of the next question
    if (answerListener != nullptr) answerListener(shown);
}

void transcribeAnswerWanted(std::streambuf& typed) {
    if (listener == nullptr) return;
    std::string answer = nextTypedWord(typed);
    if (answer.empty()) return;  // the game waits for it, and the wait tells the question
    std::vector<Segment> question = takeQuestion();
    askLast(untoldLines, question, printableText(answer));
    asked = Asked{cellCursor().column, cellCursor().row, question};
    lastWait = cellClock();
}

void transcribeWait(TranscriptEntry::Wait wait) {
    if (listener == nullptr) return;
    std::vector<Segment> question;
    if (wait == TranscriptEntry::Question) {
        question = takeQuestion();
    } else {
        tellScreen();
    }
    TranscriptEntry entry{wait, untoldLines, ""};
    askLast(entry.lines, question);
    for (const Segment& row : question) entry.question += (entry.question.empty() ? "" : " ") + row.text;
    if (wait == TranscriptEntry::Question) asked = Asked{cellCursor().column, cellCursor().row, question};
    if (wait == TranscriptEntry::Pause) {
        entry.lines.emplace_back(pauseRequest);
        entry.question = pauseRequest;
    }
    untoldLines.clear();
    lastWait = cellClock();
    listener(entry);
}

// Without a listener no banner is kept either.
void beginFigure(const char* words) {
    if (listener != nullptr) beginCellFigure(words);
}

void endFigure() {
    if (listener != nullptr) endCellFigure();
}
