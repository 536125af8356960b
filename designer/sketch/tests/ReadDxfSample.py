#!/usr/bin/env python3
"""Writes the sample drawings with the first program and reads them back with ezdxf, each audited;
writes R12 and R2000 drawings with ezdxf and reads them with the second program, the sketch
editor's reader."""
import os
import shutil
import subprocess
import sys
import tempfile

import xml.etree.ElementTree as ElementTree

import ezdxf


def audited(name, encoding="cp1251"):
    """The drawing read back, after an audit that found nothing to report and nothing to mend;
    encoding None reads the texts in the code page the drawing's header names."""
    doc = ezdxf.readfile(name, encoding=encoding) if encoding else ezdxf.readfile(name)
    auditor = doc.audit()
    assert not auditor.errors, [(e.code, e.message) for e in auditor.errors]
    assert not auditor.fixes, [(e.code, e.message) for e in auditor.fixes]
    return doc


def rounded(point):
    return (round(point.x, 6), round(point.y, 6))


def points_of(entity):
    """The points an entity is drawn through, an arc by its centre and radius."""
    kind = entity.dxftype()
    if kind == "LINE":
        return [entity.dxf.start, entity.dxf.end]
    if kind == "SOLID":
        return [entity.dxf.vtx0, entity.dxf.vtx1, entity.dxf.vtx2, entity.dxf.vtx3]
    if kind == "ARC":
        return list(entity.flattening(1))
    if kind == "TEXT":
        return [entity.dxf.insert]
    return []


def check_extents(doc):
    """A HEADER of R12 whose extents hold every point of the model space and of the dimensions'
    blocks: a reader that fits its view to them shows the whole drawing."""
    assert doc.header["$ACADVER"] == "AC1009", doc.header["$ACADVER"]
    # The code page of the texts, which a reader of R12 takes from here (without it, its own).
    assert doc.header["$DWGCODEPAGE"] == "ANSI_1251", doc.header["$DWGCODEPAGE"]
    low, high = doc.header["$EXTMIN"], doc.header["$EXTMAX"]
    entities = list(doc.modelspace())
    for dim in doc.modelspace().query("DIMENSION"):
        entities += list(doc.blocks.get(dim.dxf.geometry))
    points = [p for e in entities for p in points_of(e)]
    assert points
    for p in points:
        assert low[0] - 1e-6 <= p[0] <= high[0] + 1e-6 and low[1] - 1e-6 <= p[1] <= high[1] + 1e-6, (p, low, high)
    return low, high


def check_sample(doc):
    check_extents(doc)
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
        docs = {name: audited(os.path.join(folder, name), None) for name in names}
        check_sample(docs["sample.dxf"])
        plain = docs["plain.dxf"].modelspace()
        # Lines alone: the box is theirs.
        low, high = check_extents(docs["plain.dxf"])
        ends = [p for e in plain for p in points_of(e)]
        assert (min(p[0] for p in ends), min(p[1] for p in ends), max(p[0] for p in ends), max(p[1] for p in ends)) == (
            low[0], low[1], high[0], high[1]), (low, high)
        assert [e.dxftype() for e in plain] == ["LINE"] * 4, [e.dxftype() for e in plain]

        check_office_draws(os.path.join(folder, "sample.dxf"), folder)
        check_sketch_export(sys.argv[1], folder)
        for version in ("R12", "R2000"):
            check_reading(sys.argv[2], folder, version)
    print("ok")


def check_office_draws(name, folder):
    """Where the office suite is installed, its drawing program shows the texts and dimensions of
    the sample, in Cyrillic: it takes the code page and the extents from the header."""
    office, text = shutil.which("soffice"), shutil.which("pdftotext")
    if not office or not text:
        print("soffice or pdftotext is missing: the sample is not drawn by the office suite")
        return
    profile = "file://" + os.path.join(folder, "office-profile")
    subprocess.run([office, "-env:UserInstallation=" + profile, "--headless", "--convert-to", "pdf", "--outdir",
                    folder, name], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    pdf = os.path.splitext(name)[0] + ".pdf"
    shown = subprocess.run([text, pdf, "-"], check=True, capture_output=True, text=True).stdout
    for expected in ("Формула: 4М1-16-4М1", "Примечание: Стекло закалённое", "R100", "1000"):
        assert expected in shown, (expected, shown)


def check_sketch_export(writer, folder):
    """A sketch's segment, point, arc and circle, exported with y up, pass ezdxf's audit."""
    name = os.path.join(folder, "sketch.dxf")
    subprocess.run([writer, name, "sketch"], check=True)
    msp = audited(name).modelspace()
    kinds = [e.dxftype() for e in msp]
    assert kinds == ["LINE", "POINT", "ARC", "CIRCLE"], kinds
    line, point, arc, circle = list(msp)
    assert (tuple(line.dxf.start)[:2], tuple(line.dxf.end)[:2]) == ((0, 0), (100, 50)), (line.dxf.start, line.dxf.end)
    assert tuple(point.dxf.location)[:2] == (5, -7), point.dxf.location
    assert (tuple(arc.dxf.center)[:2], arc.dxf.radius, arc.dxf.start_angle, arc.dxf.end_angle) == ((0, 0), 10, 0, 90)
    assert (tuple(circle.dxf.center)[:2], circle.dxf.radius) == ((20, -30), 5), (circle.dxf.center, circle.dxf.radius)
    assert [e.dxf.layer for e in msp] == ["Line", "Point", "Arc", "Circle"]


def check_reading(reader, folder, version):
    """An ezdxf drawing (LF line ends, a polyline and a layer named OUTLINE, units of mm) read as a sketch."""
    doc = ezdxf.new(version)
    doc.header["$INSUNITS"] = 4
    doc.layers.add("OUTLINE")
    msp = doc.modelspace()
    msp.add_line((1, 2), (3, 4), dxfattribs={"layer": "OUTLINE"})
    if version == "R12":
        msp.add_polyline2d([(0, 0), (10, 0), (10, 10)])
    else:
        msp.add_lwpolyline([(0, 0), (10, 0), (10, 10)], dxfattribs={"layer": "OUTLINE"})
    msp.add_point((5, 6))
    msp.add_arc((0, 0), 3, 350, 10)
    msp.add_circle((7, 8), 2)
    msp.add_text("LINE", dxfattribs={"layer": "OUTLINE"})
    name = os.path.join(folder, "ezdxf-%s.dxf" % version)
    doc.saveas(name)
    with open(name, "rb") as f:
        assert b"\r" not in f.read(), "ezdxf writes line feeds alone"

    out = subprocess.run([reader, name], check=True, capture_output=True).stdout.decode("cp1251")
    first, text = out.split("\n", 1)
    # R12 has no $INSUNITS; ezdxf leaves it out.
    assert first == "insunits %d" % (0 if version == "R12" else 4), first
    elements = ElementTree.fromstring(text).find("Elements")
    read = [(e.tag, {k: round(float(v), 6) for k, v in e.attrib.items()}) for e in elements]
    assert [tag for tag, _ in read] == ["Segment", "Point", "Arc", "Circle"], read
    assert read[0][1] == {"tp": 2, "bx": 1, "by": -2, "ex": 3, "ey": -4}, read[0]
    assert read[1][1] == {"tp": 1, "x": 5, "y": -6}, read[1]
    arc = read[2][1]
    assert (arc["cx"], arc["cy"], arc["R"], arc["hx"], arc["hy"]) == (0, 0, 3, 3, 0), arc
    assert read[3][1] == {"tp": 3, "cx": 7, "cy": -8, "R": 2}, read[3]


if __name__ == "__main__":
    main()
