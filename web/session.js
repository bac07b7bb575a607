// The game kept in the tab: a reload, or a tab the browser threw away while the phone was
// locked, comes back to the wait the player left. The tab's session storage holds the game's
// address (its number and class settings) and the keys the game took; at the next load of that
// address the page hands the keys to the game (Module.replayKeys), which plays them again at
// once. Play again and New game start afresh; nothing outlives the tab's session.
"use strict";

const keptGameName = "sweetsipcorner-game";

// The keys the game at this address (its query) took before, or "".
function keptKeys(address) {
    try {
        const kept = JSON.parse(sessionStorage.getItem(keptGameName));
        return kept && kept.address === address && typeof kept.keys === "string" ? kept.keys : "";
    } catch {
        return "";  // nothing kept, or no storage here
    }
}

function keepKeys(address, keys) {
    try {
        sessionStorage.setItem(keptGameName, JSON.stringify({ address, keys }));
    } catch {
        // no storage here (or full): a reload starts the game afresh
    }
}

function forgetKeptGame() {
    try {
        sessionStorage.removeItem(keptGameName);
    } catch {
        // no storage here: nothing was kept
    }
}
