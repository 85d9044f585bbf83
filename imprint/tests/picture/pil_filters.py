#!/usr/bin/python3
"""The picture filters done by Pillow, for the check of our own.

usage: pil_filters.py pattern OUT.png WIDTH HEIGHT
       pil_filters.py controls IN.png OUT.png BRIGHTNESS CONTRAST SATURATION
       pil_filters.py blur IN.png OUT.png SIGMA
       pil_filters.py rotate IN.png OUT.png
Colour controls: saturation as a move away from the Rec. 709 luma, brightness added, contrast
about the middle grey, in floating point (Pillow's ImageMath). Blur: Pillow's Gaussian blur. Rotation: a quarter turn counter-clockwise.
"""
import sys

from PIL import Image, ImageFilter, ImageMath


def pattern(out, width, height):
    picture = Image.new("RGB", (width, height))
    picture.putdata([((x * 255) // max(1, width - 1), (y * 255) // max(1, height - 1), ((x * 7 + y * 13) * 5) % 256)
                     for y in range(height) for x in range(width)])
    picture.save(out)


def controls(source, out, brightness, contrast, saturation):
    # In floating point throughout, as one filter: clipped to 0..255 only at the end.
    r, g, b = (band.convert("F") for band in Image.open(source).convert("RGB").split())
    luma = ImageMath.eval("0.2125 * r + 0.7154 * g + 0.0721 * b", r=r, g=g, b=b)
    bands = [ImageMath.eval("((l + s * (c - l)) + d - 127.5) * k + 127.5", l=luma, c=c, s=saturation,
                            d=brightness * 255, k=contrast).convert("L") for c in (r, g, b)]
    Image.merge("RGB", bands).save(out)


def main():
    mode = sys.argv[1]
    if mode == "pattern":
        pattern(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    elif mode == "controls":
        controls(sys.argv[2], sys.argv[3], float(sys.argv[4]), float(sys.argv[5]), float(sys.argv[6]))
    elif mode == "blur":
        Image.open(sys.argv[2]).convert("RGB").filter(ImageFilter.GaussianBlur(float(sys.argv[4]))).save(sys.argv[3])
    elif mode == "rotate":
        Image.open(sys.argv[2]).transpose(Image.Transpose.ROTATE_90).save(sys.argv[3])
    else:
        sys.exit("unknown mode " + mode)


if __name__ == "__main__":
    main()
