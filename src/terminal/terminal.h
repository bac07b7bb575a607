// What each terminal backend gives the console functions shared by all of them (colors.cpp).
#pragma once

// Makes foregroundColor OR backgroundColor the colour of everything written from now on.
void applyAttribute();
