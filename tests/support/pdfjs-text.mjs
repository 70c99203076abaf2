// Prints the text of one page of a PDF file as pdf.js gives it (the items of its text
// content, a line end where pdf.js ends a line), so tests can check what a browser's
// viewer finds and copies.
//   node pdfjs-text.mjs FILE [PAGE]
// pdfjs-dist is looked for in VELMORA_PDFJS_DIR, else where scripts/install-deps puts it.
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";

// pdf.js says what it cannot polyfill on the console: that goes to standard error, so
// that standard output holds the page's text alone.
for (const name of ["log", "info", "warn"])
  console[name] = (...words) => process.stderr.write(words.join(" ") + "\n");

const root = process.env.VELMORA_PDFJS_DIR || "/opt/velmora-test-tools/node_modules/pdfjs-dist";
const pdfjs = await import(pathToFileURL(`${root}/legacy/build/pdf.mjs`).href);

const [file, pageArg] = process.argv.slice(2);
const data = new Uint8Array(readFileSync(file));
const doc = await pdfjs.getDocument({ data, verbosity: 0, useSystemFonts: false, isEvalSupported: false }).promise;
const page = await doc.getPage(Number(pageArg || 1));
const content = await page.getTextContent();
let text = "";
for (const item of content.items) {
  if (item.str !== undefined) text += item.str;
  if (item.hasEOL) text += "\n";
}
process.stdout.write(text + "\n");
await doc.destroy();
