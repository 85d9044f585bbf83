#!/usr/bin/env bash
# The cloud service under load from outside, by hand (not part of the test run), beside its
# floors in one run: PostgreSQL (its default durability, started here) and cloudbridge-service
# pinned to CORES, wrk as the load on LOAD_CORES (keep-alive), pgbench running the service's own
# statements (kav_cloud_statements) and nginx serving the same answer bytes on the same cores.
# It measures an authenticated read of one 363-byte record at 1, 16 and 64 connections, a write
# at 16, PATCHes of 1,000, 5,000 and 20,000 keys beside the same statement in PostgreSQL alone, a
# write of a node beside a sibling whose name begins with its own and holds 300,000 records, the
# same read with the service and PostgreSQL on one core, a read beside 8 clients
# signing in with wrong passwords, another user's write and the read beside 16 connections of
# small analytics events, the service's memory over 10 rounds of that load and beside
# large reads and beside slow readers that read nothing of their answers, the one-record read's
# time beside large reads and beside reads past the answer size, an honest user's small and
# large reads beside clients that take the large reads' shares (many clients keeping one each,
# wide sorts, unread answers; two connections of one account beside 20) and beside blocks that
# hold unread answers beyond their fair shares while others read fast (with a steady reader's
# large reads, none of which may be cut), the read at 16
# connections beside heads that come in pieces (partial request lines held, request lines in two
# segments 0.5 s apart) and beside readers that trickle their large answers, the honest reads
# beside refusals waiting behind full send sides, an honest user's small and large reads beside
# four address blocks that hold the whole connection table with half heads, and with connections
# kept alive between requests, the part of a bystander's new connections served beside a table
# held by bodies from four blocks and by half heads from 4,096 blocks, an honest user's writes and
# sign-ins beside one address's large PATCHes, small PUTs and sign-ins and its writes beside two
# attackers' /24s inside its /16 and beside 3, 4 and 255 /16s of their own (the pools that clients
# share), the reads and writes at 16 connections from one address, sign-ins beside two resets
# whose mail server never answers and the stop that follows, a bystander's small reads and writes
# beside queries by key with a limit over a record of 40,001 members and over a node of
# 1,000,000 children and beside busy loops on its cores alone, a write and a read beside
# 1,000,000 and 10,000,000 records of another account, and prints each figure beside its floor
# and the goals' ratios (met or missed).
#
#   bench/cloud/service-load.sh
#
# Build without sanitizers first:
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build/release --target cloudbridge-service kav_cloud_statements
# BUILD (build/release), DURATION (seconds per run, 10), CORES (0-3), ONE_CORE (0), LOAD_CORES
# (4), PROCESSES (the service's, one per core of CORES), WORKERS (its statement workers per
# process, 4), CLIENT_ADDRESSES (the loopback addresses wrk's connections leave from, 16) and
# SERVICE_LOG (a file the service's log is added to) may be set. It installs wrk and nginx-light
# when missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${BUILD:-build/release}
SERVICE=$BUILD/cloudbridge/cloudbridge-service
STATEMENTS=$BUILD/bench/kav_cloud_statements
DURATION=${DURATION:-10}
CORES=${CORES:-0-3}
ONE_CORE=${ONE_CORE:-0}
LOAD_CORES=${LOAD_CORES:-4}
PROCESSES=${PROCESSES:-$(taskset -c "$CORES" nproc)}
WORKERS=${WORKERS:-4}
ANSWER_BYTES=16777216  # the service's --answer-bytes, passed explicitly: the large reads' bound
ANSWER_BUDGET=268435456  # its --answer-budget-bytes: the answers not yet sent, over all its processes
FIXTURE=cloudbridge/tests/postgres-fixture
for program in "$SERVICE" "$STATEMENTS"; do
  [[ -x $program ]] || { echo "no program at $program (see the head of this script)" >&2; exit 2; }
done

source bench/load-tools.sh

work=$(mktemp -d /tmp/kav-cloud-load-XXXXXX)
chmod 755 "$work"
service_pid="" nginx_pid=""
cleanup() {
  [[ -n $service_pid ]] && kill "$service_pid" 2>/dev/null && wait "$service_pid" 2>/dev/null
  [[ -n $nginx_pid ]] && kill "$nginx_pid" 2>/dev/null
  "$FIXTURE" stop "$work/pg" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# The load comes from several client addresses, as the internet's does: the service steers each
# address to one of its processes, so that one address's connections are capped for all of them.
cc -O2 -shared -fPIC -o "$work/client-addresses.so" bench/cloud/client-addresses.c -ldl
export KAV_CLIENT_ADDRESSES=${CLIENT_ADDRESSES:-16}
clients=(env LD_PRELOAD="$work/client-addresses.so")

KAV_PG_DURABLE=1 "$FIXTURE" start "$work/pg"
server=$(cat "$work/pg/server")
conninfo="$(cat "$work/pg/conninfo") dbname=service_tests"
pin_postgres() {  # the server and its processes; those it starts later inherit the cores
  local postmaster
  postmaster=$(head -1 "$server/data/postmaster.pid")
  for pid in "$postmaster" $(pgrep -P "$postmaster"); do taskset -a -cp "$1" "$pid" >/dev/null; done
}
printf 'bench-token-key-of-32-bytes-or-more-0123' >"$work/token.key"
printf 'bench-key' >"$work/api.key"

# The service on the cores given, with the connection caps given (those of the load by default);
# its address in $base.
start_service() {  # CORES PROCESSES [CAPS...]
  local cores=$1 processes=$2
  shift 2
  local caps=("$@")
  ((${#caps[@]})) || caps=(--connections-per-client 1000 --max-connections 10000)
  [[ -n $service_pid ]] && { kill "$service_pid"; wait "$service_pid" 2>/dev/null || true; }
  pin_postgres "$cores"
  taskset -c "$cores" "$SERVICE" --database "$conninfo" --token-key-file "$work/token.key" \
    --api-key-file "$work/api.key" --sendmail "${sendmail:-/bin/true}" --processes "$processes" --workers "$WORKERS" \
    --signin-free-failures 1000 --signin-free-failures-per-client 100000 "${caps[@]}" \
    --answer-bytes "$ANSWER_BYTES" --answer-budget-bytes "$ANSWER_BUDGET" \
    --events-per-sender 100000000 \
    >"$work/service.out" 2>>"${SERVICE_LOG:-/dev/null}" &
  service_pid=$!
  for _ in $(seq 600); do grep -q listening "$work/service.out" 2>/dev/null && break; sleep 0.05; done
  base=$(sed -n 's/^listening on //p' "$work/service.out")
}

start_service "$CORES" "$PROCESSES"
account=$(curl -sf -H 'Content-Type: application/json' -d '{"email":"load@example.org","password":"load-password"}' \
  "$base/identitytoolkit.googleapis.com/v1/accounts:signUp?key=bench-key")
token=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["idToken"])' "$account")
uid=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["localId"])' "$account")
node="authenticated-users/$uid/apps/org-example-reader/annotations/a1"
record=$(python3 -c 'import json; print(json.dumps({"book": "JHN", "chapter": "3", "verse": "16", "kind": "note",
  "syncDate": "2026-01-02 03:04:05", "text": "x" * 230}, separators=(",", ":")))')
path="/$node.json?auth=$token"
curl -sf -X PUT -H 'Content-Type: application/json' -d "$record" "$base$path" >/dev/null
curl -sf "$base$path" >"$work/answer.json"
echo "record of $(wc -c <"$work/answer.json") bytes at $node"

cat >"$work/write.lua" <<LUA
wrk.method = "PUT"
wrk.body = [[$record]]
wrk.headers["Content-Type"] = "application/json"
LUA
cat >"$work/event.lua" <<'LUA'
wrk.method = "POST"
wrk.body = '{"name":"screen_view","properties":{"screen":"reader","book":"JHN","chapter":3}}'
wrk.headers["Content-Type"] = "application/json"
LUA
cat >"$work/signin.lua" <<'LUA'
local n = 0
request = function()
  n = n + 1
  local body = '{"email":"guess-' .. n .. '@example.org","password":"wrong-password"}'
  return wrk.format("POST", nil, {["Content-Type"] = "application/json"}, body)
end
LUA

# wrk's figures: requests per second, and the latency percentiles in milliseconds.
wrk_run() {  # CONNECTIONS URL [ARGUMENTS...]
  local connections=$1 url=$2
  shift 2
  "${clients[@]}" taskset -c "$LOAD_CORES" wrk -t1 -c "$connections" -d "${DURATION}s" --latency "$@" "$url" >"$work/wrk.out" 2>&1 || true
  if grep -q "Non-2xx" "$work/wrk.out"; then
    echo "errors under load:" >&2
    cat "$work/wrk.out" >&2
    exit 1
  fi
}
rate_of() { awk '/Requests\/sec/ {print $2}' "$1"; }
rate() { rate_of "$work/wrk.out"; }
percentile() {  # 50% or 99%
  awk -v p="$1" '$1 == p {v = $2; if (v ~ /us$/) print v / 1000; else if (v ~ /ms$/) print v + 0; else print v * 1000}' "$work/wrk.out"
}
slowest() {  # the longest request, in milliseconds
  awk '$1 == "Latency" && NF >= 4 {v = $4; if (v ~ /us$/) print v / 1000; else if (v ~ /ms$/) print v + 0; else print v * 1000; exit}' \
    "$work/wrk.out"
}

bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n1)
pgbench_run() {  # CLIENTS SCRIPT
  taskset -c "$LOAD_CORES" "$bin/pgbench" -n -M prepared -c "$1" -j 1 -T "$DURATION" -f "$2" "$conninfo" 2>/dev/null \
    | awk '/^tps/ {print $3; exit}'
}
"$STATEMENTS" read "$uid" 0 "$node" >"$work/read.sql"
"$STATEMENTS" write "$uid" 0 "$node" "$record" >"$work/write.sql"

declare -A figure
wrk_run 1 "$base$path"; figure[read1]=$(rate)
wrk_run 16 "$base$path"; figure[read16]=$(rate); figure[p99_16]=$(percentile 99%)
wrk_run 64 "$base$path"; figure[read64]=$(rate); figure[p99_64]=$(percentile 99%)
wrk_run 16 "$base$path" -s "$work/write.lua"; figure[write16]=$(rate)
# One client alone: the same 16 connections from one address.
KAV_CLIENT_ADDRESSES=1 wrk_run 16 "$base$path"; figure[read16_alone1]=$(rate)
KAV_CLIENT_ADDRESSES=1 wrk_run 16 "$base$path" -s "$work/write.lua"; figure[write16_alone1]=$(rate)
figure[pg_select16]=$(pgbench_run 16 "$work/read.sql")
figure[pg_select64]=$(pgbench_run 64 "$work/read.sql")
figure[pg_upsert16]=$(pgbench_run 16 "$work/write.sql")

