#!/bin/bash
# Draws the picture shown for a file the program does not accept:
# 860x482, 256 colours, "Unknown File Type" in red on a blue ground.
# Usage: make-default-picture.sh [OUTPUT.png]   (default: next to this script)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/unknownfiletype.png}
convert=/usr/bin/convert

"$convert" -size 860x482 xc:'#1f3fa8' \
    -font DejaVu-Sans-Bold -pointsize 64 \
    -fill '#e01010' -stroke '#ffffff' -strokewidth 2 \
    -gravity center -annotate +0-20 'Unknown File Type' \
    -strip -colors 256 -define png:exclude-chunks=date,time \
    PNG8:"$out"
