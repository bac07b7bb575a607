// A ledger read back: the CSV the game writes, as it comes back from a student, often through a
// spreadsheet that saved it again (semicolons and decimal commas, numbers written anew, quotes
// added or taken away, the byte-order mark dropped or kept). papaparse splits the fields; this
// file knows the columns. Used by the teacher's page and by its check's worker, so it touches no
// page.
"use strict";

const ledgerColumns = ["run", "game", "seed", "name", "difficulty", "days", "goal", "day", "weather", "stand", "chore",
                       "event", "sugar_price", "water_price", "lemon_price", "sugar_bought", "water_bought",
                       "lemons_bought", "glass_price", "glasses_sold", "income", "start_cash", "cash", "answers"];
const textColumns = new Set(["name", "difficulty", "weather", "stand", "chore", "event", "answers"]);

// A number as a spreadsheet may have written it: "3.94", "3,94" (a decimal comma), "0.5" for
// "0.50", "1.234,50" or "1,234.50" with a thousands separator. A lone comma in a file that
// separates its fields with commas can only be a thousands separator. Empty is null; anything
// else that is no number is undefined.
function ledgerNumber(text, commaSeparated) {
    let plain = text.trim().replace(/[\s\u00a0\u202f]/g, "");
    if (plain === "") return null;
    const lastComma = plain.lastIndexOf(","), lastDot = plain.lastIndexOf(".");
    const decimalComma = lastComma > lastDot && !(lastDot < 0 && commaSeparated);
    plain = decimalComma ? plain.replace(/\./g, "").replace(",", ".") : plain.replace(/,/g, "");
    return /^[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)(e[-+]?[0-9]+)?$/i.test(plain) ? Number(plain) : undefined;
}

// A text field as the game wrote it: the apostrophe that kept a formula from running taken off,
// exactly one. A file saved with decimal commas turned an answer that was a number ("2.50") into
// "2,50"; it goes back to the point the player typed.
function ledgerText(text, column, decimalComma) {
    const unguarded = text.startsWith("'") ? text.slice(1) : text;
    return column === "answers" && decimalComma && /^-?[0-9]+,[0-9]+$/.test(unguarded) ? unguarded.replace(",", ".") : unguarded;
}

// Reads a ledger's text: { rows } with each row's fields by column (numbers as numbers, empty
// as null) and its `line`, the spreadsheet's row number (the header is row 1); or { error } with
// the reason it is no ledger.
function readLedger(text) {
    text = text.replace(/^\ufeff/, "");
    const parsed = Papa.parse(text, { delimitersToGuess: [",", ";", "\t"], skipEmptyLines: "greedy" });
    const table = parsed.data;
    if (table.length === 0) return { error: "it is empty" };
    const header = table[0].map(name => name.trim().toLowerCase());
    if (header.join() !== ledgerColumns.join()) return { error: "its first line is not a ledger's header" };
    if (table.length === 1) return { error: "it has no days" };
    const commaSeparated = parsed.meta.delimiter === ",";
    const numberAt = ledgerColumns.map((column, at) => textColumns.has(column) ? -1 : at).filter(at => at >= 0);
    const decimalComma = !commaSeparated
        && table.slice(1).some(fields => numberAt.some(at => /^-?[0-9]+,[0-9]+$/.test((fields[at] ?? "").trim())));
    const rows = [];
    for (let index = 1; index < table.length; index++) {
        const fields = table[index], line = index + 1;
        if (fields.length !== ledgerColumns.length) {
            return { error: `row ${line} has ${fields.length} fields, not ${ledgerColumns.length}` };
        }
        const row = { line };
        for (const [at, column] of ledgerColumns.entries()) {
            if (textColumns.has(column)) {
                row[column] = ledgerText(fields[at], column, decimalComma);
            } else {
                row[column] = ledgerNumber(fields[at], commaSeparated);
                if (row[column] === undefined) return { error: `row ${line}: ${column} is not a number` };
            }
        }
        for (const column of ["run", "game", "day", "days", "goal", "start_cash", "cash"]) {
            if (row[column] === null) return { error: `row ${line}: ${column} is empty` };
        }
        rows.push(row);
    }
    return { rows };
}

// The ledger's runs of the program, each with its games: a run is played again from its first
// seed and all its answers; each game is one line of the class table.
function ledgerRuns(rows) {
    const runs = [];
    for (const row of rows) {
        let run = runs.at(-1);
        if (!run || run.run !== row.run) runs.push(run = { run: row.run, seed: row.seed, rows: [], games: [] });
        run.rows.push(row);
        let game = run.games.at(-1);
        if (!game || game.game !== row.game) run.games.push(game = { game: row.game, rows: [] });
        game.rows.push(row);
    }
    return runs;
}

// The answers of a run as the keys that type them again: each line, then Enter.
function runKeys(run) {
    return run.rows.map(row => row.answers === "" ? "" : row.answers.split("\n").map(line => line + "\r").join("")).join("");
}

// Where two ledgers of one run first differ, field by field, numbers by their value: { line,
// day, column } in the file's terms, or null where every field agrees. A row missing from either
// differs in its day.
function firstDifference(fileRows, playedRows) {
    const count = Math.max(fileRows.length, playedRows.length);
    for (let index = 0; index < count; index++) {
        const file = fileRows[index], played = playedRows[index];
        if (!file || !played) {
            const line = file ? file.line : (fileRows.at(-1)?.line ?? 1) + 1;
            return { line, day: (file ?? played).day, column: "day" };
        }
        for (const column of ledgerColumns) {
            if (file[column] !== played[column]) return { line: file.line, day: file.day, column };
        }
    }
    return null;
}

// A text that starts as a formula would gets an apostrophe in front, as the game's own ledger
// does, so that a spreadsheet shows it as text.
function guarded(text) {
    return /^[=+\-@\t\r']/.test(text) ? "'" + text : text;
}

// One CSV line (CRLF-ended) of the given fields, quoted where they must be.
function csvLine(fields) {
    return Papa.unparse([fields], { newline: "\r\n", quotes: false }) + "\r\n";
}

if (typeof module === "object") module.exports = { readLedger, ledgerRuns, runKeys, firstDifference };