mkdir -p "$work/www/$(dirname "$node")" "$work/nginx"
cp "$work/answer.json" "$work/www/$node.json"
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes $PROCESSES;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 4096; }
http {
  access_log off;
  keepalive_requests 1000000;
  client_body_temp_path $work/nginx; proxy_temp_path $work/nginx; fastcgi_temp_path $work/nginx;
  uwsgi_temp_path $work/nginx; scgi_temp_path $work/nginx;
  server { listen 127.0.0.1:0; root $work/www; default_type application/json; }
}
CONF
nginx_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
sed -i "s/listen 127.0.0.1:0;/listen 127.0.0.1:$nginx_port;/" "$work/nginx/nginx.conf"
taskset -c "$CORES" /usr/sbin/nginx -c "$work/nginx/nginx.conf" -g 'daemon off;' &
nginx_pid=$!
sleep 0.5
wrk_run 64 "http://127.0.0.1:$nginx_port/$node.json"; figure[nginx64]=$(rate)
kill "$nginx_pid"; nginx_pid=""

# Large PATCHes: one of 1,000, 5,000 and 20,000 keys of the form "k00001/x": 1 (a path each, its
# value placed in the node's record), each at a node of its own and sent three times (each over
# what the one before wrote), its median time through the service beside its floor: the same
# statement run three times by PostgreSQL alone (psql's timing, median). A write's cost is
# linear in what it writes.
median_ms() { sort -n | sed -n 2p; }
patch_node="authenticated-users/$uid/apps/org-example-reader/patches"
for keys in 1000 5000 20000; do
  python3 -c 'import json, sys; print(json.dumps({"k%05d/x" % i: 1 for i in range(int(sys.argv[1]))}))' "$keys" \
    >"$work/patch.json"
  for _ in 1 2 3; do
    curl -s -o /dev/null -w '%{http_code} %{time_total}\n' -X PATCH -H 'Content-Type: application/json' \
      --data-binary @"$work/patch.json" "$base/$patch_node/p$keys.json?auth=$token"
  done >"$work/patch.out"
  grep -qv '^200 ' "$work/patch.out" && { echo "a PATCH of $keys keys answered other than 200:" >&2; cat "$work/patch.out" >&2; exit 1; }
  figure[patch$keys]=$(awk '{printf "%.1f\n", $2 * 1000}' "$work/patch.out" | median_ms)
  "$STATEMENTS" patch "$uid" 0 "$patch_node/q$keys" - <"$work/patch.json" >"$work/patch.sql"
  figure[pg_patch$keys]=$({ echo '\timing on'; cat "$work/patch.sql" "$work/patch.sql" "$work/patch.sql"; } \
    | taskset -c "$LOAD_CORES" psql -X -q "$conninfo" -o /dev/null | awk '/^Time:/ {print $2}' | median_ms)
done

# A write of a node beside a sibling whose name begins with its own ("x" beside "x-1", as "2024"
# beside "2024-01") that holds 300,000 records, against a write of a node beside none: the
# subtree of x is x and what lies below "x/" (median of nine PUTs and nine DELETEs each).
near_node="authenticated-users/$uid/apps/org-example-reader/near"
curl -sf -X PUT -H 'Content-Type: application/json' -d '{"own":1}' "$base/$near_node/x-1.json?auth=$token" >/dev/null
psql -X -q "$conninfo" -c "INSERT INTO records (parent, key, fields, owner) SELECT '$near_node/x-1', 'c' || n, \
  '{\"v\": 1}', '$uid' FROM generate_series(1, 300000) n; ANALYZE records"
for name in x y; do
  for _ in 1 2 3 4 5 6 7 8 9; do
    curl -s -o /dev/null -w '%{time_total}\n' -X PUT -H 'Content-Type: application/json' -d '{"a":1}' \
      "$base/$near_node/$name.json?auth=$token"
    curl -s -o /dev/null -w '%{time_total}\n' -X DELETE "$base/$near_node/$name.json?auth=$token"
  done | awk '{printf "%.2f\n", $1 * 1000}' | sort -n | sed -n 9p >"$work/near.out"
  figure[near_$name]=$(cat "$work/near.out")
done
curl -sf -X DELETE "$base/$near_node.json?auth=$token" >/dev/null

# A read's median alone and beside eight clients signing in with wrong passwords.
wrk_run 1 "$base$path"; figure[idle_median]=$(percentile 50%)
"${clients[@]}" taskset -c "$LOAD_CORES" wrk -t1 -c 8 -d "$((DURATION + 2))s" -s "$work/signin.lua" \
  "$base/identitytoolkit.googleapis.com/v1/accounts:signInWithPassword?key=bench-key" >/dev/null 2>&1 &
guesses=$!
sleep 1
wrk_run 1 "$base$path"; figure[busy_median]=$(percentile 50%)
wait "$guesses" || true

# Another user's record write and the read at 16 connections, alone and then beside 16
# connections of small events (from the 16 client addresses, without a token).
wrk_run 1 "$base$path" -s "$work/write.lua"; figure[write_alone_p50]=$(percentile 50%); figure[write_alone_p99]=$(percentile 99%)
wrk_run 16 "$base$path"; figure[read16_alone]=$(rate)
"${clients[@]}" taskset -c "$LOAD_CORES" wrk -t1 -c 16 -d "$((2 * DURATION + 2))s" -s "$work/event.lua" \
  "$base/v1/events" >"$work/events.out" 2>&1 &
senders=$!
sleep 1
wrk_run 1 "$base$path" -s "$work/write.lua"; figure[write_events_p50]=$(percentile 50%)
figure[write_events_p99]=$(percentile 99%)
wrk_run 16 "$base$path"; figure[read16_events]=$(rate)
wait "$senders" || true
figure[events_rate]=$(rate_of "$work/events.out")
figure[events_refused]=$(awk '/Non-2xx/ {print $NF}' "$work/events.out")

# The service's resident memory (all its processes) after each of 10 rounds of that load.
service_rss() { ps -o rss= --ppid "$service_pid" -p "$service_pid" | awk '{s += $1} END {print int(s / 1024)}'; }
rss=()
saved=$DURATION
DURATION=3
for _ in $(seq 10); do
  "${clients[@]}" taskset -c "$LOAD_CORES" wrk -t1 -c 8 -d 3s -s "$work/signin.lua" \
    "$base/identitytoolkit.googleapis.com/v1/accounts:signInWithPassword?key=bench-key" >/dev/null 2>&1 &
  guesses=$!
  wrk_run 64 "$base$path"
  wait "$guesses" || true
  rss+=("$(service_rss)")
done
DURATION=$saved

# Honest reads beside clients that take the large reads' shares. The honest user reads its
# one-record node on 16 connections and a node of 5 records of 20 kB (a large read of 100 kB) on
# one, first alone, then beside each attack, from the benchmark's addresses (127.0.0.0/24); the
# attackers come from other networks: 300 anonymous accounts, each signed up from its own address
# (127.0.1.0/24 and 127.0.2.0/24), each keeping one large read of its own 5 records of 100 kB
# going; 20 of them beside a user whose account reads its large node on two connections; and one
# account ordering 1,000 children of 100 kB by a child's value to answer one (from 8 and 64
# connections of 127.0.3.0/24). Each kept read asks again as soon as its answer is in.
cat >"$work/clients.py" <<'PY'
import http.client, json, subprocess, sys
port, conninfo, network, count, records, size, out = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), \
    int(sys.argv[5]), int(sys.argv[6]), sys.argv[7]
