#!/usr/bin/env bash
# tools/check-layers on a small planted tree: it passes on a tree that keeps its table, names the file and
# line of one upward include, refuses a folder missing from the table, and refuses a table with a circle.
#
#   tests/tools/check_layers_test.sh [path of check-layers]
set -u

check_path=${1:-"$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/tools/check-layers"}
source "$(dirname "${BASH_SOURCE[0]}")/planted_tree.sh"
check=("$check_path")

mkdir -p "$tree/tools" "$tree/low" "$tree/high/internal" "$tree/tests/deep" "$tree/build"
cat >"$tree/tools/layers.txt" <<'EOF'
# lowest first
low:
high: low   # high sits on low
tests: *
EOF
cat >"$tree/low/a.h" <<'EOF'
#pragma once
#include "low/b.h"
#include <vector>
EOF
echo '#pragma once' >"$tree/low/b.h"
cat >"$tree/high/c.cpp" <<'EOF'
#include "high/c.h"
#include "high/internal/d.h"
#include "low/a.h"
EOF
echo '#include "low/a.h"' >"$tree/high/c.h"
echo '#include "high/c.h"' >"$tree/high/internal/d.h"
echo '#include "high/c.h"' >"$tree/tests/deep/c_test.cpp"
# A build folder's generated code is not the project's.
touch "$tree/build/CMakeCache.txt"
echo '#include "high/c.h"' >"$tree/build/moc_b.cpp"
expect "a tree that keeps its table passes" 0

cat >>"$tree/low/b.h" <<'EOF'
// the low layer reaching up
  #  include "high/internal/d.h"
EOF
expect "an upward include fails, naming the file and line" 1 'low/b.h:3: #  include "high/internal/d.h"'
expect "the message says which folders" 1 "(low may not include high)"
sed -i '$d' "$tree/low/b.h"
expect "the tree passes again once the include is gone" 0

mkdir "$tree/new"
echo '#include "low/a.h"' >"$tree/new/e.cpp"
expect "a folder of sources missing from the table fails" 1 "new: a folder of sources with no line in tools/layers.txt"
echo 'new: high' >>"$tree/tools/layers.txt"
expect "it passes once the folder has its line, reaching down through high" 0

cp "$tree/tools/layers.txt" "$tree/layers.good"
sed -i 's/^low:.*/low: new/' "$tree/tools/layers.txt"
expect "a table with a circle fails" 1 "circle: low -> new -> high -> low"
cp "$tree/layers.good" "$tree/tools/layers.txt"
echo 'high: new' >>"$tree/tools/layers.txt"
expect "a folder given two lines fails" 1 "high has a second line"
cp "$tree/layers.good" "$tree/tools/layers.txt"
echo 'other: nowhere' >>"$tree/tools/layers.txt"
expect "a table naming a folder with no line fails" 1 "other names nowhere, which has no line of its own"

planted_tree_summary
