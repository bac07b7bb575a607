// The ledger in the browser tab: the page is handed the header and then each row as its day
// ends (Module.ledgerRow), to show the days and to save them as the file --ledger writes.

#include "game/ledger.h"

#include <emscripten.h>

namespace {

EM_JS(void, jsLedgerRow, (const char* bytes, std::size_t count), {
    if (Module.ledgerRow) Module.ledgerRow(UTF8ToString(bytes, count));
});

void handToPage(const std::string& bytes) { jsLedgerRow(bytes.data(), bytes.size()); }

}  // namespace

// Each game in the page is a run of its own.
void startPageLedger() { startLedger(handToPage, 1, true); }
