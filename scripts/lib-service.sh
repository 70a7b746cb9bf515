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
  # The local demo has no mail relay: reset codes also go to the service log, so "Esqueci a
  # senha" can be tried end to end.
  ZUMBRA_MAIL_DEMO_LOG="${ZUMBRA_MAIL_DEMO_LOG:-on}" \
    "$service_bin" serve --data-dir "$data_dir" --listen "$listen" &
  service_pid=$!
  trap 'kill -TERM $service_pid 2>/dev/null; wait $service_pid 2>/dev/null' EXIT
  for _ in $(seq 1 100); do
    port_taken && return 0
    kill -0 "$service_pid" 2>/dev/null || { echo "run: the service did not start" >&2; exit 1; }
    sleep 0.1
  done
  echo "run: the service did not answer on $listen" >&2
  exit 1
}
