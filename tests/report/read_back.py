"""Reads a report back the way other programs do and prints what they see as JSON.

  read_back.py csv FILE   {"bom": true|false, "rows": [[cell, ...], ...]} via the csv module
  read_back.py html FILE  {"headings": [...], "rows": [{"cells": [...], "bar": "NN%"|null}, ...],
                           "tables": [{"headings", "rows"}, ...]} via html.parser: the text of
                          every cell of every table; "headings" and "rows" are the first table's
"""
import csv
import html.parser
import json
import sys


def read_csv(path):
    with open(path, "rb") as raw:
        bom = raw.read(3) == b"\xef\xbb\xbf"
    with open(path, newline="", encoding="utf-8-sig") as stream:
        rows = list(csv.reader(stream))
    return {"bom": bom, "rows": rows}


class TableReader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.tables = []
        self.cell = None  # text of the open th/td

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "table":
            self.tables.append({"headings": [], "rows": []})
            self.headings, self.rows = self.tables[-1]["headings"], self.tables[-1]["rows"]
        elif tag == "tr":
            self.row = {"cells": [], "bar": None}
        elif tag in ("td", "th"):
            self.cell = ""
        elif tag == "div" and "style" in attrs and self.cell is not None:
            self.row["bar"] = attrs["style"].split("width:")[1]

    def handle_endtag(self, tag):
        if tag == "th":
            self.headings.append(self.cell)
            self.cell = None
        elif tag == "td":
            self.row["cells"].append(self.cell)
            self.cell = None
        elif tag == "tr" and self.row["cells"]:
            self.rows.append(self.row)

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def read_html(path):
    reader = TableReader()
    with open(path, encoding="utf-8") as stream:
        reader.feed(stream.read())
    first = reader.tables[0] if reader.tables else {"headings": [], "rows": []}
    return {"headings": first["headings"], "rows": first["rows"], "tables": reader.tables}


if __name__ == "__main__":
    kind, path = sys.argv[1], sys.argv[2]
    result = read_csv(path) if kind == "csv" else read_html(path)
    json.dump(result, sys.stdout, ensure_ascii=False)
