import { describe, expect, it } from "vitest";
import {
  bandChanges,
  checkRows,
  DUPLICATE_BANDS_TEXT,
  INCOMPLETE_BANDS_TEXT,
  lowerBoundText,
  priceFieldLabel,
  rowsFromBands,
  type BandRow,
} from "./bandRows";
import { editStatus, type EditStatus } from "./editStatus";
import { kmText, sortedBands } from "./feeBands";

const rows = (...typed: [string, string][]): BandRow[] =>
  typed.map(([km, price], key) => ({ key, km, price }));

describe("reading the edited rows", () => {
  it.each([
    { why: "a comma and a point are the same distance", typed: rows(["2,5", "5"], ["2.5", "6"]) },
    { why: "the same limit written twice", typed: rows(["3", "5"], ["6", "8"], ["3", "9"]) },
  ])("refuses two bands with the same limit: $why", ({ typed }) => {
    expect(checkRows(typed)).toEqual({ valid: false, message: DUPLICATE_BANDS_TEXT });
  });

  it.each([
    { why: "a km of 0", typed: rows(["0", "5,00"]) },
    { why: "a negative km", typed: rows(["-2", "5,00"]) },
    { why: "a km that does not read", typed: rows(["três", "5,00"]) },
    { why: "an empty km", typed: rows(["", "5,00"]) },
    { why: "a price that does not read", typed: rows(["3", "cinco"]) },
    { why: "an empty price", typed: rows(["3", ""]) },
    { why: "one bad row among good ones", typed: rows(["3", "5,00"], ["6", ""]) },
  ])("asks for every distance and value: $why", ({ typed }) => {
    expect(checkRows(typed)).toEqual({ valid: false, message: INCOMPLETE_BANDS_TEXT });
  });

  it("reports a missing value before a repeated limit", () => {
    expect(checkRows(rows(["3", "5"], ["3", ""]))).toEqual({
      valid: false,
      message: INCOMPLETE_BANDS_TEXT,
    });
  });

  it("gives the bands sorted by km, with a free band and decimal km", () => {
    expect(checkRows(rows(["10", "12,00"], ["2,5", "0,00"], ["6.75", "1.234,50"]))).toEqual({
      valid: true,
      bands: [
        { maxKm: 2.5, price: 0 },
        { maxKm: 6.75, price: 1234.5 },
        { maxKm: 10, price: 12 },
      ],
    });
  });

  it("takes no rows as a valid empty list", () => {
    expect(checkRows([])).toEqual({ valid: true, bands: [] });
  });
});

describe("what the editor shows of a row", () => {
  const typed = rows(["3", "5,00"], ["", "8,00"], ["abc", ""], ["10,5", ""]);

  it.each([
    { index: 0, bound: "0 km" },
    { index: 1, bound: "3 km" },
    { index: 2, bound: "0 km" },
    { index: 3, bound: "0 km" },
  ])(
    "row $index starts at $bound (the previous typed limit, 0 when unreadable)",
    ({ index, bound }) => {
      expect(lowerBoundText(typed, index)).toBe(bound);
    },
  );

  it("writes a decimal lower bound with a comma", () => {
    expect(lowerBoundText(rows(["2.5", "1"], ["4", "2"]), 1)).toBe("2,5 km");
  });

  it.each([
    { km: "3", label: "Taxa da faixa até 3 km" },
    { km: "2,5", label: "Taxa da faixa até 2,5 km" },
    { km: "  ", label: "Taxa da faixa até … km" },
  ])("names the price field after the typed limit: $label", ({ km, label }) => {
    expect(priceFieldLabel({ key: 0, km, price: "" })).toBe(label);
  });

  it("starts an edit from the saved bands: km with a point, price as a money text, own keys", () => {
    expect(
      rowsFromBands(
        [
          { maxKm: 2.5, price: 5 },
          { maxKm: 6, price: 1234.5 },
        ],
        7,
      ),
    ).toEqual([
      { key: 7, km: "2.5", price: "5,00" },
      { key: 8, km: "6", price: "1.234,50" },
    ]);
  });

  it("writes km with a comma and sorts saved bands by km", () => {
    expect(kmText(2.5)).toBe("2,5");
    expect(kmText(10)).toBe("10");
    expect(
      sortedBands([
        { maxKm: 6, price: 8 },
        { maxKm: 3, price: 5 },
      ]).map((b) => b.maxKm),
    ).toEqual([3, 6]);
  });
});

describe("changes against the saved bands", () => {
  const saved = [
    { maxKm: 3, price: 5 },
    { maxKm: 6, price: 8 },
  ];

  it("lists changed, removed and added bands in km order", () => {
    const edited = [
      { maxKm: 3, price: 5.5 },
      { maxKm: 10, price: 12 },
    ];
    expect(bandChanges(saved, edited)).toEqual([
      { kind: "changed", maxKm: 3, before: 5, after: 5.5 },
      { kind: "removed", maxKm: 6, before: 8 },
      { kind: "added", maxKm: 10, after: 12 },
    ]);
  });

  it("sees no change when prices agree in whole cents", () => {
    expect(
      bandChanges(saved, [
        { maxKm: 3, price: 5.001 },
        { maxKm: 6, price: 8 },
      ]),
    ).toEqual([]);
  });

  it("lists every band as removed when none is left", () => {
    expect(bandChanges(saved, []).map((change) => change.kind)).toEqual(["removed", "removed"]);
  });
});

describe("the editor's status", () => {
  const saved = [{ maxKm: 3, price: 5 }];

  it.each<{ why: string; typed: BandRow[]; attempted: boolean; status: EditStatus }>([
    {
      why: "an unreadable row before any save attempt says nothing",
      typed: rows(["0", "5"]),
      attempted: false,
      status: { kind: "invalid", message: null },
    },
    {
      why: "the same row after a save attempt says why",
      typed: rows(["0", "5"]),
      attempted: true,
      status: { kind: "invalid", message: INCOMPLETE_BANDS_TEXT },
    },
    {
      why: "the saved bands typed again are no change",
      typed: rows(["3,0", "5,00"]),
      attempted: false,
      status: { kind: "unchanged" },
    },
  ])("$why", ({ typed, attempted, status }) => {
    expect(editStatus(saved, typed, attempted)).toEqual(status);
  });

  it("is ready with the sorted bands and the changes", () => {
    expect(editStatus(saved, rows(["3", "5,50"]), false)).toEqual({
      kind: "ready",
      bands: [{ maxKm: 3, price: 5.5 }],
      changes: [{ kind: "changed", maxKm: 3, before: 5, after: 5.5 }],
    });
  });
});
