#!/usr/bin/env python3
"""Writes the main window's skin and button drawings (SVG) and artwork.qrc.

The skin pieces and the buttons share one palette and one set of profiles:
the buttons are opaque and stand over the skin, so each one repeats the rows
of the band or frame it stands on. icon.svg is drawn by hand and copied into
the title strip.

    make-artwork.py           write the drawings next to this script
    make-artwork.py --check   exit 1 when a written drawing is out of date
"""

import math
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
FONT = "DejaVu Sans"

# The window's own background, filled behind the skin.
BACKGROUND = "#014b8c"

# Title strip: a dark band the title buttons stand on, above a blue band.
DARK_BAND_HEIGHT = 37
DARK_TOP, DARK_BOTTOM = "#1c3049", "#0a1626"
BLUE_BAND_HEIGHT = 26
BLUE_TOP, BLUE_BOTTOM = "#2b80cc", "#1263ab"
BLUE_HIGHLIGHT, BLUE_SHADOW = "#72b6f0", "#013c70"
TAB_TOP = 37  # where the window puts the Preview tab

# The picture frame. Its outer edge lies this far from the picture on each
# side (the thickness of the pieces); every piece is a window onto the same
# rounded rectangles, so the pieces meet wherever the strips are cut.
FRAME_LEFT, FRAME_TOP, FRAME_RIGHT, FRAME_BOTTOM = 23, 11, 23, 42
FRAME_RADIUS = 8
FRAME_OUTLINE, FRAME_RIM, FRAME_BODY = "#0a3662", "#7ab8ee", "#3584cb"
FRAME_SHADE, FRAME_INNER = "#1f66a8", "#05264a"
# A picture of the strips' full length; pieces are placed around it.
PICTURE_W, PICTURE_H = 1600, 1200

FOCUS = "#ffc93c"
NAVY = "#0b2b4a"
ACCENT = "#0e5aa0"
GREEN = "#2e9e44"
WHITE = "#ffffff"

STATES = "UDFX"  # up, down (pressed), focused, disabled


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def svg(width, height, body, defs=""):
    defs_block = "  <defs>\n%s  </defs>\n" % defs if defs else ""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            "<!-- Written by make-artwork.py: change the script, not this file. -->\n"
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny"\n'
            '     width="%d" height="%d" viewBox="0 0 %d %d">\n%s%s</svg>\n'
            % (width, height, width, height, defs_block, body))


def vgradient(gid, y1, y2, top, bottom):
    return ('    <linearGradient id="%s" x1="0" y1="%s" x2="0" y2="%s" gradientUnits="userSpaceOnUse">\n'
            '      <stop offset="0" stop-color="%s"/>\n'
            '      <stop offset="1" stop-color="%s"/>\n'
            "    </linearGradient>\n" % (gid, fmt(y1), fmt(y2), top, bottom))


def rect(x, y, w, h, fill, extra=""):
    return '  <rect x="%s" y="%s" width="%s" height="%s" fill="%s"%s/>\n' % (
        fmt(x), fmt(y), fmt(w), fmt(h), fill, extra)


def text(x, y, size, fill, content, bold=False, anchor="middle"):
    weight = ' font-weight="bold"' if bold else ""
    return ('  <text x="%s" y="%s" font-family="%s" font-size="%s"%s fill="%s" text-anchor="%s">%s</text>\n'
            % (fmt(x), fmt(y), FONT, fmt(size), weight, fill, anchor, content))


def group(body, dx=0, dy=0):
    if not dx and not dy:
        return body
    inner = "".join("  " + line + "\n" for line in body.splitlines())
    return '  <g transform="translate(%s,%s)">\n%s  </g>\n' % (fmt(dx), fmt(dy), inner)


# ---------------------------------------------------------------- the skin

def title_band_defs():
    return (vgradient("dark-band", 0, DARK_BAND_HEIGHT, DARK_TOP, DARK_BOTTOM)
            + vgradient("blue-band", DARK_BAND_HEIGHT, DARK_BAND_HEIGHT + BLUE_BAND_HEIGHT,
                        BLUE_TOP, BLUE_BOTTOM))


def title_band(width):
    """The two bands in window coordinates, horizontally the same all along."""
    blue_top = DARK_BAND_HEIGHT
    blue_bottom = blue_top + BLUE_BAND_HEIGHT
    return (rect(0, 0, width, DARK_BAND_HEIGHT, "url(#dark-band)")
            + rect(0, blue_top, width, BLUE_BAND_HEIGHT, "url(#blue-band)")
            + rect(0, blue_top, width, 1, BLUE_HIGHLIGHT)
            + rect(0, blue_bottom - 1, width, 1, BLUE_SHADOW))


