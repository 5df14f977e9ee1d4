#!/usr/bin/env python3
"""Writes the host dialogs' initialisation records (<set>/<dialog>.dlginit).

Each file is the dialog's record list: per record a 16-bit control id, a
16-bit message, a 32-bit byte count and the bytes, little-endian, no padding,
closed by a 16-bit 0. Message 0x0376 carries a control's property stream,
0x0403 one zero-terminated combo box string. Texts are GBK. Two sets: "zh"
for the Chinese-language builds, "en" for the English-language build.

Run from anywhere: python3 make_dlginit.py
"""
import os
import struct

STREAM, COMBO = 0x0376, 0x0403


def header(cx, cy):
    return struct.pack('<iIiiI', 0, 0x00010000, cx, cy, 0)


def text(s):
    b = s.encode('gbk')
    assert len(b) < 255
    return bytes([len(b)]) + b


def fader(cx, cy, mn, mx, pos, ctrltype, enable):
    return header(cx, cy) + struct.pack('<iiihB', mn, mx, pos, ctrltype, enable)


def bandgrid(cx, cy, count, title):
    return (header(cx, cy) + struct.pack('<hh', 0, count)
            + text('PEQ#' * 6) + text('0.0dB#' * 6) + text('1.000#' * 6) + text('1.0kHz#' * 6)
            + b'\x01' + text(title) + struct.pack('<i', 0))


def pagebar2(cx, cy, btntype):
    return header(cx, cy) + struct.pack('<ii', btntype, 1)


def keyshift(cx, cy, pitval):
    return header(cx, cy) + struct.pack('<i', pitval)


def V(cid, cx, cy, mn, mx, pos, t, en):
    return (cid, STREAM, fader(cx, cy, mn, mx, pos, t, en))


H = V


def dialogs(lang):
    zh = lang == 'zh'
    title = '类型#频率#增益#带宽#' if zh else 'TYPE#FREQ#GAIN#BW#'
    music_title = title if zh else 'PEQ#FREQ#GAIN#BW#'
    items = ['PEQ', '高通', '低通', '平直'] if zh else ['PEQ', 'HighShelf', 'LowShelf', 'FLAT']

    def combo(cid):
        return [(cid, COMBO, s.encode('gbk') + b'\0') for s in items]

    return {
        295: combo(1467) + [
            V(1641, 1032, 2143, -26, 6, 0, 1, 1),
            V(1642, 1164, 2143, -30, 0, -5, 2, 1),
            V(1643, 847, 2249, -120, 120, 0, 0, 1),
            H(1687, 2990, 476, 0, 10, 0, 0, 1),
            H(1688, 2910, 476, 2, 41, 0, 0, 1),
            (1613, STREAM, bandgrid(4445, 2011, 7, title)),
            (1746, STREAM, pagebar2(1349, 3784, 2)),
        ],
        296: combo(1468) + [
            V(1677, 873, 1852, -30, 0, 0, 4, 1),
            V(1678, 873, 1852, -120, 120, 0, 0, 1),
            H(1685, 2355, 609, 30, 330, 12, 0, 1),
            H(1686, 2461, 556, 2, 41, 0, 0, 1),
            H(1700, 2117, 397, 0, 10, 0, 2, 1),
            H(1699, 4524, 556, 0, 10, 0, 2, 1),
            H(1701, 2196, 556, 0, 10, 0, 2, 1),
            H(1702, 2196, 476, 0, 10, 0, 2, 1),
            H(1703, 2196, 556, 0, 10, 0, 2, 1),
            H(1698, 2752, 503, 0, 10, 0, 2, 1),
            (1614, STREAM, bandgrid(5689, 2699, 7, music_title)),
            (1740, STREAM, pagebar2(1402, 3281, 1)),
        ],
        299: combo(1467) + [
            V(1680, 1085, 1931, -30, 0, 0, 4, 1),
            V(1681, 1005, 1931, -120, 120, 0, 0, 1),
            H(1706, 3545, 450, 0, 10, 0, 2, 1),
            H(1707, 3545, 450, 0, 10, 0, 2, 1),
            H(1708, 3545, 370, 0, 10, 0, 2, 1),
            H(1709, 3545, 370, 0, 10, 0, 2, 1),
            H(1689, 3545, 450, 0, 10, 0, 0, 1),
            H(1710, 3545, 450, 0, 50, 0, 2, 1),
            H(1690, 3545, 476, 2, 41, 0, 0, 1),
            (1615, STREAM, bandgrid(5398, 1826, 3, title)),
            (1746, STREAM, pagebar2(1270, 3598, 4)),
        ],
        301: combo(1490) + [
            V(1684, 847, 2646, -120, 120, 0, 0, 1),
            V(1683, 1164, 2408, -30, 0, 0, 2, 1),
            V(1682, 1032, 2328, -30, 0, 0, 4, 1),
            H(1691, 2434, 450, 0, 10, 0, 0, 1),
            H(1693, 2434, 450, 2, 41, 0, 0, 1),
            (1612, STREAM, bandgrid(5292, 1640, 3, title)),
            (1746, STREAM, pagebar2(1164, 2910, 3)),
        ],
        312: [
            V(1638, 1032, 3360, -400, 120, 0, 3, 0),
            H(1694, 3731, 582, 0, 20, 0, 3, 1),
            (1718, STREAM, keyshift(3651, 503, 0)),
        ],
        339: combo(1467) + [
            V(1641, 1032, 2143, -30, 0, -5, 1, 1),
            V(1642, 1164, 2143, -30, 0, -5, 2, 1),
            V(1643, 847, 2249, -120, 120, 0, 0, 1),
            H(1687, 2990, 476, 0, 10, 0, 0, 1),
            H(1688, 2910, 476, 2, 41, 0, 0, 1),
            (1613, STREAM, bandgrid(4445, 2011, 5, title)),
            (1818, STREAM, pagebar2(1111, 3096, 5)),
            V(1820, 1323, 2117, -30, 0, -5, 1, 1),
            V(1819, 1244, 2725, -30, 0, -5, 1, 1),
        ],
    }


def encode(records):
    out = b''
    for cid, msg, data in records:
        out += struct.pack('<HHI', cid, msg, len(data)) + data
    return out + b'\0\0'


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for lang in ('zh', 'en'):
        os.makedirs(os.path.join(here, lang), exist_ok=True)
        for dialog, records in dialogs(lang).items():
            with open(os.path.join(here, lang, '%d.dlginit' % dialog), 'wb') as f:
                f.write(encode(records))


if __name__ == '__main__':
    main()
