# Prints the cells of the first sheet of an xlsx file, a row per line, cells joined by "|";
# numbers marked with "#". The independent reader of the Excel export's tests.
import sys
import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
print("sheet:" + sheet.title)
print("title:" + (book.properties.title or ""))
for row in sheet.iter_rows(values_only=True):
    cells = []
    for value in row:
        if value is None:
            continue
        cells.append("#%g" % value if isinstance(value, (int, float)) else str(value))
    if cells:
        print("|".join(cells))
