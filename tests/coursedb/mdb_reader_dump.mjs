// node mdb_reader_dump.mjs MODULES_DIR DATABASE: every table of DATABASE as the npm package
// mdb-reader (installed in MODULES_DIR/node_modules) reads it, one line per item, every value
// in hex so that no text needs escaping:
//   T <name hex>                          a table
//   C <name hex> <1|0>                    a column; 1: its values are compared
//   R                                     a row
//   V <utf-8 hex> | N | S                 a cell: its value, NULL, or a type not compared
// Compared types and their text: text and memo as stored, whole numbers in decimal, Yes/No
// as 1/0, binary and OLE as their bytes. Floating, currency, date and numeric values are
// written differently by each reader and are left to the mdb-export comparison.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const [modules, database] = process.argv.slice(2);
const packageDir = join(modules, "node_modules", "mdb-reader");
const entry = JSON.parse(readFileSync(join(packageDir, "package.json"), "utf8")).exports["."].node;
const { default: MDBReader } = await import(pathToFileURL(join(packageDir, entry)).href);

const hex = (text) => Buffer.from(text, "utf8").toString("hex");
const bytesHex = (buffer) => buffer.toString("hex");
const valueHex = {
  text: hex,
  memo: hex,
  byte: (v) => hex(String(v)),
  integer: (v) => hex(String(v)),
  long: (v) => hex(String(v)),
  boolean: (v) => hex(v ? "1" : "0"),
  binary: bytesHex,
  ole: bytesHex,
};

const reader = new MDBReader(readFileSync(database));
const out = [];
for (const name of reader.getTableNames()) {
  const table = reader.getTable(name);
  const columns = table.getColumns();
  out.push(`T ${hex(name)}`);
  for (const column of columns) out.push(`C ${hex(column.name)} ${column.type in valueHex ? 1 : 0}`);
  for (const row of table.getData()) {
    out.push("R");
    for (const column of columns) {
      const value = row[column.name];
      const written = valueHex[column.type];
      if (!written) out.push("S");
      else if (value === null || value === undefined) out.push("N");
      else out.push(`V ${written(value)}`);
    }
  }
}
process.stdout.write(out.join("\n") + "\n");
