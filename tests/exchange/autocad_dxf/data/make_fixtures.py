# Makes the AutoCAD DXF fixture with ezdxf (Debian package python3-ezdxf), an
# independent DXF library: every entity kind the importer reads, two pieces
# inserted from ENTITIES and a block nested two deep. Run: /usr/bin/python3 make_fixtures.py
import ezdxf

doc = ezdxf.new("R2000")
front = doc.blocks.new("FRONT")
front.add_lwpolyline([(0, 0, 0), (200, 0, 0.4), (200, 300, 0), (0, 300, 0)], format="xyb", close=True)
front.add_line((20, 20), (60, 20))
front.add_arc((100, 150), 20, 0, 90)
front.add_circle((50, 250), 5)
front.add_ellipse((150, 250), major_axis=(20, 0), ratio=0.5)
front.add_spline([(20, 50), (40, 70), (60, 50), (80, 70)])
front.add_polyline2d([(120, 40), (160, 40), (160, 80)], format="xy")
front.add_text("PIECE NAME: FRONT", dxfattribs={"height": 5}).set_placement((30, 200))
front.add_text("SIZE: M", dxfattribs={"height": 5}).set_placement((30, 190))
front.add_mtext("LINE ONE\\PLINE TWO", dxfattribs={"char_height": 4, "insert": (30, 180)})
front.add_blockref("LOGO", (100, 100))

logo = doc.blocks.new("LOGO")
logo.add_circle((0, 0), 3)
logo.add_line((-3, 0), (3, 0))
logo.add_blockref("DOT", (1, 1))

dot = doc.blocks.new("DOT")
dot.add_line((0, 0), (0, 2))

back = doc.blocks.new("BACK")
bp = back.add_polyline2d([(0, 0), (150, 0), (150, 250), (0, 250)], close=True)
bp[1].dxf.bulge = -0.2

msp = doc.modelspace()
msp.add_blockref("FRONT", (0, 0))
msp.add_blockref("BACK", (300, 0))
doc.saveas("pieces.dxf")
