import { fireEvent, render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { supportTrail } from "../../frame/supportTrail";
import { deferred, jsonResponse, stubFetch, tokenWithClaims } from "../../test/http";
import { PasswordCard } from "./PasswordCard";

function signIn() {
  window.sessionStorage.setItem("token", tokenWithClaims({ sub: "u1" }));
  window.sessionStorage.setItem("refreshToken", "refresh-deste-login");
  window.sessionStorage.setItem("role", "OWNER");
}

function openDialog() {
  render(<PasswordCard />);
  fireEvent.click(screen.getByRole("button", { name: "Alterar senha" }));
  return screen.getByRole("dialog", { name: "Alterar senha" });
}

function fill(current: string, next: string, confirmation: string) {
  fireEvent.change(screen.getByLabelText("Senha atual"), { target: { value: current } });
  fireEvent.change(screen.getByLabelText("Nova senha"), { target: { value: next } });
  fireEvent.change(screen.getByLabelText("Confirmação da nova senha"), {
    target: { value: confirmation },
  });
}

function submitButton() {
  return screen.getAllByRole("button", { name: "Alterar senha" }).at(-1) as HTMLElement;
}

describe("PasswordCard", () => {
  beforeEach(signIn);

  it("opens the dialog on the current password and records it in the support trail", () => {
    openDialog();
    expect(screen.getByLabelText("Senha atual")).toHaveFocus();
    expect(screen.getByLabelText("Nova senha")).toHaveAttribute(
      "placeholder",
      "Mínimo de 8 caracteres",
    );
    expect(
      screen.getByText(
        "As sessões em outros dispositivos serão encerradas. Esta sessão será mantida.",
      ),
    ).toBeInTheDocument();
    expect(supportTrail.snapshot().steps.at(-1)?.name).toBe("Janela: Alterar senha");
  });

  it("sends the change with this sign-in's refresh token and stays signed in", async () => {
    const network = stubFetch(() => jsonResponse(204));
    openDialog();
    fill("senha-atual", "nova-senha-1", "nova-senha-1");
    fireEvent.keyDown(screen.getByLabelText("Confirmação da nova senha"), { key: "Enter" });
    expect(await screen.findByText("Senha alterada.")).toBeInTheDocument();
    expect(
      screen.getByText(
        "Esta sessão continua ativa. As sessões em outros dispositivos foram encerradas.",
      ),
    ).toBeInTheDocument();
    expect(network.requests).toHaveLength(1);
    expect(network.requests[0]).toMatchObject({
      method: "PATCH",
      path: "/auth/password",
      body: {
        currentPassword: "senha-atual",
        newPassword: "nova-senha-1",
        refreshToken: "refresh-deste-login",
      },
    });
    expect(window.sessionStorage.getItem("refreshToken")).toBe("refresh-deste-login");
    fireEvent.click(screen.getByRole("button", { name: "Fechar" }));
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
  });

  it("refuses a form the service would refuse without asking it", () => {
    const network = stubFetch(() => jsonResponse(204));
    openDialog();
    fill("senha-atual", "nova-senha-1", "nova-senha-2");
    fireEvent.click(submitButton());
    expect(screen.getByRole("alert")).toHaveTextContent("As novas senhas não coincidem.");
    expect(network.requests).toHaveLength(0);
  });

  it.each([
    {
      name: "the service's message",
      answer: () =>
        jsonResponse(400, { message: "Senha atual incorreta.", code: "WRONG_PASSWORD" }),
      text: "Senha atual incorreta.",
    },
    {
      name: "the client's text when the service says nothing",
      answer: () => jsonResponse(500),
      text: "Não foi possível concluir a ação. Tente novamente.",
    },
  ])("shows $name and keeps the fields on failure", async ({ answer, text }) => {
    stubFetch(answer);
    openDialog();
    fill("senha-errada", "nova-senha-1", "nova-senha-1");
    fireEvent.click(submitButton());
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
    expect(screen.getByLabelText("Senha atual")).toHaveValue("senha-errada");
    expect(submitButton()).toBeEnabled();
  });

  it("cannot be closed while saving", async () => {
    const answer = deferred<Response>();
    stubFetch(() => answer.promise);
    openDialog();
    fill("senha-atual", "nova-senha-1", "nova-senha-1");
    fireEvent.click(submitButton());
    expect(await screen.findByRole("button", { name: "Salvando…" })).toBeDisabled();
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.getByRole("button", { name: "Cancelar" })).toBeDisabled();
    expect(screen.getByRole("dialog")).toBeInTheDocument();
    answer.resolve(jsonResponse(204));
    expect(await screen.findByText("Senha alterada.")).toBeInTheDocument();
  });

  it("closes on Cancelar and forgets what was typed", () => {
    openDialog();
    fill("senha-atual", "x", "y");
    fireEvent.click(screen.getByRole("button", { name: "Cancelar" }));
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Alterar senha" }));
    expect(screen.getByLabelText("Senha atual")).toHaveValue("");
  });
});
