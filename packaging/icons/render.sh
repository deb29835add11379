#!/usr/bin/env bash
# Renders the icon's PNGs from its SVG sources (Debian: librsvg2-bin), and the Windows icon from
# them (icoutils). They are committed, so the build needs neither; run this after changing an SVG.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 192 256 512; do
    rsvg-convert -w "$size" -h "$size" talven.svg -o "talven-$size.png"
done
rsvg-convert -w 512 -h 512 talven-maskable.svg -o talven-maskable-512.png
# The Windows program's icon (Debian: icoutils), its larger sizes stored as PNG.
icotool -c -o talven.ico talven-16.png talven-24.png talven-32.png talven-48.png -r talven-256.png