apart = sys.argv[8:] == ["apart"]  # each client on a network of its own: 127.0.NETWORK.2, 127.0.NETWORK+1.2, ...
lines, owners = [], []
for n in range(count):  # 250 addresses of each network from 127.0.NETWORK.0/24 on
    address = "127.0.%d.2" % (network + n) if apart else "127.0.%d.%d" % (network + n // 250, 1 + n % 250)
    connection = http.client.HTTPConnection("127.0.0.1", int(port), source_address=(address, 0))
    connection.request("POST", "/identitytoolkit.googleapis.com/v1/accounts:signUp?key=bench-key",
                       json.dumps({"returnSecureToken": True}), {"Content-Type": "application/json"})
    account = json.loads(connection.getresponse().read())
    node = "authenticated-users/%s/apps/org-example-reader/kept" % account["localId"]
    lines.append("%s /%s.json?auth=%s" % (address, node, account["idToken"]))
    owners.append("('%s', '%s')" % (node, account["localId"]))
# Their records in one statement: texts that do not compress, "v" their number.
sql = ("INSERT INTO records (parent, key, fields, owner) SELECT o.node, 'r' || lpad(i::text, 4, '0'), "
       "jsonb_build_object('v', i, 't', (SELECT string_agg(md5(random()::text || g || i), '') "
       "FROM generate_series(1, %d) g)), o.uid FROM (VALUES %s) o(node, uid), generate_series(1, %d) i"
       % (size // 32, ", ".join(owners), records))
subprocess.run(["psql", conninfo, "-qc", sql], check=True, stdout=subprocess.DEVNULL)
open(out, "w").write("\n".join(lines) + "\n")
PY
cat >"$work/keep.py" <<'PY'
import asyncio, collections, socket, sys, time
port, lines, seconds, query = int(sys.argv[1]), open(sys.argv[2]).read().split("\n"), float(sys.argv[3]), sys.argv[4]
count = int(sys.argv[5]) if len(sys.argv) > 5 else len(lines)
statuses = collections.Counter()

async def keep(source, path, until):
    loop = asyncio.get_running_loop()
    while time.monotonic() < until:
        try:
            sock = socket.socket()
            sock.bind((source, 0))
            sock.setblocking(False)
            await loop.sock_connect(sock, ("127.0.0.1", port))
            reader, writer = await asyncio.open_connection(sock=sock)
            while time.monotonic() < until:
                writer.write(("GET %s%s HTTP/1.1\r\nHost: x\r\n\r\n" % (path, query)).encode())
                head = await reader.readuntil(b"\r\n\r\n")
                length = [int(line.split(b":")[1]) for line in head.split(b"\r\n") if line.lower().startswith(b"content-length")][0]
                await reader.readexactly(length)
                statuses[int(head.split(b" ")[1])] += 1
        except (OSError, asyncio.IncompleteReadError, IndexError):
            statuses["closed"] += 1
            await asyncio.sleep(0.05)

async def main():
    until = time.monotonic() + seconds
    await asyncio.gather(*(keep(*line.split(" "), until) for line in lines[:count] if line))

asyncio.run(main())
print(" ".join("%s:%d" % item for item in sorted(statuses.items(), key=str)))
PY
# wrk's answers that were not refused, per second (a refusal counts as none).
wrk_good() {  # CONNECTIONS URL [ARGUMENTS...]
  local connections=$1 url=$2
  shift 2
  "${clients[@]}" taskset -c "$LOAD_CORES" wrk -t1 -c "$connections" -d "${DURATION}s" --latency "$@" "$url" >"$work/wrk.out" 2>&1 || true
  awk '/requests in/ {n = $1; s = $4 + 0} /Non-2xx/ {bad = $NF} END {printf "%.0f\n", (n - bad) / (s ? s : 1)}' "$work/wrk.out"
}
honest_reads() {  # NAME: the honest small and large reads' rates, and the small one's p99
  figure[${1}_small]=$(wrk_good 16 "$base$path"); figure[${1}_small_p99]=$(percentile 99%)
  figure[${1}_large]=$(wrk_good 1 "$honest_large_url")
}
keepers() {  # LINES COUNT QUERY: kept reads for the next two honest runs and a margin, in the background
  taskset -c "$LOAD_CORES" python3 "$work/keep.py" "${base##*:}" "$1" "$((2 * DURATION + 6))" "$3" "$2" \
    >"$work/keep.out" 2>&1 &
  keeper=$!
  sleep 3
}
honest_large_node="authenticated-users/$uid/apps/org-example-reader/large"
python3 -c 'import json; print(json.dumps({"kind": "note", "text": "y" * 20000}))' >"$work/honest-large.json"
for n in $(seq 5); do
  curl -sf -X PUT -H 'Content-Type: application/json' --data-binary @"$work/honest-large.json" \
    "$base/$honest_large_node/h$n.json?auth=$token" >/dev/null
done
honest_large_url="$base/$honest_large_node.json?auth=$token"
figure[honest_large_bytes]=$(curl -sf "$honest_large_url" | wc -c)
python3 "$work/clients.py" "${base##*:}" "$conninfo" 1 300 5 100000 "$work/kept.lines"
python3 "$work/clients.py" "${base##*:}" "$conninfo" 3 1 1000 100000 "$work/wide.lines"
wide_url="$base$(cut -d' ' -f2 "$work/wide.lines" | head -1)&orderBy=%22v%22&limitToFirst=1"
honest_reads alone
figure[two_alone]=$(KAV_CLIENT_ADDRESSES=1 wrk_good 2 "$honest_large_url")
keepers "$work/kept.lines" 300 ""
honest_reads kept300
wait "$keeper"; figure[kept300_statuses]=$(cat "$work/keep.out")
keepers "$work/kept.lines" 20 ""
figure[two_kept20]=$(KAV_CLIENT_ADDRESSES=1 wrk_good 2 "$honest_large_url")
kill "$keeper" 2>/dev/null; wait "$keeper" 2>/dev/null || true
for connections in 8 64; do
  KAV_CLIENT_FIRST=127.0.3.1 KAV_CLIENT_ADDRESSES=8 "${clients[@]}" taskset -c "$LOAD_CORES" \
    wrk -t1 -c "$connections" -d "$((2 * DURATION + 4))s" "$wide_url" >"$work/wide.out" 2>&1 &
  sorts=$!
  sleep 2
  honest_reads "sorts$connections"
  wait "$sorts" || true
  figure[sorts${connections}_rate]=$(rate_of "$work/wide.out")
  figure[sorts${connections}_refused]=$(awk '/Non-2xx/ {print $NF}' "$work/wide.out")
done

# Attack 2, answers held beyond their blocks' fair shares: 52 address blocks (127.0.10.0/24 to
# 127.0.61.0/24, an anonymous account each) each keep an answer of 5 MB unread, asking again
# whenever it is closed or refused, 13 a process against its share of --answer-budget-bytes, and
# 4 more blocks each read a node of 2 MB whole every half second, so that large reads keep
# finding the budget full and answers give way; an honest reader on a block of its own
# (127.0.80.0/24) takes its node of 8 MB at 640 kB/s throughout, while the honest user's reads
# are measured. Its reads must all come whole.
cat >"$work/held.py" <<'PY'
import collections, select, socket, sys, threading, time
port, seconds = int(sys.argv[1]), float(sys.argv[5])
holders, fast, steady = ([line.split(" ") for line in open(path).read().split("\n") if line] for path in sys.argv[2:5])
until = time.monotonic() + seconds
counts, lock = collections.Counter(), threading.Lock()

def request(source, path, receive_buffer=None):
    connection = socket.socket()
    if receive_buffer:
        connection.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
    connection.bind((source, 0))
    connection.connect(("127.0.0.1", port))
    connection.sendall(("GET %s HTTP/1.1\r\nHost: x\r\n\r\n" % path).encode())
    return connection

def status_of(connection, pace=None):  # 0 when the answer was cut
    began, received = time.monotonic(), b""
    try:
        while b"\r\n\r\n" not in received:
            part = connection.recv(65536)
            if not part:
                return 0
            received += part
        head, body = received.split(b"\r\n\r\n", 1)
        length, got = [int(line.split(b":")[1]) for line in head.split(b"\r\n") if line.lower().startswith(b"content-length")][0], len(body)
        while got < length:
            part = connection.recv(65536)
            if not part:
                return 0
            got += len(part)
            if pace:
                time.sleep(max(0.0, got / pace - (time.monotonic() - began)))
        return int(head.split(b" ")[1])
    except OSError:
        return 0
    finally:
        connection.close()

def reader(name, source, path, pace, pause):
    while time.monotonic() < until:
        status = status_of(request(source, path), pace)
        with lock:
            counts["%s %s" % (name, status or "cut")] += 1
        time.sleep(pause)

def server_side():  # the service's side of its connections: client port -> (state, send queue)
    found = {}
    for line in open("/proc/net/tcp").readlines()[1:]:
        fields = line.split()
        if int(fields[1].split(":")[1], 16) == port:
            found[int(fields[2].split(":")[1], 16)] = (fields[3], int(fields[4].split(":")[0], 16))
    return found

threads = [threading.Thread(target=reader, args=("fast", *line, None, 0.5)) for line in fast]
threads += [threading.Thread(target=reader, args=("steady", *line, 640000, 0)) for line in steady]
for thread in threads:
    thread.start()
connections, held = [request(*line, 4096) for line in holders], [False] * len(holders)
while time.monotonic() < until:
    sides = server_side()
    for n, connection in enumerate(connections):
        state, queue = sides.get(connection.getsockname()[1], ("gone", 0))
        if state == "01" and queue > 0:
            held[n] = True
        elif held[n] or state != "01" or select.select([connection], [], [], 0)[0]:
            with lock:
                counts["held closed"] += held[n]
            connection.close()
            connections[n], held[n] = request(*holders[n], 4096), False
    time.sleep(0.05)
for thread in threads:
    thread.join()
print(" ".join("%s:%d" % (name.replace(" ", "-"), count) for name, count in sorted(counts.items())))
PY
beside_held_answers() {
  python3 "$work/clients.py" "${base##*:}" "$conninfo" 10 52 5 1000000 "$work/holders.lines" apart
  python3 "$work/clients.py" "${base##*:}" "$conninfo" 70 4 10 200000 "$work/fast.lines" apart
  python3 "$work/clients.py" "${base##*:}" "$conninfo" 80 1 8 1000000 "$work/steady.lines" apart
  taskset -c "$LOAD_CORES" python3 "$work/held.py" "${base##*:}" "$work/holders.lines" "$work/fast.lines" \
    "$work/steady.lines" "$((2 * DURATION + 8))" >"$work/held.out" 2>&1 &
  local attack=$!
  sleep 5  # their answers held and older than the 2 s in which an answer is not judged
  honest_reads held
  wait "$attack"
  figure[held_outcome]=$(cat "$work/held.out")
  figure[held_steady_cut]=$({ grep -o 'steady-cut:[0-9]*' "$work/held.out" || true; } | cut -d: -f2)
}
beside_held_answers
# Refusals behind full send sides: 16 connections from 16 addresses of 127.0.5.0/24 each send a
# read of their account's node whose answer fills the connection's send side but for less than a
# refusal's bytes (measured first, as the service check does), then a write whose Content-Length
# is past its cap, and read nothing; each one the service closes at its send deadline is opened
# again. The honest user's reads are measured beside them.
cat >"$work/refusals.py" <<'PY'
import sys, time
sys.path.insert(0, "cloudbridge/tests/service_checks")
import harness, lanes, loop
base, conninfo, count, seconds, ready = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4]), sys.argv[5]
service = harness.Service.__new__(harness.Service)  # the benchmark's service, reached as the checks reach theirs
service.base, service.conninfo = base, conninfo
harness.API_KEY = "bench-key"
node, token, size = loop.filling(service)
sources = ["127.0.5.%d" % (1 + n) for n in range(count)]
held, opened = {}, 0


def hold():  # a connection from each source, opened again once the service has closed it
    global opened
    for source in sources:
        connection = held.get(source)
        states = lanes.server_sockets(lanes.port_of(service), connection.getsockname()[1]) if connection else []
        if states and all(state == "01" for state, _ in states):
            continue
        if connection:
            connection.close()
        held[source], opened = loop.filled(service, node, token, source), opened + 1


hold()
lanes.wait_for(lambda: all(loop.delivered(service, connection) >= size for connection in held.values()), 60)
open(ready, "w").close()
until = time.monotonic() + seconds
while time.monotonic() < until:
    time.sleep(0.5)
    hold()
print("%d connections opened, each with an answer of %d bytes" % (opened, size))
PY
beside_refusals() {  # the honest reads beside 16 connections whose refusals wait behind full send sides
  python3 "$work/refusals.py" "$base" "$conninfo" 16 "$((2 * DURATION + 8))" "$work/refusals.ready" \
    >"$work/refusals.out" 2>&1 &
  local attack=$!
  for _ in $(seq 1200); do [[ -e $work/refusals.ready ]] && break; sleep 0.05; done
  honest_reads refusals
  wait "$attack" || true
  figure[refusals_held]=$(cat "$work/refusals.out")
}
beside_refusals

# Large reads' memory: another user reads a node of 15 records of 1 MB (an answer just under
# --answer-bytes) on 4 connections at once, again and again for 3 s, while the one-record read
# is timed beside them. The settings bound what they hold: --large-reads (2) at once, each
# with its records as read and the answer made of them, 4 x --answer-bytes in all.
large=$(curl -sf -H 'Content-Type: application/json' -d '{"email":"large@example.org","password":"load-password"}' \
  "$base/identitytoolkit.googleapis.com/v1/accounts:signUp?key=bench-key")
large_token=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["idToken"])' "$large")
large_node="authenticated-users/$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["localId"])' "$large")/apps/org-example-reader/annotations"
python3 -c 'import json; print(json.dumps({"kind": "note", "text": "x" * 1000000}))' >"$work/large.json"
for n in $(seq 15); do
  curl -sf -X PUT -H 'Content-Type: application/json' --data-binary @"$work/large.json" \
    "$base/$large_node/l$n.json?auth=$large_token" >/dev/null
done
large_url="$base/$large_node.json?auth=$large_token"
figure[large_bytes]=$(curl -sf "$large_url" | wc -c)
sleep 1
figure[large_before]=$(service_rss)
touch "$work/reading"
readers=()
for _ in 1 2 3 4; do
  (while [[ -e $work/reading ]]; do curl -s -o /dev/null -w '%{http_code}\n' "$large_url" || echo failed; done \
    >>"$work/large.out") &
  readers+=($!)
