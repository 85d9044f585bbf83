# Sourced by the load benchmarks (bench/webserver/load-test.sh, bench/cloud/service-load.sh):
# installs wrk and nginx-light when missing, and keeps nginx's own server from starting.
missing=()
command -v wrk >/dev/null || missing+=(wrk)
[[ -x /usr/sbin/nginx ]] || missing+=(nginx-light)
if ((${#missing[@]})); then
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  # The package starts its own server on port 80; the benchmarks want none of it.
  $SUDO systemctl disable --now nginx >/dev/null 2>&1 || true
fi