def icon_body():
    """The inside of icon.svg, its ids kept apart by their "icon-" prefix."""
    source = (HERE / "icon.svg").read_text()
    source = re.sub(r"<!--.*?-->", "", source, flags=re.S)
    inner = re.search(r"<svg[^>]*>(.*)</svg>", source, re.S).group(1)
    defs = re.search(r"<defs>(.*?)</defs>", inner, re.S)
    body = inner.replace(defs.group(0), "") if defs else inner
    lines = [line for line in body.splitlines() if line.strip()]
    return (defs.group(1).strip("\n").rstrip() + "\n" if defs else ""), "\n".join(lines) + "\n"


def skin_title():
    width, height = 1600, DARK_BAND_HEIGHT + BLUE_BAND_HEIGHT
    icon_defs, icon = icon_body()
    body = (title_band(width)
            + group(icon, 8, 2)
            + text(49, 26, 21, "#06101c", "Vidoria", bold=True, anchor="start")
            + text(48, 25, 21, WHITE, "Vidoria", bold=True, anchor="start"))
    return svg(width, height, body, title_band_defs() + icon_defs)


def skin_preview_tab():
    width, height = 176, 37
    # The tab hangs from the dark band over the blue band and the background.
    tab = ('  <path d="M4 0 H172 L164 27 Q162 33 156 33 H20 Q14 33 12 27 Z" fill="url(#tab)"/>\n'
           '  <path d="M12.5 27 L5 0.5 M163.5 27 L171 0.5" stroke="#2c4a6c" stroke-width="1" fill="none"/>\n')
    body = (rect(0, 0, width, height, BACKGROUND)
            + group(title_band(width), 0, -TAB_TOP)
            + tab
            + text(88, 23, 15, WHITE, "Preview", bold=True)
            + rect(62, 27, 52, 2, FOCUS, ' rx="1"'))
    defs = title_band_defs() + vgradient("tab", 0, 33, DARK_BOTTOM, "#16283d")
    return svg(width, height, body, defs)


def rounded(x, y, w, h, r, fill, stroke=None, width=1, opacity=None):
    """A rounded rectangle as a path: the renderer scales a rectangle's own
    corner radius relative to its size and loses it on long rectangles."""
    d = "M%s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s Z" % (
        fmt(x + r), fmt(y), fmt(x + w - r), fmt(r), fmt(r), fmt(x + w), fmt(y + r),
        fmt(y + h - r), fmt(r), fmt(r), fmt(x + w - r), fmt(y + h),
        fmt(x + r), fmt(r), fmt(r), fmt(x), fmt(y + h - r),
        fmt(y + r), fmt(r), fmt(r), fmt(x + r), fmt(y))
    extra = ' stroke="%s" stroke-width="%s"' % (stroke, fmt(width)) if stroke else ""
    if opacity is not None:
        extra += ' fill-opacity="%s"' % fmt(opacity)
    return '  <path d="%s" fill="%s"%s/>\n' % (d, fill, extra)


def frame_rects():
    """The frame's layers, outermost first, in coordinates whose origin is
    the picture's top-left corner."""
    left, top = -FRAME_LEFT, -FRAME_TOP
    right, bottom = PICTURE_W + FRAME_RIGHT, PICTURE_H + FRAME_BOTTOM
    out = ""
    for inset, colour in ((0, FRAME_OUTLINE), (1, FRAME_RIM), (2, FRAME_BODY)):
        out += rounded(left + inset, top + inset, right - left - 2 * inset, bottom - top - 2 * inset,
                        FRAME_RADIUS - inset, colour)
    for grow, colour in ((2, FRAME_SHADE), (1, FRAME_INNER)):
        out += rect(-grow, -grow, PICTURE_W + 2 * grow, PICTURE_H + 2 * grow, colour)
    return out


def frame_piece(x, y, width, height):
    """The frame as seen through a piece whose top-left corner stands at
    x, y from the picture's top-left corner."""
    body = rect(0, 0, width, height, BACKGROUND) + group(frame_rects(), -x, -y)
    return svg(width, height, body)


