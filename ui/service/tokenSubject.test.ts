import { describe, expect, it } from "vitest";
import { tokenWithClaims } from "../test/http";
import { subjectOfToken } from "./tokenSubject";

describe("subjectOfToken", () => {
  it.each([
    { name: "a text sub", token: tokenWithClaims({ sub: "12", storeId: 3 }), subject: "12" },
    {
      name: "base64url characters and accents in the payload",
      // "ção" makes the encoded payload use both - and _ in some positions.
      token: tokenWithClaimsUtf8({ sub: "u-9", name: "João ção ÿÿÿ???>>>" }),
      subject: "u-9",
    },
    { name: "a numeric sub", token: tokenWithClaims({ sub: 12 }), subject: null },
    { name: "no sub", token: tokenWithClaims({ role: "OWNER" }), subject: null },
    { name: "a payload that is not base64", token: "aaa.@@@!.sig", subject: null },
    { name: "a payload that is not JSON", token: `aaa.${btoa("not json")}.sig`, subject: null },
    { name: "a JSON array payload", token: `aaa.${btoa("[1]")}.sig`, subject: null },
    { name: "a token without dots", token: "opaque", subject: null },
    { name: "an empty token", token: "", subject: null },
    { name: "no token", token: null, subject: null },
  ])("gives $subject for $name", ({ token, subject }) => {
    expect(subjectOfToken(token)).toBe(subject);
  });
});

function tokenWithClaimsUtf8(claims: Record<string, unknown>): string {
  const bytes = new TextEncoder().encode(JSON.stringify(claims));
  const binary = String.fromCharCode(...bytes);
  const payload = btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  return `header.${payload}.sig`;
}
