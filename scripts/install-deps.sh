#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-declarative-dev qt6-multimedia-dev qt6-5compat-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-window
  qml6-module-qtquick-layouts qml6-module-qtquick-templates qml6-module-qtqml-workerscript
  qml6-module-qttest qml6-module-qtqml qml6-module-qtqml-models qml6-module-qt5compat-graphicaleffects qml6-module-qtmultimedia
  libqt6multimedia6 gstreamer1.0-plugins-good gstreamer1.0-plugins-base gstreamer1.0-libav
  libzip-dev nettle-dev libsqlite3-dev libmpg123-dev libpulse-dev
  pulseaudio pulseaudio-utils xvfb xauth x11-utils libgl1-mesa-dri libegl-mesa0
  fonts-noto-core fonts-noto-cjk fonts-nanum fonts-noto-color-emoji fonts-material-design-icons-iconfont
  espeak-ng lame sox
  clang libclang-rt-14-dev
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "== Debian packages: all ${#PKGS[@]} present"
  exit 0
fi
echo "== Debian packages: installing ${#missing[@]} of ${#PKGS[@]}: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "== Debian packages: installed ${#missing[@]}"
