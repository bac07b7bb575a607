// The teacher's page, its second half: the class's ledgers, picked or dropped, read here and
// nowhere else; one line of the class table for each game in them, a chart of each game's cash,
// and each run checked by playing it again (check_worker.js). The table saves as a CSV.
"use strict";

const fileInput = document.getElementById("files");
const skipped = document.getElementById("skipped");
const results = document.getElementById("results");
const classTable = document.getElementById("class-table");
const build = new URL(document.currentScript.src).search;  // the build the site's files are named by

// The class table's columns: the game's field, its heading, numbers or words, and how a cell shows it.
const dollars = value => (value < 0 ? "-$" : "$") + Math.abs(value).toFixed(2);
const boardColumns = [
    { key: "name", heading: "Name" },
    { key: "seed", heading: "Game number", number: true, show: seed => seed ?? "none" },
    { key: "difficulty", heading: "Difficulty" },
    { key: "days", heading: "Days", number: true },
    { key: "goal", heading: "Goal", number: true, show: goal => "$" + goal },
    { key: "start", heading: "Starting cash", number: true, show: dollars },
    { key: "final", heading: "Final cash", number: true, show: dollars },
    { key: "profit", heading: "Profit", number: true, show: dollars },
    { key: "result", heading: "Won or lost" },
    { key: "check", heading: "Check" },
    { key: "file", heading: "File" },
];
const games = [];  // one for each game read, in the order read
const readTexts = new Set();  // each file's text once, however often it is picked
let sortedBy = { key: "profit", descending: true };

/*** Reading the files ***/

// A spreadsheet may have saved the file in its own code page rather than UTF-8.
function decoded(bytes) {
    try {
        return new TextDecoder("utf-8", { fatal: true }).decode(bytes);
    } catch {
        return new TextDecoder("windows-1252").decode(bytes);
    }
}

function skip(file, reason) {
    const line = document.createElement("p");
    line.textContent = `${file.name} is skipped: ${reason}.`;
    skipped.append(line);
}

// Whether a game got to its end: its last day played (not closed), or the stand closed for good.
function gameResult(rows, days, goal) {
    const last = rows.at(-1);
    const lostStand = last.stand === "open" && last.glasses_sold === null;
    if (lostStand) return "lost";
    if (last.stand !== "open" || last.day < days) return "not finished";
    return Math.round(last.cash * 100) >= Math.round(goal * 100) ? "won" : "lost";
}

async function readFiles(files) {
    for (const file of files) {
        const text = decoded(await file.arrayBuffer());
        if (readTexts.has(text)) {
            skip(file, "it was read already");
            continue;
        }
        const read = readLedger(text);
        if (read.error) {
            skip(file, `it is not a ledger (${read.error})`);
            continue;
        }
        readTexts.add(text);
        for (const run of ledgerRuns(read.rows)) {
            const runGames = run.games.map(({ rows }) => {
                const first = rows[0], last = rows.at(-1);
                const game = {
                    name: first.name, seed: first.seed, difficulty: first.difficulty, days: first.days, goal: first.goal,
                    start: first.start_cash, final: last.cash, profit: Math.round((last.cash - first.start_cash) * 100) / 100,
                    result: gameResult(rows, first.days, first.goal), check: "checking", file: file.name, rows,
                };
                games.push(game);
                return game;
            });
            checkRun(run, runGames);
        }
    }
    showClass();
}

fileInput.addEventListener("change", () => {
    readFiles([...fileInput.files]).finally(() => { fileInput.value = ""; });
});
// Files dropped anywhere on the page are read; the page shows where they will land meanwhile.
document.addEventListener("dragover", event => {
    if (!event.dataTransfer.types.includes("Files")) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = "copy";
    document.body.classList.add("dropping");
});
document.addEventListener("dragleave", event => {
    if (event.relatedTarget === null) document.body.classList.remove("dropping");
});
document.addEventListener("drop", event => {
    event.preventDefault();
    document.body.classList.remove("dropping");
    readFiles([...event.dataTransfer.files]);
});

/*** The check, in workers beside the page ***/

const checkers = [];
const waitingChecks = [];  // { seed, keys, rows, games } not yet asked
const askedChecks = new Map();  // id: the check a worker plays now
let nextCheckId = 1;
window.checksLeft = 0;  // the checks asked and not answered (the tests and the benchmark wait on it)

function checkRun(run, runGames) {
    if (run.seed === null) {
        for (const game of runGames) game.check = "cannot be checked: no seed";
        return;
    }
    waitingChecks.push({ seed: run.seed, keys: runKeys(run), rows: run.rows, games: runGames });
    window.checksLeft++;
    if (checkers.length === 0) startCheckers();
    for (const checker of checkers) if (!checker.busy && !checker.broken) askNext(checker);
    if (checkers.every(each => each.broken)) {
        for (const waiting of waitingChecks.splice(0)) settle(waiting, null, "the game could not be loaded");
    }
}

// One worker for each core but the page's own, at least one.
function startCheckers() {
    const count = Math.max(1, Math.min(4, (navigator.hardwareConcurrency || 2) - 1));
    for (let k = 0; k < count; k++) {
        const checker = { worker: new Worker("check_worker.js" + build), busy: false };
        checker.worker.onmessage = ({ data }) => answered(checker, data);
        checker.worker.onerror = () => {
            checker.broken = true;
            if (checker.busy) answered(checker, { id: checker.id, error: "the game could not be loaded" });
        };
        checkers.push(checker);
    }
}

function askNext(checker) {
    const check = waitingChecks.shift();
    checker.busy = Boolean(check);
    if (!check) return;
    checker.id = nextCheckId++;
    askedChecks.set(checker.id, check);
    checker.worker.postMessage({ id: checker.id, seed: check.seed, keys: check.keys, rows: check.rows });
}

