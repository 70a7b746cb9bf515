import { fireEvent, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { jsonResponse } from "../../../test/http";
import { renderCard, serviceWith, writesOf } from "../testing/cardHarness";
import { DailyRateCard } from "./DailyRateCard";

const field = () => screen.getByRole("textbox", { name: "Diária padrão da loja" });
const save = () => screen.getByRole("button", { name: /^(Salvar|Salvando…)$/ });

describe("the default daily rate card", () => {
  it("saves only a change; clearing the rate sends null and leaves the field empty", async () => {
    const network = serviceWith({
      "PATCH /store/me": () => jsonResponse(200, { defaultDailyRate: null }),
    });
    renderCard(<DailyRateCard rate={35} />);
    expect(field()).toHaveValue("35,00");
    expect(save()).toBeDisabled();
    fireEvent.change(field(), { target: { value: "" } });
    expect(save()).toBeEnabled();
    fireEvent.click(save());
    expect(await screen.findByText("Diária padrão salva.")).toBeVisible();
    expect(field()).toHaveValue("");
    expect(save()).toBeDisabled();
    expect(writesOf(network)).toEqual([["PATCH", "/store/me", { defaultDailyRate: null }]]);
  });

  it("takes the answered rate and clears the status when typing again", async () => {
    serviceWith({ "PATCH /store/me": () => jsonResponse(200, { defaultDailyRate: "40.00" }) });
    renderCard(<DailyRateCard rate={null} />);
    fireEvent.change(field(), { target: { value: "40,00" } });
    fireEvent.click(save());
    expect(await screen.findByText("Diária padrão salva.")).toBeVisible();
    expect(field()).toHaveValue("40,00");
    fireEvent.change(field(), { target: { value: "45,00" } });
    expect(screen.queryByText("Diária padrão salva.")).not.toBeInTheDocument();
  });

  it("keeps the typed rate and shows the service's reason on failure", async () => {
    serviceWith({
      "PATCH /store/me": () => jsonResponse(400, { message: "Valor acima do permitido." }),
    });
    renderCard(<DailyRateCard rate={35} />);
    fireEvent.change(field(), { target: { value: "50,00" } });
    fireEvent.click(save());
    expect(await screen.findByRole("alert")).toHaveTextContent("Valor acima do permitido.");
    expect(field()).toHaveValue("50,00");
    expect(save()).toBeEnabled();
  });
});
