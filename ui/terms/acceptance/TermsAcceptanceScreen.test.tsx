import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { loadDocumentAt } from "../../frame/documentNavigation";
import { deferred, jsonResponse, stubFetch } from "../../test/http";
import { acceptedTerms, NEWER_VERSION } from "../testing/termsAnswers";
import { TermsAcceptanceScreen } from "./TermsAcceptanceScreen";

vi.mock("../../frame/documentNavigation", () => ({
  loadDocumentAt: vi.fn(),
  reloadDocument: vi.fn(),
}));

const LINE = "Li e aceito este termo em nome de Cantina da Praça.";

function renderScreen() {
  window.sessionStorage.setItem("refreshToken", "refresh-9");
  window.sessionStorage.setItem("role", "OWNER");
  const onAccepted = vi.fn();
  const onNotCarried = vi.fn();
  render(
    <TermsAcceptanceScreen
      storeName="Cantina da Praça"
      onAccepted={onAccepted}
      onNotCarried={onNotCarried}
    />,
  );
  return { onAccepted, onNotCarried };
}

describe("TermsAcceptanceScreen", () => {
  it("shows the terms in a focusable region named by their title, headed and listed", () => {
    stubFetch(() => jsonResponse(204));
    renderScreen();

    const region = screen.getByRole("region", { name: "Termo de uso de dados do Zumbra" });
    expect(region).toHaveAttribute("tabindex", "0");
    expect(
      within(region).getByRole("heading", { level: 1, name: "Termo de uso de dados do Zumbra" }),
    ).toBeInTheDocument();
    expect(
      within(region)
        .getAllByRole("heading", { level: 2 })
        .map((heading) => heading.textContent),
    ).toEqual([
      "1. Quem decide e quem executa",
      "2. O que o restaurante autoriza",
      "3. O que o restaurante se compromete a fazer",
      "4. O que o Zumbra se compromete a fazer",
      "5. Quando o restaurante deixar de usar o sistema",
      "6. Contato",
    ]);
    expect(
      within(region)
        .getAllByRole("list")
        .map((list) => within(list).getAllByRole("listitem").length),
    ).toEqual([7, 5, 5]);
    expect(within(region).getByText(/^Para usar o Zumbra, o restaurante precisa/)).toBeVisible();
  });

  it("accepts only with the box ticked, and locks the box while accepting", async () => {
    const answer = deferred<Response>();
    stubFetch(() => answer.promise);
    const { onAccepted } = renderScreen();

    const accept = screen.getByRole("button", { name: "Aceitar" });
    expect(accept).toBeDisabled();
    const box = screen.getByRole("checkbox", { name: LINE });
    fireEvent.click(box);
    expect(accept).toBeEnabled();
    fireEvent.click(box);
    expect(accept).toBeDisabled();
    fireEvent.click(box);

    fireEvent.click(accept);
    expect(screen.getByRole("button", { name: "Aceitando…" })).toBeDisabled();
    expect(box).toBeDisabled();
    answer.resolve(jsonResponse(200, acceptedTerms));
    await waitFor(() => {
      expect(onAccepted).toHaveBeenCalledTimes(1);
    });
  });

  it.each([
    {
      what: "the service records another version",
      answer: () => jsonResponse(200, { ...acceptedTerms, acceptedVersion: NEWER_VERSION }),
      message: "Não foi possível registrar o aceite. Tente novamente.",
    },
    {
      what: "the service refuses with its sentence",
      answer: () =>
        jsonResponse(403, {
          message: "Somente o proprietário da loja pode aceitar o termo de uso de dados.",
        }),
      message: "Somente o proprietário da loja pode aceitar o termo de uso de dados.",
    },
    {
      what: "no answer arrives",
      answer: () => Promise.reject(new TypeError("Failed to fetch")),
      message: "Sem conexão com o servidor. Verifique a conexão com a internet.",
    },
  ])("says why when $what, and lets the owner try again", async ({ answer, message }) => {
    let attempts = 0;
    stubFetch(() => {
      attempts += 1;
      return attempts === 1 ? answer() : jsonResponse(200, acceptedTerms);
    });
    const { onAccepted, onNotCarried } = renderScreen();
    fireEvent.click(screen.getByRole("checkbox", { name: LINE }));
    fireEvent.click(screen.getByRole("button", { name: "Aceitar" }));

    expect(await screen.findByRole("alert")).toHaveTextContent(message);
    expect(screen.getByRole("checkbox", { name: LINE })).toBeEnabled();
    fireEvent.click(screen.getByRole("button", { name: "Aceitar" }));
    await waitFor(() => {
      expect(onAccepted).toHaveBeenCalledTimes(1);
    });
    expect(screen.queryByRole("alert")).toBeNull();
    expect(onNotCarried).not.toHaveBeenCalled();
  });

  it("leaves through “Sair”: the session ends on the service, then /login is loaded", async () => {
    const network = stubFetch(() => jsonResponse(204));
    renderScreen();
    fireEvent.click(screen.getByRole("button", { name: "Sair" }));

    await waitFor(() => {
      expect(loadDocumentAt).toHaveBeenCalledWith("/login");
    });
    expect(network.requests.map((request) => [request.path, request.body])).toEqual([
      ["/auth/logout", { refreshToken: "refresh-9" }],
    ]);
  });
});
