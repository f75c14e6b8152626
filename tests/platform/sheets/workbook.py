"""The tests' independent program for workbooks (python3-openpyxl from Debian).

workbook.py read FILE    prints the first sheet: its bold and frozen heading, the column
                         widths, then each cell with a value as row, column, kind, value and
                         number format, tab-separated (floats as their shortest exact text).
workbook.py write FILE   writes the workbook the tests expect to read back (see below);
                         write1904 FILE the same cells in the 1904 date system.
workbook.py resave FILE  reads the workbook and writes every value of its first sheet, as
                         read, into a new workbook in its place.
"""
import datetime
import sys

import openpyxl
from openpyxl.utils import get_column_letter


def show(value):
    if isinstance(value, bool):
        return repr(value)
    if isinstance(value, float):
        return repr(value)
    if isinstance(value, (datetime.datetime, datetime.date, datetime.time)):
        return value.isoformat()
    return str(value)


def read(path):
    sheet = openpyxl.load_workbook(path).worksheets[0]
    print("bold\t" + " ".join(str(c.font.b) for c in sheet[1]))
    print("frozen\t" + str(sheet.freeze_panes))
    widths = [sheet.column_dimensions[get_column_letter(i)].width
              for i in range(1, sheet.max_column + 1)]
    print("widths\t" + " ".join("%d" % round(w) for w in widths))
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            print("\t".join([str(cell.row), str(cell.column), cell.data_type,
                             show(cell.value), cell.number_format]))


def write(path, epoch1904):
    book = openpyxl.Workbook()
    if epoch1904:
        book.epoch = openpyxl.utils.datetime.CALENDAR_MAC_1904
    sheet = book.active
    sheet.title = "Líneas"
    sheet.append(["Día Semana", "SubGrupo", "Porcentaje", "Fecha Final", "Hora Inicio Diurna",
                  "Cargada", "Activa"])
    sheet.append(["Miércoles", "01", 37.5, datetime.date(2026, 1, 26), datetime.time(7, 0),
                  datetime.datetime(2024, 12, 15, 18, 30, 15), True])
    sheet.append(["=1+2 como texto", "", 33.25, None, datetime.time(18, 0), None, False])
    sheet["A3"].data_type = "s"  # a text that begins like a formula stays a text
    sheet.cell(row=6, column=3, value=-2)  # rows 4 and 5 left out
    book.save(path)


def resave(path):
    source = openpyxl.load_workbook(path).worksheets[0]
    book = openpyxl.Workbook()
    sheet = book.active
    for row in source.iter_rows():
        for cell in row:
            if cell.value is not None:
                copy = sheet.cell(row=cell.row, column=cell.column, value=cell.value)
                copy.number_format = cell.number_format
                if cell.data_type == "s":
                    copy.data_type = "s"
    book.save(path)


if __name__ == "__main__":
    mode, path = sys.argv[1], sys.argv[2]
    if mode == "read":
        read(path)
    elif mode == "resave":
        resave(path)
    else:
        write(path, mode == "write1904")
