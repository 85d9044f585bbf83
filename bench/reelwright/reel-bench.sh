#!/usr/bin/env bash
# Ten slides through reelwright at worker pools of 1, 2 and the processor count, beside the
# equivalent single ffmpeg command (one filter graph with the same zoom, xfade and sound), each
# under /usr/bin/time -v: wall time, peak memory (the largest process), and reelwright's ffprobe
# calls. Fails when the best pool takes more than 1.5 times the single command's wall time.
#
#   bench/reelwright/reel-bench.sh [PROGRAM]        every figure (PROGRAM: a reelwright built
#                                                    without sanitizers, build/release by default)
#   bench/reelwright/reel-bench.sh PROGRAM pool N   one run of reelwright with N workers
#   bench/reelwright/reel-bench.sh PROGRAM single   one run of the single command
# The last two forms run on a fixture made once in $REEL_BENCH_DIR (default /tmp/reel-bench),
# for a timing tool that runs a command several times.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=${1:-$root/build/release/reelwright/reelwright}
mode=${2:-all}
work=${REEL_BENCH_DIR:-/tmp/reel-bench}
slides=10
slide_ms=1000
fade_ms=500

[[ $program == /* ]] || program=$PWD/$program
[[ -x $program ]] || { echo "no reelwright program at $program (cmake --build build/release --target reelwright)" >&2; exit 2; }

# The zoom of slide i: every other slide moves into its centre quarter. In the single graph each
# picture is one frame, and its 25 zoomed frames are given even times (as the slide videos'
# files give them) so that the transitions' padding sees where they end.
zoom() {
  local i=$1
  if (( i % 2 == 0 )); then
    echo "scale=8000:-1,zoompan=z='1/((1.0200000000)-(0.0200000000)*on)':x='-0.0100000000*iw+0.0100000000*iw*on':y='-0.0100000000*ih+0.0100000000*ih*on':d=25:fps=25,scale=1280:720,setsar=1:1"
  else
    echo "scale=8000:-1,zoompan=z='1/((1.0000000000)+(0.0000000000)*on)':x='0.0000000000*iw+0.0000000000*iw*on':y='0.0000000000*ih+0.0000000000*ih*on':d=25:fps=25,scale=1280:720,setsar=1:1"
  fi
}

make_fixture() {
  [[ -f $work/story.slideshow ]] && return
  mkdir -p "$work/pictures" "$work/sound"
  local xml='<slideshow>'
  for ((i = 0; i < slides; i++)); do
    ffmpeg -v error -f lavfi -i "testsrc2=size=1280x720" -vf "hue=h=$((i * 36))" -frames:v 1 -y "$work/pictures/p$i.jpg"
    local motion='start="0 0 1 1" end="0 0 1 1"'
    (( i % 2 == 0 )) && motion='start="0 0 1 1" end="0.25 0.25 0.5 0.5"'
    local audio=''
    (( i < slides - 1 )) && audio='<audio><filename>sound/narration.wav</filename></audio>'
    xml+="<slide>$audio<image>pictures/p$i.jpg</image><motion $motion/><timing duration=\"$slide_ms\"/><transition duration=\"$fade_ms\" type=\"fade\"/></slide>"
  done
  espeak-ng -w "$work/sound/a.wav" "In the beginning was the word, and the word was with God."
  espeak-ng -w "$work/sound/b.wav" "The same was in the beginning with God."
  sox "$work/sound/a.wav" "$work/sound/b.wav" "$work/sound/narration.wav"
  echo "$xml</slideshow>" > "$work/story.slideshow"
  # ffprobe on the search path of the tool's runs, counting its calls.
  mkdir -p "$work/bin"
  printf '#!/bin/sh\necho x >> "%s/probes"\nexec /usr/bin/ffprobe "$@"\n' "$work" > "$work/bin/ffprobe"
  chmod +x "$work/bin/ffprobe"
}

run_pool() {
  local workers=$1
  cd "$work"
  REELWRIGHT_WORKERS=$workers PATH="$work/bin:$PATH" "$program" -t story.slideshow -o "out-$workers" > /dev/null
}

run_single() {
  cd "$work"
  local inputs=() graph='' joins='' label=v0 offset=0 sound=''
  for ((i = 0; i < slides; i++)); do
    inputs+=(-i "pictures/p$i.jpg")
    if (( i < slides - 1 )); then
      graph+="[$i:v]scale=1280:720,setsar=1:1,$(zoom "$i"),setpts=N/(25*TB),tpad=stop_mode=clone:stop_duration=0.500000[v$i];"
    else
      graph+="[$i:v]scale=1280:720,setsar=1:1,$(zoom "$i"),setpts=N/(25*TB)[v$i];"
    fi
  done
  for ((k = 0; k < slides - 1; k++)); do
    offset=$((offset + slide_ms))
    local out="v$k$((k + 1))"
    joins+="[$label][v$((k + 1))]xfade=transition=fade:duration=0.500000:offset=$((offset / 1000)).000000"
    if (( k < slides - 2 )); then joins+="[$out];"; else joins+=",format=yuv420p[vout];"; fi
    label=$out
  done
  local splits='' labels=''
  for ((i = 1; i < slides; i++)); do splits+="[s$i]"; done
  sound="[$slides:a]asplit=$((slides - 1))$splits;"
  for ((i = 1; i < slides; i++)); do
    sound+="[s$i]atrim=start=$(( (i - 1) * slide_ms / 1000 )).000000:duration=${slide_ms}ms,asetpts=expr=PTS-STARTPTS[a$i];"
    labels+="[a$i]"
  done
  sound+="anullsrc=r=44100:cl=stereo,atrim=duration=${slide_ms}ms,asetpts=expr=PTS-STARTPTS[a$slides];"
  labels+="[a$slides]"
  ffmpeg -v error -y "${inputs[@]}" -i sound/narration.wav \
    -filter_complex "$graph$joins$sound${labels}concat=n=$slides:v=0:a=1[aout]" \
    -map '[vout]' -map '[aout]' -c:v libx264 -pix_fmt yuv420p -c:a libmp3lame -t "$((slides * slide_ms / 1000))" \
    single.mp4
}

make_fixture
case $mode in
  pool) run_pool "$3"; exit ;;
  single) run_single; exit ;;
esac

# wall seconds and peak kilobytes of one run, from /usr/bin/time -v
measure() {
  local log=$work/time.txt
  /usr/bin/time -v -o "$log" "$@" > /dev/null 2>&1
  local wall rss
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s}' "$log")
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$log")
  echo "$wall $rss"
}

read -r single_wall single_rss < <(measure "$0" "$program" single)
printf '%-26s %8s s %8s MB %s\n' "single ffmpeg command" "$single_wall" "$((single_rss / 1024))" ""
best=""
for workers in 1 2 "$(nproc)"; do
  rm -f "$work/probes"
  read -r wall rss < <(measure "$0" "$program" pool "$workers")
  probes=$(wc -l < "$work/probes" 2>/dev/null || echo 0)
  ratio=$(awk -v a="$wall" -v b="$single_wall" 'BEGIN {printf "%.2f", a / b}')
  printf '%-26s %8s s %8s MB  %sx the single command, %s ffprobe calls\n' "reelwright, $workers workers" "$wall" \
    "$((rss / 1024))" "$ratio" "$probes"
  if [[ -z $best ]] || awk -v a="$wall" -v b="$best" 'BEGIN {exit !(a < b)}'; then best=$wall; fi
done
if awk -v a="$best" -v b="$single_wall" 'BEGIN {exit !(a > 1.5 * b)}'; then
  echo "FAIL: the best pool ($best s) takes more than 1.5 times the single command ($single_wall s)"
  exit 1
fi
