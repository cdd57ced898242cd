#!/usr/bin/env python3
"""Writes the workbook fixtures of the grid tests: a small .xls (BIFF8 in a
compound file, strings only), and two damaged .xlsx packages."""
import struct
import zipfile


def biff(rtype, data):
    return struct.pack('<HH', rtype, len(data)) + data


def short_string(text):
    raw = text.encode('latin-1')
    return struct.pack('<BB', len(raw), 0) + raw


def xls_workbook(rows):
    strings = sorted({c for r in rows for c in r if c})
    index = {s: i for i, s in enumerate(strings)}
    sst = struct.pack('<II', sum(1 for r in rows for c in r if c), len(strings))
    for s in strings:
        raw = s.encode('latin-1')
        sst += struct.pack('<HB', len(raw), 0) + raw
    bof = lambda kind: biff(0x0809, struct.pack('<HHHHII', 0x0600, kind, 0x0DBB, 0x07CC, 0, 6))
    sheet = bof(0x0010)
    sheet += biff(0x0200, struct.pack('<IIHHH', 0, len(rows), 0, max(len(r) for r in rows), 0))
    for r, row in enumerate(rows):
        for c, text in enumerate(row):
            if text:
                sheet += biff(0x00FD, struct.pack('<HHHI', r, c, 0, index[text]))
    sheet += biff(0x000A, b'')
    globals_head = bof(0x0005) + biff(0x0042, struct.pack('<H', 1200))
    name = b'\x06\x00Sheet1'
    boundsheet_len = 4 + 4 + 2 + len(name)
    sst_record = biff(0x00FC, sst)
    sheet_offset = len(globals_head) + boundsheet_len + len(sst_record) + 4
    globals_part = globals_head + biff(0x0085, struct.pack('<IBB', sheet_offset, 0, 0) + name) + sst_record
    globals_part += biff(0x000A, b'')
    stream = globals_part + sheet
    return stream + b'\0' * max(0, 4096 - len(stream))


def compound_file(stream):
    sector = 512
    stream_sectors = (len(stream) + sector - 1) // sector
    stream = stream + b'\0' * (stream_sectors * sector - len(stream))
    free, end, fatsect, nostream = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFF
    fat = [fatsect, end] + [3 + i for i in range(stream_sectors - 1)] + [end]
    fat += [free] * (128 - len(fat))
    header = b'\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1' + b'\0' * 16
    header += struct.pack('<HHHHH', 0x3E, 3, 0xFFFE, 9, 6) + b'\0' * 6
    header += struct.pack('<I', 0)        # directory sectors (version 3: 0)
    header += struct.pack('<I', 1)        # FAT sectors
    header += struct.pack('<I', 1)        # first directory sector
    header += struct.pack('<I', 0)        # transaction
    header += struct.pack('<I', 4096)     # mini stream cutoff
    header += struct.pack('<I', end)      # first mini FAT sector
    header += struct.pack('<I', 0)        # mini FAT sectors
    header += struct.pack('<I', end)      # first DIFAT sector
    header += struct.pack('<I', 0)        # DIFAT sectors
    header += struct.pack('<I', 0) + struct.pack('<I', free) * 108
    assert len(header) == 512

    def entry(name, kind, child, start, size):
        raw = name.encode('utf-16-le') + b'\0\0' if name else b''
        e = raw + b'\0' * (64 - len(raw))
        e += struct.pack('<HBB', len(raw), kind, 1)
        e += struct.pack('<III', nostream, nostream, child)
        e += b'\0' * 16 + b'\0' * 4 + b'\0' * 16
        e += struct.pack('<II', start, size) + b'\0' * 4
        assert len(e) == 128
        return e

    directory = entry('Root Entry', 5, 1, end, 0) + entry('Workbook', 2, nostream, 2, len(stream))
    directory += entry('', 0, nostream, 0, 0) * 2
    fat_sector = b''.join(struct.pack('<I', v) for v in fat)
    return header + fat_sector + directory + stream


rows = [['1', '2', '3', '4'],
        ['', 'S', '38', '40'],
        ['', 'M', '39', '41'],
        ['Back', 'L', '40', '42']]
with open('sizes.xls', 'wb') as f:
    f.write(compound_file(xls_workbook(rows)))

with zipfile.ZipFile('missing_sheet.xlsx', 'w') as z:
    z.writestr('[Content_Types].xml', '<?xml version="1.0"?><Types/>')
    z.writestr('xl/workbook.xml', '<workbook><sheets><sheet name="A" sheetId="1" r:id="rId9"/></sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>')

with zipfile.ZipFile('huge_dimensions.xlsx', 'w') as z:
    z.writestr('xl/workbook.xml', '<workbook><sheets><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>')
    z.writestr('xl/worksheets/sheet1.xml',
               '<worksheet><dimension ref="A1:XFD1048576"/><sheetData>'
               '<row r="1"><c r="A1" t="inlineStr"><is><t>1</t></is></c></row>'
               '<row r="1048576"><c r="XFD1048576"><v>5</v></c></row></sheetData></worksheet>')
