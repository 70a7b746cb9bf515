# Shared by the service benchmarks (service-bench, service-soak): starting a service on a copy of
# prepared data, signing in, wrk runs and memory readings. Sourced, not run.

build="${BUILD_DIR:-$root/build}"
service_bin="${ZUMBRA_BENCH_SERVICE_BIN:-$build/service/zumbra-service}"
seed_bin="$build/service/zumbra_bench_seed_shift"
mix_bin="$build/service/zumbra_bench_write_mix"
# The helper programs are not part of the default build: build them now (nothing when current).
cmake --build "$build" -j"${JOBS:-2}" --target zumbra_bench_seed_shift zumbra_bench_write_mix >/dev/null
pg_bin="${PG_BIN:-/usr/lib/postgresql/15/bin}"
work_dir=$(mktemp -d /tmp/zumbra-service-bench.XXXXXX)
pids=()
pg_databases=()

cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  local db
  for db in "${pg_databases[@]}"; do pg_drop "$db" 2>/dev/null; done
  rm -rf "$work_dir"
}
trap cleanup EXIT

# PostgreSQL: the server named by ZUMBRA_BENCH_PG_URL, one database per prepared state or run.
pg_host() { sed -E 's#^postgres(ql)?://([^@]*@)?([^:/]*).*#\3#' <<<"$ZUMBRA_BENCH_PG_URL"; }
pg_port() { sed -E 's#^postgres(ql)?://([^@]*@)?[^:/]*:([0-9]+).*#\3#' <<<"$ZUMBRA_BENCH_PG_URL"; }
pg_user() { sed -E 's#^postgres(ql)?://([^@:]*)(:[^@]*)?@.*#\2#' <<<"$ZUMBRA_BENCH_PG_URL"; }
pg_url_for() { sed -E "s#/[^/?]*(\\?.*)?\$#/$1\\1#" <<<"$ZUMBRA_BENCH_PG_URL"; }
pg_create() { # name [template]
  "$pg_bin/createdb" -h "$(pg_host)" -p "$(pg_port)" -U "$(pg_user)" ${2:+-T "$2"} "$1"
  pg_databases+=("$1")
}
pg_drop() { "$pg_bin/dropdb" -h "$(pg_host)" -p "$(pg_port)" -U "$(pg_user)" --if-exists "$1"; }

start_service() { # data_dir, extra flags… ; sets pid, base and port
  local data_dir="$1"
  shift
  "$service_bin" serve --data-dir "$data_dir" --listen 127.0.0.1:0 "$@" >"$data_dir/out" 2>/dev/null &
  pid=$!
  pids+=("$pid")
  for _ in $(seq 1 300); do grep -q 'listening on' "$data_dir/out" 2>/dev/null && break; sleep 0.1; done
  base="http://$(sed -n 's/^listening on //p' "$data_dir/out")"
  port="${base##*:}"
  [ "$base" != "http://" ] || { echo "o serviço não iniciou" >&2; exit 1; }
}

stop_service() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

sign_in() { # email, password
  curl -s -X POST "$base/auth/login" -H 'Content-Type: application/json' \
    -d "{\"email\":\"$1\",\"password\":\"$2\"}" | sed -n 's/.*"accessToken":"\([^"]*\)".*/\1/p'
}

# The service's peak memory from now on (Linux resets VmHWM on "5").
reset_peak() { echo 5 >"/proc/$pid/clear_refs" 2>/dev/null || true; }
peak_mb() { awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status"; }
rss_mb() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status"; }

# The CPU time the service has used so far, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
ticks_per_second=$(getconf CLK_TCK)

# wrk against one path: prints "requests/s p99_ms cpu_ms_per_request" (the service's CPU time
# per answer holds steadier than throughput on a shared machine); a run with failed answers
# stops the bench, since its figures would measure the failures.
wrk_run() { # path connections seconds
  local out="$work_dir/wrk.$$" before after
  before=$(cpu_ticks)
  wrk -t2 -c"$2" -d"$3s" --latency -H "Authorization: Bearer $token" "$base$1" >"$out"
  after=$(cpu_ticks)
  if grep -q 'Non-2xx' "$out"; then
    echo "GET $1: respostas com erro" >&2
    cat "$out" >&2
    exit 1
  fi
  awk -v ticks=$((after - before)) -v hz="$ticks_per_second" '
       /requests in/ {requests = $1}
       /Requests\/sec/ {rps = $2}
       $1 == "99%" {v = $2; unit = v; sub(/[0-9.]+/, "", unit); sub(/[a-z]+$/, "", v);
                    p99 = unit == "us" ? v / 1000 : unit == "s" ? v * 1000 : v}
       END {printf "%s %.2f %.3f\n", rps, p99, requests ? ticks * 1000 / hz / requests : 0}' "$out"
}

# min / median / max of numbers on stdin, one a line.
spread() {
  sort -g | awk '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
                                  printf "%.2f %.2f %.2f\n", v[1], m, v[NR]}'
}
