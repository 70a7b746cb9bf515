/// <reference types="node" />
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";

// Style imports are empty under test, so the sheet is read from its file.
const styleText = readFileSync(
  join(dirname(fileURLToPath(import.meta.url)), "shiftReportPrint.css"),
  "utf8",
);

// The print style is read back through the browser's own parser.
function parsedSheet(): CSSStyleSheet {
  const style = document.createElement("style");
  style.textContent = styleText;
  document.head.append(style);
  const sheet = style.sheet;
  style.remove();
  if (sheet === null) throw new Error("the print style did not parse");
  return sheet;
}

function printRules(): CSSRule[] {
  const sheet = parsedSheet();
  const [media, ...rest] = [...sheet.cssRules];
  expect(rest).toEqual([]);
  expect(media).toBeInstanceOf(CSSMediaRule);
  expect((media as CSSMediaRule).media.mediaText).toBe("print");
  return [...(media as CSSMediaRule).cssRules];
}

function declarations(selector: string): CSSStyleDeclaration {
  const rule = printRules().find(
    (candidate) => candidate instanceof CSSStyleRule && candidate.selectorText === selector,
  );
  if (!(rule instanceof CSSStyleRule)) throw new Error(`no print rule for ${selector}`);
  return rule.style;
}

describe("print style", () => {
  it("applies only when printing, on A4 portrait sheets", () => {
    const page = printRules().find((rule) => rule.cssText.startsWith("@page"));
    expect(page?.cssText).toMatch(/margin: 14mm 12mm/);
    // The test's parser does not know `size`, so the sheet's own text is checked for it.
    expect(styleText).toMatch(/@page \{\s*size: A4 portrait;/);
  });

  it("prints the document alone, and only when the page holds it", () => {
    expect(declarations("body:has(> .shift-print) > :not(.shift-print)").display).toBe("none");
    expect(declarations(".shift-print[hidden]").display).toBe("block");
  });

  it.each([
    [".shift-print .sp-neg", "text-decoration", "underline"],
    [".shift-print .sp-page + .sp-page", "break-before", "page"],
    [".shift-print h2", "break-after", "avoid"],
    [".shift-print .sp-table tr", "break-inside", "avoid"],
    [".shift-print .sp-table thead", "display", "table-header-group"],
    [".shift-print .sp-table tfoot", "display", "table-footer-group"],
    [".shift-print .sp-table .sp-num", "white-space", "nowrap"],
    [".shift-print .sp-tag", "font-style", "italic"],
  ])("%s has %s: %s", (selector, property, value) => {
    expect(declarations(selector).getPropertyValue(property)).toBe(value);
  });
});