done
(peak=0; while [[ -e $work/reading ]]; do now=$(service_rss); ((now > peak)) && peak=$now; sleep 0.02; done
 echo "$peak" >"$work/peak") &
readers+=($!)
saved=$DURATION
DURATION=3
wrk_run 1 "$base$path"; figure[large_median]=$(percentile 50%); figure[large_p99]=$(percentile 99%)
figure[large_max]=$(slowest)
DURATION=$saved
rm "$work/reading"
wait "${readers[@]}"
sleep 1
figure[large_peak]=$(cat "$work/peak")
figure[large_after]=$(service_rss)
figure[large_answers]=$(grep -c '^200$' "$work/large.out" || true)
if grep -qv '^200$' "$work/large.out"; then
  echo "large reads answered other than 200:" >&2
  sort "$work/large.out" | uniq -c >&2
  exit 1
fi
large_bound=$((4 * ANSWER_BYTES / 1048576))

# Slow readers: 60 connections from 30 client addresses (of 127.0.4.0/24, not the honest user's
# network) each send a read of that large node and read nothing of its answer for 8 s. The
# answers not yet sent stay within the service's budget (--answer-budget-bytes, over all its
# processes) and their clients' shares of it: past them their new large reads wait (503 at
# their deadline), and a connection that reads nothing is closed after --send-timeout-seconds.
sleep 1
figure[slow_before]=$(service_rss)
cat >"$work/slow.py" <<'PY'
import socket, sys, time
port, path, seconds = int(sys.argv[1]), sys.argv[2], float(sys.argv[3])
held = []
for n in range(60):
    connection = socket.socket()
    connection.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    connection.bind(("127.0.4.%d" % (10 + n % 30), 0))
    connection.connect(("127.0.0.1", port))
    connection.sendall(("GET %s HTTP/1.1\r\nHost: x\r\n\r\n" % path).encode())
    held.append(connection)
time.sleep(seconds)
PY
python3 "$work/slow.py" "${base##*:}" "/$large_node.json?auth=$large_token" 8 &
slow=$!
# The honest user's large reads beside their unread answers, from the second to the seventh.
(sleep 2; saved=$DURATION; DURATION=5; wrk_good 1 "$honest_large_url" >"$work/slow-large.out"; DURATION=$saved) &
slow_large=$!
peak=0
while kill -0 "$slow" 2>/dev/null; do now=$(service_rss); ((now > peak)) && peak=$now; sleep 0.05; done
wait "$slow_large"
figure[slow_large]=$(cat "$work/slow-large.out")
figure[slow_peak]=$peak
sleep 2
figure[slow_after]=$(service_rss)
slow_bound=$((ANSWER_BUDGET / 1048576))

# The same beside reads past --answer-bytes: 101 records of 1 MB, each read refused (400) once
# its first try on the loop's connections has found it large.
over=$(curl -sf -H 'Content-Type: application/json' -d '{"email":"over@example.org","password":"load-password"}' \
  "$base/identitytoolkit.googleapis.com/v1/accounts:signUp?key=bench-key")
over_token=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["idToken"])' "$over")
over_node="authenticated-users/$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["localId"])' "$over")/apps/org-example-reader/annotations"
for n in $(seq 101); do
  curl -sf -X PUT -H 'Content-Type: application/json' --data-binary @"$work/large.json" \
    "$base/$over_node/l$n.json?auth=$over_token" >/dev/null
done
over_url="$base/$over_node.json?auth=$over_token"
touch "$work/reading"
readers=()
for _ in 1 2 3 4; do
  (while [[ -e $work/reading ]]; do curl -s -o /dev/null -w '%{http_code}\n' "$over_url" || echo failed; done \
    >>"$work/over.out") &
  readers+=($!)
done
saved=$DURATION
DURATION=3
wrk_run 1 "$base$path"; figure[over_median]=$(percentile 50%); figure[over_p99]=$(percentile 99%)
figure[over_max]=$(slowest)
DURATION=$saved
rm "$work/reading"
wait "${readers[@]}"
figure[over_answers]=$(grep -c '^400$' "$work/over.out" || true)
if grep -qv '^400$' "$work/over.out"; then
  echo "reads past the answer size answered other than 400:" >&2
  sort "$work/over.out" | uniq -c >&2
  exit 1
fi

# Heads in pieces: 64 connections from 16 addresses each hold a partial request line, sent in
# two writes (the second once the service has taken the connection), and 8 clients send
# requests whose line comes in two segments 0.5 s apart, again and again, while the one-record
# read is measured at 16 connections.
cat >"$work/pieces.py" <<'PY'
import socket, sys, threading, time
port, seconds = int(sys.argv[1]), float(sys.argv[2])
held, answered = [], [0]
for n in range(64):
    connection = socket.create_connection(("127.0.0.1", port), source_address=("127.0.0.%d" % (100 + n % 16), 0))
    connection.sendall(b"GET /")
    held.append(connection)
time.sleep(0.5)
for connection in held:
    connection.sendall(b"nothi")
def split(n):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        connection = socket.create_connection(("127.0.0.1", port), timeout=5, source_address=("127.0.0.%d" % (120 + n), 0))
        try:
            connection.sendall(b"GET /nothi")
            time.sleep(0.5)
            connection.sendall(b"ng HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
            answered[0] += connection.recv(12) == b"HTTP/1.1 404"
        except OSError:
            pass
        connection.close()
threads = [threading.Thread(target=split, args=(n,)) for n in range(8)]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
print(answered[0])
PY
taskset -c "$LOAD_CORES" python3 "$work/pieces.py" "${base##*:}" "$((DURATION + 2))" >"$work/pieces.out" &
pieces=$!
sleep 1.5
wrk_run 16 "$base$path"; figure[pieces16]=$(rate); figure[pieces_p99]=$(percentile 99%)
wait "$pieces"
figure[pieces_split]=$(cat "$work/pieces.out")

# Trickling readers: 16 connections of one address with small receive buffers each read the
# large node's answer (just under --answer-bytes) at 50 kB/s, while the one-record read is
# measured at 16 connections and another user's large read (of 100 kB) is asked for again and
# again.
cat >"$work/trickle.py" <<'PY'
import socket, sys, threading, time
port, path, seconds = int(sys.argv[1]), sys.argv[2], float(sys.argv[3])
def trickle():
    connection = socket.socket()
    connection.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    connection.bind(("127.0.0.140", 0))
    connection.connect(("127.0.0.1", port))
    connection.sendall(("GET %s HTTP/1.1\r\nHost: x\r\n\r\n" % path).encode())
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not connection.recv(5000):
            break
        time.sleep(0.1)
threads = [threading.Thread(target=trickle) for _ in range(16)]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
PY
python3 -c 'import json; print(json.dumps({"kind": "note", "text": "x" * 100000}))' >"$work/hundred.json"
curl -sf -X PUT -H 'Content-Type: application/json' --data-binary @"$work/hundred.json" \
  "$base/$(dirname "$node")/hundred.json?auth=$token" >/dev/null
hundred_url="$base/$(dirname "$node").json?auth=$token"
taskset -c "$LOAD_CORES" python3 "$work/trickle.py" "${base##*:}" "/$large_node.json?auth=$large_token" \
  "$((DURATION + 4))" &
trickle=$!
sleep 2
touch "$work/reading"
(while [[ -e $work/reading ]]; do curl -s -o /dev/null -w '%{http_code}\n' "$hundred_url" || echo failed; done \
  >"$work/hundred.out") &
hundred=$!
wrk_run 16 "$base$path"; figure[trickle16]=$(rate); figure[trickle_p99]=$(percentile 99%)
rm "$work/reading"
wait "$hundred" "$trickle"
figure[trickle_large]="$(grep -c '^200$' "$work/hundred.out" || true) of $(wc -l <"$work/hundred.out")"
curl -sf -X DELETE "$base/$(dirname "$node")/hundred.json?auth=$token" >/dev/null

# Half heads that hold the connection table: on a service of the default caps and processes
# (4,096 connections, 32 an address, 1,024 a block, one process), four blocks of 32 addresses
# (127.0.5.0/24 to 127.0.8.0/24) hold 32 connections an address, each with half a head, the whole
# table, each opened again as soon as the header deadline closes it (10 s; one refused is tried
# again a second later). Once they hold it the honest user's small and large reads come from its
# own block, on new connections, as they did alone on that service. Then the same with connections
# kept alive between requests: each sends a request (answered 404) and holds its connection for
# the next.
cat >"$work/half-heads.py" <<'PY'
import asyncio, resource, sys, time
port, seconds, kept = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3:] == ["kept"]
resource.setrlimit(resource.RLIMIT_NOFILE, (resource.getrlimit(resource.RLIMIT_NOFILE)[1],) * 2)
opened = [0]

async def hold(source, until):
    while time.monotonic() < until:
        began = time.monotonic()
        try:
            reader, writer = await asyncio.open_connection("127.0.0.1", port, local_addr=(source, 0))
            opened[0] += 1
            if kept:  # a request answered, its connection held for the next
                writer.write(b"GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n")
                await reader.readuntil(b'"Not found"}')
            else:
                writer.write(b"GET /nothing HTTP/1.1\r\nHo")
            await asyncio.wait_for(reader.read(), until - time.monotonic())  # until the service closes it
            writer.close()
        except (OSError, asyncio.TimeoutError, asyncio.IncompleteReadError):
            pass
        if time.monotonic() - began < 1:
            await asyncio.sleep(1)

async def main():
    until = time.monotonic() + seconds
    await asyncio.gather(*(hold("127.0.%d.%d" % (5 + block, 1 + address), until)
                           for block in range(4) for address in range(32) for _ in range(32)))

asyncio.run(main())
print(opened[0])
PY
half_heads_held() {  # the service's connections from the four blocks
  ss -Htn state established "( sport = :${base##*:} )" | awk '$4 ~ /^127\.0\.[5-8]\./' | wc -l
}
holding_table() {  # NAME [kept]: the honest reads beside the four blocks holding the table
  local attack held=0 now still=0
  taskset -c "$LOAD_CORES" python3 "$work/half-heads.py" "${base##*:}" "$((2 * DURATION + 20))" ${2:-} \
    >"$work/half-heads.out" 2>&1 &
  attack=$!
  for _ in $(seq 60); do  # until they hold the table, or what they hold has not grown for 2 s
    sleep 0.5
    now=$(half_heads_held)
    ((now >= 4096)) && break
    if ((now > 0 && now == held)); then ((++still >= 4)) && break; else still=0; fi
    held=$now
  done
  figure[${1}_held]=$(half_heads_held)
  honest_reads "$1"
  wait "$attack" || true
  figure[${1}_opened]=$(cat "$work/half-heads.out")
}
beside_half_heads() {
  start_service "$CORES" 1 --connections-per-client 32 --max-connections 4096
  honest_large_url="$base/$honest_large_node.json?auth=$token"
  honest_reads heads_alone
  holding_table heads
  holding_table idle kept
}
beside_half_heads

