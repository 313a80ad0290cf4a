#!/bin/sh
# Renders the freedesktop icon sizes from the drawings in icons/: 16, 22 and
# 24 px from the drawings made for those grids, 48 px and up from the
# scalable zaveron.svg; 32 px is Zaveron.png (make-icon.sh). Needs
# rsvg-convert (librsvg2-bin); the PNGs are committed, so the build does not
# run this.
set -eu
cd "$(dirname "$0")/icons"
for n in 16 22 24; do
    rsvg-convert -w $n -h $n zaveron-$n.svg -o zaveron-$n.png
done
for n in 48 64 128 256; do
    rsvg-convert -w $n -h $n zaveron.svg -o zaveron-$n.png
done
