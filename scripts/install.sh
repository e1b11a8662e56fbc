#!/usr/bin/env bash
# Builds the release program and installs it with its content under a prefix (default ~/.local):
# PREFIX/bin/velmora, which finds PREFIX/share/velmora/content by itself.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=${1:-$HOME/.local}
bash scripts/build.sh release velmora
cmake --install build/release --prefix "$prefix" >/dev/null
echo "velmora: installed $prefix/bin/velmora and its content in $prefix/share/velmora"
case ":$PATH:" in
*":$prefix/bin:"*) ;;
*) echo "velmora: $prefix/bin is not on your PATH; add it, or run $prefix/bin/velmora" ;;
esac
