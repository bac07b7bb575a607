// The title animation and the NEXT DAY banner: frames, timing, colours, and whole frames sent
// in one write.

#include "colors.h"
#include "console/banners.h"
#include "support/bench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests play the title animation and the NEXT DAY banner on a Bench, which records an event,
// with a copy of the screen, at each sleep and clear. The lettering tables hold the expected art,
// and frame() stacks them into a full screen to compare with an event's copy. Colours are not part
// of that copy, so the tests that check them sample a cell through onEvent, which must be set
// before run().
const std::vector<std::string> welcome = {
    R"(__          ________ _      _____ ____  __  __ ______)",
    R"(\ \        / /  ____| |    / ____/ __ \|  \/  |  ____|)",
    R"( \ \  /\  / /| |__  | |   | |   | |  | | \  / | |__)",
    R"(  \ \/  \/ / |  __| | |   | |   | |  | | |\/| |  __|)",
    R"(   \  /\  /  | |____| |___| |___| |__| | |  | | |____)",
    R"(    \/  \/   |______|______\_____\____/|_|  |_|______|)",
};
const std::vector<std::string> to = {
    R"( _______ ____  )", R"(|__   __/ __ \ )", R"(   | | | |  | |)",
    R"(   | | | |  | |)", R"(   | | | |__| |)", R"(   |_|  \____/ )",
};
const std::vector<std::string> the = {
    R"( _______ _    _ ______ )", R"(|__   __| |  | |  ____|)", R"(   | |  | |__| | |__   )",
    R"(   | |  |  __  |  __|  )", R"(   | |  | |  | | |____ )", R"(   |_|  |_|  |_|______|)",
};
const std::vector<std::string> nextDay = {
    R"( _   _ ________   _________   _____      __     __)",
    R"(| \ | |  ____\ \ / /__   __| |  __ \   /\\ \   / /)",
    R"(|  \| | |__   \ V /   | |    | |  | | /  \\ \_/ / )",
    R"(| . ` |  __|   > <    | |    | |  | |/ /\ \\   /  )",
    R"(| |\  | |____ / . \   | |    | |__| / ____ \| |   )",
    R"(|_| \_|______/_/ \_\  |_|    |_____/_/    \_\_|    )",
};

// The rows a frame should show, top to bottom, padded to the screen's width.
std::vector<std::string> frame(const std::vector<std::vector<std::string>>& banners) {
    // The result has to match the bench's 30 rows of 80 cells exactly: {welcome, to} gives 12 rows
    // of art and 18 blank ones.
    std::vector<std::string> rows;
    for (const auto& banner : banners) {
        // A 15-character row gets 65 spaces. Art wider than 80 would make the unsigned subtraction
        // wrap round, so rows must fit the screen.
        for (const std::string& row : banner) rows.push_back(row + std::string(80 - row.size(), ' '));
    }
    while (rows.size() < 30) rows.push_back(std::string(80, ' '));
    return rows;
}

TEST(TitleAnimation, FiveFramesOf800MillisecondsEachCleared) {
    Bench bench;
    std::vector<int> frameColours;
    // Sampling at the sleep catches the colour while the frame is showing; by the end of the run
    // it has been cleared.
    bench.onEvent = [&](const Bench& screen, const BenchEvent& event) {
        if (event.kind == BenchEvent::Sleep) frameColours.push_back(screen.fg(1, 1));
    };
    bench.run([] {
        initScreen(fBRIGHT_WHITE, bBLACK);
        playTitleAnimation();
    });

    // Five frames give a sleep and a clear each. This has to be an ASSERT, as the lines below
    // index up to events[9].
    ASSERT_EQ(bench.events.size(), 10u);
    for (std::size_t k = 0; k < 10; k += 2) {
        EXPECT_EQ(bench.events[k].kind, BenchEvent::Sleep);
        EXPECT_EQ(bench.events[k].milliseconds, 800);
        EXPECT_EQ(bench.events[k + 1].kind, BenchEvent::Clear);
    }
    EXPECT_EQ(bench.events[0].screen, frame({welcome}));
    EXPECT_EQ(bench.events[2].screen, frame({welcome, to}));
    EXPECT_EQ(bench.events[4].screen, frame({welcome, to, the}));
    // The two title words, in the lettering of the others, one under the other.
    const std::vector<std::string>& fourth = bench.events[6].screen;
    const std::vector<std::string>& fifth = bench.events[8].screen;
    EXPECT_NE(fourth[0].find("_______"), std::string::npos);
    // The fifth frame keeps the fourth's word in rows 0 to 5 and adds the second from row 6, which
    // was still blank before.
    EXPECT_EQ(std::vector<std::string>(fifth.begin(), fifth.begin() + 6),
              std::vector<std::string>(fourth.begin(), fourth.begin() + 6));
    EXPECT_NE(fifth[6].find("_____"), std::string::npos);
    EXPECT_EQ(fourth[6], std::string(80, ' '));
    EXPECT_EQ(fifth[12], std::string(80, ' '));

    EXPECT_EQ(frameColours, (std::vector<int>{fBRIGHT_WHITE, fBRIGHT_WHITE, fBRIGHT_WHITE, fYELLOW, fYELLOW}));
    EXPECT_EQ(bench.row(0), std::string(80, ' '));
    EXPECT_EQ(bench.cursorX(), 0);
    EXPECT_EQ(bench.cursorY(), 0);
    // The animation leaves yellow in force, so whatever is drawn next must set its own colour.
    EXPECT_EQ(foregroundColor, fYELLOW);
}

TEST(TitleAnimation, FirstFrameStartsWhereTheCursorStood) {
    Bench bench;
    bench.run([] {
        std::cout << "$ sweetsipcorner\n";
        initScreen(fBRIGHT_WHITE, bBLACK);
        playTitleAnimation();
    });
    // The printed line ends on row 0 and initScreen leaves the cursor alone, so the art begins on
    // row 1.
    EXPECT_EQ(bench.events[0].screen[1], welcome[0] + std::string(80 - welcome[0].size(), ' '));
}

// Each frame leaves the program whole: one write per blocking point, never a torn frame.
TEST(TitleAnimation, SendsEachFrameInOneWrite) {
    Bench bench;
    bench.run([] {
        initScreen(fBRIGHT_WHITE, bBLACK);
        playTitleAnimation();
        showNextDay();
    });
    EXPECT_EQ(bench.count(BenchEvent::Sleep), 6);
    // Five title sleeps and one banner sleep allow six writes; the seventh leaves room for the
    // clear after the last sleep.
    EXPECT_LE(bench.frames, 6 + 1);
}

TEST(NextDay, BannerInBrightWhiteFor800MillisecondsThenCleared) {
    Bench bench;
    // No game colour is -1, so the check fails if no sleep ever comes.
    int colour = -1;
    bench.onEvent = [&](const Bench& screen, const BenchEvent& event) {
        if (event.kind == BenchEvent::Sleep) colour = screen.fg(1, 1);
    };
    bench.run([] {
        initScreen(fBRIGHT_WHITE, bBLACK);
        // Yellow is set first to show that the banner picks bright white itself.
        setForegroundColor(fYELLOW);
        showNextDay();
    });
    ASSERT_EQ(bench.events.size(), 2u);
    EXPECT_EQ(bench.events[0].milliseconds, 800);
    EXPECT_EQ(bench.events[0].screen, frame({nextDay}));
    EXPECT_EQ(colour, fBRIGHT_WHITE);
    EXPECT_EQ(bench.events[1].kind, BenchEvent::Clear);
}

}  // namespace
