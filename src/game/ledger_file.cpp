// --ledger FILE: the ledger kept in a file the student keeps for the term, a run appended each
// time. The file is checked and opened before the game starts, so a refusal comes before the
// title; each row is flushed as its day ends, so every finished day survives Ctrl-C.

#include "game/ledger.h"

#include "console/text_width.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr char programName[] = "sweetsipcorner";

std::FILE* ledgerFile = nullptr;

void writeToFile(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), ledgerFile);
    std::fflush(ledgerFile);
}

int refuse(std::FILE* err, const char* path, const std::string& reason) {
    std::fprintf(err, "%s: cannot keep the ledger in '%s': %s\n", programName, printableText(path).c_str(),
                 reason.c_str());
    return 2;
}

// The whole file, or false with errno set.
bool readWhole(std::FILE* file, std::string& text) {
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
    return std::ferror(file) == 0;
}

// Whether the text starts with the ledger's byte-order mark and header, as a line of its own.
bool isLedger(const std::string& text) {
    std::string header = ledgerHeader.substr(0, ledgerHeader.size() - 2);  // without its line end
    if (!text.starts_with(header)) return false;
    return text.size() == header.size() || text[header.size()] == '\r' || text[header.size()] == '\n';
}

// How a ledger ends: the run of its last row with one, and whether a quoted field was left open
// (a row cut short). Records end at a line end outside quotes; a run is the first field.
struct LedgerEnd {
    int lastRun = 0;
    bool inQuotes = false;
};

LedgerEnd ledgerEnd(const std::string& text) {
    LedgerEnd end;
    std::string first;
    bool inFirstField = true;
    auto endRecord = [&] {
        bool digits = !first.empty() && first.size() < 10 && first.find_first_not_of("0123456789") == std::string::npos;
        if (digits) end.lastRun = std::stoi(first);
        first.clear();
        inFirstField = true;
    };
    for (std::size_t at = ledgerHeader.size(); at < text.size(); ++at) {
        char character = text[at];
        if (character == '"') {
            end.inQuotes = !end.inQuotes;  // a doubled quote turns it off and on again
        } else if (!end.inQuotes && character == '\n') {
            endRecord();
        } else if (!end.inQuotes && character == ',') {
            inFirstField = false;
        } else if (inFirstField && character != '\r') {
            first += character;
        }
    }
    endRecord();
    return end;
}

}  // namespace

int openLedgerFile(const char* path, std::FILE* err) {
    std::string text;
    std::FILE* existing = std::fopen(path, "rb");
    if (existing == nullptr && errno != ENOENT) return refuse(err, path, std::strerror(errno));
    if (existing != nullptr) {
        bool read = readWhole(existing, text);
        int readError = errno;
        std::fclose(existing);
        if (!read) return refuse(err, path, std::strerror(readError));
        if (!text.empty() && !isLedger(text)) {
            return refuse(err, path, "it is not a ledger of this game (it does not start with the ledger's header), so it is left as it is");
        }
    }
    ledgerFile = std::fopen(path, "ab");
    if (ledgerFile == nullptr) return refuse(err, path, std::strerror(errno));
    bool newLedger = text.empty();
    LedgerEnd end = newLedger ? LedgerEnd{} : ledgerEnd(text);
    // A row cut short (the machine went off as it was written) does not run into the first new one.
    if (end.inQuotes) writeToFile("\"");
    if (!newLedger && (end.inQuotes || text.back() != '\n')) writeToFile("\r\n");
    if (newLedger) writeToFile(ledgerHeader);
    if (std::ferror(ledgerFile) != 0) return refuse(err, path, std::strerror(errno));
    startLedger(writeToFile, end.lastRun + 1, false);
    return 0;
}
