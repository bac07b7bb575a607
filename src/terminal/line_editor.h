// Keys and line editing as pure functions over the bytes a keyboard sends: where one key ends,
// and what each key does to the answer being typed. Reading the keys and showing the echo
// belong to the keyboard (keyboard.cpp); nothing here touches the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The length in bytes of the first key: an escape sequence (arrows, function keys, Home/End,
// paste markers), a UTF-8 character, or a single byte. 0 while the bytes are only the start of
// a key and more may follow; once `complete`, whatever is there makes a key.
std::size_t keyLength(std::string_view bytes, bool complete);

// The most bytes an answer holds; characters typed beyond are dropped until it is edited.
constexpr std::size_t longestAnswer = 4096;

// The answer being typed: a plain buffer, edited only at its end.
struct LineEditor {
    std::string line;                 // the bytes as the game will get them
    std::vector<std::size_t> starts;  // where each character of the line starts
};

// What a key did, for the terminal to show.
struct LineEdit {
    enum Kind {
        Nothing,     // an ignored key
        Echo,        // a character went onto the line: show `echo` at the cursor
        Erase,       // the last `erased` characters went from the line
        Enter,       // the line is finished
        EndOfInput,  // Ctrl-D on an empty line
        Redraw,      // Ctrl-L: draw the whole screen again
    };
    Kind kind = Nothing;
    std::string echo;
    std::size_t erased = 0;
};

// Applies one key, as split by keyLength, to the line.
LineEdit editLine(LineEditor& editor, std::string_view key);

// Lines as a pipe or a file brings them, read in blocks: each line's text is kept to
// longestAnswer bytes, as a typed answer is, and the rest of it up to its newline is dropped, so
// a flood without a newline never grows what is held.
struct PipedLines {
    std::string bytes;         // read and kept, not yet taken
    std::size_t openText = 0;  // bytes kept of the last line, not yet ended
};

// Keeps what was read.
void addPipedBytes(PipedLines& lines, const char* bytes, std::size_t count);
// Takes the first whole line, newline included, a carriage return before the newline taken
// off (CR LF ends a line as LF does); empty while none is whole. Once the input has `ended`,
// what is left makes the last line, without a newline.
std::string takePipedLine(PipedLines& lines, bool ended);
// Hands over the front of a line, at most `capacity` bytes of it, into the console's buffer and
// takes it off the line: a line longer than one read is handed over in pieces. The bytes given.
long handOver(std::string& line, char* buffer, std::size_t capacity);
// Who is told each line as its first piece is handed over: the whole line as the game will
// read it, without its newline (null: nobody). Every way of reading lines hands them over here,
// so this hears each answer the game reads, typed, piped or given by the game itself.
void setLineListener(void (*heard)(const std::string& line));