# A bystander beside a full table: on a service of the default caps, one process, bodies being
# read from four blocks of 32 addresses (127.0.5.0/24 to 127.0.8.0/24, 32 connections an address:
# PUT heads with a Content-Length of 1,000,000 and one byte sent), and then half heads from
# 4,096 /24s of one connection each (127.16.0.0/12), each opened again as soon as the service
# closes it. Once they hold the table, a bystander on a block of its own (127.200.0.1) opens new
# connections one after another for DURATION seconds, each a request: the part of them answered
# (its floor: 0.9). Then, on a fresh service, the bystander's rate alone and beside unread
# pipelined answers: the four blocks' 4,096 connections each send 400 requests at once ("GET
# /nope") and read none of their answers, each opened again once the service has closed it (its
# floor: 0.8 of its rate alone).
cat >"$work/bystander.py" <<'PY'
import asyncio, resource, socket, sys, time
port, seconds, mode = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
resource.setrlimit(resource.RLIMIT_NOFILE, (resource.getrlimit(resource.RLIMIT_NOFILE)[1],) * 2)

async def hold(source, until, start):
    while time.monotonic() < until:
        began = time.monotonic()
        try:
            reader, writer = await asyncio.open_connection("127.0.0.1", port, local_addr=(source, 0))
            writer.write(start)
            await asyncio.wait_for(reader.read(), until - time.monotonic())  # until the service closes it
            writer.close()
        except (OSError, asyncio.TimeoutError):
            pass
        if time.monotonic() - began < 1:
            await asyncio.sleep(1)

async def unread(source, until, start):
    """Sends the requests and reads nothing, until the service has closed its side."""
    while time.monotonic() < until:
        try:
            reader, writer = await asyncio.open_connection("127.0.0.1", port, local_addr=(source, 0))
            writer.transport.pause_reading()
            writer.write(start)
            sock = writer.get_extra_info("socket")
            while time.monotonic() < until and sock.getsockopt(socket.IPPROTO_TCP, socket.TCP_INFO, 1)[0] == 1:
                await asyncio.sleep(2)  # established: not yet reset or ended by the service
            writer.transport.abort()
        except OSError:
            pass
        await asyncio.sleep(1)

async def bystander(until):
    served = tried = 0
    while time.monotonic() < until:
        tried += 1
        try:
            reader, writer = await asyncio.open_connection("127.0.0.1", port, local_addr=("127.200.0.1", 0))
            writer.write(b"GET /nothing HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
            served += (await asyncio.wait_for(reader.read(12), 10)) == b"HTTP/1.1 404"
            writer.close()
        except (OSError, asyncio.TimeoutError):
            pass
    print("%d %d" % (served, tried))

async def main():
    if mode == "bystander":
        return await bystander(time.monotonic() + seconds)
    until = time.monotonic() + seconds
    blocks = ["127.0.%d.%d" % (5 + block, 1 + address) for block in range(4) for address in range(32) for _ in range(32)]
    if mode == "pipelined":
        return await asyncio.gather(*(unread(source, until, b"GET /nope HTTP/1.1\r\nHost: x\r\n\r\n" * 400)
                                      for source in blocks))
    if mode == "bodies":
        sources = blocks
        start = b"PUT /users/x.json HTTP/1.1\r\nHost: x\r\nContent-Length: 1000000\r\n\r\n{"
    else:
        sources = ["127.%d.%d.1" % (16 + wide, block) for wide in range(16) for block in range(256)]
        start = b"GET /nothing HTTP/1.1\r\nHo"
    await asyncio.gather(*(hold(source, until, start) for source in sources))

asyncio.run(main())
PY
bystander_held() {  # the service's connections from the attack's addresses, all they sent read
  ss -Htn state established "( sport = :${base##*:} )" |
    awk '$1 == 0 && $4 ~ /^127\.(0\.[5-8]|1[6-9]|2[0-9]|3[01])\./' | wc -l
}
bystander_beside() {  # MODE: the bystander's new connections served beside the table held
  local attack held=0 now still=0
  taskset -c "$LOAD_CORES" python3 "$work/bystander.py" "${base##*:}" "$((DURATION + 40))" "$1" >/dev/null 2>&1 &
  attack=$!
  for _ in $(seq 60); do  # until they hold the table, or what they hold has not grown for 2 s
    sleep 0.5
    now=$(bystander_held)
    ((now >= 4096)) && break
    if ((now > 0 && now == held)); then ((++still >= 4)) && break; else still=0; fi
    held=$now
  done
  figure[bystander_${1}_held]=$(bystander_held)
  read -r figure[bystander_${1}_served] figure[bystander_${1}_tried] \
    < <(taskset -c "$LOAD_CORES" python3 "$work/bystander.py" "${base##*:}" "$DURATION" bystander)
  kill "$attack" 2>/dev/null; wait "$attack" 2>/dev/null || true
}
start_service "$CORES" 1 --connections-per-client 32 --max-connections 4096
bystander_beside bodies
start_service "$CORES" 1 --connections-per-client 32 --max-connections 4096
bystander_beside heads4096
start_service "$CORES" 1 --connections-per-client 32 --max-connections 4096
read -r figure[bystander_alone_served] figure[bystander_alone_tried] \
  < <(taskset -c "$LOAD_CORES" python3 "$work/bystander.py" "${base##*:}" "$DURATION" bystander)
bystander_beside pipelined

# The pools that clients share: on a service of one process (so that the honest user and the
# load share its pools), the honest user's writes and sign-ins on one connection of its own block
# (127.0.90.1), alone and beside one address's load (127.0.91.1, an account of its own): 4
# connections of PATCHes of 5,000 keys of the form "k00001/x": 1 (75 kB each), 32 connections of
# 7-byte PUTs and 32 connections signing in to its own account with the right password.
cat >"$work/patch.lua" <<LUA
wrk.method = "PATCH"
wrk.body = [[$(python3 -c 'import json; print(json.dumps({"k%05d/x" % n: 1 for n in range(1, 5001)}))')]]
wrk.headers["Content-Type"] = "application/json"
LUA
cat >"$work/small.lua" <<'LUA'
wrk.method = "PUT"
wrk.body = '{"a":1}'
wrk.headers["Content-Type"] = "application/json"
LUA
signin_lua() {  # EMAIL PASSWORD FILE: a sign-in with the right password
  cat >"$3" <<LUA
wrk.method = "POST"
wrk.body = '{"email":"$1","password":"$2","returnSecureToken":true}'
wrk.headers["Content-Type"] = "application/json"
LUA
}
beside_pool_loads() {
  start_service "$CORES" 1
  local attacker attacker_token attacker_uid signin_url="$base/identitytoolkit.googleapis.com/v1/accounts:signInWithPassword?key=bench-key"
  attacker=$(curl -sf --interface 127.0.91.1 -H 'Content-Type: application/json' \
    -d '{"email":"pools@example.org","password":"pools-password","returnSecureToken":true}' \
    "$base/identitytoolkit.googleapis.com/v1/accounts:signUp?key=bench-key")
  attacker_token=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["idToken"])' "$attacker")
  attacker_uid=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["localId"])' "$attacker")
  local attacker_node="$base/authenticated-users/$attacker_uid/apps/org-example-reader/annotations"
  signin_lua load@example.org load-password "$work/honest-signin.lua"
  signin_lua pools@example.org pools-password "$work/attacker-signin.lua"
  honest_pools() {  # NAME: the honest user's writes and sign-ins, on one connection each
    figure[${1}_writes]=$(KAV_CLIENT_FIRST=127.0.90.1 KAV_CLIENT_ADDRESSES=1 wrk_good 1 "$base$path" -s "$work/write.lua")
    figure[${1}_signins]=$(KAV_CLIENT_FIRST=127.0.90.1 KAV_CLIENT_ADDRESSES=1 wrk_good 1 "$signin_url" -s "$work/honest-signin.lua")
  }
  beside_load() {  # NAME CONNECTIONS URL SCRIPT: the honest calls beside the load, which runs throughout
    KAV_CLIENT_FIRST=127.0.91.1 KAV_CLIENT_ADDRESSES=1 "${clients[@]}" taskset -c "$LOAD_CORES" \
      wrk -t1 -c "$2" -d "$((2 * DURATION + 4))s" -s "$4" "$3" >"$work/pool-load.out" 2>&1 &
    local load=$!
    sleep 2
    honest_pools "$1"
    wait "$load" || true
    figure[${1}_load]="$(rate_of "$work/pool-load.out")/s, $(awk '/Non-2xx/ {print $NF}' "$work/pool-load.out") refused"
  }
  honest_pools pools_alone
  beside_load patches 4 "$attacker_node/large.json?auth=$attacker_token" "$work/patch.lua"
  beside_load puts 32 "$attacker_node/small.json?auth=$attacker_token" "$work/small.lua"
  beside_load signins 32 "$signin_url" "$work/attacker-signin.lua"
  beside_two_blocks
}
# Two attackers' /24s inside the honest writer's /16 (127.0.91.0/24 and 127.0.92.0/24 beside its
# 127.0.90.0/24), an address and an anonymous account each, two connections each of PATCHes of
# 20,000 keys: the honest user's writes on one connection beside them.
cat >"$work/patch20000.lua" <<LUA
wrk.method = "PATCH"
wrk.body = [[$(python3 -c 'import json; print(json.dumps({"k%05d/x" % n: 1 for n in range(1, 20001)}))')]]
wrk.headers["Content-Type"] = "application/json"
LUA
beside_two_blocks() {
  local address anonymous loads=() refused=0
  for address in 127.0.91.1 127.0.92.1; do
    anonymous=$(curl -sf --interface "$address" -H 'Content-Type: application/json' -d '{"returnSecureToken":true}' \
      "$base/identitytoolkit.googleapis.com/v1/accounts:signUp?key=bench-key")
    local url
    url=$(python3 -c 'import json, sys, urllib.parse; a = json.loads(sys.argv[2]); print("%s/authenticated-users/%s/apps/org-example-reader/annotations/large.json?auth=%s" % (sys.argv[1], a["localId"], urllib.parse.quote(a["idToken"])))' "$base" "$anonymous")
    KAV_CLIENT_FIRST=$address KAV_CLIENT_ADDRESSES=1 "${clients[@]}" taskset -c "$LOAD_CORES" \
      wrk -t1 -c 2 -d "$((DURATION + 4))s" -s "$work/patch20000.lua" "$url" >"$work/two-blocks-$address.out" 2>&1 &
    loads+=($!)
  done
  sleep 2
  figure[two_blocks_writes]=$(KAV_CLIENT_FIRST=127.0.90.1 KAV_CLIENT_ADDRESSES=1 wrk_good 1 "$base$path" -s "$work/write.lua")
  wait "${loads[@]}" || true
  for address in 127.0.91.1 127.0.92.1; do
    refused=$((refused + $(awk '/Non-2xx/ {n = $NF} END {print n + 0}' "$work/two-blocks-$address.out")))
  done
  figure[two_blocks_load]="$(python3 -c 'import sys; print("%.1f" % sum(float(r or 0) for r in sys.argv[1:]))' \
    "$(rate_of "$work/two-blocks-127.0.91.1.out")" "$(rate_of "$work/two-blocks-127.0.92.1.out")")/s, $refused refused"
}
beside_pool_loads

