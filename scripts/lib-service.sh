# Shared by the run scripts: start the local service on its embedded database, with the demo
# store created on first use, and stop it when the caller exits.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
service_bin="$build_dir/service/zumbra-service"
data_dir="${ZUMBRA_DATA_DIR:-$root/var}"
listen="${ZUMBRA_LISTEN:-127.0.0.1:8787}"

port_taken() { (exec 3<>"/dev/tcp/${listen%:*}/${listen##*:}") 2>/dev/null; }

start_local_service() {
  if port_taken; then
    echo "run: something already listens on $listen; stop it or set ZUMBRA_LISTEN." >&2
    exit 1
  fi
  mkdir -p "$data_dir"
  if [ ! -f "$data_dir/zumbra.db" ]; then
    echo "run: first start — creating the demo store in $data_dir (accounts below and in README.md)"
    "$service_bin" seed-demo --data-dir "$data_dir"
  fi
  supervise_service &
  service_pid=$!
  trap stop_local_service EXIT
  for _ in $(seq 1 100); do
    port_taken && return 0
    kill -0 "$service_pid" 2>/dev/null || { echo "run: the service did not start" >&2; exit 1; }
    sleep 0.1
  done
  echo "run: the service did not answer on $listen" >&2
  exit 1
}

# Runs the service and starts it again when it dies (a crash or a kill), saying so; a stop asked
# for (SIGTERM or Ctrl+C, which end it with status 0, 130 or 143) ends the loop. Five deaths
# within a minute are a crash loop: it gives up rather than spin.
supervise_service() {
  local deaths=0 since=$SECONDS child status
  trap 'kill -TERM "$child" 2>/dev/null; wait "$child" 2>/dev/null; exit 0' TERM
  while :; do
    # The local demo has no mail relay: reset codes also go to the service log, so "Esqueci a
    # senha" can be tried end to end.
    ZUMBRA_MAIL_DEMO_LOG="${ZUMBRA_MAIL_DEMO_LOG:-on}" \
      "$service_bin" serve --data-dir "$data_dir" --listen "$listen" &
    child=$!
    status=0
    wait "$child" || status=$?
    case $status in 0 | 130 | 143) return 0 ;; esac
    if ((SECONDS - since > 60)); then deaths=0 since=$SECONDS; fi
    deaths=$((deaths + 1))
    if ((deaths >= 5)); then
      echo "run: the service died $deaths times within a minute (last exit status $status); not starting it again — see its log above" >&2
      return 1
    fi
    echo "run: the service died (exit status $status); starting it again" >&2
    sleep 1
  done
}

stop_local_service() {
  kill -TERM "$service_pid" 2>/dev/null
  wait "$service_pid" 2>/dev/null
}
