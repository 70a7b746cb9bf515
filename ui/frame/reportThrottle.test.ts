import { describe, expect, it } from "vitest";
import {
  describeFailure,
  failureFingerprint,
  isIgnoredFailure,
  ReportThrottle,
} from "./reportThrottle";

describe("describeFailure", () => {
  it.each([
    ["error", new TypeError("x is undefined"), "TypeError", "x is undefined"],
    ["text", "algo falhou", "NonError", "algo falhou"],
    ["object", { reason: 1 }, "NonError", ""],
    ["nothing", undefined, "NonError", ""],
  ])("%s", (_label, failure, name, message) => {
    expect(describeFailure(failure)).toMatchObject({ name, message });
  });
});

describe("isIgnoredFailure", () => {
  const failure = (message: string, stack = "") => ({ name: "Error", message, stack });
  it.each([
    ["resize loop limit", failure("ResizeObserver loop limit exceeded"), "", true],
    [
      "resize loop notifications",
      failure("resizeobserver loop completed with undelivered notifications."),
      "",
      true,
    ],
    ["extension stack", failure("x", "at chrome-extension://abc/c.js:1"), "", true],
    ["extension source", failure("x"), "moz-extension://abc/c.js", true],
    ["safari web extension", failure("x", "safari-web-extension://z/a.js"), "", true],
    ["own failure", failure("Cannot read properties of undefined"), "/assets/index.js", false],
  ])("%s", (_label, described, source, ignored) => {
    expect(isIgnoredFailure(described, source)).toBe(ignored);
  });
});

describe("failureFingerprint", () => {
  it("ignores numbers and later lines; its message part is cut to 80 characters", () => {
    const a = failureFingerprint({ name: "Error", message: "Pedido 1234 sumiu\nlinha", stack: "" });
    const b = failureFingerprint({ name: "Error", message: "Pedido 98 sumiu", stack: "" });
    expect(a).toBe("Error|Pedido # sumiu");
    expect(b).toBe(a);
    expect(failureFingerprint({ name: "E", message: "m".repeat(200), stack: "" })).toBe(
      `E|${"m".repeat(80)}`,
    );
    // Failures that differ only near the end of the message part are told apart, whatever the
    // length of the error's name.
    const longName = { name: "TypeError", stack: "" };
    expect(failureFingerprint({ ...longName, message: `${"x".repeat(75)}abcde` })).not.toBe(
      failureFingerprint({ ...longName, message: `${"x".repeat(75)}vwxyz` }),
    );
  });
});

describe("ReportThrottle", () => {
  it("sends one report per fingerprint a minute", () => {
    const throttle = new ReportThrottle();
    expect(throttle.allow("Error|Pedido # sumiu", 0)).toBe(true);
    expect(throttle.allow("Error|Pedido # sumiu", 10_000)).toBe(false);
    expect(throttle.allow("Error|Pedido # sumiu", 60_000)).toBe(true);
  });

  it("drops the sixth different failure within a minute", () => {
    const throttle = new ReportThrottle();
    const answers = [1, 2, 3, 4, 5, 6].map((n) => throttle.allow(`Error|falha ${n}`, n * 1000));
    expect(answers).toEqual([true, true, true, true, true, false]);
    expect(throttle.allow("Error|falha 7", 61_001)).toBe(true);
  });
});
