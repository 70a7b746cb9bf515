import { describe, expect, it } from "vitest";
import { acceptanceLine, termsDocument, type TermsBlock, type TermsInline } from "./termsText";

const contacts = {
  privacyPolicyUrl: "https://exemplo.com.br/privacidade",
  dataProtectionOfficer: "Maria Encarregada",
  dataProtectionEmail: "dados@exemplo.com.br",
};
const terms = termsDocument(contacts);

const inlineText = (content: TermsInline[]) =>
  content.map((piece) => (typeof piece === "string" ? piece : piece.label)).join("");
const blockText = (block: TermsBlock) =>
  block.kind === "paragraph" ? inlineText(block.content) : block.items.map(inlineText).join(" ");
const listSizes = (blocks: TermsBlock[]) =>
  blocks.filter((block) => block.kind === "list").map((block) => block.items.length);

describe("the terms carried by this panel", () => {
  it("has its title, an introduction that opens as agreed, and six sections in order", () => {
    expect(terms.title).toBe("Termo de uso de dados do Zumbra");
    expect(blockText(terms.introduction[0] as TermsBlock)).toMatch(
      /^Para usar o Zumbra, o restaurante precisa aceitar estas regras sobre os dados de clientes e entregadores\./,
    );
    expect(terms.sections.map((section) => section.heading)).toEqual([
      "1. Quem decide e quem executa",
      "2. O que o restaurante autoriza",
      "3. O que o restaurante se compromete a fazer",
      "4. O que o Zumbra se compromete a fazer",
      "5. Quando o restaurante deixar de usar o sistema",
      "6. Contato",
    ]);
  });

  it("lists seven authorisations and five commitments on each side", () => {
    expect(terms.sections.map((section) => listSizes(section.blocks))).toEqual([
      [],
      [7],
      [5],
      [5],
      [],
      [],
    ]);
  });

  it("names the privacy policy, the officer and the e-mail of the build, the e-mail as a mail link", () => {
    const links = [terms.introduction, ...terms.sections.map((section) => section.blocks)]
      .flat()
      .flatMap((block) => (block.kind === "paragraph" ? [block.content] : block.items))
      .flat()
      .filter((piece) => typeof piece !== "string");
    expect(links).toContainEqual({
      label: contacts.privacyPolicyUrl,
      href: contacts.privacyPolicyUrl,
      program: false,
    });
    expect(links).toContainEqual({
      label: contacts.dataProtectionEmail,
      href: "mailto:dados@exemplo.com.br",
      program: true,
    });
    const contact = terms.sections[5]?.blocks.map(blockText).join(" ") ?? "";
    expect(contact).toContain("Maria Encarregada");
    expect(contact).toContain("dados@exemplo.com.br");
  });

  it("speaks for the store in the acceptance line", () => {
    expect(acceptanceLine("Pizzaria Central")).toBe(
      "Li e aceito este termo em nome de Pizzaria Central.",
    );
  });
});