// A run's answer: each game in it is checked up to the first difference; the game that holds
// it, and any after it, do not match.
function settle(check, difference, error) {
    window.checksLeft--;
    for (const game of check.games) {
        if (error) game.check = `cannot be checked: ${error}`;
        else if (!difference || difference.line > game.rows.at(-1).line) game.check = "checked";
        else game.check = `does not match: row ${difference.line} (day ${difference.day}), ${difference.column}`;
    }
}

// Checks answered within a frame are shown together.
let showDue = false;
function showSoon() {
    if (showDue) return;
    showDue = true;
    requestAnimationFrame(() => {
        showDue = false;
        showClass();
    });
}

function answered(checker, { id, difference, error }) {
    const check = askedChecks.get(id);
    if (!check) return;
    askedChecks.delete(id);
    settle(check, difference, error);
    if (!checker.broken) askNext(checker);
    else if (checkers.every(each => each.broken)) {
        for (const waiting of waitingChecks.splice(0)) settle(waiting, null, "the game could not be loaded");
    }
    showSoon();
}

/*** The class table, its chart and its CSV ***/

function sortedGames() {
    const column = boardColumns.find(each => each.key === sortedBy.key);
    const order = (a, b) => {
        const x = a[column.key], y = b[column.key];
        if (x === y) return 0;
        if (x === null || x === undefined) return 1;
        if (y === null || y === undefined) return -1;
        const compared = column.number ? x - y : String(x).localeCompare(String(y));
        return sortedBy.descending ? -compared : compared;
    };
    return games.map((game, index) => [game, index]).sort(([a, i], [b, j]) => order(a, b) || i - j).map(([game]) => game);
}

// A column's heading sorts by it; sorted by it already, the other way round.
function sortBy(key) {
    const column = boardColumns.find(each => each.key === key);
    sortedBy = { key, descending: sortedBy.key === key ? !sortedBy.descending : Boolean(column.number) };
    showClass();
    classTable.querySelector(`th[data-key="${key}"] button`).focus();
}

function showTable() {
    const headings = boardColumns.map(column => {
        const heading = document.createElement("th");
        heading.scope = "col";
        heading.dataset.key = column.key;
        if (sortedBy.key === column.key) heading.setAttribute("aria-sort", sortedBy.descending ? "descending" : "ascending");
        const button = document.createElement("button");
        button.type = "button";
        button.textContent = column.heading;
        button.addEventListener("click", () => sortBy(column.key));
        heading.append(button);
        return heading;
    });
    classTable.tHead.rows[0].replaceChildren(...headings);
    const lines = sortedGames().map(game => {
        const line = document.createElement("tr");
        for (const column of boardColumns) {
            const cell = document.createElement(column.key === "name" ? "th" : "td");
            if (column.key === "name") cell.scope = "row";
            const value = game[column.key];
            cell.textContent = column.show ? column.show(value) : value;
            if (column.number) cell.className = "number";
            if (column.key === "check") cell.className = game.check === "checked" ? "checked" : game.check.startsWith("does not") ? "mismatch" : "";
            line.append(cell);
        }
        return line;
    });
    classTable.tBodies[0].replaceChildren(...lines);
    const column = boardColumns.find(each => each.key === sortedBy.key);
    document.getElementById("class-caption").textContent =
        `The class: ${games.length} ${games.length === 1 ? "game" : "games"}, sorted by ${column.heading.toLowerCase()}` +
        ` (${sortedBy.descending ? "most" : "least"} first). Each heading sorts by its column.`;
}

// Each game's cash at the end of each day (the last row of a day closed and played again).
function showChart() {
    const lines = games.map(game => {
        const byDay = new Map(game.rows.map(row => [row.day, row.cash]));
        return { name: `${game.name} (game ${game.seed ?? "unnumbered"})`, points: [...byDay] };
    });
    const goals = [...new Set(games.map(game => game.goal))];
    const chart = cashChart({
        lines, goals, days: Math.max(...games.map(game => game.days)),
        label: `Chart of the cash at the end of each day of ${games.length} ${games.length === 1 ? "game" : "games"}, with the goal; the class table holds their figures.`,
    });
    const names = document.createElement("ul");
    names.className = "chart-names";
    for (const line of lines) {
        const name = document.createElement("li");
        const swatch = document.createElement("span");
        swatch.style.background = line.colour;
        name.append(swatch, line.name);
        names.append(name);
    }
    const figure = document.getElementById("class-chart");
    figure.replaceChildren(figure.querySelector("figcaption"), chart, names);
}

// The table and the chart as the games stand; data-checking on the table tells how many checks
// were still to come when it was drawn.
function showClass() {
    results.hidden = games.length === 0;
    if (games.length === 0) return;
    showTable();
    showChart();
    classTable.dataset.checking = window.checksLeft;
}

// The table as shown, as a CSV a spreadsheet opens: UTF-8 with its byte-order mark, CRLF, plain
// numbers, and text guarded against running as a formula.
function classTableCsv() {
    const header = ["name", "game", "difficulty", "days", "goal", "starting_cash", "final_cash", "profit", "result", "check", "file"];
    const money = value => value.toFixed(2);
    const lines = sortedGames().map(game => [guarded(game.name), game.seed ?? "", guarded(game.difficulty), game.days, game.goal,
                                             money(game.start), money(game.final), money(game.profit), game.result,
                                             guarded(game.check), guarded(game.file)]);
    return "\ufeff" + csvLine(header) + lines.map(csvLine).join("");
}

document.getElementById("download-table").addEventListener("click", () => {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([classTableCsv()], { type: "text/csv" }));
    link.download = "sweetsipcorner-class.csv";
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
});
