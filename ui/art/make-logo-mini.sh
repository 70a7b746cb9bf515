#!/usr/bin/env bash
# Renders the page icon public/logo-mini.png from the mark (needs imagemagick and librsvg2-bin).
# A 64-colour palette with alpha keeps the edges smooth at about a third of the true-colour size.
set -euo pipefail
cd "$(dirname "$0")/.."
convert -background none -density 300 art/logo-mark.svg -resize 1024x1024 -strip \
  +dither -colors 64 -define png:compression-level=9 public/logo-mini.png
