import { describe, expect, it } from "vitest";
import { chooseFace, type FaceInputs } from "./faces";

const shift = { id: "s1", openedAt: "2025-03-01T18:00:00Z", closedAt: null, status: "OPEN" };

describe("chooseFace", () => {
  it.each<[string, FaceInputs, string]>([
    ["first read running", { shiftLoading: true, shift: null, loadError: "" }, "loading"],
    [
      "first read running, even with a shift",
      { shiftLoading: true, shift, loadError: "" },
      "loading",
    ],
    [
      "no shift and an error",
      { shiftLoading: false, shift: null, loadError: "Falhou." },
      "load-error",
    ],
    [
      "a shift, with a stale error",
      { shiftLoading: false, shift, loadError: "Falhou." },
      "console",
    ],
    ["a shift", { shiftLoading: false, shift, loadError: "" }, "console"],
    ["no shift, no error", { shiftLoading: false, shift: null, loadError: "" }, "pre-open"],
  ])("%s", (_case, inputs, face) => {
    expect(chooseFace(inputs)).toBe(face);
  });
});
