# Sourced by the shell tests. skip_test REASON: a test that cannot find what it
# needs is skipped (status 77), except under CI=true, where everything it needs
# must be at hand and its absence fails the test.
skip_test() {
  if [ "${CI:-}" = true ]; then
    echo "FAILED: $* (under CI=true no test is skipped)"
    exit 1
  fi
  echo "SKIPPED: $*"
  exit 77
}
