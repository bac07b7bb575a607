// A chart of cash by day as SVG, for the game page's ledger and the teacher's page: each line a
// game's cash at the end of each day, each goal a dashed line across, and on the game page the
// glasses sold as bars on a scale of their own at the right. Text stays crisp at any size and
// prints as drawn.
"use strict";

const chartColours = ["#ffff00", "#00ffff", "#ff7f7f", "#7fff7f", "#ff7fff", "#7f9fff", "#ffbf00", "#e5e5e5",
                      "#00cd7f", "#cd7fff"];

// A step of 1, 2 or 5 times a power of ten that cuts `span` into at most `most` parts.
function niceStep(span, most) {
    const rough = span / most, power = 10 ** Math.floor(Math.log10(rough || 1));
    return [1, 2, 5, 10].map(factor => factor * power).find(step => step >= rough) ?? rough;
}

// The chart: { lines: [{ name, points: [[day, dollars]] }], goals: [dollars], bars: [[day,
// glasses]] or none, days, label }. `label` is its text alternative.
function cashChart({ lines, goals = [], bars = [], days = 1, label }) {
    const width = 640, height = 320, left = 64, right = bars.length ? 48 : 16, top = 12, bottom = 40;
    const lastDay = Math.max(days, ...lines.flatMap(line => line.points.map(([day]) => day)), ...bars.map(([day]) => day), 1);
    const values = [0, ...goals, ...lines.flatMap(line => line.points.map(([, cash]) => cash))];
    const yStep = niceStep(Math.max(...values) - Math.min(...values) || 1, 6);
    const yLow = Math.floor(Math.min(...values) / yStep) * yStep, yHigh = Math.ceil(Math.max(...values) / yStep) * yStep || yStep;
    const xOf = day => left + (lastDay === 1 ? 0.5 : (day - 1) / (lastDay - 1)) * (width - left - right);
    const yOf = cash => top + (yHigh - cash) / (yHigh - yLow) * (height - top - bottom);
    const parts = [`<rect width="${width}" height="${height}" fill="#000"/>`];  // the ground, printed too
    const text = (x, y, anchor, content, fill = "#e5e5e5") =>
        parts.push(`<text x="${x}" y="${y}" text-anchor="${anchor}" fill="${fill}" font-size="12">${escapeXml(content)}</text>`);

    // The bars first, under the lines: their own scale at the right.
    if (bars.length) {
        const most = Math.max(1, ...bars.map(([, glasses]) => glasses));
        const gStep = niceStep(most, 5), gHigh = Math.ceil(most / gStep) * gStep;
        const barWidth = Math.max(2, Math.min(24, (width - left - right) / lastDay * 0.6));
        for (const [day, glasses] of bars) {
            const y = top + (1 - glasses / gHigh) * (height - top - bottom);
            parts.push(`<rect x="${xOf(day) - barWidth / 2}" y="${y}" width="${barWidth}" height="${height - bottom - y}" fill="#0000ee" fill-opacity="0.7"/>`);
        }
        for (let glasses = 0; glasses <= gHigh; glasses += gStep) {
            text(width - right + 6, top + (1 - glasses / gHigh) * (height - top - bottom) + 4, "start", String(glasses), "#8f8fff");
        }
        text(width - 4, height - 4, "end", "glasses", "#8f8fff");
    }
    // The scales: dollars at the left with a faint rule at each step, days along the bottom.
    for (let cash = yLow; cash <= yHigh + yStep / 2; cash += yStep) {
        parts.push(`<line x1="${left}" x2="${width - right}" y1="${yOf(cash)}" y2="${yOf(cash)}" stroke="#333"/>`);
        text(left - 6, yOf(cash) + 4, "end", "$" + Number(cash.toFixed(2)));
    }
    const dayStep = niceStep(lastDay, 12);
    for (let day = 1; day <= lastDay; day += day === 1 && dayStep > 1 ? dayStep - 1 : dayStep) text(xOf(day), height - bottom + 16, "middle", String(day));
    text((left + width - right) / 2, height - 4, "middle", "day");
    for (const goal of goals) {
        parts.push(`<line x1="${left}" x2="${width - right}" y1="${yOf(goal)}" y2="${yOf(goal)}" stroke="#ff0000" stroke-width="2" stroke-dasharray="8 5"/>`);
        text(width - right - 4, yOf(goal) - 5, "end", `goal $${goal}`, "#ff5f5f");
    }
    lines.forEach((line, index) => {
        const colour = chartColours[index % chartColours.length];
        const dashes = index >= chartColours.length ? ' stroke-dasharray="3 3"' : "";
        const points = line.points.map(([day, cash]) => `${xOf(day)},${yOf(cash)}`).join(" ");
        parts.push(`<polyline points="${points}" fill="none" stroke="${colour}" stroke-width="2.5"${dashes}><title>${escapeXml(line.name)}</title></polyline>`);
        for (const [day, cash] of line.points) parts.push(`<circle cx="${xOf(day)}" cy="${yOf(cash)}" r="3" fill="${colour}"/>`);
        line.colour = colour;
    });
    const svg = document.createElementNS("http://www.w3.org/2000/svg", "svg");
    svg.setAttribute("viewBox", `0 0 ${width} ${height}`);
    svg.setAttribute("class", "chart");
    svg.setAttribute("role", "img");
    svg.setAttribute("aria-label", label);
    svg.innerHTML = parts.join("");
    return svg;
}

function escapeXml(text) {
    return String(text).replace(/[&<>"]/g, character => `&#${character.charCodeAt(0)};`);
}