FRAME_PIECES = [
    # id, file name, where it stands (from the picture's corner), size
    ("1502", "frame-top-left", -FRAME_LEFT, -FRAME_TOP, FRAME_LEFT, FRAME_TOP),
    ("1503", "frame-top-right", PICTURE_W, -FRAME_TOP, FRAME_RIGHT, FRAME_TOP),
    ("1504", "frame-bottom-right", PICTURE_W, PICTURE_H, FRAME_RIGHT, FRAME_BOTTOM),
    ("1505", "frame-bottom-left", -FRAME_LEFT, PICTURE_H, FRAME_LEFT, FRAME_BOTTOM),
    ("1506", "frame-top", 0, -FRAME_TOP, PICTURE_W, FRAME_TOP),
    ("1507", "frame-right", PICTURE_W, 0, FRAME_RIGHT, PICTURE_H),
    ("1508", "frame-bottom", 0, PICTURE_H, PICTURE_W, FRAME_BOTTOM),
    ("1509", "frame-left", -FRAME_LEFT, 0, FRAME_LEFT, PICTURE_H),
]


# ------------------------------------------------------------- the buttons

class Look:
    """How one state of a button is drawn."""

    def __init__(self, state):
        self.pressed = state == "D"
        self.focused = state == "F"
        self.disabled = state == "X"
        self.shift = 1 if self.pressed else 0


# Light plates (steps, Save As, Play and Pause), per state.
PLATE = {
    "U": ("#fbfdff", "#cfe1f5", FRAME_OUTLINE, NAVY, ACCENT),
    "F": ("#ffffff", "#d9e9f9", FRAME_OUTLINE, NAVY, ACCENT),
    "D": ("#a7c3e3", "#cadef2", "#041d38", NAVY, ACCENT),
    "X": ("#c3c9cf", "#aab1b8", "#5f6b77", "#858d96", "#8d959e"),
}


def plate_defs(state, y1, y2):
    top, bottom = PLATE[state][:2]
    return vgradient("plate", y1, y2, top, bottom)




def plate(look, state, x, y, w, h, r):
    """A light plate: outline, a focus ring inside it, a pressed shadow."""
    outline = PLATE[state][2]
    out = rounded(x + 0.5, y + 0.5, w - 1, h - 1, r, "url(#plate)", outline)
    if look.pressed:
        out += rounded(x + 1.5, y + 1.5, w - 3, h - 3, r - 1, "none", "#6f93bb", 1)
    if look.focused:
        out += rounded(x + 2, y + 2, w - 4, h - 4, r - 1.5, "none", FOCUS, 2)
    return out


def step_button(number, title, action, checked):
    def draw(state):
        look = Look(state)
        w, h = 159, 75
        _, _, outline, ink, accent = PLATE[state]
        # A tab on the frame's top edge: rounded above, open below.
        r = 9
        shape = "M0.5 %d V%s A%d %d 0 0 1 %s 2.5 H%s A%d %d 0 0 1 158.5 %s V%d" % (
            h + 1, fmt(2.5 + r), r, r, fmt(0.5 + r), fmt(158.5 - r), r, r, fmt(2.5 + r), h + 1)
        body = rect(0, 0, w, h, BACKGROUND)
        body += '  <path d="%s Z" fill="url(#plate)" stroke="%s" stroke-width="1"/>\n' % (shape, outline)
        if look.pressed:
            body += '  <path d="M1.5 %d V11.5 A8 8 0 0 1 9.5 3.5 H149.5 A8 8 0 0 1 157.5 11.5 V%d" fill="none" stroke="#6f93bb" stroke-width="1"/>\n' % (h + 1, h + 1)
        if look.focused:
            body += '  <path d="M2 %d V11.5 A7.5 7.5 0 0 1 9.5 4 H149.5 A7.5 7.5 0 0 1 157 11.5 V%d" fill="none" stroke="%s" stroke-width="2"/>\n' % (h + 1, h + 1, FOCUS)
        badge = ("#9ba3ac" if look.disabled else (GREEN if checked else accent))
        mark = "#d3d8dd" if look.disabled else WHITE
        content = '  <circle cx="30" cy="38" r="17" fill="%s"/>\n' % badge
        if checked:
            content += ('  <path d="M21.5 38.5 L27.5 44.5 L39 31" fill="none" stroke="%s" stroke-width="4"'
                        ' stroke-linecap="round" stroke-linejoin="round"/>\n' % mark)
        else:
            content += text(30, 45.5, 21, mark, str(number), bold=True)
        content += text(56, 23, 12, accent, "Step %d" % number, anchor="start")
        content += text(56, 43, 18, ink, title, bold=True, anchor="start")
        content += text(56, 61, 12, accent, action, bold=True, anchor="start")
        body += group(content, look.shift, look.shift)
        return svg(w, h, body, plate_defs(state, 2, h))
    return draw


