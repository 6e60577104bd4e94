#!/usr/bin/env bash
# ./play once the game is built: nothing but the game's own output, not a
# word from the build.
set -euo pipefail
cd "$(dirname "$0")/../.."
./play --version >/dev/null 2>&1
said=$(./play --version 2>&1)
if [ "$said" != "$(build/matka --version)" ]; then
    echo "a second ./play --version said more than the version:" >&2
    printf '%s\n' "$said" >&2
    exit 1
fi
echo "./play is quiet when there is nothing to build" >&2
