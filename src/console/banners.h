// The large lettered banners and the title animation.
#pragma once

// WELCOME, TO, THE, then the two title words in yellow, each frame held 800 ms and cleared.
void playTitleAnimation();
// NEXT DAY in bright white for 800 ms, then a clear.
void showNextDay();
// YOU WIN and YOU LOSE, each followed by an empty line, in the current colour at the cursor.
void printYouWin();
void printYouLose();
