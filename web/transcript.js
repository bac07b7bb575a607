// The game's words for players who do not read the terminal's grid (a screen reader, a braille
// display, a zoomed page): at every wait the game hands the page what it showed since the wait
// before, as lines, the question last (Module.onTranscript). Each such entry goes into a log
// that assistive technology reads and keeps; the "Text view" switch shows that log under the
// terminal; the page's answer field is named by the question being asked.
"use strict";

const transcriptLog = document.getElementById("transcript");
const textViewSwitch = document.getElementById("text-view");
const textViewKept = "sweetsipcorner-text-view";  // where the page keeps whether the text view is shown

// One entry per wait, appended, so a reader can go back over the earlier ones. An entry that
// asks a question keeps room for its answer after it, as a terminal shows it; that room is
// itself a live region that is off (and there from the start, as a screen reader tells what is
// added to the log, text or element), so the answer, which the player has just typed, is
// never announced as the game's words.
function tellTranscript(entry, question) {
    const paragraph = document.createElement("p");
    paragraph.textContent = entry;
    if (question && question !== pauseRequest) {
        const answerRoom = document.createElement("span");
        answerRoom.className = "answer";
        answerRoom.setAttribute("aria-live", "off");
        paragraph.append(answerRoom);
    }
    transcriptLog.append(paragraph);
    transcriptLog.scrollTop = transcriptLog.scrollHeight;
}

// The game took an answer to the question it last asked: it reads after the question.
function tellAnswer(answer) {
    const answerRoom = transcriptLog.lastElementChild?.querySelector(".answer");
    if (answerRoom && !answerRoom.textContent) answerRoom.textContent = " " + answer;
}

// The answer field's label (so its name, for every reader, and the terminal's field's) is the
// question or pause the game waits at; between games, its own word again.
function nameAnswerField(question) {
    const label = document.querySelector('label[for="answer"]');
    if (!label) return;
    if (label.dataset.ownText === undefined) label.dataset.ownText = label.textContent;
    label.textContent = question || label.dataset.ownText;
}

// The switch shows the log (reachable by Tab then, to scroll it) or hides it again from sight,
// not from assistive technology; the terminal's font fits the room left to it.
function showTextView(shown) {
    textViewSwitch.setAttribute("aria-pressed", String(shown));
    transcriptLog.classList.toggle("visually-hidden", !shown);
    if (shown) transcriptLog.setAttribute("tabindex", "0");
    else transcriptLog.removeAttribute("tabindex");
    transcriptLog.scrollTop = transcriptLog.scrollHeight;
    window.dispatchEvent(new Event("resize"));
    try { localStorage.setItem(textViewKept, String(shown)); } catch { /* no storage here: not kept */ }
}
textViewSwitch.addEventListener("click", () => showTextView(textViewSwitch.getAttribute("aria-pressed") !== "true"));
// A player who reads the text view finds it shown again at the next visit.
try { if (localStorage.getItem(textViewKept) === "true") showTextView(true); } catch { /* as above */ }
