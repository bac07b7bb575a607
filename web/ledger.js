// The game page's Ledger: below the terminal, the game's rows as they come (Module.ledgerRow),
// one table line for each day that ends and a chart of the cash, with Download ledger (the
// game's bytes as they came, the file --ledger writes) and Print. The CSV reader and the chart
// load with the first row, so the game starts no later for them.
"use strict";

const ledgerSection = document.getElementById("ledger");
const ledgerTable = document.getElementById("ledger-table");
const ledgerBuild = new URL(document.currentScript.src).search;  // the build the site's files are named by
let gameLedger = "";  // this game's ledger so far: the header and each row, as the game wrote them
let ledgerSeed = "";  // the game's number, which names its file
let ledgerReader = null;  // resolves once the CSV reader and the chart have loaded

function loadScript(name) {
    return new Promise((resolve, reject) => {
        const script = document.createElement("script");
        script.src = name + ledgerBuild;
        script.onload = resolve;
        script.onerror = reject;
        document.head.append(script);
    });
}

// The game's bytes: the header starts a new run (a game played anew, or again from the page),
// whose rows follow. The file starts with the byte-order mark, whether or not the text handed
// over still holds it.
function takeLedgerRow(text) {
    if (/^\ufeff?run,game,/.test(text)) {
        gameLedger = text.startsWith("\ufeff") ? text : "\ufeff" + text;
        ledgerSection.hidden = true;
        return;
    }
    gameLedger += text;
    ledgerReader ??= Promise.all(["papaparse.min.js", "chart.js"].map(loadScript)).then(() => loadScript("ledger_file.js"));
    ledgerReader.then(showLedger, () => {});
}

const bought = row => row.stand === "closed" ? ""
    : [["sugar", row.sugar_bought], ["water", row.water_bought], ["lemons", row.lemons_bought]]
        .filter(([, amount]) => amount).map(([what, amount]) => `${amount} ${what}`).join(", ") || "nothing";
const money = value => value === null ? "" : (value < 0 ? "-$" : "$") + Math.abs(value).toFixed(2);
const ledgerCells = [row => row.day, row => row.weather, row => row.stand, row => row.chore, bought,
                     row => money(row.glass_price), row => row.glasses_sold ?? "", row => money(row.income), row => money(row.cash)];

function showLedger() {
    const read = readLedger(gameLedger);
    if (read.error) return;
    const rows = read.rows, first = rows[0];
    ledgerSeed = first.seed ?? "";
    document.getElementById("ledger-caption").textContent =
        `Game ${ledgerSeed}: ${first.name}, a goal of $${first.goal} in ${first.days} ${first.days === 1 ? "day" : "days"}`
        + ` (${first.difficulty})`;
    ledgerTable.tBodies[0].replaceChildren(...rows.map(row => {
        const line = document.createElement("tr");
        ledgerCells.forEach((cell, index) => {
            const shown = document.createElement(index === 0 ? "th" : "td");
            if (index === 0) shown.scope = "row";
            shown.textContent = cell(row);
            line.append(shown);
        });
        return line;
    }));
    const cashByDay = [...new Map(rows.map(row => [row.day, row.cash]))];
    const sold = rows.filter(row => row.glasses_sold !== null).map(row => [row.day, row.glasses_sold]);
    const last = rows.at(-1);
    const chart = cashChart({
        lines: [{ name: first.name, points: cashByDay }], goals: [first.goal], bars: sold, days: first.days,
        label: `Chart of ${first.name}'s cash at the end of each day, ${money(last.cash)} after day ${last.day}, `
             + `against the goal of $${first.goal}, with the glasses sold each day as bars.`,
    });
    const figure = document.getElementById("ledger-chart");
    figure.replaceChildren(figure.querySelector("figcaption"), chart);
    ledgerSection.hidden = false;
}

document.getElementById("download-ledger").addEventListener("click", () => {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([gameLedger], { type: "text/csv" }));
    link.download = `sweetsipcorner-game-${ledgerSeed || "unnumbered"}.csv`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
});
document.getElementById("print-ledger").addEventListener("click", () => print());
