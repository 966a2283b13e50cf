# Helpers the benchmark scripts share; sourced after $tmp is set.

# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The share of givens of each board in string form on standard input.
share() { awk '{ n = length($0); g = n - gsub(/\./, ""); printf "%.3f\n", g / n }'; }

# The command's wall-clock seconds; its output goes to $tmp/out.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >"$tmp/out" 2>/dev/null
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}
