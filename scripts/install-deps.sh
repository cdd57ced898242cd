#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Checks first, so that nothing is asked of a machine that has them all.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config universal-ctags python3
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-image-formats-plugins
  libqt6sql6-sqlite libqt6sql6-odbc libqt6sql6-psql
  qtkeychain-qt6-dev libgl-dev
  libzip-dev zlib1g-dev libxlsxwriter-dev libfreexl-dev libopenjp2-7-dev
  zip unzip python3-ezdxf
  libgtest-dev libgmock-dev libbenchmark-dev libpolyclipping-dev libqt6opengl6-dev
  fonts-wqy-microhei
  hp2xx poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Missing packages: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    SUDO=sudo
  else
    echo "Run as root, or install them first with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
else
  SUDO=
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
