// The page: an xterm.js terminal of 80x27 whose font fits the window, with the game in it.
// The game's own backend reads the terminal's keys and writes its frames; the page only makes
// the terminal, starts a game and offers the next one when a game ends.
"use strict";

// xterm's own colours, so the sixteen console colours look as they do in a terminal.
const theme = {
    background: "#000000", foreground: "#e5e5e5", cursor: "#e5e5e5",
    black: "#000000", red: "#cd0000", green: "#00cd00", yellow: "#cdcd00",
    blue: "#0000ee", magenta: "#cd00cd", cyan: "#00cdcd", white: "#e5e5e5",
    brightBlack: "#7f7f7f", brightRed: "#ff0000", brightGreen: "#00ff00", brightYellow: "#ffff00",
    brightBlue: "#5c5cff", brightMagenta: "#ff00ff", brightCyan: "#00ffff", brightWhite: "#ffffff",
};
const box = document.getElementById("terminal");
const playAgain = document.getElementById("play-again");
// A steady cursor, as a terminal's own default: a blinking one keeps the tab drawing twice a
// second while the game waits (a tenth of a core where the browser draws without a GPU).
const term = new Terminal({ cols: 80, rows: 27, scrollback: 0, cursorBlink: false, theme,
                            fontFamily: "DejaVu Sans Mono, Menlo, Consolas, monospace" });
term.open(box);

// The largest font at which the whole grid fits its box (the window less the title and the
// hint). xterm.js measures its cells after a change of font, so the fit is checked again on the
// next frames until it holds.
function fitFont(passes = 3) {
    const grid = box.querySelector(".xterm-screen");
    const scale = Math.min(box.clientWidth / grid.offsetWidth, box.clientHeight / grid.offsetHeight);
    // Whole pixels: at fractions of one, glyphs below the baseline (the underscore) get cut off.
    const size = Math.max(4, Math.floor(term.options.fontSize * scale * 0.98));
    if (size === term.options.fontSize || passes === 0) return;
    term.options.fontSize = size;
    requestAnimationFrame(() => fitFont(passes - 1));
}
fitFont();
window.addEventListener("resize", () => fitFont());
box.addEventListener("click", () => term.focus());
// Tab and Shift-Tab move the focus on through the page, as everywhere else, and never into the
// game (where a blank does what Tab does): the terminal does not hold the keyboard's focus.
term.attachCustomKeyEventHandler(event => event.key !== "Tab");

// ?seed=N plays the game of seed N, as --seed N does on a terminal.
let seed = new URLSearchParams(location.search).get("seed");
let ended = false;

// A seed the game cannot take ends it at once (status 2): the page says so in its own words,
// never showing the seed itself, and the next game plays without it.
function refuseSeed() {
    const line = document.createElement("p");
    line.id = "seed-error";
    line.setAttribute("role", "alert");
    const link = document.createElement("a");
    link.href = location.pathname;
    link.textContent = "Play without it";
    line.append("The seed in the address must be a whole number from 0 to 4294967295. ", link, ".");
    playAgain.before(line);
    seed = null;
}

function play() {
    ended = false;
    playAgain.hidden = true;
    document.getElementById("seed-error")?.remove();
    term.reset();
    term.focus();
    window.game = {
        terminal: term,
        arguments: seed === null ? [] : ["--seed", seed],
        onExit: status => {
            ended = true;
            playAgain.hidden = false;
            if (status === 2 && seed !== null) refuseSeed();
        },
        // The game's words at every wait, for the log that assistive technology reads (transcript.js).
        onTranscript: tellTranscript,
        // The code compiled while the page loaded (index.html), instantiated for this game.
        instantiateWasm: (imports, receive) => {
            window.sweetsipCode.then(code => WebAssembly.instantiate(code, imports).then(game => receive(game, code)));
            return {};
        },
    };
    createSweetsip(window.game);
}
playAgain.addEventListener("click", play);
term.onData(data => { if (ended && data === "\r") play(); });
window.terminal = term;
play();
