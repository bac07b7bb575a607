// The teacher's page's check, in a worker of its own so the page keeps answering: a run of a
// ledger is played again by the game itself (the same WebAssembly, with the run's seed and no
// flags), its answers handed over as replayed keys, so the game skips its sleeps and draws
// nowhere. The rows it writes are then held to the file's, field by field.
//
// Asked { id, seed, keys, rows } (the run's seed, its answers as keys, the file's rows of the
// run); answers { id, difference } (null where every field agrees) or { id, error }.
"use strict";

// The site's files carry the build in their names ("?v=..."), as this worker's own does.
const build = self.location.search;
importScripts("papaparse.min.js" + build, "ledger_file.js" + build, "sweetsipcorner.js" + build);
const gameCode = WebAssembly.compileStreaming(fetch("sweetsipcorner.wasm" + build))
    .catch(() => fetch("sweetsipcorner.wasm" + build).then(response => response.arrayBuffer()).then(WebAssembly.compile));

// What the game needs of a terminal, showing nothing: it takes every frame and is never typed in.
function unseenTerminal() {
    return {
        rows: 27, cols: 80, options: {},
        buffer: { active: { cursorX: 0, cursorY: 0 } },
        onData: () => ({ dispose() {} }),
        write: (data, drawn) => drawn && drawn(),
    };
}

// The ledger the game writes, played from `keys` under `seed`, once it has taken every key (or
// its run is over). The answers are lines only: the key that ended each pause is not in a
// ledger, so one is given at every pause.
function playAgain(seed, keys) {
    return new Promise((resolve, reject) => {
        let ledger = "", over = false;
        const finish = () => {
            if (over) return;
            over = true;
            resolve(ledger);
        };
        const game = {
            terminal: unseenTerminal(),
            arguments: ["--seed", String(seed)],
            replayKeys: keys,
            ledgerRow: text => { ledger += text; },
            onTranscript: (entry, question, kind) => {
                if (kind === "pause" && game.replaying) game.replayKeys = " " + game.replayKeys;
            },
            onExit: finish,
            print: () => {},
            printErr: () => {},
            instantiateWasm: (imports, receive) => {
                gameCode.then(code => WebAssembly.instantiate(code, imports).then(instance => receive(instance, code)))
                        .catch(reject);
                return {};
            },
        };
        createSweetsip(game).catch(reject);
        // The replay never gives the worker back while keys remain: once it does, the game has
        // taken them all and waits for more.
        const played = () => game.replaying === false && game.waitingForKeys ? finish() : over || setTimeout(played, 0);
        setTimeout(played, 0);
    });
}

// The played rows stand where the file's run stands: a run and a game numbered as the file
// numbers them (the page plays each run as run 1).
function asFiled(played, fileRows) {
    const firstGame = fileRows[0].game;
    return played.map(row => ({ ...row, run: fileRows[0].run, game: row.game - 1 + firstGame }));
}

self.onmessage = async ({ data: { id, seed, keys, rows } }) => {
    try {
        const read = readLedger(await playAgain(seed, keys));
        if (read.error && read.error !== "it has no days") throw new Error("the game wrote no ledger: " + read.error);
        postMessage({ id, difference: firstDifference(rows, asFiled(read.rows ?? [], rows)) });
    } catch (error) {
        postMessage({ id, error: String(error && error.message || error) });
    }
};
