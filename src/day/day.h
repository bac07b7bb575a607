// The phases of one day, in the order they are played.
#pragma once

#include "game/game_state.h"

#include <string>

// The kinds of weather a day's roll (0 to 20) brings; the forecast, the status board and the
// sales each have their own words and effects for them.
enum class Weather { blizzard, cloudy, rainy, sunny, hot };
Weather weatherOf(int weather);

// Weather forecast and the once-per-game closing of the stand. True when the stand was closed
// for today: the day is then played again under the same number.
bool showForecast(GameState& game);

// The family menu, the chore or job of the day, gifts and the paper route.
void runRelationships(GameState& game);
// The disasters check after the day's events. True when a parent has closed the stand for
// good and the program must end.
bool checkDisasters(GameState& game);
// The family menu's line of a choice in its words, without its number and score ("Mom: Go to
// school."); and what the disasters check tells when a parent closes the stand, its lines
// joined by a blank (empty when no parent does).
std::string choreWords(int choice);
std::string disasterWords(const GameState& game);

// The status board in rows 0 to 8; leaves the cursor at (0, 9).
void drawStatusBoard(const GameState& game);
// A stock or cash figure of the board as written from `column` (stock from 32, cash from 33):
// two decimals where they fit before the market news in column 46, with a blank between;
// otherwise in thousands, millions, billions or trillions with their letter ("10.59B").
std::string boardFigure(double value, int column);
// Glasses the stock can make: half a lemon, a quarter of water, a twentieth of sugar each.
int getMaxSales(double numLemons, double numWater, double numSugar);

// The day's grocery prices, the store box with its purchase panel, and the market news.
void rollGroceryPrices(GameState& game);
void drawGroceryStore(const GameState& game);
void drawMarketWarnings(GameState& game);

// The three purchases and the price of a glass.
void buyGroceries(GameState& game);
void askGlassPrice(GameState& game);

// The day's random event and its gains or losses.
void showEvents(GameState& game);
// The event of a roll as the game tells it, its lines joined by a blank.
std::string eventWords(int roll);
// The lines of a text joined by a blank, empty ones left out.
std::string linesJoined(const std::string& text);

// The stand, the day's sales with their modifiers, the takings and the count-up.
void runSales(GameState& game);
// Glasses sold at a price before the day's modifiers; takes one random number.
int getSales(int price, int maxGlasses);
