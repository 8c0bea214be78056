/*
 * Defines a four-glyph Adafruit GFX font for codes 0x20 to 0x23, with numbers, comments and line
 * breaks written in mixed styles. Glyph rows are packed bit after bit: 180 is 10110100, which
 * gives the 3 x 2 glyph 0x22 the rows 101 and 101.
 */
#pragma once
#include <Adafruit_GFX.h>

const uint8_t TinyBitmaps[] PROGMEM = {
  0xE8, 180,   /* '"' */ 0334 };

const GFXglyph TinyGlyphs[] PROGMEM = {
  {     0,   0,   0,   4,    0,    0 },   // 0x20 ' '
  {     0,   1,   5,   3,    1,   -5 },   // 0x21 '!'
  {     1,   3,   2,   4,    0,   -5 },   /* 0x22 '"' { */
  {     2,   2,   3,   3,    0,
       -1 } }; // 0x23 '#'

const GFXfont Tiny PROGMEM = {
  (uint8_t  *)TinyBitmaps,
  (GFXglyph *)TinyGlyphs,
  0x20, 0x23, 8, };

// Approx. 43 bytes
