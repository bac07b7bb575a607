// The large lettered banners, in the FIGlet "big" lettering. Every row is kept exactly,
// trailing blanks included, so each banner covers what stood under it.

#include "console/banners.h"

#include "colors.h"

#include <array>
#include <iostream>

namespace {

// Draws words as six-row letter pictures and plays some of them as timed frames. The functions at
// the end choose colour and banners; each banner is written downwards from the cursor, marked as a
// figure so that its words can be told instead, and a frame is then held and cleared. Because
// clearing also takes the cursor back to the top left, every frame is drawn again in full. The
// text colour is shared with the whole console and is not put back afterwards.
constexpr int bannerPauseMs = 800;

using Banner = std::array<const char*, 6>;

// Raw strings keep the backslashes as drawn. A seventh row would not compile, but a missing one
// would leave a null pointer for printBanner to stream.
constexpr Banner welcome = {
    R"(__          ________ _      _____ ____  __  __ ______)",
    R"(\ \        / /  ____| |    / ____/ __ \|  \/  |  ____|)",
    R"( \ \  /\  / /| |__  | |   | |   | |  | | \  / | |__)",
    R"(  \ \/  \/ / |  __| | |   | |   | |  | | |\/| |  __|)",
    R"(   \  /\  /  | |____| |___| |___| |__| | |  | | |____)",
    R"(    \/  \/   |______|______\_____\____/|_|  |_|______|)",
};

constexpr Banner to = {
    R"( _______ ____  )",
    R"(|__   __/ __ \ )",
    R"(   | | | |  | |)",
    R"(   | | | |  | |)",
    R"(   | | | |__| |)",
    R"(   |_|  \____/ )",
};

constexpr Banner the = {
    R"( _______ _    _ ______ )",
    R"(|__   __| |  | |  ____|)",
    R"(   | |  | |__| | |__   )",
    R"(   | |  |  __  |  __|  )",
    R"(   | |  | |  | | |____ )",
    R"(   |_|  |_|  |_|______|)",
};

constexpr Banner nextDay = {
    R"( _   _ ________   _________   _____      __     __)",
    R"(| \ | |  ____\ \ / /__   __| |  __ \   /\\ \   / /)",
    R"(|  \| | |__   \ V /   | |    | |  | | /  \\ \_/ / )",
    R"(| . ` |  __|   > <    | |    | |  | |/ /\ \\   /  )",
    R"(| |\  | |____ / . \   | |    | |__| / ____ \| |   )",
    R"(|_| \_|______/_/ \_\  |_|    |_____/_/    \_\_|    )",
};

constexpr Banner youWin = {
    R"(  __     ______  _    _  __          _______ _   _)",
    R"(  \ \   / / __ \| |  | | \ \        / /_   _| \ | |)",
    R"(   \ \_/ / |  | | |  | |  \ \  /\  / /  | | |  \| |)",
    R"(    \   /| |  | | |  | |   \ \/  \/ /   | | | . ` |)",
    R"(     | | | |__| | |__| |    \  /\  /   _| |_| |\  |)",
    R"(     |_|  \____/ \____/      \/  \/   |_____|_| \_|)",
};

constexpr Banner youLose = {
    R"( __     ______  _    _   _      ____   _____ ______ )",
    R"( \ \   / / __ \| |  | | | |    / __ \ / ____|  ____|)",
    R"(  \ \_/ / |  | | |  | | | |   | |  | | (___ | |__   )",
    R"(   \   /| |  | | |  | | | |   | |  | |\___ \|  __|  )",
    R"(    | | | |__| | |__| | | |___| |__| |____) | |____ )",
    R"(    |_|  \____/ \____/  |______\____/|_____/|______|)",
};

constexpr Banner sweetsip = {
    R"(  _______          ________ ______ _______ _____ _____ _____  )",
    R"( / ____\ \        / /  ____|  ____|__   __/ ____|_   _|  __ \ )",
    R"(| (___  \ \  /\  / /| |__  | |__     | | | (___   | | | |__) |)",
    R"( \___ \  \ \/  \/ / |  __| |  __|    | |  \___ \  | | |  ___/ )",
    R"( ____) |  \  /\  /  | |____| |____   | |  ____) |_| |_| |     )",
    R"(|_____/    \/  \/   |______|______|  |_| |_____/|_____|_|     )",
};

constexpr Banner corner = {
    R"(  _____ ____  _____  _   _ ______ _____  )",
    R"( / ____/ __ \|  __ \| \ | |  ____|  __ \ )",
    R"(| |   | |  | | |__) |  \| | |__  | |__) |)",
    R"(| |   | |  | |  _  /| . ` |  __| |  _  / )",
    R"(| |___| |__| | | \ \| |\  | |____| | \ \ )",
    R"( \_____\____/|_|  \_\_| \_|______|_|  \_\)",
};
// Expects the cursor in column 0, or the first row is shifted against the others. The cursor ends
// in column 0 of the row below, so banners printed in turn stack up: from row 0, the first fills
// rows 0 to 5 and the second 6 to 11.
void printBanner(const Banner& banner, const char* words) {
    beginFigure(words);
    for (const char* row : banner) std::cout << row << '\n';
    endFigure();
}

// Shows what has been drawn for the length of one frame, then clears it away.
void holdFrame() {
    sleepMs(bannerPauseMs);
    clearScreen();
}

}  // namespace

// Five frames of 800 ms block the caller for about 4 seconds. The tallest, with three banners,
// takes 18 rows.
void playTitleAnimation() {
    printBanner(welcome, "WELCOME");
    holdFrame();
    printBanner(welcome, "WELCOME");
    printBanner(to, "TO");
    holdFrame();
    printBanner(welcome, "WELCOME");
    printBanner(to, "TO");
    printBanner(the, "THE");
    holdFrame();
    // Set only after the third frame is cleared, so the first three keep the caller's colour;
    // yellow is still in force on return.
    setForegroundColor(fYELLOW);
    printBanner(sweetsip, "SWEETSIP");
    holdFrame();
    printBanner(sweetsip, "SWEETSIP");
    printBanner(corner, "CORNER");
    holdFrame();
}

void showNextDay() {
    // showForecast prints straight after this without setting a colour, so it depends on both the
    // bright white and the cleared screen left here.
    setForegroundColor(fBRIGHT_WHITE);
    printBanner(nextDay, "NEXT DAY");
    holdFrame();
}

// Unlike the animated banners, this one neither pauses nor clears, so the caller's next text lands
// beneath it after one blank row.
void printYouWin() {
    printBanner(youWin, "YOU WIN");
    std::cout << '\n';
}

void printYouLose() {
    printBanner(youLose, "YOU LOSE");
    std::cout << '\n';
}