def bottom_frame_rows(width, height):
    """What stands behind a button placed with its top on the picture's
    bottom edge: the frame's bottom rows, then the background."""
    return rect(0, 0, width, height, BACKGROUND) + group(frame_rects(), -PICTURE_W // 2, -PICTURE_H)


def play_glyph(ink):
    return '  <path d="M27 13.5 L40 21 L27 28.5 Z" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>\n' % (ink, ink)


def pause_glyph(ink):
    return rect(25, 13.5, 4.5, 15, ink, ' rx="1"') + rect(33, 13.5, 4.5, 15, ink, ' rx="1"')


def transport_button(glyph, word):
    def draw(state):
        look = Look(state)
        w, h = 106, 49
        _, _, _, ink, accent = PLATE[state]
        body = bottom_frame_rows(w, h) + plate(look, state, 6, 5, 94, 32, 16)
        content = glyph(accent) + text(69, 26.5, 15, ink, word, bold=True)
        body += group(content, look.shift, look.shift)
        return svg(w, h, body, plate_defs(state, 5, 37))
    return draw


def save_as_button(state):
    look = Look(state)
    w, h = 101, 42
    _, _, _, ink, _ = PLATE[state]
    body = rect(0, 0, w, h, BACKGROUND) + plate(look, state, 0, 0, w, h, 9)
    body += group(text(50.5, 26.5, 14, ink, "Save As...", bold=True), look.shift, look.shift)
    return svg(w, h, body, plate_defs(state, 0, h))


GO = {
    "U": ("#63d36f", "#23913a", "#0c4a1c", WHITE),
    "F": ("#74de80", "#2a9c41", "#0c4a1c", WHITE),
    "D": ("#1b7a30", "#3aa94b", "#06300f", "#e3f5e6"),
    "X": ("#a1a9b1", "#858e97", "#5f6b77", "#c3c9cf"),
}


def create_button(state):
    look = Look(state)
    w, h = 201, 64
    top, bottom, outline, ink = GO[state]
    body = rect(0, 0, w, h, BACKGROUND)
    body += rounded(0.5, 0.5, w - 1, h - 1, 14, "url(#go)", outline)
    if look.pressed:
        body += rounded(1.5, 1.5, w - 3, h - 3, 13, "none", "#0f5a22", 1)
    elif not look.disabled:  # a gloss on the upper half
        body += rounded(3, 2, w - 6, h / 2 - 3, 11, WHITE, opacity=0.16)
    if look.focused:
        body += rounded(2, 2, w - 4, h - 4, 12.5, "none", FOCUS, 2)
    content = ""
    if not look.disabled:
        content += text(100.5 + 1, 39 + 1, 18, outline, "Create Vidoreel", bold=True)
    content += text(100.5, 39, 18, ink, "Create Vidoreel", bold=True)
    body += group(content, look.shift, look.shift)
    return svg(w, h, body, vgradient("go", 0, h, top, bottom))


ROUND = {
    "U": (FRAME_BODY, FRAME_RIM, WHITE),
    "F": ("#3f90d8", FRAME_RIM, WHITE),
    "D": ("#14558f", "#0a3662", "#dbe9f7"),
    "X": ("#3b5a77", "#4f6d89", "#7a8ea2"),
}


def gear_path(cx, cy, teeth=8, outer=10, inner=7.5, hole=3.2):
    points = []
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        half = math.pi / teeth
        for angle, radius in ((a - half * 0.95, inner), (a - half * 0.45, outer),
                              (a + half * 0.45, outer), (a + half * 0.95, inner)):
            points.append((cx + radius * math.sin(angle), cy - radius * math.cos(angle)))
    d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in points) + " Z"
    d += " M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z" % (
        fmt(cx - hole), fmt(cy), fmt(hole), fmt(hole), fmt(cx + hole), fmt(cy),
        fmt(hole), fmt(hole), fmt(cx - hole), fmt(cy))
    return d


def round_button(glyph):
    def draw(state):
        look = Look(state)
        fill, rim, ink = ROUND[state]
        body = rect(0, 0, 32, 32, BACKGROUND)
        body += '  <circle cx="16" cy="16" r="15" fill="%s"/>\n' % FRAME_OUTLINE
        body += '  <circle cx="16" cy="16" r="14" fill="%s"/>\n' % rim
        body += '  <circle cx="16" cy="16" r="13" fill="%s"/>\n' % fill
        if look.focused:
            body += '  <circle cx="16" cy="16" r="13" fill="none" stroke="%s" stroke-width="2"/>\n' % FOCUS
        body += group(glyph(ink), look.shift, look.shift)
        return svg(32, 32, body)
    return draw


