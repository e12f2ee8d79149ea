#!/usr/bin/env bash
# Installs what the web build needs on top of install-deps.sh: the Debian packages in
# web-packages.txt and, in web/, the browser driver the test uses (npm, from the committed
# package-lock.json; it downloads no browser). Does nothing when all are there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
missing=()
while read -r package; do
  case "$package" in ""|\#*) continue ;; esac
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done < scripts/web-packages.txt
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  # Chromium's recommends (fonts, desktop integration) are not needed headless.
  if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi
if [ ! -d web/node_modules/puppeteer-core ]; then
  (cd web && npm ci --omit=dev --no-audit --no-fund --loglevel=error)
fi
