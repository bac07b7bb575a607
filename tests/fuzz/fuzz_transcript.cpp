// Drives the transcript with arbitrary steps, as the console functions would give them: text of
// any bytes (line ends, form feeds, tabs, broken UTF-8), cursor moves anywhere, clears, saved
// and restored cursors, banners begun and ended (a clear between them too), answers, answers
// typed ahead and waits. After every step the cells must hold their invariants: the cursor within
// the rows, every segment within its row's cells, trimmed and never empty; every entry told must
// end with what it waits at. Nothing may crash, hang or raise a sanitizer report.

#include "colors.h"
#include "terminal/transcript/transcript.h"
#include "terminal/transcript/transcript_cells.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The banners the game draws, told as their words.
constexpr const char* bannerWords[] = {"NEXT DAY", "WEATHER FORECAST", "OPEN", "YOU WIN", "YOU LOSE"};

void check(bool holds) {
    if (!holds) __builtin_trap();
}

bool trimmed(const std::string& text) { return !text.empty() && text.front() != ' ' && text.back() != ' '; }

void checkEntry(const TranscriptEntry& entry) {
    for (const std::string& line : entry.lines) check(trimmed(line));
    if (entry.wait == TranscriptEntry::Pause) {
        check(!entry.lines.empty() && entry.lines.back() == pauseRequest && entry.question == pauseRequest);
    } else if (entry.wait == TranscriptEntry::Question && !entry.question.empty()) {
        check(!entry.lines.empty() && entry.question.ends_with(entry.lines.back()));
    }
}

void checkCursor() {
    CellPlace cursor = cellCursor();
    check(cursor.column >= 0 && cursor.column <= mostCellColumns);
    check(cursor.row >= 0 && cursor.row < mostCellRows);
}

// Reading every row back costs far more than a step: a broken cell stays broken, so this runs at
// every eighth step and at the end.
void checkSegments() {
    std::uint64_t now = cellClock();
    for (int row = 0; row < mostCellRows; ++row) {
        int lastEnd = -1;
        for (const Segment& segment : segmentsOf(row)) {
            check(segment.row == row);
            check(segment.start > lastEnd && segment.start <= segment.end && segment.end < mostCellColumns);
            check(trimmed(segment.text));
            check(segment.firstUntold <= now && segment.lastWritten <= now);
            lastEnd = segment.end;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    setTranscriptListener(checkEntry);
    startTranscript();
    int steps = 0;
    while (input.remaining_bytes() > 0 && ++steps <= 1000) {
        switch (input.ConsumeIntegralInRange(0, 10)) {
        case 0:
        case 1: {
            std::string text = input.ConsumeRandomLengthString(600);
            transcribeText(text.data(), text.size());
            break;
        }
        case 2: {
            int column = input.ConsumeIntegralInRange(-2, 300);
            int row = input.ConsumeBool() ? input.ConsumeIntegralInRange(-2, 30) : input.ConsumeIntegral<int>();
            transcribeMove(column, row);
            break;
        }
        case 3:
            transcribeClear(input.ConsumeBool());
            break;
        case 4:
            transcribeSaveCursor();
            break;
        case 5:
            transcribeRestoreCursor();
            break;
        case 6:
            beginFigure(input.PickValueInArray(bannerWords));
            break;
        case 7:
            endFigure();
            break;
        case 8:
            transcribeAnswer(input.ConsumeRandomLengthString(300));
            break;
        case 9: {
            std::stringbuf typed(input.ConsumeRandomLengthString(100));
            transcribeAnswerWanted(typed);
            break;
        }
        case 10:
            transcribeWait(input.PickValueInArray({TranscriptEntry::Question, TranscriptEntry::Pause,
                                                   TranscriptEntry::End}));
            break;
        }
        checkCursor();
        if (steps % 8 == 0) checkSegments();
    }
    checkSegments();
    endFigure();
    setTranscriptListener(nullptr);
    return 0;
}
