#!/usr/bin/python3
# The reference for lum-eprom: a 27256 image from the tables A ... P of a workbook, read
# with xlrd, each code cell's hex value (an empty cell as 0), written to a file.
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1])
image = bytearray()
for letter in "ABCDEFGHIJKLMNOP":
    sheet = book.sheet_by_name(letter)
    header = [str(v) for v in sheet.row_values(0)]
    columns = [header.index("%02d" % f) for f in range(8)]
    for record in range(256):
        row = sheet.row_values(record + 1)
        for column in columns:
            text = str(row[column]) if column < len(row) else ""
            image.append(int(text, 16) if text else 0)
with open(sys.argv[2], "wb") as out:
    out.write(image)
