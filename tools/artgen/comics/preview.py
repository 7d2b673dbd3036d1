"""Draw one strip's pages straight to PNG for a look while designing:
    PYTHONPATH=tools/artgen python3 tools/artgen/comics/preview.py water /tmp/water"""
import importlib
import subprocess
import sys

mod = importlib.import_module("comics.strip_" + sys.argv[1])
for i, doc in enumerate(mod.pages(), 1):
    svg = "%s_%d.svg" % (sys.argv[2], i)
    with open(svg, "w") as fh:
        fh.write(doc.text())
    subprocess.run(["rsvg-convert", "-o", "%s_%d.png" % (sys.argv[2], i), svg], check=True)

# All pages of the strip on one sheet, two columns at half size.
n = len(mod.pages())
cols = 2
rows = (n + cols - 1) // cols
cw, ch = 568, 320
parts = []
for i in range(n):
    x, y = (i % cols) * (cw + 10), (i // cols) * (ch + 10)
    parts.append('<image x="%d" y="%d" width="%d" height="%d" href="file://%s_%d.png"/>' % (
        x, y, cw, ch, __import__("os").path.abspath(sys.argv[2]), i + 1))
sheet = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><rect width="100%%" height="100%%" ' \
        'fill="#333"/>%s</svg>' % (cols * (cw + 10), rows * (ch + 10), "".join(parts))
with open(sys.argv[2] + "_all.svg", "w") as fh:
    fh.write(sheet)
subprocess.run(["rsvg-convert", "--unlimited", "-o", sys.argv[2] + "_all.png", sys.argv[2] + "_all.svg"], check=True)
