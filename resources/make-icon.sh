#!/bin/sh
# Draws the program's icon (an envelope whose address is hidden behind a
# character reference) and writes Zaveron.png and Zaveron.ico: one 32 x 32
# image with 256 colours. Needs ImageMagick and python3; the results are
# committed, so the build does not run this.
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
convert -size 32x32 xc:none \
    -fill '#163f78' -draw 'roundrectangle 0,0 31,31 6,6' \
    -fill '#2a66b3' -draw 'roundrectangle 1,1 30,30 5,5' \
    -fill '#3a7bd0' -draw 'roundrectangle 2,2 29,15 4,4' \
    -fill '#fbfbf4' -stroke '#0c2a55' -strokewidth 1 -draw 'rectangle 4,8 25,23' \
    -fill none -stroke '#8193b3' -draw 'polyline 5,9 14.5,17 24,9' \
    -stroke '#b9c4d8' -draw 'line 5,22 12,16' -draw 'line 24,22 17,16' \
    -stroke '#7a2e00' -fill '#f39a2b' -draw 'circle 24,23 24,30.5' \
    -stroke none -fill '#ffffff' -font DejaVu-Sans-Bold -pointsize 11 \
    -gravity NorthWest -annotate +20.5+16 '#' \
    -channel A -threshold 50% +channel \
    +dither -colors 255 \
    "$tmp/icon.png"
convert "$tmp/icon.png" -depth 8 rgba:"$tmp/icon.rgba"
python3 make-icon.py "$tmp/icon.rgba" Zaveron.png Zaveron.ico
