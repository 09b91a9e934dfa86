#!/usr/bin/env python3
"""Seed corpora for fuzz_dosattrib, fuzz_mountinfo, fuzz_drivemap and fuzz_profile.

Usage: make_file_seeds.py CORPUS_FOLDER   (creates dosattrib/, mountinfo/, drivemap/, profile/)
"""
import os
import struct
import sys

root = sys.argv[1] if len(sys.argv) > 1 else "corpus"


def put(kind, name, data):
    os.makedirs(os.path.join(root, kind), exist_ok=True)
    with open(os.path.join(root, kind, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


def own_mountinfo():
    try:
        with open("/proc/self/mountinfo", "rb") as f:
            return f.read()
    except OSError:
        return b"28 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n"


# Every blob form Samba writes: bare hex text, and the NDR records of versions 1, 3, 4, 5.
created = 0x01D0000000000000
put("dosattrib", "hex", b"0x22")
put("dosattrib", "hexnul", b"0x20\0")
put("dosattrib", "v1", b"0x1\0" + struct.pack("<HH", 1, 1) + struct.pack("<IIQQQ", 0x21, 0, 10, 4096, created))
put("dosattrib", "v3", b"0x20\0\0" + struct.pack("<HH", 3, 3)
    + struct.pack("<IIIQQQQ", 1, 0x20, 0, 10, 4096, created, created + 1))
put("dosattrib", "v4", b"\0\0" + struct.pack("<HHHH", 4, 4, 0, 0) + struct.pack("<IIQQ", 0x11, 0x21, 1, created))
put("dosattrib", "v5", b"\0\0" + struct.pack("<HHH", 5, 5, 0) + struct.pack("<IIQ", 0x11, 0x20, created))
put("dosattrib", "ffff", b"0x10\0\0" + struct.pack("<HH", 0xFFFF, 0xFFFF))

put("mountinfo", "this-machine", own_mountinfo())
put("mountinfo", "escapes",
    "31 28 259:3 / /home/ann/Data\\040Disk rw,relatime - xfs /dev/nvme0n1p3 rw\n"
    "33 30 8:17 / /run/media/ann/A\\011B\\134C rw,nosuid - vfat /dev/sdb1 rw\n"
    "35 28 0:50 / /mnt/share rw - cifs //server/share rw\n"
    "38 28 259:3 /sub /srv/bind rw - xfs /dev/nvme0n1p3 rw\n")

put("drivemap", "map", b"C:=/srv/c;D:=/media/usb:removable;e:=/tmp//x/;C:=/\0" + own_mountinfo())
put("drivemap", "types", b"D:=/mnt/a:cdrom;E:=/mnt/b:remote;F:=/mnt/c:ramdisk;G:=/x:fixed;H:=rel;I:=/y:bogus\0")

# Mode byte, value, NUL, file: existing keys and new ones, plain, quoted and multi-line values.
ini = (b"; comment\r\n[Settings]\r\nKey=1\r\nLast Folder = \"C:\\Windows\" \r\n"
       b"Find Text=line one\r\n\t|line two\r\n\t>three\r\n\r\n[Browse Job]\r\nColumns=0,1,2\r\nwidths = 10 \r\n")
for i, mode in enumerate([0x00, 0x01, 0x05, 0x09, 0x10, 0x14, 0xC2, 0xC3, 0xC7]):
    put("profile", "mode%d" % i, bytes([mode]) + b"new value\r\nsecond\0" + ini)
put("profile", "quoted", bytes([0x21]) + b" 'quoted' \0" + ini)
put("profile", "no-file", bytes([0x20]) + b"v")
# The other forms a settings file comes in: a UTF-8 byte-order mark, UTF-16 both ways, CR alone.
text = ini.decode("latin-1")
put("profile", "utf8-bom", bytes([0x01]) + b"v\0\xef\xbb\xbf" + ini)
put("profile", "utf16le", bytes([0x05]) + b"\xc3\xa4 \xff\0" + b"\xff\xfe" + text.encode("utf-16-le"))
put("profile", "utf16be", bytes([0x14]) + b"new\r\nline\0" + b"\xfe\xff" + text.encode("utf-16-be"))
put("profile", "cr-only", bytes([0x09]) + b"v\0" + ini.replace(b"\r\n", b"\r"))
