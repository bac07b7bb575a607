// The teacher's page, its first half: a class game's settings made into the class link, shown
// large with Copy and as a QR code a class's phones scan from a projector (qrcode-generator).
// board.js does the second half, the results.
"use strict";

const mostSeed = 4294967295;
const classForm = document.getElementById("class-game");
const classLink = document.getElementById("class-link");
const linkShown = document.getElementById("link");
const copyStatus = document.getElementById("copy-status");

// A game number from 10000 to 99999, easy to read out to a class.
function drawSeed() {
    const random = new Uint32Array(1);
    crypto.getRandomValues(random);
    return String(10000 + random[0] % 90000);
}
document.getElementById("seed").value = drawSeed();

// Each field's value as the link carries it, or the reason it cannot: what the game takes, in
// words a teacher reads beside the field.
const fieldRules = {
    days(text) {
        if (!/^[0-9]+$/.test(text) || Number(text) < 1 || Number(text) > 1000) return { error: "Days must be a whole number from 1 to 1000." };
        return { value: String(Number(text)) };
    },
    goal(text) {
        const plain = text.replace(/^\$/, "");
        if (!/^[0-9]+(\.[0-9]{1,2})?$/.test(plain) || Number(plain) < 1 || Number(plain) > 1e9) {
            return { error: "The goal must be an amount of dollars from 1 to 1000000000, such as 50 or 12.50." };
        }
        return { value: String(Number(plain)) };
    },
    seed(text) {
        if (!/^[0-9]+$/.test(text) || Number(text) > mostSeed) return { error: "The game number must be a whole number from 0 to 4294967295." };
        return { value: String(Number(text)) };
    },
};

// Checks every field, telling each bad one beside it; returns the values, or null.
function readFields() {
    const values = { difficulty: document.getElementById("difficulty").value };
    let firstBad = null;
    for (const [name, rule] of Object.entries(fieldRules)) {
        const input = document.getElementById(name);
        const read = rule(input.value.trim());
        document.getElementById(name + "-error").textContent = read.error ?? "";
        if (read.error) {
            input.setAttribute("aria-invalid", "true");
            firstBad ??= input;
        } else {
            input.removeAttribute("aria-invalid");
            values[name] = read.value;
        }
    }
    if (firstBad) {
        firstBad.focus();
        return null;
    }
    return values;
}

// The game page's address for the class game, beside this page.
function classAddress({ seed, days, goal, difficulty }) {
    const address = new URL("index.html", location.href);
    address.search = `?seed=${seed}&days=${days}&goal=${goal}&difficulty=${encodeURIComponent(difficulty)}`;
    return address.href;
}

// The QR code of `text` as SVG, dark modules on white with the quiet zone of four modules a
// scanner needs; named for screen readers, which read the link itself beside it.
function qrSvg(text) {
    const code = qrcode(0, "M");
    code.addData(text, "Byte");
    code.make();
    const count = code.getModuleCount(), margin = 4, size = count + 2 * margin;
    let path = "";
    for (let row = 0; row < count; row++) {
        for (let column = 0; column < count; column++) {
            if (code.isDark(row, column)) path += `M${column + margin} ${row + margin}h1v1h-1z`;
        }
    }
    const svg = document.createElementNS("http://www.w3.org/2000/svg", "svg");
    svg.setAttribute("viewBox", `0 0 ${size} ${size}`);
    svg.setAttribute("role", "img");
    svg.setAttribute("aria-label", "QR code of the class link");
    svg.setAttribute("shape-rendering", "crispEdges");
    svg.innerHTML = `<rect width="${size}" height="${size}" fill="#fff"/><path d="${path}" fill="#000"/>`;
    return svg;
}

classForm.addEventListener("submit", event => {
    event.preventDefault();
    const values = readFields();
    if (!values) {
        classLink.hidden = true;
        return;
    }
    const address = classAddress(values);
    linkShown.href = address;
    linkShown.textContent = address;
    copyStatus.textContent = "";
    document.getElementById("qr").replaceChildren(qrSvg(address));
    classLink.hidden = false;
    linkShown.focus();
});

// Copy puts the link on the clipboard; where the clipboard is refused (a page over plain
// HTTP), the link is selected for copying by hand.
document.getElementById("copy").addEventListener("click", async () => {
    try {
        await navigator.clipboard.writeText(linkShown.href);
        copyStatus.textContent = "The class link is copied.";
    } catch {
        getSelection().selectAllChildren(linkShown);
        copyStatus.textContent = "The link is selected: copy it with Ctrl-C.";
    }
});

// The page plays offline as the game does: the game's service worker keeps this page too.
if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch(() => {});
}
