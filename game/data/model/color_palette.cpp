/*
 * Builds the fixed 256-colour table and maps between it, the 17 named colour choices and the 16
 * first-generation colours. The table is filled in three runs whose sizes add to exactly 256: 28
 * base colours, 18 greys and 210 cube colours.
 */
#include "game/data/model/color_palette.h"

namespace kvrgame {
namespace {

constexpr colour_rgb base_colours[28] = {
    {0, 0, 0},       {128, 128, 128}, {128, 0, 0},     {128, 128, 0},   {0, 128, 0},     {0, 128, 128},
    {0, 0, 128},     {128, 0, 128},   {128, 128, 64},  {0, 64, 64},     {0, 128, 255},   {0, 64, 128},
    {64, 0, 255},    {128, 64, 0},    {255, 255, 255}, {192, 192, 192}, {255, 0, 0},     {255, 255, 0},
    {0, 255, 0},     {0, 255, 255},   {0, 0, 255},     {255, 0, 255},   {255, 255, 128}, {0, 255, 128},
    {128, 255, 255}, {128, 128, 255}, {255, 0, 128},   {255, 128, 64}};

constexpr int choice_colours[colour_choice_count] = {0,  12, 13, 5, 6,  2,  1,  4, 19,
                                                     15, 18, 56, 7, 27, 16, 14, 17};

// Entries 2 and 14 both give index 13.
constexpr int v1_colours[16] = {15, 14, 13, 19, 127, 17, 138, 18, 1, 16, 20, 21, 4, 69, 13, 29};

}  // namespace

colour_rgb color_table[256];

const char* const colour_choice_names[colour_choice_count] = {
    "Black",   "Blue",   "Brown",      "Cyan",       "Dark Blue",   "Dark Red",
    "Gray",    "Green",  "Light Blue", "Light Gray", "Light Green", "Light Red",
    "Magenta", "Orange", "Red",        "White",      "Yellow"};

void init_colour_palette() {
  // n restarts at 0, so a repeated call writes the same values.
  int n = 0;
  for (const colour_rgb& c : base_colours) color_table[n++] = c;
  // Eighteen greys in steps of 14.
  for (int g = 0; g < 18; ++g) {
    // Greys run 0, 14, … 238.
    auto v = static_cast<std::uint8_t>(g * 14);
    color_table[n++] = {v, v, v};
  }
  // The six-level colour cube, blue slowest and red fastest, without its six greys.
  for (int b = 0; b < 6; ++b)
    for (int g = 0; g < 6; ++g)
      for (int r = 0; r < 6; ++r) {
        // Skipping r==g==b drops 6 of 216 entries, leaving 210; the first cube entry, at index 46,
        // is (51,0,0).
        if (r == g && g == b) continue;
        color_table[n++] = {static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                            static_cast<std::uint8_t>(b * 51)};
      }
}

int colour_choice_to_index(int choice) {
  if (choice < 0 || choice >= colour_choice_count) return 0;
  return choice_colours[choice];
}

int colour_index_to_choice(int colour) {
  // The first match wins; index 0 and any unnamed index both give choice 0.
  for (int c = 0; c < colour_choice_count; ++c)
    if (choice_colours[c] == colour) return c;
  return 0;
}

int v1_colour_to_index(int v1_colour) {
  if (v1_colour < 0 || v1_colour > 15) return 29;
  return v1_colours[v1_colour];
}

}  // namespace kvrgame