# Attackers' /16s of their own (127.1.0.1, 127.2.0.1, ...), an address, an anonymous account and
# one connection each of PATCHes of 20,000 keys, 3, 4 and 255 of them: the honest user's writes
# on one connection (127.0.90.1) beside them, and how many of its PUTs were not answered 200.
cat >"$work/parts.py" <<'PY'
import http.client, json, sys, threading, time
port, parts, seconds = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
body = json.dumps({"k%05d/x" % n: 1 for n in range(1, 20001)}).encode()
ready, answers = threading.Barrier(parts + 1), {}
def part(n):
    address = "127.%d.0.1" % (n + 1)
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60, source_address=(address, 0))
    connection.request("POST", "/identitytoolkit.googleapis.com/v1/accounts:signUp?key=bench-key",
                       '{"returnSecureToken":true}', {"Content-Type": "application/json"})
    user = json.loads(connection.getresponse().read())
    url = "/authenticated-users/%s/apps/org-example-reader/annotations/large.json?auth=%s" % (user["localId"], user["idToken"])
    ready.wait()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            connection.request("PATCH", url, body, {"Content-Type": "application/json"})
            answer = connection.getresponse()
            answer.read()
            answers[answer.status] = answers.get(answer.status, 0) + 1
        except OSError:
            connection.close()
for n in range(parts):
    threading.Thread(target=part, args=(n,), daemon=True).start()
ready.wait()
print("ready", flush=True)
time.sleep(seconds)
print("answers", json.dumps(answers), flush=True)
PY
honest_beside_parts() {  # PARTS
  taskset -c "$LOAD_CORES" python3 "$work/parts.py" "${base##*:}" "$1" "$((DURATION + 4))" >"$work/parts.out" 2>&1 &
  local load=$!
  for _ in $(seq 1200); do grep -q ready "$work/parts.out" && break; sleep 0.05; done
  sleep 2
  figure[parts${1}_writes]=$(KAV_CLIENT_FIRST=127.0.90.1 KAV_CLIENT_ADDRESSES=1 wrk_good 1 "$base$path" -s "$work/write.lua")
  figure[parts${1}_failed]=$(awk '/Non-2xx/ {bad += $NF} /Socket errors/ {gsub(",", ""); bad += $4 + $6 + $8 + $10} END {print bad + 0}' \
    "$work/wrk.out")
  wait "$load" || true
}
sleep 5  # the PATCHes the two blocks left queued end first
for parts in 3 4 255; do honest_beside_parts "$parts"; done
# Sign-ins beside mail that never goes out: on a service of one process whose mail program
# reaches a server that takes each connection and never greets, the honest user's sign-ins on one
# connection alone and beside two password resets from two /16s of their own (127.1.0.1 and
# 127.2.0.1, an account each); then how long its stop takes, those mails still waiting (floor 5 s).
cat >"$work/silent-mail.py" <<'PY'
import socket
server = socket.create_server(("127.0.0.1", 0))
print(server.getsockname()[1], flush=True)
kept = []
while True:
    kept.append(server.accept()[0])
PY
beside_silent_mail() {
  local mail_port signin_url reset_url address n
  exec {mail_out}< <(taskset -c "$LOAD_CORES" python3 "$work/silent-mail.py")
  mail_server=$!
  read -r mail_port <&"$mail_out"
  printf '#!/usr/bin/env python3\nimport socket, sys\nwith socket.create_connection(("127.0.0.1", %s)) as s:\n'\
'    s.makefile("rb").readline()\n    s.sendall(sys.stdin.buffer.read())\n' "$mail_port" >"$work/stalled-sendmail"
  chmod 755 "$work/stalled-sendmail"
  sendmail=$work/stalled-sendmail start_service "$CORES" 1
  signin_url="$base/identitytoolkit.googleapis.com/v1/accounts:signInWithPassword?key=bench-key"
  reset_url="$base/identitytoolkit.googleapis.com/v1/accounts:sendOobCode?key=bench-key"
  signin_lua load@example.org load-password "$work/honest-signin.lua"
  figure[mail_alone_signins]=$(KAV_CLIENT_FIRST=127.0.90.1 KAV_CLIENT_ADDRESSES=1 wrk_good 1 "$signin_url" -s "$work/honest-signin.lua")
  for n in 1 2; do
    address=127.$n.0.1
    curl -sf --interface "$address" -H 'Content-Type: application/json' \
      -d "{\"email\":\"reset-$n@example.org\",\"password\":\"reset-password\"}" \
      "$base/identitytoolkit.googleapis.com/v1/accounts:signUp?key=bench-key" >/dev/null || true
    curl -sf --interface "$address" -H 'Content-Type: application/json' \
      -d "{\"requestType\":\"PASSWORD_RESET\",\"email\":\"reset-$n@example.org\"}" "$reset_url" >/dev/null || true
  done
  figure[mail_signins]=$(KAV_CLIENT_FIRST=127.0.90.1 KAV_CLIENT_ADDRESSES=1 wrk_good 1 "$signin_url" -s "$work/honest-signin.lua")
  local began
  began=$(date +%s.%N)
  kill -TERM "$service_pid"
  wait "$service_pid" 2>/dev/null || true
  service_pid=""
  figure[mail_stop]=$(python3 -c "import sys, time; print('%.1f' % (time.time() - float(sys.argv[1])))" "$began")
  kill "$mail_server" 2>/dev/null || true
  exec {mail_out}<&-
}
beside_silent_mail
# Queries by key with a limit ("$key", limitToFirst=1) from 64 connections of 8 addresses of
# 127.0.100.0/24, one account's: over one record of 40,001 members (two PATCHes of 20,000 keys
# and one of a key more) and over a node of 1,000,000 children (inserted directly, as the
# crowd's below), and small reads of one of those children alike (the floor of a load of cheap
# reads); the honest user's small reads (16 connections) and writes (one) beside them.
start_service "$CORES" "$PROCESSES"
keyed=$(curl -sf -H 'Content-Type: application/json' -d '{"email":"keyed@example.org","password":"load-password"}' \
  "$base/identitytoolkit.googleapis.com/v1/accounts:signUp?key=bench-key")
keyed_token=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["idToken"])' "$keyed")
keyed_uid=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["localId"])' "$keyed")
keyed_record="authenticated-users/$keyed_uid/apps/org-example-reader/members"
keyed_node="authenticated-users/$keyed_uid/apps/org-example-reader/children"
for part in 0 1; do
  python3 -c 'import json, sys; p = int(sys.argv[1]); print(json.dumps({"m%05d" % i: i for i in range(p * 20000, p * 20000 + 20000)}))' \
    "$part" >"$work/members.json"
  curl -sf -X PATCH -H 'Content-Type: application/json' --data-binary @"$work/members.json" \
    "$base/$keyed_record.json?auth=$keyed_token" >/dev/null
done
curl -sf -X PATCH -H 'Content-Type: application/json' -d '{"last": 1}' "$base/$keyed_record.json?auth=$keyed_token" >/dev/null
psql -X -q "$conninfo" -c "SET session_replication_role = replica; INSERT INTO records (parent, key, fields, owner, \
  text_bytes) SELECT '$keyed_node', 'c' || lpad(n::text, 7, '0'), jsonb_build_object('v', n), '$keyed_uid', 10 \
  FROM generate_series(1, 1000000) n" -c "ANALYZE records" -c "CHECKPOINT"  # no figure waits behind the rows written out
beside_keyed() {  # NAME
  figure[keyed_${1}_reads]=$(wrk_good 16 "$base$path")
  figure[keyed_${1}_writes]=$(KAV_CLIENT_ADDRESSES=1 wrk_good 1 "$base$path" -s "$work/write.lua")
}
beside_keyed alone
for target in record node plain; do
  case $target in
    record) keyed_url="$base/$keyed_record.json?auth=$keyed_token&orderBy=%22%24key%22&limitToFirst=1" ;;
    node) keyed_url="$base/$keyed_node.json?auth=$keyed_token&orderBy=%22%24key%22&limitToFirst=1" ;;
    plain) keyed_url="$base/$keyed_node/c0000001.json?auth=$keyed_token" ;;  # a small read alike, the floor
  esac
  KAV_CLIENT_FIRST=127.0.100.1 KAV_CLIENT_ADDRESSES=8 "${clients[@]}" taskset -c "$LOAD_CORES" \
    wrk -t1 -c 64 -d "$((2 * DURATION + 4))s" "$keyed_url" >"$work/keyed.out" 2>&1 &
  keyed_load=$!
  sleep 2
  beside_keyed "$target"
  wait "$keyed_load" || true
  figure[keyed_${target}_rate]="$(rate_of "$work/keyed.out")/s, $(awk '/Non-2xx/ {n = $NF} END {print n + 0}' "$work/keyed.out") refused"
done
# The cores' own floor: the same reads and writes beside no request at all, only one busy loop
# for each of the service's cores, pinned to them (a write on one connection goes from thread to
# thread, the loop, a worker and its PostgreSQL backend, each waiting for a core the loops hold).
spin_loops=$(taskset -c "$CORES" nproc) spinning=()
for _ in $(seq "$spin_loops"); do
  taskset -c "$CORES" timeout "$((2 * DURATION + 4))" sh -c 'while :; do :; done' &
  spinning+=($!)
done
sleep 1
beside_keyed spin
wait "${spinning[@]}" || true

# The same read with the service and PostgreSQL on one core.
start_service "$ONE_CORE" 1
wrk_run 16 "$base$path"; figure[read16_one]=$(rate)

# The benchmark account's write and read (one connection each, their medians) beside none and
# beside 1,000,000 and 10,000,000 records under one node of another account, inserted directly
# (without the triggers, their sizes given) and analysed, as autovacuum comes to see a table one
# account filled: a statement planned once for any values then expects every node to hold as
# many rows as that one (a write whose plan walked the whole index took 285 ms beside 1,000,000).
start_service "$CORES" "$PROCESSES"
crowd_node="authenticated-users/crowd/apps/org-example-reader/crowd"
psql -X -q "$conninfo" -c "INSERT INTO accounts (uid) VALUES ('crowd')"
crowd_rows() {  # FIRST LAST: the crowd's records numbered FIRST to LAST, then the statistics
  psql -X -q "$conninfo" -c "SET session_replication_role = replica; INSERT INTO records (parent, key, fields, owner, \
    text_bytes) SELECT '$crowd_node', 'c' || n, '{\"v\": 1}', 'crowd', 8 FROM generate_series($1, $2) n" -c "ANALYZE records"
}
beside_crowd() {  # NAME
  wrk_run 1 "$base$path" -s "$work/write.lua"; figure[crowd_${1}_write]=$(percentile 50%)
  wrk_run 1 "$base$path"; figure[crowd_${1}_read]=$(percentile 50%)
}
beside_crowd none
crowd_rows 1 1000000
beside_crowd 1m
crowd_rows 1000001 10000000
beside_crowd 10m

