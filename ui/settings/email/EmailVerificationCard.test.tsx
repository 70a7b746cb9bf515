import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import {
  jsonResponse,
  stubFetch,
  tokenWithClaims,
  type Answer,
  type SeenRequest,
} from "../../test/http";
import { countdownStarted } from "../../test/timers";
import { emailVerification } from "../emailVerification/emailVerification";
import { EmailVerificationCard } from "./EmailVerificationCard";

const pending = {
  available: true,
  verified: false,
  email: "dono@loja.test",
  maskedEmail: "d***@loja.test",
  codePending: false,
  resendInSeconds: 0,
  dailyLimitMessage: null,
};

let users = 0;

/** Each case signs in as a user of its own, so the page's shared status is read afresh. */
function signInAsNewUser() {
  users += 1;
  window.sessionStorage.setItem("token", tokenWithClaims({ sub: `user-${users}` }));
  window.sessionStorage.setItem("refreshToken", "r");
  window.sessionStorage.setItem("role", "OWNER");
}

interface ServiceAnswers {
  status?: object;
  send?: (request: SeenRequest) => Answer;
  confirm?: (request: SeenRequest) => Answer;
  reread?: object;
}

function service(answers: ServiceAnswers = {}) {
  let reads = 0;
  return stubFetch((request) => {
    const route = `${request.method} ${request.path}`;
    if (route === "GET /auth/email-verification") {
      reads += 1;
      return jsonResponse(
        200,
        reads > 1 && answers.reread ? answers.reread : (answers.status ?? pending),
      );
    }
    if (route === "POST /auth/email-verification") {
      return (
        answers.send?.(request) ??
        jsonResponse(200, { maskedEmail: "d***@loja.test", resendInSeconds: 60 })
      );
    }
    if (route === "POST /auth/email-verification/confirm") {
      return answers.confirm?.(request) ?? jsonResponse(200, { ...pending, verified: true });
    }
    return jsonResponse(404, { message: "Rota desconhecida." });
  });
}

async function showCard() {
  signInAsNewUser();
  render(<EmailVerificationCard />);
  return screen.findByRole("region", { name: "E-mail" });
}

function sends(network: ReturnType<typeof service>) {
  return network.requests.filter(
    (r) => r.method === "POST" && r.path === "/auth/email-verification",
  );
}

afterEach(() => {
  vi.useRealTimers();
});

