// The ledger in the browser tab: the page is handed the header and then each row as its day
// ends (Module.ledgerRow), to show the days and to save them as the file --ledger writes.

#include "game/ledger.h"

#include <emscripten.h>

namespace {

// Decoded keeping the byte-order mark, which a decoder drops by default from the front of text.
EM_JS(void, jsLedgerRow, (const char* bytes, std::size_t count), {
    if (!Module.ledgerRow) return;
    Module.ledgerRow(new TextDecoder("utf-8", {ignoreBOM: true}).decode(HEAPU8.slice(bytes, bytes + count)));
});

void handToPage(const std::string& bytes) { jsLedgerRow(bytes.data(), bytes.size()); }

}  // namespace

// Each game in the page is a run of its own.
void startPageLedger() { startLedger(handToPage, 1, true); }