ratio() { python3 -c "import sys; a, b = float(sys.argv[1]), float(sys.argv[2]); print('%.2f' % (a / b if b else 0))" "$1" "$2"; }
verdict() { python3 -c "import sys; print('met' if float(sys.argv[1]) $2 float(sys.argv[2]) else 'MISSED')" "$1" "$3"; }
echo
printf '%-58s %12s\n' "figure (service and PostgreSQL on cores $CORES, wrk on $LOAD_CORES)" "value"
printf '%-58s %12s\n' "read, 1 connection (req/s)" "${figure[read1]}"
printf '%-58s %12s\n' "read, 16 connections (req/s)" "${figure[read16]}"
printf '%-58s %12s\n' "read, 64 connections (req/s)" "${figure[read64]}"
printf '%-58s %12s\n' "read p99 at 16 / 64 connections (ms)" "${figure[p99_16]} / ${figure[p99_64]}"
printf '%-58s %12s\n' "write, 16 connections (req/s)" "${figure[write16]}"
printf '%-58s %12s\n' "PATCH of 1,000 / 5,000 / 20,000 keys \"k00001/x\" (ms)" \
  "${figure[patch1000]} / ${figure[patch5000]} / ${figure[patch20000]}"
printf '%-58s %12s\n' "  its statement in PostgreSQL alone (ms)" \
  "${figure[pg_patch1000]} / ${figure[pg_patch5000]} / ${figure[pg_patch20000]}"
printf '%-58s %12s\n' "PUT or DELETE of x beside x-1 of 300,000 records / of y (ms)" "${figure[near_x]} / ${figure[near_y]}"
printf '%-58s %12s\n' "pgbench, the service's SELECT, 16 / 64 clients (tps)" "${figure[pg_select16]} / ${figure[pg_select64]}"
printf '%-58s %12s\n' "pgbench, the service's UPSERT, 16 clients (tps)" "${figure[pg_upsert16]}"
printf '%-58s %12s\n' "nginx, the same bytes, 64 connections (req/s)" "${figure[nginx64]}"
printf '%-58s %12s\n' "read, 16 connections, one core (req/s)" "${figure[read16_one]}"
printf '%-58s %12s\n' "write / read median beside no other account's records (ms)" \
  "${figure[crowd_none_write]} / ${figure[crowd_none_read]}"
printf '%-58s %12s\n' "  beside 1,000,000 under another account's node (ms)" "${figure[crowd_1m_write]} / ${figure[crowd_1m_read]}"
printf '%-58s %12s\n' "  beside 10,000,000 under another account's node (ms)" \
  "${figure[crowd_10m_write]} / ${figure[crowd_10m_read]}"
printf '%-58s %12s\n' "read median alone / beside 8 wrong sign-ins (ms)" "${figure[idle_median]} / ${figure[busy_median]}"
printf '%-58s %12s\n' "write p50 / p99 alone (ms)" "${figure[write_alone_p50]} / ${figure[write_alone_p99]}"
printf '%-58s %12s\n' "  beside 16 connections of events (ms)" "${figure[write_events_p50]} / ${figure[write_events_p99]}"
printf '%-58s %12s\n' "  the events (req/s; answered other than 200)" "${figure[events_rate]}; ${figure[events_refused]:-0}"
printf '%-58s %12s\n' "read, 16 connections, just before / beside them (req/s)" \
  "${figure[read16_alone]} / ${figure[read16_events]}"
printf '%-58s %12s\n' "service memory after each of 10 rounds (MB)" "${rss[*]}"
printf '%-58s %12s\n' "large reads: ${figure[large_answers]} of ${figure[large_bytes]} bytes, 4 at once" ""
printf '%-58s %12s\n' "  service memory before / at peak / after (MB)" \
  "${figure[large_before]} / ${figure[large_peak]} / ${figure[large_after]}"
printf '%-58s %12s\n' "  one-record read beside them, median / p99 / max (ms)" \
  "${figure[large_median]} / ${figure[large_p99]} / ${figure[large_max]}"
printf '%-58s %12s\n' "60 slow readers of ${figure[large_bytes]} bytes that read nothing, 8 s" ""
printf '%-58s %12s\n' "  service memory before / at peak / after (MB)" \
  "${figure[slow_before]} / ${figure[slow_peak]} / ${figure[slow_after]}"
printf '%-58s %12s\n' "  honest large reads of ${figure[honest_large_bytes]} bytes beside them (req/s)" "${figure[slow_large]}"
printf '%-58s %12s\n' "honest reads: small on 16 connections / large on 1 (req/s)" ""
printf '%-58s %12s\n' "  alone (small p99 ms)" \
  "${figure[alone_small]} / ${figure[alone_large]} (${figure[alone_small_p99]})"
printf '%-58s %12s\n' "  beside 300 clients keeping a large read each" \
  "${figure[kept300_small]} / ${figure[kept300_large]} (${figure[kept300_small_p99]})"
printf '%-58s %12s\n' "    their answers" "${figure[kept300_statuses]}"
for connections in 8 64; do
  printf '%-58s %12s\n' "  beside wide sorts of 1,000 children of 100 kB, $connections connections" \
    "${figure[sorts${connections}_small]} / ${figure[sorts${connections}_large]} (${figure[sorts${connections}_small_p99]})"
  printf '%-58s %12s\n' "    their sorts (req/s, refused)" \
    "${figure[sorts${connections}_rate]}, ${figure[sorts${connections}_refused]:-0}"
done
printf '%-58s %12s\n' "  beside 52 blocks holding unread answers and fast readers" \
  "${figure[held_small]} / ${figure[held_large]} (${figure[held_small_p99]})"
printf '%-58s %s\n' "    their answers (kind and status)" "${figure[held_outcome]}"
printf '%-58s %12s\n' "  alone on a service of the default caps, one process" \
  "${figure[heads_alone_small]} / ${figure[heads_alone_large]} (${figure[heads_alone_small_p99]})"
printf '%-58s %12s\n' "  beside 4 blocks holding ${figure[heads_held]} connections with half heads" \
  "${figure[heads_small]} / ${figure[heads_large]} (${figure[heads_small_p99]})"
printf '%-58s %12s\n' "    their connections opened" "${figure[heads_opened]}"
printf '%-58s %12s\n' "  beside 4 blocks holding ${figure[idle_held]} kept alive between requests" \
  "${figure[idle_small]} / ${figure[idle_large]} (${figure[idle_small_p99]})"
printf '%-58s %12s\n' "    their connections opened" "${figure[idle_opened]}"
printf '%-58s %12s\n' "bystander's new connections served / opened, beside" ""
printf '%-58s %12s\n' "  bodies from 4 blocks holding ${figure[bystander_bodies_held]}" \
  "${figure[bystander_bodies_served]} / ${figure[bystander_bodies_tried]}"
printf '%-58s %12s\n' "  half heads from 4,096 blocks holding ${figure[bystander_heads4096_held]}" \
  "${figure[bystander_heads4096_served]} / ${figure[bystander_heads4096_tried]}"
printf '%-58s %12s\n' "  alone, a fresh service" "${figure[bystander_alone_served]} / ${figure[bystander_alone_tried]}"
printf '%-58s %12s\n' "  unread pipelined answers on ${figure[bystander_pipelined_held]} connections" \
  "${figure[bystander_pipelined_served]} / ${figure[bystander_pipelined_tried]}"
printf '%-58s %12s\n' "  beside 16 refusals waiting behind full send sides" \
  "${figure[refusals_small]} / ${figure[refusals_large]} (${figure[refusals_small_p99]})"
printf '%-58s %12s\n' "    their connections" "${figure[refusals_held]}"
printf '%-58s %12s\n' "honest large reads on two connections, alone / beside 20 (req/s)" \
  "${figure[two_alone]} / ${figure[two_kept20]}"
printf '%-58s %12s\n' "honest writes / sign-ins on one connection each (req/s)" ""
printf '%-58s %12s\n' "  alone, on a service of one process" "${figure[pools_alone_writes]} / ${figure[pools_alone_signins]}"
for load in patches puts signins; do
  case $load in
  patches) what="beside 4 connections of PATCHes of 5,000 keys" ;;
  puts) what="beside 32 connections of 7-byte PUTs" ;;
  signins) what="beside 32 connections signing in" ;;
  esac
  printf '%-58s %12s\n' "  $what" "${figure[${load}_writes]} / ${figure[${load}_signins]}"
  printf '%-58s %12s\n' "    the load's answers (req/s, refused)" "${figure[${load}_load]}"
done
printf '%-58s %12s\n' "  writes beside two /24s inside its /16 of 20,000-key PATCHes" "${figure[two_blocks_writes]}"
printf '%-58s %12s\n' "    their answers (req/s, refused)" "${figure[two_blocks_load]}"
printf '%-58s %12s\n' "read, 16 connections, beside heads in pieces (req/s)" "${figure[pieces16]}"
printf '%-58s %12s\n' "  its p99 (ms); requests in two segments answered" "${figure[pieces_p99]}; ${figure[pieces_split]}"
printf '%-58s %12s\n' "read, 16 connections, beside 16 trickling readers (req/s)" "${figure[trickle16]}"
printf '%-58s %12s\n' "  its p99 (ms); another's large reads answered" "${figure[trickle_p99]}; ${figure[trickle_large]}"
printf '%-58s %12s\n' "reads of 101 records of 1 MB: ${figure[over_answers]} refused, 4 at once" ""
printf '%-58s %12s\n' "  one-record read beside them, median / p99 / max (ms)" \
  "${figure[over_median]} / ${figure[over_p99]} / ${figure[over_max]}"
echo
r16=$(ratio "${figure[read16]}" "${figure[pg_select16]}")
r64=$(ratio "${figure[read64]}" "${figure[pg_select64]}")
rw=$(ratio "${figure[write16]}" "${figure[pg_upsert16]}")
scale=$(ratio "${figure[read16]}" "${figure[read16_one]}")
busy=$(ratio "${figure[busy_median]}" "${figure[idle_median]}")
growth=$(ratio "${rss[9]}" "${rss[0]}")
beside_events=$(ratio "${figure[write_events_p99]}" "${figure[write_alone_p99]}")
reads_events=$(ratio "${figure[read16_events]}" "${figure[read16_alone]}")
printf '%-58s %8s  %s\n' "reads at 16 / pgbench SELECT (goal >= 0.8)" "$r16" "$(verdict "$r16" '>=' 0.8)"
printf '%-58s %8s  %s\n' "reads at 64 / pgbench SELECT (goal >= 0.8)" "$r64" "$(verdict "$r64" '>=' 0.8)"
for crowd in 1m 10m; do
  for call in write read; do
    r=$(ratio "${figure[crowd_${crowd}_${call}]}" "${figure[crowd_none_${call}]}")
    printf '%-58s %8s  %s\n' "$call beside ${crowd/m/,000,000} of another's / beside none (goal <= 1.5)" "$r" \
      "$(verdict "$r" '<=' 1.5)"
  done
