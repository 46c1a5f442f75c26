#pragma once
// The checks of the line-of-sight benchmarks: each line's answer set beside the answer worked out plainly
// from the line's path, place by place, from the left end to the right end.

#include <string>
#include <vector>

namespace kvr_bench {

// The board of side × side hexes the line-of-sight benchmarks test on, loaded as the play program's board:
// levels and terrain layers in patches of 5 × 5, as hills and woods lie on a board, the same every run.
void make_rough_los_board(int side);

struct LosAnswer {
  int spotter = 0, target = 0, answer = 0;
};

// The plain run of one line: the line tested to lay its path and sight line, then its answer from every
// place of the path between the ends: blocked (-1) where the ground rises above the sight line, else the
// block points the terrain above the sight line adds, as a percentage of the points that block a line
// (-1 from 100 on).
int plain_los_answer(int spotter, int target, int spotter_agl, int target_agl);
// The answers of the timed tests against the plain run's, with the eye heights they were tested with.
std::string check_los_answers(const std::vector<LosAnswer>& timed, int spotter_agl, int target_agl);

}  // namespace kvr_bench
