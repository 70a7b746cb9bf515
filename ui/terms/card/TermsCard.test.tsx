import { fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { deferred, jsonResponse, stubFetch } from "../../test/http";
import { acceptedTerms, newerTerms, notAcceptedTerms } from "../testing/termsAnswers";
import { TermsCard } from "./TermsCard";

const card = () => screen.getByRole("region", { name: "Termo de uso de dados" });

function openReader() {
  fireEvent.click(screen.getByRole("button", { name: "Ler termo" }));
  return screen.getByRole("dialog", { name: "Termo de uso de dados do Zumbra" });
}

describe("TermsCard", () => {
  it("reads the terms when shown and says who accepted them, in success colour", async () => {
    const answer = deferred<Response>();
    const network = stubFetch(() => answer.promise);
    render(<TermsCard />);

    expect(within(card()).getByRole("status")).toHaveTextContent("Carregando…");
    expect(screen.queryByRole("button", { name: "Ler termo" })).toBeNull();
    answer.resolve(jsonResponse(200, { ...acceptedTerms, acceptedAt: null }));

    const line = await within(card()).findByText("Aceito por Ana Souza. Versão 2026-10-27.");
    expect(line).toHaveClass("settings-status--success");
    expect(card()).not.toHaveClass("card--warning");
    expect(network.requests.map((request) => `${request.method} ${request.path}`)).toEqual([
      "GET /store/terms",
    ]);
  });

  it("tells a cashier the owner has not accepted the terms yet, in warning colour", async () => {
    window.sessionStorage.setItem("role", "CASHIER");
    stubFetch(() => jsonResponse(200, notAcceptedTerms));
    render(<TermsCard />);

    const line = await screen.findByText("O termo ainda não foi aceito pelo proprietário.");
    expect(line).toHaveClass("settings-status--warning");
    expect(card()).toHaveClass("card--warning");
  });

  it("opens the text in the reader, with “Fechar” focused, and closes it", async () => {
    stubFetch(() => jsonResponse(200, notAcceptedTerms));
    render(<TermsCard />);
    await screen.findByRole("button", { name: "Ler termo" });

    const reader = openReader();
    expect(within(reader).getByRole("button", { name: "Fechar" })).toHaveFocus();
    expect(
      within(reader).getByRole("heading", { level: 3, name: "6. Contato" }),
    ).toBeInTheDocument();
    fireEvent.click(within(reader).getByRole("button", { name: "Fechar" }));
    expect(screen.queryByRole("dialog")).toBeNull();

    openReader();
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("says the panel must be updated to read terms it does not carry", async () => {
    stubFetch(() => jsonResponse(200, newerTerms));
    render(<TermsCard />);
    await screen.findByRole("button", { name: "Ler termo" });

    const reader = openReader();
    expect(reader).toHaveTextContent(
      "Esta versão do painel não tem o termo de uso de dados em vigor. Atualize o painel para ler o termo.",
    );
    expect(within(reader).queryByRole("heading", { name: "6. Contato" })).toBeNull();
  });

  it.each([
    { what: "a refusal", answer: () => jsonResponse(500, { message: "Erro interno." }) },
    { what: "an answer out of shape", answer: () => jsonResponse(200, { acceptedVersion: "x" }) },
    { what: "no answer", answer: () => Promise.reject(new TypeError("Failed to fetch")) },
  ])("after $what offers to try again, and reads again", async ({ answer }) => {
    let reads = 0;
    stubFetch(() => {
      reads += 1;
      return reads === 1 ? answer() : jsonResponse(200, acceptedTerms);
    });
    render(<TermsCard />);

    const failure = await within(card()).findByRole("alert");
    expect(failure).toHaveTextContent("Não foi possível carregar o termo. Tente novamente.");
    expect(failure).toHaveClass("settings-status--danger");
    expect(screen.queryByRole("button", { name: "Ler termo" })).toBeNull();

    fireEvent.click(screen.getByRole("button", { name: "Tentar novamente" }));
    expect(within(card()).getByRole("status")).toHaveTextContent("Carregando…");
    expect(await screen.findByText(/^Aceito por Ana Souza em /)).toBeInTheDocument();
    expect(reads).toBe(2);
  });
});
