#!/usr/bin/env bash
# bench_report on planted results of three rounds: a goal well within its limit holds plainly; one within a
# tenth of its limit, on either side, is marked as at its edge with the rounds it held in; so is one whose
# median holds while a round missed it; the line above the table counts them.
#
#   tests/tools/bench_report_test.sh <path of bench_report>
set -u

report_bin=$1
source "$(dirname "${BASH_SOURCE[0]}")/planted_tree.sh"
# The report is written, then shown, so that expect reads the table.
check=(bash -c '"$0" "$1/goals.txt" "$1/results" "$1/report.md" >/dev/null && cat "$1/report.md"' "$report_bin")

mkdir -p "$tree/results"
cat >"$tree/goals.txt" <<'EOF2'
plain | <= 3 | demo:BM_Plain | demo:BM_Ref
close under | <= 3 | demo:BM_CloseUnder | demo:BM_Ref
close over | <= 3 | demo:BM_CloseOver | demo:BM_Ref | profile: what a profile shows
split | <= 3 | demo:BM_Split | demo:BM_Ref
faster | >= 20 | demo:BM_Ref | demo:BM_Fast
EOF2
# Round r: each figure in nanoseconds; the reference takes 100 ns in every round.
round() {
  local r=$1 split=$2
  cat >"$tree/results/demo_bench.r$r.json" <<EOF2
{ "context": { "date": "2026-12-14T10:00:00+0000", "num_cpus": 8, "load_avg": [1.0, 1.0, 1.0] },
  "benchmarks": [
    { "name": "BM_Plain", "run_name": "BM_Plain", "run_type": "iteration", "real_time": 200, "time_unit": "ns" },
    { "name": "BM_Ref", "run_name": "BM_Ref", "run_type": "iteration", "real_time": 100, "time_unit": "ns" },
    { "name": "BM_CloseUnder", "run_name": "BM_CloseUnder", "run_type": "iteration", "real_time": 285, "time_unit": "ns" },
    { "name": "BM_CloseOver", "run_name": "BM_CloseOver", "run_type": "iteration", "real_time": 310, "time_unit": "ns" },
    { "name": "BM_Split", "run_name": "BM_Split", "run_type": "iteration", "real_time": $split, "time_unit": "ns" },
    { "name": "BM_Fast", "run_name": "BM_Fast", "run_type": "iteration", "real_time": 5, "time_unit": "ns" }
  ] }
EOF2
}
round 1 200
round 2 210
round 3 400

expect "a goal well within its limit holds plainly" 0 "| plain | ≤ 3 | 2 × | 200 ns ÷ 100 ns | holds |"
expect "just under its limit: at its edge" 0 \
  "| holds, at its edge (within a tenth of its limit; held in 3 of 3 rounds): it flips from run to run |"
expect "just over its limit: at its edge, with its profile" 0 \
  "| **missed**, at its edge (within a tenth of its limit; held in 0 of 3 rounds): it flips from run to run; profile: what a profile shows |"
expect "a median that holds with a round that missed: at its edge" 0 \
  "| split | ≤ 3 | 2.1 × | 210 ns ÷ 100 ns | holds, at its edge (held in 2 of 3 rounds): it flips from run to run |"
expect "a goal of at least, on its limit: at its edge" 0 "| faster | ≥ 20 | 20 × | 100 ns ÷ 5 ns | holds, at its edge"
expect "the count above the table" 0 "4 of 5 goals hold; 4 are at the edge"

# A profile text's figures come from the run: the report fills them in, and refuses a figure the run lacks.
cat >>"$tree/goals.txt" <<'EOF2'
filled | <= 1 | demo:BM_CloseOver | demo:BM_Ref | profile: the part measured alone takes {t: demo:BM_Plain}, {x: demo:BM_Plain / demo:BM_Ref} the reference
EOF2
expect "a profile's figures filled in from the run" 0 \
  "profile: the part measured alone takes 200 ns, 2 × the reference |"
sed -i 's/{t: demo:BM_Plain}/{t: demo:BM_Gone}/' "$tree/goals.txt"
expect "a profile naming a figure the run lacks" 1 "filled: no figure demo:BM_Gone in the run"
planted_tree_summary
