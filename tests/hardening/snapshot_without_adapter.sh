#!/usr/bin/env bash
# solids-snapshot --adapter none: whatever the keys and options, the start
# fails with exactly one line on standard output, exit code 1, and no picture.
#   snapshot_without_adapter.sh PATH/TO/solids-snapshot
set -uf  # no globbing: key tokens hold "*"
snapshot=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
expected="Graphics init error: Graphics hardware not detected"
failures=0

# Each case: the options besides --adapter none and --out.
cases=(
  ""
  "--keys q"
  "--keys 3_r_<Up>*3_h_x_q"
  "--page active"
  "--keys <Esc> --page visual"
)
for options in "${cases[@]}"; do
  out="$dir/picture.png"
  args=()
  for word in $options; do args+=("${word//_/ }"); done
  "$snapshot" --adapter none "${args[@]}" --out "$out" >"$dir/stdout" 2>"$dir/stderr"
  code=$?
  what="solids-snapshot --adapter none ${args[*]}"
  if ! printf '%s\n' "$expected" | cmp -s - "$dir/stdout"; then
    echo "FAIL $what printed: '$(cat "$dir/stdout")'"; failures=$((failures + 1))
  fi
  if [ $code -ne 1 ]; then echo "FAIL $what: exit code $code"; failures=$((failures + 1)); fi
  if [ -e "$out" ]; then echo "FAIL $what: wrote $out"; failures=$((failures + 1)); rm -f "$out"; fi
done

# With --calls the record shows that no key was read.
"$snapshot" --adapter none --keys "q" --calls "$dir/calls.txt" --out "$dir/p.png" >/dev/null 2>&1
code=$?
if [ $code -ne 1 ]; then echo "FAIL --calls: exit code $code"; failures=$((failures + 1)); fi
if [ -e "$dir/p.png" ]; then echo "FAIL --calls: wrote a picture"; failures=$((failures + 1)); fi
if [ -e "$dir/calls.txt" ] && grep -q '^ReadKey' "$dir/calls.txt"; then
  echo "FAIL --calls: a key was read after the failed start"; failures=$((failures + 1))
fi

[ $failures -eq 0 ] && echo "snapshot without adapter: ${#cases[@]} option sets and --calls, all exact"
exit $((failures > 0))
