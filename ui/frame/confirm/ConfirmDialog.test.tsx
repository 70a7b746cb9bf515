import { act, fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { ConfirmProvider, useConfirm, type Confirm } from "./ConfirmProvider";
import type { ConfirmOptions } from "./confirmOptions";

/** Renders the provider and hands out its `confirm`. */
function renderProvider(): { confirm: Confirm } {
  const held: { confirm?: Confirm } = {};
  function Grab() {
    held.confirm = useConfirm();
    return <p>Tela</p>;
  }
  render(
    <ConfirmProvider>
      <Grab />
    </ConfirmProvider>,
  );
  if (!held.confirm) throw new Error("no confirm");
  return { confirm: held.confirm };
}

function ask(confirm: Confirm, options: ConfirmOptions): Promise<boolean> {
  let answer!: Promise<boolean>;
  act(() => {
    answer = confirm(options);
  });
  return answer;
}

function answerWith(action: () => void) {
  act(action);
}

describe("confirm", () => {
  it.each([
    {
      way: "the confirming button",
      action: () => fireEvent.click(screen.getByText("Confirmar")),
      answer: true,
    },
    {
      way: "the cancelling button",
      action: () => fireEvent.click(screen.getByText("Voltar")),
      answer: false,
    },
    { way: "Escape", action: () => fireEvent.keyDown(document, { key: "Escape" }), answer: false },
    {
      way: "a click on the dimmed area",
      action: () => {
        const scrim = screen.getByRole("alertdialog").parentElement;
        if (scrim) fireEvent.mouseDown(scrim);
      },
      answer: false,
    },
  ])("answers $answer on $way and closes", async ({ action, answer }) => {
    const { confirm } = renderProvider();
    const answered = ask(confirm, { title: "Desfazer a rota?" });
    answerWith(action);
    expect(await answered).toBe(answer);
    expect(screen.queryByRole("alertdialog")).toBeNull();
  });

  it("does not close on a click inside the panel", () => {
    const { confirm } = renderProvider();
    void ask(confirm, { title: "Desfazer a rota?", message: "Os pedidos voltam para a fila." });
    fireEvent.mouseDown(screen.getByText("Os pedidos voltam para a fila."));
    expect(screen.getByRole("alertdialog", { name: "Desfazer a rota?" })).toBeInTheDocument();
  });

  it("leaves Escape alone while no dialog is open", () => {
    renderProvider();
    const notCancelled = fireEvent.keyDown(document, { key: "Escape" });
    expect(notCancelled).toBe(true);
  });

  it("shows every part of the request in order", () => {
    const { confirm } = renderProvider();
    void ask(confirm, {
      title: "Fechar o turno?",
      message: "Confira antes de fechar.",
      lines: ["3 entregas", "1 motoboy"],
      notice: <p>Aviso extra</p>,
      highlight: "Esta ação não pode ser desfeita.",
      confirmLabel: "Fechar turno",
      cancelLabel: "Cancelar",
    });
    const dialog = screen.getByRole("alertdialog", { name: "Fechar o turno?" });
    expect(dialog).toHaveAccessibleDescription("Confira antes de fechar.");
    expect(dialog).toHaveTextContent(
      /^Fechar o turno\?Confira antes de fechar\.3 entregas1 motoboyAviso extraEsta ação não pode ser desfeita\.CancelarFechar turno$/,
    );
    expect(screen.getAllByRole("listitem").map((item) => item.textContent)).toEqual([
      "3 entregas",
      "1 motoboy",
    ]);
  });

  it.each([
    { options: {}, variant: "primary" },
    { options: { risk: "routine" as const }, variant: "primary" },
    { options: { risk: "exceptional" as const }, variant: "caution" },
    { options: { risk: "destructive" as const }, variant: "danger" },
    { options: { tone: "danger" as const }, variant: "danger" },
    { options: { tone: "danger" as const, risk: "exceptional" as const }, variant: "caution" },
  ])("styles the confirming button $variant for $options", ({ options, variant }) => {
    const { confirm } = renderProvider();
    void ask(confirm, { title: "Continuar?", ...options });
    expect(screen.getByRole("button", { name: "Confirmar" })).toHaveClass(`button--${variant}`);
    expect(screen.getByRole("button", { name: "Voltar" })).toHaveClass("button--secondary");
  });

  it.each([
    { confirmLabel: undefined, shown: "Fechar" },
    { confirmLabel: "Entendi", shown: "Entendi" },
  ])(
    "in informative mode shows only $shown, which answers true",
    async ({ confirmLabel, shown }) => {
      const { confirm } = renderProvider();
      const answered = ask(confirm, { title: "Pedido enviado", informative: true, confirmLabel });
      expect(screen.getAllByRole("button").map((button) => button.textContent)).toEqual([shown]);
      answerWith(() => fireEvent.click(screen.getByRole("button", { name: shown })));
      expect(await answered).toBe(true);
    },
  );

  it("keeps a disabled confirming button from answering", () => {
    const { confirm } = renderProvider();
    void ask(confirm, { title: "Continuar?", confirmDisabled: true });
    const button = screen.getByRole("button", { name: "Confirmar" });
    expect(button).toBeDisabled();
    fireEvent.click(button);
    expect(screen.getByRole("alertdialog")).toBeInTheDocument();
  });

  it("answers an earlier request no when a second one is made", async () => {
    const { confirm } = renderProvider();
    const first = ask(confirm, { title: "Primeira?" });
    const second = ask(confirm, { title: "Segunda?" });
    expect(await first).toBe(false);
    expect(screen.getByRole("alertdialog", { name: "Segunda?" })).toBeInTheDocument();
    answerWith(() => fireEvent.click(screen.getByText("Confirmar")));
    expect(await second).toBe(true);
  });

  it("cannot be used outside the provider", () => {
    function Orphan() {
      useConfirm();
      return null;
    }
    // React reports the thrown error on the console as well.
    const quiet = vi.spyOn(console, "error").mockImplementation(() => undefined);
    expect(() => render(<Orphan />)).toThrow("useConfirm must be used within a ConfirmProvider");
    quiet.mockRestore();
  });
});
