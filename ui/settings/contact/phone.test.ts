import { describe, expect, it } from "vitest";
import { normalizeBrazilianPhone, phoneDisplayText } from "./phone";
import { whatsappLink } from "./whatsappLink";

describe("normalizeBrazilianPhone", () => {
  it.each([
    { text: "11 98765-4321", digits: "11987654321" },
    { text: "(11) 8765-4321", digits: "1187654321" },
    { text: "+55 (11) 98765-4321", digits: "11987654321" },
    { text: "55 11 8765 4321", digits: "1187654321" },
    { text: "5511987654321", digits: "11987654321" },
    // Twelve digits that do not start with 55 are not a number with country code.
    { text: "441187654321", digits: null },
    { text: "11 88765-4321", digits: null },
    { text: "01 98765-4321", digits: null },
    { text: "10 8765-4321", digits: null },
    { text: "98765-4321", digits: null },
    { text: "11 98765-43210", digits: null },
    { text: "", digits: null },
    { text: null, digits: null },
  ])("$text gives $digits", ({ text, digits }) => {
    expect(normalizeBrazilianPhone(text)).toBe(digits);
  });
});

describe("phoneDisplayText", () => {
  it.each([
    { text: "+55 (11) 98765-4321", shown: "(11) 98765-4321" },
    { text: "1187654321", shown: "(11) 8765-4321" },
    { text: "  11 88765-4321 ", shown: "11 88765-4321" },
    { text: "ramal 12", shown: "ramal 12" },
    { text: "   ", shown: null },
    { text: undefined, shown: null },
  ])("shows $text as $shown", ({ text, shown }) => {
    expect(phoneDisplayText(text)).toBe(shown);
  });
});

describe("whatsappLink", () => {
  const web = "https://web.whatsapp.test";

  it.each([
    { phone: "11 98765-4321", query: "phone=5511987654321" },
    { phone: "11 8765-4321", query: "phone=551187654321" },
    { phone: "+55 (21) 99876-5432", query: "phone=5521998765432" },
  ])("opens $phone in WhatsApp Web's named window", ({ phone, query }) => {
    expect(whatsappLink(phone, "web", web)).toEqual({
      href: `${web}/send?${query}`,
      program: false,
      windowName: "whatsapp",
    });
  });

  it("opens the desktop program with WhatsApp Web as fallback", () => {
    expect(whatsappLink("11 98765-4321", "desktop", web)).toEqual({
      href: "whatsapp://send?phone=5511987654321",
      program: true,
      fallbackHref: `${web}/send?phone=5511987654321`,
    });
  });

  it.each(["11 88765-4321", "", "sem telefone"])("gives no link for %j", (phone) => {
    expect(whatsappLink(phone, "web", web)).toBeNull();
    expect(whatsappLink(phone, "desktop", web)).toBeNull();
  });
});
