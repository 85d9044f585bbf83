#!/usr/bin/python3
"""An independent drawing of the headless compositor's picture, for the pixel check.

usage: reference_compositor.py PICTURE OUTPUT.png FAMILY TEXT REFERENCE
Draws with python3-cairo and Pango's introspection from the drawing rules alone: the text at
W / 12 and the reference at 0.65 of that, both white, centred in a block 0.75 x W wide, the
reference a gap of 0.4 x the text size below the text, the block centred vertically; a black
shadow at alpha 0.6 moved one right and one down and blurred with radius 4 (Pillow's Gaussian
blur at a standard deviation of 2). Prints the text boxes as JSON.
"""
import json
import sys

import cairo
import gi

gi.require_version("Pango", "1.0")
gi.require_version("PangoCairo", "1.0")
from gi.repository import Pango, PangoCairo  # noqa: E402
from PIL import Image, ImageFilter  # noqa: E402


def layout_of(cr, family, size, width, text):
    layout = PangoCairo.create_layout(cr)
    options = cairo.FontOptions()
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    PangoCairo.context_set_font_options(layout.get_context(), options)
    layout.context_changed()
    description = Pango.FontDescription.from_string(family)
    description.set_absolute_size(size * Pango.SCALE)
    layout.set_font_description(description)
    layout.set_width(int(width * Pango.SCALE))
    layout.set_wrap(Pango.WrapMode.WORD_CHAR)
    layout.set_alignment(Pango.Alignment.CENTER)
    layout.set_text(text, -1)
    return layout


def height_of(layout):
    _, logical = layout.get_extents()
    return logical.height / Pango.SCALE


def main():
    picture, output, family, text, reference = sys.argv[1:6]
    base = cairo.ImageSurface.create_from_png(picture)
    w, h = base.get_width(), base.get_height()
    canvas = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    cr = cairo.Context(canvas)
    cr.set_source_surface(base, 0, 0)
    cr.paint()

    size = w / 12
    ref_size = size * 0.65
    gap = size * 0.4
    block_w = 0.75 * w
    x0 = (w - block_w) / 2
    text_layout = layout_of(cr, family, size, block_w, text)
    text_h = height_of(text_layout) if text else 0
    ref_layout = layout_of(cr, family, ref_size, block_w, reference) if reference else None
    ref_h = height_of(ref_layout) if ref_layout else 0
    block_h = text_h + (gap + ref_h if ref_layout else 0)
    y0 = (h - block_h) / 2
    ref_top = y0 + text_h + gap

    def show(context, dx, dy):
        if text_h > 0:
            context.move_to(x0 + dx, y0 + dy)
            PangoCairo.show_layout(context, text_layout)
        if ref_layout:
            context.move_to(x0 + dx, ref_top + dy)
            PangoCairo.show_layout(context, ref_layout)

    mask = cairo.ImageSurface(cairo.FORMAT_A8, w, h)
    show(cairo.Context(mask), 1, 1)
    mask.flush()
    stride = mask.get_stride()
    plane = Image.frombuffer("L", (w, h), bytes(mask.get_data()), "raw", "L", stride, 1)
    blurred = plane.filter(ImageFilter.GaussianBlur(2)).tobytes()
    shadow = cairo.ImageSurface.create_for_data(bytearray(blurred), cairo.FORMAT_A8, w, h, w)
    cr.set_source_rgba(0, 0, 0, 0.6)
    cr.mask_surface(shadow, 0, 0)
    cr.set_source_rgb(1, 1, 1)
    show(cr, 0, 0)
    canvas.write_to_png(output)
    print(json.dumps({"fontSize": size, "referenceFontSize": ref_size, "gap": gap, "blockX": x0,
                      "blockWidth": block_w, "blockTop": y0, "textHeight": text_h,
                      "referenceTop": ref_top, "referenceHeight": ref_h}))


if __name__ == "__main__":
    main()
