#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the art generator need, when missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkgconf git
    juce-modules-source juce-tools
    libstb-dev fonts-open-sans
    googletest libgtest-dev libbenchmark-dev
    xvfb xauth x11-utils
    libx11-dev libxtst-dev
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

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
