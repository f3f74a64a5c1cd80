#!/usr/bin/python3
"""Prints a dBASE table as JSON the way coursebook-dbf does, read by python3-dbfread: the
independent reader that tables written by our engine must satisfy. Usage: dbfread_dump.py TABLE"""
import base64
import datetime
import decimal
import json
import sys

from dbfread import DBF


def value(v):
    if isinstance(v, (bytes, bytearray)):
        return {"base64": base64.b64encode(bytes(v)).decode("ascii")}
    if isinstance(v, decimal.Decimal):
        return {"decimal": str(v)}
    if isinstance(v, (datetime.date, datetime.datetime)):
        return v.isoformat()
    return v


table = DBF(sys.argv[1], load=True)
json.dump({
    "fields": [{"name": f.name, "type": f.type, "length": f.length,
                "decimal_count": f.decimal_count} for f in table.fields],
    "records": [{k: value(v) for k, v in r.items()} for r in table.records],
}, sys.stdout, ensure_ascii=False)
