#!/usr/bin/env bash
# Load test of the page server beside nginx, on 127.0.0.1 only, by hand (not part of the test
# run): both serve the same folder (a page, a style sheet, a script, a font, a picture and an
# audio file), and wrk asks for them in turn with 64 connections for a bounded time. Prints
# requests per second, the 99th-percentile latency and the errors of each; the page server must
# have no errors and at least half of nginx's throughput (the script's exit status says so).
#
#   bench/webserver/load-test.sh [PROGRAM]
#
# PROGRAM is the built kav_page_server_load; build it without sanitizers first:
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build/release --target kav_page_server_load
# DURATION (seconds per run, 10), CONNECTIONS (64), THREADS (wrk's, 4), NGINX_WORKERS (8) and
# SERVING_THREADS (the page server's, its default when unset) may be set.
# nginx runs twice: closing every connection after its answer, as the page server does, and
# keeping connections open (its default).
set -euo pipefail
cd "$(dirname "$0")/../.."
PROGRAM=${1:-build/release/bench/kav_page_server_load}
DURATION=${DURATION:-10}
CONNECTIONS=${CONNECTIONS:-64}
THREADS=${THREADS:-4}
NGINX_WORKERS=${NGINX_WORKERS:-8}
[[ -x "$PROGRAM" ]] || { echo "no program at $PROGRAM (see the head of this script)" >&2; exit 2; }

source bench/load-tools.sh

work=$(mktemp -d /tmp/kav-load-XXXXXX)
# nginx's workers run as another user: they must be able to read the files.
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

files="$work/files"
mkdir -p "$files/css" "$files/fonts" "$files/img" "$files/audio" "$work/log" "$work/nginx"
head -c 2048 /dev/urandom | base64 -w 100 > "$files/index.html"
head -c 12000 /dev/urandom | base64 -w 100 > "$files/css/app.css"
head -c 30000 /dev/urandom | base64 -w 100 > "$files/app.js"
head -c 60000 /dev/urandom > "$files/fonts/text.woff2"
head -c 200000 /dev/urandom > "$files/img/map.png"
head -c 1000000 /dev/urandom > "$files/audio/chapter.mp3"
cat > "$work/paths.lua" <<'LUA'
local paths = {"/index.html", "/css/app.css", "/app.js", "/fonts/text.woff2", "/img/map.png", "/index.html",
               "/css/app.css", "/app.js", "/fonts/text.woff2", "/audio/chapter.mp3"}
local next = 0
request = function()
  next = next % #paths + 1
  return wrk.format("GET", paths[next])
end
LUA

# Runs wrk against the port; prints "rps p99 errors".
measure() {
  local out
  out=$(timeout $((DURATION + 30)) wrk -t"$THREADS" -c"$CONNECTIONS" -d"${DURATION}s" --latency -s "$work/paths.lua" \
        "http://127.0.0.1:$1/")
  echo "$out" >> "$work/wrk.log"
  local rps p99 errors non2xx
  rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  errors=$(awk '/Socket errors:/ {gsub(",", ""); print $4 + $6 + $8 + $10}' <<<"$out")
  # A server that answers with errors is no match: every answer must be a 200.
  non2xx=$(awk '/Non-2xx or 3xx responses:/ {print $5}' <<<"$out")
  echo "$rps $p99 $(( ${errors:-0} + ${non2xx:-0} ))"
}

# The page server.
# Its log lines (standard error) go to a file, shown only when it does not start.
coproc SERVER { exec "$PROGRAM" "$files" "$work/log" $((DURATION * 4 + 60)) ${SERVING_THREADS:-} 2>"$work/server.err"; }
pids+=("$SERVER_PID")
read -r -u "${SERVER[0]}" word port || true
[[ "${word:-}" == port ]] || { cat "$work/server.err" >&2; echo "the page server did not start" >&2; exit 1; }

# nginx on a free port, in the foreground of its own process, logging nothing.
nginx_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
write_nginx_conf() {
  cat > "$work/nginx/nginx.conf" <<CONF
worker_processes $NGINX_WORKERS;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log warn;
events { worker_connections 1024; }
http {
  access_log off;
  sendfile on;
  tcp_nopush on;
  keepalive_timeout $1;
  types { text/html html; text/css css; application/javascript js; font/woff2 woff2; image/png png; audio/mpeg mp3; }
  client_body_temp_path $work/nginx; proxy_temp_path $work/nginx; fastcgi_temp_path $work/nginx;
  uwsgi_temp_path $work/nginx; scgi_temp_path $work/nginx;
  server {
    listen 127.0.0.1:$nginx_port;
    root $files;
    add_header Cache-Control no-cache;
  }
}
CONF
}
# Runs nginx with the keep-alive time given, measures it and stops it; the figures in $result.
run_nginx() {
  write_nginx_conf "$1"
  /usr/sbin/nginx -c "$work/nginx/nginx.conf" -p "$work/nginx" &
  local nginx_pid=$!
  pids+=("$nginx_pid")
  for _ in $(seq 50); do (exec 3<>"/dev/tcp/127.0.0.1/$nginx_port") 2>/dev/null && break; sleep 0.1; done
  result=$(measure "$nginx_port")
  kill "$nginx_pid"
  wait "$nginx_pid" 2>/dev/null || true
}

result=$(measure "$port")
read -r ours_rps ours_p99 ours_errors <<<"$result"
run_nginx 0
read -r close_rps close_p99 close_errors <<<"$result"
run_nginx 65
read -r keep_rps keep_p99 keep_errors <<<"$result"

printf '%-34s %12s %10s %8s\n' "server ($CONNECTIONS connections, ${DURATION}s)" "requests/s" "p99" "errors"
printf '%-34s %12s %10s %8s\n' "page server (one request each)" "$ours_rps" "$ours_p99" "$ours_errors"
printf '%-34s %12s %10s %8s\n' "nginx, one request per connection" "$close_rps" "$close_p99" "$close_errors"
printf '%-34s %12s %10s %8s\n' "nginx, connections kept open" "$keep_rps" "$keep_p99" "$keep_errors"
awk -v a="$ours_rps" -v b="$close_rps" -v c="$keep_rps" \
  'BEGIN {printf "page server / nginx: %.2f (one request per connection), %.2f (kept open)\n", a / b, a / c}'

status=0
if [[ "$ours_errors" != 0 ]]; then echo "FAIL: the page server had errors" >&2; status=1; fi
if awk -v a="$ours_rps" -v b="$close_rps" 'BEGIN {exit !(a < b / 2)}'; then
  echo "FAIL: under half of nginx's throughput (one request per connection)" >&2
  status=1
fi
exit "$status"