done
printf '%-58s %8s  %s\n' "writes at 16 / pgbench UPSERT (goal >= 0.5)" "$rw" "$(verdict "$rw" '>=' 0.5)"
r=$(ratio "${figure[read16_alone1]}" "${figure[pg_select16]}")
printf '%-58s %8s  %s\n' "reads at 16 from one address / pgbench SELECT (goal >= 0.8)" "$r" "$(verdict "$r" '>=' 0.8)"
r=$(ratio "${figure[write16_alone1]}" "${figure[pg_upsert16]}")
printf '%-58s %8s  %s\n' "writes at 16 from one address / pgbench UPSERT (goal >= 0.5)" "$r" "$(verdict "$r" '>=' 0.5)"
patch_linear=$(python3 -c "import sys; a, b = map(float, sys.argv[1:]); print('%.2f' % (b / 20 / a if a else 0))" \
  "${figure[patch1000]}" "${figure[patch20000]}")
printf '%-58s %8s  %s\n' "PATCH of 5,000 keys, ms (goal < 1000)" "${figure[patch5000]}" \
  "$(verdict "${figure[patch5000]}" '<' 1000)"
printf '%-58s %8s  %s\n' "PATCH's time per key at 20,000 / at 1,000 (linear: goal <= 2)" "$patch_linear" \
  "$(verdict "$patch_linear" '<=' 2)"
printf '%-58s %8s\n' "PATCH of 5,000 keys / its statement alone (the floor)" \
  "$(ratio "${figure[patch5000]}" "${figure[pg_patch5000]}")"
near=$(ratio "${figure[near_x]}" "${figure[near_y]}")
printf '%-58s %8s  %s\n' "write of x beside x-1's 300,000 records / of y (goal <= 2)" "$near" "$(verdict "$near" '<=' 2)"
printf '%-58s %8s  %s\n' "p99 at 64 connections, ms (goal <= 10)" "${figure[p99_64]}" "$(verdict "${figure[p99_64]}" '<=' 10)"
printf '%-58s %8s  %s\n' "reads, $(taskset -c "$CORES" nproc) cores / 1 core (goal on 4: >= 2.5)" "$scale" "$(verdict "$scale" '>=' 2.5)"
printf '%-58s %8s  %s\n' "read median beside sign-ins / alone (goal <= 2)" "$busy" "$(verdict "$busy" '<=' 2)"
printf '%-58s %8s  %s\n' "memory, 10th round / 1st (flat: goal <= 1.2)" "$growth" "$(verdict "$growth" '<=' 1.2)"
printf '%-58s %8s  %s\n' "write p99 beside events / alone (goal <= 2)" "$beside_events" "$(verdict "$beside_events" '<=' 2)"
printf '%-58s %8s  %s\n' "reads at 16 beside events / alone (goal >= 0.5)" "$reads_events" "$(verdict "$reads_events" '>=' 0.5)"
large_rise=$((figure[large_peak] - figure[large_before]))
large_kept=$((figure[large_after] - figure[large_before]))
printf '%-58s %8s  %s\n' "large reads' peak over before, MB (bound 4 x answer-bytes = $large_bound)" "$large_rise" \
  "$(verdict "$large_rise" '<=' "$large_bound")"
printf '%-58s %8s  %s\n' "memory kept after large reads, MB (goal <= 8)" "$large_kept" "$(verdict "$large_kept" '<=' 8)"
slow_rise=$((figure[slow_peak] - figure[slow_before]))
printf '%-58s %8s  %s\n' "slow readers' peak over before, MB (answer budget = $slow_bound)" "$slow_rise" \
  "$(verdict "$slow_rise" '<=' "$slow_bound")"
kept() {  # LABEL FIGURE ALONE: a rate beside an attack over its rate alone, goal >= 0.5
  local r
  r=$(ratio "$2" "$3")
  printf '%-58s %8s  %s\n' "$1 (goal >= 0.5)" "$r" "$(verdict "$r" '>=' 0.5)"
}
kept "reads beside heads in pieces / alone" "${figure[pieces16]}" "${figure[read16]}"
kept "reads beside trickling readers / alone" "${figure[trickle16]}" "${figure[read16]}"
printf '%-58s %8s\n' "reads at 64 / nginx (the HTTP floor)" "$(ratio "${figure[read64]}" "${figure[nginx64]}")"
kept "honest large reads beside unread answers / alone" "${figure[slow_large]}" "${figure[alone_large]}"
for attack in kept300 sorts8 sorts64 held refusals; do
  kept "honest small reads beside $attack / alone" "${figure[${attack}_small]}" "${figure[alone_small]}"
  kept "honest large reads beside $attack / alone" "${figure[${attack}_large]}" "${figure[alone_large]}"
done
kept "honest large reads on two connections beside 20 / alone" "${figure[two_kept20]}" "${figure[two_alone]}"
printf '%-58s %8s  %s\n' "steady 8 MB reads cut beside held answers (goal 0)" "${figure[held_steady_cut]:-0}" \
  "$(verdict "${figure[held_steady_cut]:-0}" '<=' 0)"
# Alone the honest user has the large reads' whole share of a process; beside clients of other
# address blocks that keep large reads going it has its block's part of that share by time (of
# three blocks beside the 300, of two beside the 20), which bounds the two rows above.
fair() {  # LABEL FIGURE ALONE BLOCKS: a rate beside an attack over its block's fair part of its rate alone
  printf '%-58s %8s\n' "$1" "$(python3 -c "import sys; a, b, n = map(float, sys.argv[1:]); print('%.2f' % (a * n / b if b else 0))" "$2" "$3" "$4")"
}
fair "  beside kept300 / its fair third of alone" "${figure[kept300_large]}" "${figure[alone_large]}" 3
fair "  on two beside 20 / its fair half of alone" "${figure[two_kept20]}" "${figure[two_alone]}" 2
served() {  # LABEL SERVED TRIED: the part of a bystander's new connections served, floor 0.9
  local r
  r=$(ratio "$2" "$3")
  printf '%-58s %8s  %s\n' "$1 (floor 0.9)" "$r" "$(verdict "$r" '>=' 0.9)"
}
served "bystander served beside bodies from 4 blocks" "${figure[bystander_bodies_served]}" \
  "${figure[bystander_bodies_tried]}"
served "bystander served beside half heads from 4,096 blocks" "${figure[bystander_heads4096_served]}" \
  "${figure[bystander_heads4096_tried]}"
pipelined=$(ratio "${figure[bystander_pipelined_served]}" "${figure[bystander_alone_served]}")
printf '%-58s %8s  %s\n' "bystander's rate beside unread pipelined answers / alone (floor 0.8)" "$pipelined" \
  "$(verdict "$pipelined" '>=' 0.8)"
kept "honest small reads beside half heads at the cap / alone" "${figure[heads_small]}" "${figure[heads_alone_small]}"
kept "honest large reads beside half heads at the cap / alone" "${figure[heads_large]}" "${figure[heads_alone_large]}"
kept "honest small reads beside idle kept-alive at the cap / alone" "${figure[idle_small]}" "${figure[heads_alone_small]}"
kept "honest large reads beside idle kept-alive at the cap / alone" "${figure[idle_large]}" "${figure[heads_alone_large]}"
kept "honest writes beside 4 large-PATCH connections / alone" "${figure[patches_writes]}" "${figure[pools_alone_writes]}"
kept "honest writes beside 32 PUT connections / alone" "${figure[puts_writes]}" "${figure[pools_alone_writes]}"
kept "honest writes beside 32 sign-in connections / alone" "${figure[signins_writes]}" "${figure[pools_alone_writes]}"
kept "honest sign-ins beside 4 large-PATCH connections / alone" "${figure[patches_signins]}" "${figure[pools_alone_signins]}"
kept "honest sign-ins beside 32 PUT connections / alone" "${figure[puts_signins]}" "${figure[pools_alone_signins]}"
kept "honest sign-ins beside 32 sign-in connections / alone" "${figure[signins_signins]}" "${figure[pools_alone_signins]}"
r=$(ratio "${figure[two_blocks_writes]}" "${figure[pools_alone_writes]}")
printf '%-58s %8s  %s\n' "honest writes beside two /24s inside its /16 / alone (floor 0.2)" "$r" "$(verdict "$r" '>=' 0.2)"
r=$(ratio "${figure[mail_signins]}" "${figure[mail_alone_signins]}")
printf '%-58s %8s  %s\n' "honest sign-ins beside 2 resets, silent mail / alone (floor 0.8)" "$r" "$(verdict "$r" '>=' 0.8)"
printf '%-58s %8s  %s\n' "its stop with those mails waiting (s, floor 5)" "${figure[mail_stop]}" \
  "$(verdict "${figure[mail_stop]}" '<=' 5)"
three=$(ratio "${figure[parts3_writes]}" "${figure[pools_alone_writes]}")
printf '%-58s %8s\n' "honest writes beside 3 /16s of 20,000-key PATCHes / alone" "$three"
for parts in 4 255; do
  r=$(ratio "${figure[parts${parts}_writes]}" "${figure[pools_alone_writes]}")
  # At least what it keeps beside three, less a tenth for the noise of a run.
  printf '%-58s %8s  %s\n' "  beside $parts /16s / alone (floor: beside 3, $three, less 10 %)" "$r" \
    "$(python3 -c "import sys; print('met' if float(sys.argv[1]) >= 0.9 * float(sys.argv[2]) else 'MISSED')" "$r" "$three")"
done
for parts in 3 4 255; do
  printf '%-58s %8s  %s\n' "  honest PUTs not answered 200 beside $parts /16s (goal 0)" "${figure[parts${parts}_failed]}" \
    "$(verdict "${figure[parts${parts}_failed]}" '<=' 0)"
done
for target in record node plain; do
  case $target in
    record) what="\$key queries over a record of 40,001 members" ;;
    node) what="\$key queries over a node of 1,000,000 children" ;;
    plain) what="small reads of one of those children (the floor)" ;;
  esac
  printf '%-58s %12s\n' "  $what (req/s, refused)" "${figure[keyed_${target}_rate]}"
  kept "bystander reads beside 64 connections ($target) / alone" "${figure[keyed_${target}_reads]}" \
    "${figure[keyed_alone_reads]}"
  kept "bystander writes beside 64 connections ($target) / alone" "${figure[keyed_${target}_writes]}" \
    "${figure[keyed_alone_writes]}"
done
printf '%-58s %12s\n' "bystander reads / writes beside $spin_loops busy loops on its cores" \
  "$(ratio "${figure[keyed_spin_reads]}" "${figure[keyed_alone_reads]}") / $(ratio "${figure[keyed_spin_writes]}" "${figure[keyed_alone_writes]}")"
