// Prints the text of one page of a PDF file as pdf.js gives it (the items of its text
// content, a line end where pdf.js ends a line), so tests can check what a browser's
// viewer finds and copies.
//   node pdfjs-text.mjs FILE [PAGE]
// pdf.js is Debian's (libjs-pdf): its build for browsers, which runs its worker in this
// process under node. VELMORA_PDFJS_DIR names another folder holding build/pdf.js.
// Exits with a message and status 1 when pdf.js cannot be loaded or read the file, so
// that a test never takes an empty page for a reading.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";

// pdf.js says what it cannot polyfill on the console: that goes to standard error, so
// that standard output holds the page's text alone.
for (const name of ["log", "info", "warn"])
  console[name] = (...words) => process.stderr.write(words.join(" ") + "\n");

const root = process.env.VELMORA_PDFJS_DIR || "/usr/share/nodejs/pdfjs-dist";
const [file, pageArg] = process.argv.slice(2);
try {
  // A script of the browsers' kind (not a module): loaded with require, its worker
  // (build/pdf.worker.js beside it) runs in this process.
  const pdfjs = createRequire(import.meta.url)(`${root}/build/pdf.js`);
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
} catch (error) {
  process.stderr.write(`pdfjs-text: ${file}: ${error && error.message ? error.message : error}\n`);
  process.exit(1);
}