def gear_glyph(ink):
    return '  <path d="%s" fill="%s" fill-rule="evenodd"/>\n' % (gear_path(16, 16, outer=9, inner=6.6, hole=2.6), ink)


def help_glyph(ink):
    return text(16, 22.5, 18, ink, "?", bold=True)


TITLE_GLYPHS = {
    "MINIMIZE": '  <rect x="7" y="22" width="10" height="2" fill="{ink}"/>\n',
    "MAXIMIZE": '  <path d="M7 13 H17 V23 H7 Z M8 15 V22 H16 V15 Z" fill="{ink}" fill-rule="evenodd"/>\n',
    "RESTORE": ('  <path d="M9 11 H18 V20 H15 V19 H17 V13 H10 V14 H9 Z" fill="{ink}"/>\n'
                '  <path d="M6 14 H15 V23 H6 Z M7 16 V22 H14 V16 Z" fill="{ink}" fill-rule="evenodd"/>\n'),
    "EXIT": ('  <path d="M7.5 13.5 L16.5 22.5 M16.5 13.5 L7.5 22.5" stroke="{ink}" stroke-width="2"'
             ' stroke-linecap="round"/>\n'),
}


def title_button(kind):
    def draw(state):
        look = Look(state)
        w, h = 24, DARK_BAND_HEIGHT
        warn = kind == "EXIT"
        body = title_band(w)
        ink = {"U": "#c3d3e6", "F": WHITE, "D": "#9fb4cc", "X": "#3b4e64"}[state]
        if look.focused:
            body += rounded(1, 6, 22, 25, 4, "#c42b1c" if warn else "#2d5282")
            body += rounded(2, 7, 20, 23, 3, "none", FOCUS, 2)
        elif look.pressed:
            body += rounded(1, 6, 22, 25, 4, "#4f120a" if warn else "#050b14")
            body += rounded(1.5, 6.5, 21, 24, 3.5, "none", "#000000", 1)
        body += group(TITLE_GLYPHS[kind].replace("{ink}", ink), look.shift, look.shift)
        return svg(w, h, body, title_band_defs())
    return draw


BUTTONS = [
    ("MINIMIZE", title_button("MINIMIZE")),
    ("MAXIMIZE", title_button("MAXIMIZE")),
    ("RESTORE", title_button("RESTORE")),
    ("EXIT", title_button("EXIT")),
    ("STEP1CHECKED", step_button(1, "Picture", "Clear", True)),
    ("STEP1UNCHECKED", step_button(1, "Picture", "Browse...", False)),
    ("STEP2CHECKED", step_button(2, "Audio", "Clear", True)),
    ("STEP2UNCHECKED", step_button(2, "Audio", "Browse...", False)),
    ("STEP3CHECKED", step_button(3, "Text", "Turn Off", True)),
    ("STEP3UNCHECKED", step_button(3, "Text", "Add Text", False)),
    ("PLAY", transport_button(play_glyph, "Play")),
    ("PAUSE", transport_button(pause_glyph, "Pause")),
    ("SAVEAS", save_as_button),
    ("CREATEVIDOREEL", create_button),
    ("OPTIONS", round_button(gear_glyph)),
    ("HELP", round_button(help_glyph)),
]


def drawings():
    """(resource name, file under this folder, SVG text or None for a drawing by hand)."""
    out = [("102", "icon.svg", None),
           ("1500", "skin/1500-title.svg", skin_title()),
           ("1501", "skin/1501-preview-tab.svg", skin_preview_tab())]
    for rid, name, x, y, w, h in FRAME_PIECES:
        out.append((rid, "skin/%s-%s.svg" % (rid, name), frame_piece(x, y, w, h)))
    for name, draw in BUTTONS:
        for state in STATES:
            rid = "BITMAP_%s%s" % (name, state)
            out.append((rid, "buttons/%s.svg" % rid, draw(state)))
    return out


def qrc(items):
    lines = ["<RCC>", '  <qresource prefix="/artwork">']
    lines += ['    <file alias="%s.svg">%s</file>' % (rid, path) for rid, path, _ in items]
    lines += ["  </qresource>", "</RCC>", ""]
    return "\n".join(lines)


def main():
    check = "--check" in sys.argv[1:]
    items = drawings()
    files = {path: content for _, path, content in items if content is not None}
    files["artwork.qrc"] = qrc(items)
    stale = []
    for path, content in files.items():
        target = HERE / path
        if check:
            if not target.exists() or target.read_text() != content:
                stale.append(path)
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        if not target.exists() or target.read_text() != content:
            target.write_text(content)
    if stale:
        print("Out of date (run make-artwork.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
