// Adds up the JUnit reports of every suite and prints one closing line: "N passed, N failed".
// Exits non-zero when anything failed or no test ran.
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";

const dir = process.argv[2];
let passed = 0;
let failed = 0;
let skipped = 0;
const failures = [];

for (const file of readdirSync(dir).filter((f) => f.endsWith(".xml")).sort()) {
  const xml = readFileSync(join(dir, file), "utf8");
  // Each <testcase ...> either closes itself or holds <failure>/<error>/<skipped>.
  const cases = xml.match(/<testcase\b[^>]*?(\/>|>[\s\S]*?<\/testcase>)/g) ?? [];
  for (const tc of cases) {
    const name = /\bname="([^"]*)"/.exec(tc)?.[1] ?? "?";
    const suite = /\bclassname="([^"]*)"/.exec(tc)?.[1] ?? file.replace(/\.xml$/, "");
    if (/<(failure|error)\b/.test(tc)) {
      failed += 1;
      failures.push(`${suite} › ${name}`);
    } else if (/<skipped\b/.test(tc)) {
      skipped += 1;
    } else {
      passed += 1;
    }
  }
}

for (const f of failures) console.log(`FAILED ${f}`);
const skippedText = skipped > 0 ? `, ${skipped} skipped` : "";
console.log(`${passed} passed, ${failed} failed${skippedText}`);
process.exit(failed > 0 || passed === 0 ? 1 : 0);
