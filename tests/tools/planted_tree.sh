# Sourced by the tests of the tree checks: a planted tree in a folder of its own, removed on exit, and
# `expect`, which runs the check ("${check[@]}" "$tree") and compares its exit code and, when given, a text
# its output must hold. The test ends with `planted_tree_summary`.
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
passed=0
failed=0

expect() {
  local what=$1 code=$2 text=${3:-} out rc
  out=$("${check[@]}" "$tree" 2>&1)
  rc=$?
  if [[ $rc -ne $code ]]; then
    echo "FAILED: $what: exit $rc, expected $code"
    echo "$out"
    ((failed++))
  elif [[ -n $text && $out != *"$text"* ]]; then
    echo "FAILED: $what: the output does not hold \"$text\""
    echo "$out"
    ((failed++))
  else
    echo "ok: $what"
    ((passed++))
  fi
}

planted_tree_summary() {
  echo "$passed passed, $failed failed"
  [[ $failed -eq 0 ]]
}
