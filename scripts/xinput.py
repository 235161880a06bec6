"""Drives a window on an X display as a player would, through the X test extension (libXtst),
and photographs the screen: key presses, pointer moves and clicks, nothing else reaches the game.
Only the Python standard library and the X client libraries are used."""

import ctypes
import ctypes.util
import os
import struct
import time
import zlib


class _XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
    ]


def _library(name, package):
    try:
        return ctypes.CDLL(ctypes.util.find_library(name) or "lib%s.so.6" % name)
    except OSError:
        raise OSError("the X client library lib%s is missing (Debian: apt-get install %s)"
                      % (name, package)) from None


class Display:
    def __init__(self, name=None):
        self.x = _library("X11", "libx11-6")
        self.t = _library("Xtst", "libxtst6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(_XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.t.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.t.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                ctypes.c_ulong]
        self.d = self.x.XOpenDisplay(name.encode() if name else None)
        if not self.d:
            raise RuntimeError("cannot open the X display " + str(name or os.environ.get("DISPLAY")))
        self.root = self.x.XDefaultRootWindow(self.d)
        self.held = set()

    def _code(self, key):
        sym = self.x.XStringToKeysym(key.encode())
        if not sym:
            raise ValueError("unknown key " + key)
        return self.x.XKeysymToKeycode(self.d, sym)

    def key(self, key, down):
        self.t.XTestFakeKeyEvent(self.d, self._code(key), 1 if down else 0, 0)
        self.x.XFlush(self.d)
        (self.held.add if down else self.held.discard)(key)

    def tap(self, key, seconds=0.08):
        self.key(key, True)
        time.sleep(seconds)
        self.key(key, False)

    def hold(self, keys):
        """Holds exactly these keys (releasing the others held)."""
        for k in sorted(self.held - set(keys)):
            self.key(k, False)
        for k in keys:
            if k not in self.held:
                self.key(k, True)

    def move(self, x, y):
        self.t.XTestFakeMotionEvent(self.d, -1, int(x), int(y), 0)
        self.x.XFlush(self.d)

    def click(self, x, y, button=1):
        self.move(x, y)
        time.sleep(0.1)
        self.t.XTestFakeButtonEvent(self.d, button, 1, 0)
        self.x.XFlush(self.d)
        time.sleep(0.08)
        self.t.XTestFakeButtonEvent(self.d, button, 0, 0)
        self.x.XFlush(self.d)

    def grab(self, width, height, left=0, top=0):
        """The screen's pixels in a rectangle as (width, height, bytes of RGB rows)."""
        img = self.x.XGetImage(self.d, self.root, left, top, width, height, 0xFFFFFFFF, 2)  # ZPixmap
        if not img:
            raise RuntimeError("XGetImage failed")
        im = img.contents
        stride, bpp = im.bytes_per_line, im.bits_per_pixel // 8
        raw = ctypes.string_at(im.data, stride * im.height)
        rgb = bytearray(width * height * 3)
        for y in range(height):
            row = raw[y * stride:y * stride + width * bpp]
            rgb[y * width * 3 + 0:(y + 1) * width * 3:3] = row[2::bpp]
            rgb[y * width * 3 + 1:(y + 1) * width * 3:3] = row[1::bpp]
            rgb[y * width * 3 + 2:(y + 1) * width * 3:3] = row[0::bpp]
        self.x.XFree(im.data)
        self.x.XFree(img)
        return width, height, bytes(rgb)

    def pixel(self, x, y):
        return tuple(self.grab(1, 1, x, y)[2])


def write_png(path, width, height, rgb):
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 6)))
        f.write(chunk(b"IEND", b""))
