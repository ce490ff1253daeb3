# Sourced by the layout checks' tests on planted trees: compares what a check did on
# one planted case with what the case expects, and counts a miss in $failures.
# Usage: planted_verdict NAME EXPECT(pass|fail) EXPECTED_LINE STATUS OUTPUT_FILE
planted_verdict() {
  local name=$1 expect=$2 expected_line=$3 status=$4 out=$5
  local got=pass
  [ "$status" -ne 0 ] && got=fail
  if [ "$got" != "$expect" ]; then
    echo "$name: expected the check to $expect, it did $got (output in $out):"
    cat "$out"
    failures=$((failures + 1))
  elif [ -n "$expected_line" ] && ! grep -qF -- "$expected_line" "$out"; then
    echo "$name: the output lacks \"$expected_line\" (output in $out):"
    cat "$out"
    failures=$((failures + 1))
  fi
}
