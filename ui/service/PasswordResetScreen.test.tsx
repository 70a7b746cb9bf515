import { act, fireEvent, render, screen } from "@testing-library/react";
import { MemoryRouter } from "react-router-dom";
import { afterEach, describe, expect, it, vi } from "vitest";
import { jsonResponse, stubFetch } from "../test/http";
import { countdownStarted } from "../test/timers";
import { PasswordResetScreen } from "./PasswordResetScreen";

function openScreen() {
  render(
    <MemoryRouter initialEntries={["/esqueci-senha"]}>
      <PasswordResetScreen />
    </MemoryRouter>,
  );
}

describe("PasswordResetScreen", () => {
  afterEach(() => {
    vi.useRealTimers();
  });

  it("sends the code, groups the typed digits and sends them grouped", async () => {
    const fetchMock = stubFetch((request) =>
      request.method === "GET" ? jsonResponse(200, { available: true }) : jsonResponse(204),
    );
    openScreen();
    fireEvent.change(await screen.findByLabelText("E-mail"), {
      target: { value: "  dono@loja.com.br " },
    });
    fireEvent.click(screen.getByRole("button", { name: "Enviar código" }));

    await screen.findByRole("heading", { name: "Código de verificação" });
    expect(screen.getByRole("button", { name: "Reenviar código em 1:00" })).toBeDisabled();
    fireEvent.change(screen.getByLabelText("Código"), { target: { value: "12a3456789" } });
    expect(screen.getByLabelText("Código")).toHaveValue("123 456");
    fireEvent.click(screen.getByRole("button", { name: "Continuar" }));

    await screen.findByRole("heading", { name: "Nova senha" });
    expect(fetchMock.requests.map((r) => [r.method, r.path, r.body])).toEqual([
      ["GET", "/auth/password-reset", undefined],
      ["POST", "/auth/password-reset", { email: "dono@loja.com.br" }],
      [
        "POST",
        "/auth/password-reset/check",
        { email: "dono@loja.com.br", verificationCode: "123 456" },
      ],
    ]);
  });

  it("shows the service's refusal of a wrong code", async () => {
    stubFetch((request) => {
      if (request.method === "GET") return jsonResponse(200, { available: true });
      if (request.path === "/auth/password-reset/check") {
        return jsonResponse(400, { message: "Código incorreto ou expirado." });
      }
      return jsonResponse(204);
    });
    openScreen();
    fireEvent.change(await screen.findByLabelText("E-mail"), { target: { value: "a@b.com" } });
    fireEvent.click(screen.getByRole("button", { name: "Enviar código" }));
    fireEvent.change(await screen.findByLabelText("Código"), { target: { value: "000000" } });
    fireEvent.click(screen.getByRole("button", { name: "Continuar" }));
    expect(await screen.findByRole("alert")).toHaveTextContent("Código incorreto ou expirado.");
  });

  it("counts the resend wait down and then offers the resend", async () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval", "Date"] });
    stubFetch((request) =>
      request.method === "GET" ? jsonResponse(200, { available: true }) : jsonResponse(204),
    );
    openScreen();
    fireEvent.change(await screen.findByLabelText("E-mail"), { target: { value: "a@b.com" } });
    fireEvent.click(screen.getByRole("button", { name: "Enviar código" }));
    await screen.findByRole("button", { name: "Reenviar código em 1:00" });
    await countdownStarted();
    act(() => {
      vi.advanceTimersByTime(55_000);
    });
    expect(screen.getByRole("button", { name: "Reenviar código em 0:05" })).toBeDisabled();
    act(() => {
      vi.advanceTimersByTime(5_000);
    });
    expect(screen.getByRole("button", { name: "Reenviar código" })).toBeEnabled();
  });
});
