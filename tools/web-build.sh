#!/usr/bin/env bash
# Installs what the browser edition needs, builds it into one static folder
# (build-web/site: index.html, matka.js, matka.wasm) and prints its path.
#   tools/web-build.sh [--werror]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
matka_install_packages build web >&2
exec tools/web-site.sh build-web "$@"