describe("EmailVerificationCard", () => {
  it.each([
    {
      name: "confirmation does not apply to the account",
      answer: () => jsonResponse(200, { ...pending, available: false }),
    },
    { name: "the status cannot be read", answer: () => jsonResponse(500) },
  ])("shows nothing when $name", async ({ answer }) => {
    signInAsNewUser();
    const network = stubFetch(answer);
    const { container } = render(<EmailVerificationCard />);
    // Joins the read the card started.
    await act(() => emailVerification.load());
    expect(network.requests).toHaveLength(1);
    expect(container).toBeEmptyDOMElement();
  });

  it("shows a confirmed e-mail plainly, without a button", async () => {
    service({ status: { ...pending, verified: true } });
    const card = await showCard();
    expect(card).not.toHaveClass("card--warning");
    expect(within(card).getByText("dono@loja.test")).toBeInTheDocument();
    expect(within(card).getByText("E-mail confirmado.")).toHaveClass("settings-status--success");
    expect(within(card).queryByRole("button")).not.toBeInTheDocument();
  });

  it("sends a code as the dialog opens, then confirms the typed code", async () => {
    const network = service();
    const card = await showCard();
    expect(card).toHaveClass("card--warning");
    expect(within(card).getByText("E-mail não confirmado.")).toHaveClass(
      "settings-status--warning",
    );
    fireEvent.click(within(card).getByRole("button", { name: "Enviar código" }));
    const dialog = await screen.findByRole("dialog", { name: "Confirmar e-mail" });
    expect(
      await within(dialog).findByText(
        "Código enviado para d***@loja.test. O código vale por 30 minutos.",
      ),
    ).toBeInTheDocument();
    expect(sends(network)).toHaveLength(1);
    expect(within(dialog).getByRole("button", { name: "Reenviar código em 1:00" })).toBeDisabled();

    const field = within(dialog).getByLabelText("Código");
    expect(field).toHaveFocus();
    const confirm = within(dialog).getByRole("button", { name: "Confirmar e-mail" });
    fireEvent.change(field, { target: { value: "12a345" } });
    expect(field).toHaveValue("123 45");
    expect(confirm).toBeDisabled();
    fireEvent.change(field, { target: { value: "12a3456" } });
    expect(field).toHaveValue("123 456");
    expect(confirm).toBeEnabled();
    fireEvent.click(confirm);
    expect(await within(dialog).findByText("E-mail confirmado.")).toBeInTheDocument();
    const confirmation = network.requests.find(
      (r) => r.path === "/auth/email-verification/confirm",
    );
    expect(confirmation?.body).toEqual({ verificationCode: "123 456" });

    fireEvent.click(within(dialog).getByRole("button", { name: "Fechar" }));
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
    expect(within(card).getByText("E-mail confirmado.")).toBeInTheDocument();
    expect(card).not.toHaveClass("card--warning");
    expect(within(card).queryByRole("button")).not.toBeInTheDocument();
  });

  it("keeps the dialog open with the service's message when the code is wrong", async () => {
    service({
      status: { ...pending, codePending: true },
      confirm: () => jsonResponse(400, { message: "Código incorreto.", code: "WRONG_CODE" }),
    });
    const card = await showCard();
    fireEvent.click(within(card).getByRole("button", { name: "Informar código" }));
    const dialog = screen.getByRole("dialog", { name: "Confirmar e-mail" });
    fireEvent.change(within(dialog).getByLabelText("Código"), { target: { value: "999999" } });
    fireEvent.keyDown(within(dialog).getByLabelText("Código"), { key: "Enter" });
    expect(await within(dialog).findByRole("alert")).toHaveTextContent("Código incorreto.");
    expect(within(dialog).getByLabelText("Código")).toHaveValue("999 999");
    expect(within(card).getByText("E-mail não confirmado.")).toBeInTheDocument();
  });

  it("counts the wait down on the send button before any code was sent", async () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval", "Date"] });
    const network = service({ status: { ...pending, resendInSeconds: 65 } });
    const card = await showCard();
    fireEvent.click(within(card).getByRole("button", { name: "Informar código" }));
    const dialog = screen.getByRole("dialog", { name: "Confirmar e-mail" });
    expect(
      within(dialog).getByText(
        "Selecione “Enviar código” para receber o código de 6 dígitos em d***@loja.test.",
      ),
    ).toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "Enviar código em 1:05" })).toBeDisabled();
    await countdownStarted();
    act(() => {
      vi.advanceTimersByTime(1_000);
    });
    expect(within(dialog).getByRole("button", { name: "Enviar código em 1:04" })).toBeDisabled();
    act(() => {
      vi.advanceTimersByTime(64_000);
    });
    const send = within(dialog).getByRole("button", { name: "Enviar código" });
    expect(send).toBeEnabled();
    expect(sends(network)).toHaveLength(0);
    fireEvent.click(send);
    expect(
      await within(dialog).findByRole("button", { name: "Reenviar código em 1:00" }),
    ).toBeDisabled();
    expect(sends(network)).toHaveLength(1);
  });

  it("confirms at once when the service says the e-mail is confirmed already", async () => {
    service({
      send: () =>
        jsonResponse(409, { message: "E-mail já confirmado.", code: "EMAIL_ALREADY_VERIFIED" }),
    });
    const card = await showCard();
    fireEvent.click(within(card).getByRole("button", { name: "Enviar código" }));
    const dialog = screen.getByRole("dialog", { name: "Confirmar e-mail" });
    expect(await within(dialog).findByText("E-mail confirmado.")).toBeInTheDocument();
    expect(within(dialog).queryByRole("alert")).not.toBeInTheDocument();
    expect(within(card).getByText("E-mail confirmado.")).toBeInTheDocument();
    fireEvent.click(within(dialog).getByRole("button", { name: "Fechar" }));
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
  });

  it("shows the service's refusal and its daily limit after a refused send", async () => {
    const limit = "Limite diário de códigos atingido. Tente novamente amanhã.";
    const network = service({
      send: () => jsonResponse(429, { message: limit, code: "DAILY_CODE_LIMIT" }),
      reread: { ...pending, dailyLimitMessage: limit },
    });
    const card = await showCard();
    fireEvent.click(within(card).getByRole("button", { name: "Enviar código" }));
    const dialog = screen.getByRole("dialog", { name: "Confirmar e-mail" });
    expect(await within(dialog).findByRole("alert")).toHaveTextContent(limit);
    await vi.waitFor(() => {
      expect(network.requests.filter((r) => r.method === "GET")).toHaveLength(2);
    });
    expect(within(dialog).getByRole("button", { name: "Enviar código" })).toBeDisabled();
    expect(within(card).getByRole("button", { name: "Informar código" })).toBeInTheDocument();
  });

  it("shows the daily limit in warning colour when there is no error", async () => {
    const limit = "Limite diário de códigos atingido. Tente novamente amanhã.";
    service({ status: { ...pending, dailyLimitMessage: limit } });
    const card = await showCard();
    fireEvent.click(within(card).getByRole("button", { name: "Informar código" }));
    const dialog = screen.getByRole("dialog", { name: "Confirmar e-mail" });
    expect(within(dialog).getByText(limit)).toHaveClass("modal-dialog__warning");
    expect(within(dialog).getByRole("button", { name: "Enviar código" })).toBeDisabled();
  });

  it("keeps a network failure of the send in the dialog", async () => {
    service({ send: () => Promise.reject(new TypeError("Failed to fetch")) });
    const card = await showCard();
    fireEvent.click(within(card).getByRole("button", { name: "Enviar código" }));
    const dialog = screen.getByRole("dialog", { name: "Confirmar e-mail" });
    expect(await within(dialog).findByRole("alert")).toHaveTextContent(
      "Sem conexão com o servidor. Verifique a conexão com a internet.",
    );
    await vi.waitFor(() => {
      expect(within(dialog).getByRole("button", { name: "Enviar código" })).toBeEnabled();
    });
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
  });
});
