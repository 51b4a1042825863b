#!/usr/bin/env bash
# Prints the performance figures of a Release build in one table, so a change can be compared in one
# run: headless runs of the bundled song (speed, frame median, results of three seeds), allocations
# per frame, the window on the software renderer (llvmpipe) at render scale 1 and 0.5 and with
# anti-aliasing on and off, and the content tool's peak memory and wall time.
#
#   bench/figures.sh [BUILD_DIR] [--quick]     (BUILD_DIR defaults to build/Release)
#
# --quick: one headless run per figure instead of the median of five, and no content tool run.
# The machine may be shared: wall-time figures are medians of interleaved runs, and the load average
# is printed with them; compare instruction counts (valgrind --tool=callgrind) when they are noisy.
# Headless runs start from a data folder that already holds the song, as a player's does after the
# first run, so the wall time does not include copying the song onto the device (a first headless
# --song run fetches it before its frames start, and then plays as the later runs do).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/Release"
quick=0
for a in "$@"; do
  case "$a" in
    --quick) quick=1 ;;
    *) build=$(cd "$a" && pwd) ;;
  esac
done
game="$build/app/velmora"
frames_bench="$build/bench/app/bench_run_frames"
content_tool="$build/tools/content/velmora-content"
song="Veraduv Ovuru Zizeredav.mp3"
runs=5
[[ $quick -eq 1 ]] && runs=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

field() { grep -o "\"$1\":[^,}]*" | head -n 1 | cut -d: -f2 | tr -d '"'; }
median() { sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
row() { printf '%-58s %s\n' "$1" "$2"; }

prepared="$work/prepared"
"$game" --headless --autoplay --song "$song" --seed 1 --endless 0 --data-dir "$prepared" > /dev/null 2>&1

run_headless() {  # endless seed -> the summary line
  local data="$work/data-$1-$2-$RANDOM"
  cp -r "$prepared" "$data"
  "$game" --headless --autoplay --song "$song" --seed "$2" --endless "$1" --data-dir "$data" 2>/dev/null | tail -n 1
  rm -rf "$data"
}

echo "Velmora performance figures ($(date -u +%FT%TZ), $build)"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo
echo "== Headless, --endless N, seed 1: speed and frame median (median of $runs interleaved runs)"
for round in $(seq "$runs"); do
  for e in 0 2 8; do run_headless "$e" 1 >> "$work/headless-$e"; done
done
declare -A p50s
for e in 0 2 8; do
  speed=$(field speed < "$work/headless-$e" | median)
  p50s[$e]=$(grep -o '"frameMsMedian":[^,}]*' "$work/headless-$e" | cut -d: -f2 | median)
  row "--endless $e: speed (x real time) / frame p50 (ms)" "$speed / ${p50s[$e]}"
done
row "frame p50 growth from --endless 0 to 8" \
  "$(awk "BEGIN {printf \"%+.0f %%\", (${p50s[8]} / ${p50s[0]} - 1) * 100}")"

echo
echo "== Headless results of three seeds (score landings perfect diamonds errorMaxMs errorMeanMs driftMs)"
for e in 0 2 8; do
  for seed in 1 2 3; do
    line=$(run_headless "$e" "$seed")
    values=""
    for f in score landings perfect diamonds landingErrorMaxMs landingErrorMeanMs driftMs; do
      values+="$(echo "$line" | field "$f") "
    done
    row "--endless $e --seed $seed" "$values"
  done
done
echo
if [[ -x "$frames_bench" ]]; then
  echo "== Live frames of a run (bench_run_frames; allocations by operator new, CPU of all threads)"
  line=$("$frames_bench" 2>/dev/null | tail -n 1)
  row "headless: allocations per frame (mean / max)" \
    "$(echo "$line" | field allocationsPerFrame) / $(echo "$line" | field maxAllocationsInAFrame)"
  window_row() {  # label, extra game options...
    local label=$1
    shift
    local out
    out=$(SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 "$frames_bench" --window --live 600 "$@" \
      2>/dev/null | tail -n 1)
    row "window 540x960 llvmpipe, $label: work p50 / p99 (ms)" \
      "$(echo "$out" | field workMsMedian) / $(echo "$out" | field workMsP99)"
    row "window 540x960 llvmpipe, $label: CPU per frame (ms)" "$(echo "$out" | field cpuMsPerFrame)"
    row "window 540x960 llvmpipe, $label: allocations per frame" "$(echo "$out" | field allocationsPerFrame)"
  }
  if "$game" --help | grep -q -- "--render-scale"; then
    window_row "scale 1, AA off (llvmpipe default)" --render-scale 1 --anti-aliasing off
    window_row "scale 0.5, AA off" --render-scale 0.5 --anti-aliasing off
    window_row "scale 1, AA on" --render-scale 1 --anti-aliasing on
  else
    window_row "default"
  fi
  echo
fi
if [[ $quick -eq 0 && -x "$content_tool" ]]; then
  echo "== Content tool, every bundled song, 8 threads"
  start=$(date +%s.%N)
  if [[ -x /usr/bin/time ]]; then
    /usr/bin/time -f "%M" -o "$work/time" "$content_tool" --out "$work/content" --threads 8 > /dev/null
    peak="$(($(cat "$work/time") / 1024)) MB"
  else
    "$content_tool" --out "$work/content" --threads 8 > /dev/null
    peak="n/a (no /usr/bin/time)"
  fi
  end=$(date +%s.%N)
  row "velmora-content: peak memory" "$peak"
  row "velmora-content: wall time (s)" "$(awk "BEGIN {printf \"%.1f\", $end - $start}")"
fi
