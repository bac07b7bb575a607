// The transcript: what the screen has shown, told as lines for a player who cannot see it. At
// each point where the game waits for the player (a question, a pause, the end) it holds the text
// that has appeared since the wait before, in the order the game wrote it, the question or pause
// last. The console functions feed it what they are given (text, cursor moves, clears); the page
// of the browser shows its entries, --screen-reader prints them.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

struct TranscriptEntry {
    enum Wait { Question, Pause, End };
    Wait wait;
    std::vector<std::string> lines;  // in reading order, the question or pause last
    std::string question;            // the question or pause waited at, one line; empty at the end
};

// Who is handed each entry, at its wait (null: nobody, and nothing is kept). Kept when the console
// is installed again.
void setTranscriptListener(void (*told)(const TranscriptEntry& entry));
// Who is handed each answer the game takes (null: nobody). Only heard with a transcript listener.
void setAnswerListener(void (*answered)(const std::string& answer));

// What the console functions are given, in the order they are given it.
void startTranscript();  // a blank screen, nothing told yet
void transcribeText(const char* bytes, std::size_t count);
void transcribeMove(int column, int row);
void transcribeClear(bool cursorHome);
void transcribeSaveCursor();
void transcribeRestoreCursor();
// The answer as the player took it with Enter, echoed at the cursor: already heard, never told
// in an entry. The answer listener is handed it as the game shows typed text (printableText), for
// a log that shows each answer after its question.
void transcribeAnswer(const std::string& answer);
// The game reads an answer next, from `typed`. When one is typed ahead and waiting there, the
// game does not wait: the question is told then, with the answer it takes.
void transcribeAnswerWanted(std::streambuf& typed);
// The game waits: the entry since the last wait goes to the listener.
void transcribeWait(TranscriptEntry::Wait wait);

// What a pause asks, the last line of its entry.
inline constexpr char pauseRequest[] = "Press any key to continue . . .";
