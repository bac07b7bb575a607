#!/usr/bin/env bash
# A real spreadsheet reads the ledger: LibreOffice Calc, headless, converts a ledger that
# --ledger wrote to a workbook (flat OpenDocument), in which every figure is a number, every
# text a piece of text, and a name typed as a formula stays text. The same ledger with the
# name's guarding apostrophe taken off makes Calc build the formula: the guard is what stops it.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/check_helpers.sh
command -v soffice >/dev/null || fail "LibreOffice (soffice) is missing: install libreoffice-calc-nogui"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

native=build
quietly cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DSWEETSIP_TESTS=ON
quietly cmake --build "$native" -j "$(nproc 2>/dev/null || echo 2)" --target sweetsipcorner

# Two days of seed 42 and a second game: a closed day, the paper route with purchases, a chore,
# and a name that a spreadsheet would run as a formula.
printf 'no\n=HYPERLINK("x")\n2\n12.5\neasy\nyes\nno\n5\n1 2 3\n30\nno\n1\n0 0 0\n300\nyes\n1\n5\nHard\nno\n2\n0 0 0\n20\nno\n' |
    "$native/sweetsipcorner" --seed 42 --ledger "$scratch/ledger.csv" >/dev/null || fail "the game with --ledger ended with status $?"
sed "s/\"'=HYPERLINK/\"=HYPERLINK/" "$scratch/ledger.csv" >"$scratch/unguarded.csv"

# Comma-separated, quoted with ", UTF-8, from the first line, read as in the United States
# (a dot before the decimals); a profile of its own, removed afterwards.
quietly env HOME="$scratch" soffice -env:UserInstallation="file://$scratch/profile" --headless \
    --infilter="CSV:44,34,76,1,,1033" --convert-to fods --outdir "$scratch" "$scratch/ledger.csv" "$scratch/unguarded.csv"

python3 - "$scratch/ledger.fods" "$scratch/unguarded.fods" <<'PYTHON' || fail "Calc read the ledger otherwise than as figures and texts"
import sys
import xml.etree.ElementTree as ElementTree

TABLE = "{urn:oasis:names:tc:opendocument:xmlns:table:1.0}"
OFFICE = "{urn:oasis:names:tc:opendocument:xmlns:office:1.0}"
TEXT = "{urn:oasis:names:tc:opendocument:xmlns:text:1.0}"
FIGURES = {"run", "game", "seed", "days", "goal", "day", "sugar_price", "water_price", "lemon_price",
           "sugar_bought", "water_bought", "lemons_bought", "glass_price", "glasses_sold", "income",
           "start_cash", "cash"}

def sheet(path):
    """The first table's rows, each a list of (type, value, formula, text) per column."""
    table = next(ElementTree.parse(path).getroot().iter(TABLE + "table"))
    rows = []
    for row in table.iter(TABLE + "table-row"):
        cells = []
        for cell in row:
            if cell.tag not in (TABLE + "table-cell", TABLE + "covered-table-cell"):
                continue
            text = "\n".join("".join(p.itertext()) for p in cell.iter(TEXT + "p"))
            repeat = min(int(cell.get(TABLE + "number-columns-repeated", "1")), 30)
            cells += [(cell.get(OFFICE + "value-type"), cell.get(OFFICE + "value"), cell.get(TABLE + "formula"), text)] * repeat
        if any(cell[3] for cell in cells):
            rows.append(cells)
    return rows

rows = sheet(sys.argv[1])
header = [cell[3] for cell in rows[0]][:24]
assert header[0] == "run" and header[-1] == "answers", header
assert len(rows) == 5, f"{len(rows) - 1} rows, not 4"
for number, row in enumerate(rows[1:], start=2):
    for column, (kind, value, formula, text) in zip(header, row):
        where = f"row {number}, {column} ({text!r})"
        assert formula is None, f"{where} is a formula"
        if not text:
            continue
        if column in FIGURES:
            assert kind == "float" and float(value) == float(text), f"{where} is not a number"
        else:
            assert kind == "string", f"{where} is not text"
    name = row[header.index("name")]
    assert name[3] == "'=HYPERLINK(\"x\")", f"row {number}: the name reads {name[3]!r}"
    assert float(row[header.index("cash")][1]) >= 0

unguarded = sheet(sys.argv[2])[1][header.index("name")]
assert unguarded[2] is not None and "HYPERLINK" in unguarded[2], \
    f"without the apostrophe Calc read the name as {unguarded}: the check does not see a formula"
PYTHON
