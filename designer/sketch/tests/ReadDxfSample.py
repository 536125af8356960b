#!/usr/bin/env python3
"""Writes the sample drawing with the given program and reads it back with ezdxf."""
import os
import subprocess
import sys
import tempfile

import ezdxf


def main():
    with tempfile.TemporaryDirectory() as folder:
        name = os.path.join(folder, "sample.dxf")
        subprocess.run([sys.argv[1], name], check=True)
        doc = ezdxf.readfile(name, encoding="cp1251")
        msp = doc.modelspace()

        lines = sorted(
            ((round(e.dxf.start.x, 6), round(e.dxf.start.y, 6)), (round(e.dxf.end.x, 6), round(e.dxf.end.y, 6)))
            for e in msp.query("LINE"))
        assert lines == sorted([
            ((0, 500), (1000, 500)), ((1000, 500), (1000, 0)), ((1000, 0), (0, 0)), ((0, 0), (0, 500))]), lines

        arcs = list(msp.query("ARC"))
        assert len(arcs) == 1, arcs
        arc = arcs[0].dxf
        assert (arc.center.x, arc.center.y, arc.radius) == (500, 500, 100), (arc.center, arc.radius)
        assert (arc.start_angle, arc.end_angle) == (180, 0), (arc.start_angle, arc.end_angle)

        texts = [(e.dxf.text, e.dxf.insert.x, e.dxf.insert.y) for e in msp.query("TEXT")]
        assert texts == [("Формула: 4М1-16-4М1", 0, 600), ("Примечание: Стекло закалённое", 0, -100)], texts

        assert len(msp.query("DIMENSION")) == 1
    print("ok")


if __name__ == "__main__":
    main()
