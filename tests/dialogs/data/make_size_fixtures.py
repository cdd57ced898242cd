#!/usr/bin/env python3
"""Writes the size table fixtures of the dialog tests: a size grading file
(.SML, an archive of counts and GBK strings), a workbook holding a size table
(.xlsx with inline strings and numbers), and a damaged copy of each."""
import struct
import zipfile


def archive_string(text):
    raw = text.encode('gbk')
    assert len(raw) < 255
    return struct.pack('<B', len(raw)) + raw


def sml(sizes, measurements, values):
    out = struct.pack('<ii', len(sizes) + 1, len(measurements) + 1)
    out += archive_string('号型')
    for m in measurements:
        out += archive_string(m)
    for name, row in zip(sizes, values):
        out += archive_string(name)
        for v in row:
            out += archive_string(v)
    return out


good = sml(['155/80A', '160/84A', '165/88A'], ['身高', '胸围', '腰围'],
           [['155', '800', '620'], ['160', '840', '660'], ['165', '880', '700.5']])
with open('women.SML', 'wb') as f:
    f.write(good)
with open('women_cut.SML', 'wb') as f:
    f.write(good[:len(good) - 9])


def cell(ref, value):
    try:
        float(value)
        return '<c r="%s"><v>%s</v></c>' % (ref, value)
    except ValueError:
        return '<c r="%s" t="inlineStr"><is><t>%s</t></is></c>' % (ref, value)


rows = [['1', '2', '3', '4'],
        ['组名', 'A', 'B', 'A'],
        ['号型名', 'S', 'M', 'L'],
        ['胸围', '80', '84', '88'],
        ['腰围', '60', '64', '68']]
sheet = ('<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>')
for r, row in enumerate(rows, 1):
    sheet += '<row r="%d">' % r + ''.join(cell('%s%d' % ('ABCD'[c], r), v) for c, v in enumerate(row)) + '</row>'
sheet += '</sheetData></worksheet>'


def workbook(path, with_sheet):
    with zipfile.ZipFile(path, 'w') as z:
        z.writestr('[Content_Types].xml', '<?xml version="1.0"?><Types/>')
        z.writestr('xl/workbook.xml',
                   '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
                   'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
                   '<sheets><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>')
        z.writestr('xl/_rels/workbook.xml.rels',
                   '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   '<Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>')
        if with_sheet:
            z.writestr('xl/worksheets/sheet1.xml', sheet)


workbook('sizes_table.xlsx', True)
workbook('sizes_table_no_sheet.xlsx', False)
