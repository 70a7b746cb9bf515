import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { dashboardChannel as channel } from "../../dispatch/testing/fakeRealtime";
import { buildSettings } from "../../frame/config";
import { APP_VERSION } from "../../frame/errorReport";
import { supportTrail } from "../../frame/supportTrail";
import { TestSocket } from "../../service/realtimeTestSocket";
import { deferred, jsonResponse, stubFetch, tokenWithClaims } from "../../test/http";
import { FeedbackButton } from "./FeedbackButton";
import { reportVersion } from "./feedbackReport";

vi.mock("../../service/realtime", () => import("../../dispatch/testing/fakeRealtime"));

beforeEach(() => {
  channel.current = new TestSocket();
  window.sessionStorage.setItem("token", tokenWithClaims({ sub: "u1" }));
  window.sessionStorage.setItem("refreshToken", "r");
  window.sessionStorage.setItem("role", "OWNER");
});

function openDialog() {
  fireEvent.click(screen.getByRole("button", { name: "Sugestão ou reclamação" }));
  return screen.getByRole("dialog", { name: "Sugestão ou reclamação" });
}

function sendButton(dialog: HTMLElement) {
  return within(dialog).getByRole("button", { name: /^Envi/ });
}

describe("FeedbackButton", () => {
  it("keeps the real-time channel connected while shown", () => {
    const { unmount } = render(<FeedbackButton />);
    expect(channel.current?.connectCalls).toBe(1);
    unmount();
    expect(channel.current?.disconnectCalls).toBe(1);
  });

  it("sends a problem without text, with the trail, and thanks the user", async () => {
    const network = stubFetch(() => jsonResponse(204));
    render(<FeedbackButton />);
    act(() => {
      channel.current?.serverSays("connect");
    });
    const dialog = openDialog();
    expect(supportTrail.snapshot().steps.at(-1)?.name).toBe("Janela: Sugestão ou reclamação");
    expect(sendButton(dialog)).toBeDisabled();
    expect(within(dialog).queryByRole("textbox")).not.toBeInTheDocument();

    fireEvent.click(within(dialog).getByRole("radio", { name: "Algo deu errado" }));
    expect(within(dialog).getByLabelText("Conte o que aconteceu (opcional)")).toHaveFocus();
    expect(within(dialog).getByText("0/500")).toBeInTheDocument();
    fireEvent.click(sendButton(dialog));
    expect(await within(dialog).findByText("Enviado. Obrigado!")).toBeInTheDocument();

    expect(network.requests).toHaveLength(1);
    const [request] = network.requests;
    expect(request?.method).toBe("POST");
    expect(request?.path).toBe("/error-report");
    expect(request?.headers.authorization).toMatch(/^Bearer /);
    expect(request?.body).toMatchObject({
      kind: "problem",
      message: "",
      app: "painel",
      version: reportVersion(APP_VERSION, buildSettings.buildCommit),
      screen: supportTrail.currentScreen(),
      online: true,
      pendingQueue: 0,
      errors: supportTrail.snapshot().errors,
    });
    expect((request?.body as { steps: { name: string }[] }).steps.at(-1)?.name).toBe(
      "Janela: Sugestão ou reclamação",
    );
    fireEvent.click(within(dialog).getByRole("button", { name: "Fechar" }));
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
  });

  it("asks for the idea before sending a suggestion, and keeps 500 of 600 pasted characters", () => {
    render(<FeedbackButton />);
    const dialog = openDialog();
    fireEvent.click(within(dialog).getByRole("radio", { name: "Tenho uma sugestão" }));
    const text = within(dialog).getByLabelText("Conte sua ideia");
    fireEvent.change(text, { target: { value: "   " } });
    expect(sendButton(dialog)).toBeDisabled();
    fireEvent.change(text, { target: { value: "z".repeat(600) } });
    expect(text).toHaveValue("z".repeat(500));
    expect(within(dialog).getByText("500/500")).toBeInTheDocument();
    expect(sendButton(dialog)).toBeEnabled();
  });

  it("stays open with the text when the network is down, and sends again", async () => {
    let networkUp = false;
    const network = stubFetch(() =>
      networkUp ? jsonResponse(204) : Promise.reject(new TypeError("Failed to fetch")),
    );
    render(<FeedbackButton />);
    const dialog = openDialog();
    fireEvent.click(within(dialog).getByRole("radio", { name: "Tenho uma sugestão" }));
    fireEvent.change(within(dialog).getByLabelText("Conte sua ideia"), {
      target: { value: "Um atalho para lançar pedidos" },
    });
    fireEvent.click(sendButton(dialog));
    expect(await within(dialog).findByRole("alert")).toHaveTextContent(
      "Sem conexão. Tente novamente quando tiver conexão.",
    );
    expect(within(dialog).getByLabelText("Conte sua ideia")).toHaveValue(
      "Um atalho para lançar pedidos",
    );
    expect(within(dialog).getByRole("radio", { name: "Tenho uma sugestão" })).toBeChecked();
    expect((network.requests[0]?.body as { online: boolean }).online).toBe(false);

    networkUp = true;
    fireEvent.click(sendButton(dialog));
    expect(await within(dialog).findByText("Enviado. Obrigado!")).toBeInTheDocument();
    expect(network.requests[1]?.body).toMatchObject({
      kind: "suggestion",
      message: "Um atalho para lançar pedidos",
    });
  });

  it("shows the service's refusal in the form", async () => {
    stubFetch(() =>
      jsonResponse(429, {
        message: "Muitos relatos em pouco tempo. Tente novamente em um minuto.",
        code: "TOO_MANY_REPORTS",
      }),
    );
    render(<FeedbackButton />);
    const dialog = openDialog();
    fireEvent.click(within(dialog).getByRole("radio", { name: "Algo deu errado" }));
    fireEvent.click(sendButton(dialog));
    expect(await within(dialog).findByRole("alert")).toHaveTextContent(
      "Muitos relatos em pouco tempo. Tente novamente em um minuto.",
    );
    fireEvent.change(within(dialog).getByRole("textbox"), { target: { value: "a" } });
    expect(within(dialog).queryByRole("alert")).not.toBeInTheDocument();
  });

  it("cannot be closed while sending", async () => {
    const answer = deferred<Response>();
    stubFetch(() => answer.promise);
    render(<FeedbackButton />);
    const dialog = openDialog();
    fireEvent.click(within(dialog).getByRole("radio", { name: "Algo deu errado" }));
    fireEvent.click(sendButton(dialog));
    expect(within(dialog).getByRole("button", { name: "Enviando…" })).toBeDisabled();
    expect(within(dialog).getByRole("button", { name: "Voltar" })).toBeDisabled();
    expect(within(dialog).getByRole("textbox")).toBeDisabled();
    expect(within(dialog).getByRole("radio", { name: "Algo deu errado" })).toBeDisabled();
    fireEvent.keyDown(document, { key: "Escape" });
    fireEvent.mouseDown(dialog.parentElement as HTMLElement);
    expect(screen.getByRole("dialog")).toBeInTheDocument();
    answer.resolve(jsonResponse(204));
    expect(await within(dialog).findByText("Enviado. Obrigado!")).toBeInTheDocument();
  });

  it.each([
    {
      name: "Escape",
      close: (dialog: HTMLElement) => {
        fireEvent.keyDown(dialog, { key: "Escape" });
      },
    },
    {
      name: "a click outside",
      close: (dialog: HTMLElement) => {
        fireEvent.mouseDown(dialog.parentElement as HTMLElement);
      },
    },
    {
      name: "Voltar",
      close: (dialog: HTMLElement) => {
        fireEvent.click(within(dialog).getByRole("button", { name: "Voltar" }));
      },
    },
  ])("closes on $name and forgets the text", ({ close }) => {
    render(<FeedbackButton />);
    let dialog = openDialog();
    fireEvent.click(within(dialog).getByRole("radio", { name: "Tenho uma sugestão" }));
    fireEvent.change(within(dialog).getByRole("textbox"), { target: { value: "Rascunho" } });
    close(dialog);
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
    dialog = openDialog();
    expect(within(dialog).getByRole("radio", { name: "Tenho uma sugestão" })).not.toBeChecked();
    expect(within(dialog).queryByRole("textbox")).not.toBeInTheDocument();
  });

  it("takes Escape before a dialog under it", () => {
    const underneath = vi.fn();
    document.addEventListener("keydown", underneath);
    try {
      render(<FeedbackButton />);
      const dialog = openDialog();
      fireEvent.keyDown(dialog, { key: "Escape" });
      expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
      expect(underneath).not.toHaveBeenCalled();
    } finally {
      document.removeEventListener("keydown", underneath);
    }
  });
});
