#!/usr/bin/env python3
"""Reads a glass drawing with ezdxf after an audit and prints: the number of lines of the contour,
the width and height the lines span, and the values the horizontal and the vertical dimension show
(the text of each dimension's picture block). Exit code 3 when ezdxf is not there."""
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(3)


def main(name):
    doc = ezdxf.readfile(name, encoding="cp1251")
    auditor = doc.audit()
    assert not auditor.errors, [(e.code, e.message) for e in auditor.errors]
    msp = doc.modelspace()
    lines = list(msp.query("LINE"))
    xs = [p.x for e in lines for p in (e.dxf.start, e.dxf.end)]
    ys = [p.y for e in lines for p in (e.dxf.start, e.dxf.end)]
    across, upright = [], []
    for dim in msp.query("DIMENSION"):
        texts = [e.dxf.text for e in doc.blocks[dim.dxf.geometry] if e.dxftype() == "TEXT"]
        assert len(texts) == 1, texts
        value = float(texts[0].replace(",", "."))
        start, end = dim.dxf.defpoint2, dim.dxf.defpoint3
        (across if abs(end.x - start.x) > abs(end.y - start.y) else upright).append(value)
    assert len(across) == 1 and len(upright) == 1, (across, upright)
    print(len(lines), round(max(xs) - min(xs), 3), round(max(ys) - min(ys), 3), round(across[0], 3),
          round(upright[0], 3))


if __name__ == "__main__":
    main(sys.argv[1])
