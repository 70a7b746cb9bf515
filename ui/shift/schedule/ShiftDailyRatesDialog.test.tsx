import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { supportTrail } from "../../frame/supportTrail";
import { ShiftDailyRatesDialog, type ShiftDailyRatesDialogProps } from "./ShiftDailyRatesDialog";

const rows = [
  { motoboyId: "m1", name: "Ana", dailyRate: 55, storeDefaultDailyRate: 50 },
  { motoboyId: "m2", name: "Bia", dailyRate: null, storeDefaultDailyRate: 50 },
  { motoboyId: "m3", name: "Caio", dailyRate: null, storeDefaultDailyRate: null },
];

function renderDialog(props: Partial<ShiftDailyRatesDialogProps> = {}) {
  const onConfirm = vi.fn();
  const onBack = vi.fn();
  const view = render(
    <ShiftDailyRatesDialog
      rows={rows}
      busy={false}
      error={null}
      onConfirm={onConfirm}
      onBack={onBack}
      {...props}
    />,
  );
  return { onConfirm, onBack, view };
}

const field = (name: string) => screen.getByRole("textbox", { name: `Diária de ${name}` });

afterEach(() => {
  vi.restoreAllMocks();
});

describe("ShiftDailyRatesDialog", () => {
  it("prefills each rate with the one given or the store's default and explains the row", () => {
    const window = vi.spyOn(supportTrail, "window");
    renderDialog();
    expect(window).toHaveBeenCalledWith("Diária dos motoboys");
    const dialog = screen.getByRole("dialog", { name: "Diária dos motoboys" });
    expect(dialog).toHaveTextContent(
      "Confirme a diária de cada motoboy, com desconto para saída antecipada, se houver. Sem diária, informe 0.",
    );
    expect(field("Ana")).toHaveValue("55,00");
    expect(field("Bia")).toHaveValue("50,00");
    expect(field("Caio")).toHaveValue("");
    expect(dialog).toHaveTextContent("AnaPadrão da loja: R$ 50,00");
    expect(dialog).toHaveTextContent("BiaSem diária · Padrão da loja: R$ 50,00");
    expect(dialog).toHaveTextContent("CaioSem diária");
  });

  it("names the first courier without a rate, then hands every rate over", async () => {
    const { onConfirm } = renderDialog();
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Confirmar diárias" }));
    expect(screen.getByRole("alert")).toHaveTextContent(
      "Informe a diária de Caio (0, se não houver).",
    );
    expect(onConfirm).not.toHaveBeenCalled();
    await user.type(field("Caio"), "0");
    await user.click(screen.getByRole("button", { name: "Confirmar diárias" }));
    expect(onConfirm).toHaveBeenCalledWith([
      { motoboyId: "m1", dailyRate: 55 },
      { motoboyId: "m2", dailyRate: 50 },
      { motoboyId: "m3", dailyRate: 0 },
    ]);
    expect(screen.queryByRole("alert")).not.toBeInTheDocument();
  });

  it("locks everything while the close sequence saves and shows its failure", async () => {
    const { onBack, view } = renderDialog({ busy: true });
    expect(screen.getByRole("button", { name: "Salvando…" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "Voltar" })).toBeDisabled();
    expect(field("Ana")).toBeDisabled();
    const user = userEvent.setup();
    await user.keyboard("{Escape}");
    expect(onBack).not.toHaveBeenCalled();
    view.rerender(
      <ShiftDailyRatesDialog
        rows={rows}
        busy={false}
        error="Não foi possível salvar as diárias."
        onConfirm={vi.fn()}
        onBack={onBack}
      />,
    );
    expect(within(screen.getByRole("dialog")).getByRole("alert")).toHaveTextContent(
      "Não foi possível salvar as diárias.",
    );
    await user.click(screen.getByRole("button", { name: "Voltar" }));
    expect(onBack).toHaveBeenCalledTimes(1);
  });
});
