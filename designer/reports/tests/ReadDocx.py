# Prints the paragraphs of a docx file's body, tabs as "\t", then the count of pictures and of
# page breaks; the independent reader of the Word export's tests.
import sys
import zipfile
import xml.etree.ElementTree as ET

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
with zipfile.ZipFile(sys.argv[1]) as archive:
    assert archive.testzip() is None
    names = archive.namelist()
    for part in ("[Content_Types].xml", "_rels/.rels", "word/_rels/document.xml.rels", "docProps/core.xml"):
        ET.fromstring(archive.read(part))
    body = ET.fromstring(archive.read("word/document.xml")).find(W + "body")
    breaks = 0
    for paragraph in body.iter(W + "p"):
        text = ""
        for run in paragraph.findall(W + "r"):
            for node in run:
                if node.tag == W + "t":
                    text += node.text or ""
                elif node.tag == W + "tab":
                    text += "\t"
                elif node.tag == W + "br" and node.get(W + "type") == "page":
                    breaks += 1
        if text:
            print(text)
    print("pictures:%d" % len([n for n in names if n.startswith("word/media/")]))
    print("breaks:%d" % breaks)
