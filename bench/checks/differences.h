#pragma once
// How a benchmark tells that its timed work was the whole work: what the timed run produced is set beside
// what an untimed plain run of the same work produces, and the first place where they part is named. Each
// function gives "" when the two are the same, else a sentence naming the difference, which the benchmark
// stops with.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace kvr_bench {

// Two pictures, pixel by pixel: their sizes, then the first pixel (row by row) whose colour differs.
std::string picture_difference(const gdi::Bitmap& timed, const gdi::Bitmap& plain, const std::string& what);

// Two lists of lines (each line names what it stands for, "piece 17: ..."), line by line: the first line
// that differs, then their lengths.
std::string rows_difference(const std::vector<std::string>& timed, const std::vector<std::string>& plain,
                            const std::string& what);

// Two runs of bytes: the first byte that differs, then their lengths.
std::string bytes_difference(const std::vector<std::uint8_t>& timed, const std::vector<std::uint8_t>& plain,
                             const std::string& what);

// Joins the first difference found: `a` when it names one, else `b`.
inline std::string first_of(std::string a, std::string b) {
  return a.empty() ? b : a;
}

}  // namespace kvr_bench
