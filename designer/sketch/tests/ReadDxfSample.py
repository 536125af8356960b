#!/usr/bin/env python3
"""Writes the sample drawings with the given program and reads them back with ezdxf."""
import os
import subprocess
import sys
import tempfile

import ezdxf


def audited(name):
    """The drawing read back, after an audit that found nothing to report and nothing to mend."""
    doc = ezdxf.readfile(name, encoding="cp1251")
    auditor = doc.audit()
    assert not auditor.errors, [(e.code, e.message) for e in auditor.errors]
    assert not auditor.fixes, [(e.code, e.message) for e in auditor.fixes]
    return doc


def rounded(point):
    return (round(point.x, 6), round(point.y, 6))


def check_sample(doc):
    msp = doc.modelspace()
    lines = sorted((rounded(e.dxf.start), rounded(e.dxf.end)) for e in msp.query("LINE"))
    assert lines == sorted([
        ((0, 500), (1000, 500)), ((1000, 500), (1000, 0)), ((1000, 0), (0, 0)), ((0, 0), (0, 500))]), lines

    arcs = list(msp.query("ARC"))
    assert len(arcs) == 1, arcs
    arc = arcs[0].dxf
    assert (arc.center.x, arc.center.y, arc.radius) == (500, 500, 100), (arc.center, arc.radius)
    assert (arc.start_angle, arc.end_angle) == (180, 0), (arc.start_angle, arc.end_angle)

    texts = [(e.dxf.text, e.dxf.insert.x, e.dxf.insert.y) for e in msp.query("TEXT")]
    assert texts == [("Формула: 4М1-16-4М1", 0, 600), ("Примечание: Стекло закалённое", 0, -100)], texts

    # Each dimension keeps its kind and points, and its block draws it: its line, its arrows and
    # the measure as text.
    dims = {dim.dimtype: dim for dim in msp.query("DIMENSION")}
    assert sorted(dims) == [1, 4], dims
    radius, aligned = dims[4], dims[1]
    assert (rounded(radius.dxf.defpoint), rounded(radius.dxf.defpoint4)) == ((500, 500), (500, 400))
    assert (rounded(aligned.dxf.defpoint2), rounded(aligned.dxf.defpoint3)) == ((0, 520), (1000, 520))
    for dim, measure, line in ((radius, "R100", ((500, 500), (500, 400))), (aligned, "1000", ((0, 540), (1000, 540)))):
        block = doc.blocks.get(dim.dxf.geometry)
        assert block is not None and block.block.is_anonymous, dim.dxf.geometry
        kinds = [e.dxftype() for e in block]
        assert kinds.count("SOLID") == (1 if dim is radius else 2), kinds
        assert [e.dxf.text for e in block.query("TEXT")] == [measure], kinds
        assert line in [(rounded(e.dxf.start), rounded(e.dxf.end)) for e in block.query("LINE")], kinds
        text = block.query("TEXT")[0]
        assert rounded(text.dxf.align_point) == rounded(dim.dxf.text_midpoint), (text.dxf.align_point,
                                                                                   dim.dxf.text_midpoint)


def main():
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.argv[1], folder], check=True)
        names = sorted(os.listdir(folder))
        assert names == ["plain.dxf", "sample.dxf"], names
        docs = {name: audited(os.path.join(folder, name)) for name in names}
        check_sample(docs["sample.dxf"])
        plain = docs["plain.dxf"].modelspace()
        assert [e.dxftype() for e in plain] == ["LINE"] * 4, [e.dxftype() for e in plain]
    print("ok")


if __name__ == "__main__":
    main()
