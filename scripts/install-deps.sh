#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
    build-essential cmake ninja-build sqlite3 \
    qtbase5-dev qtbase5-dev-tools qttools5-dev-tools libqt5sql5-sqlite libqt5svg5-dev \
    qtwebengine5-dev libqt5webchannel5-dev libqt5webenginewidgets5 \
    libjs-leaflet xauth xvfb openbox xdotool fonts-dejavu-core \
    poppler-utils libxml2-utils shared-mime-info desktop-file-utils xdg-utils libglib2.0-bin
