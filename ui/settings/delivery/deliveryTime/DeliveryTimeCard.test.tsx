import { fireEvent, screen, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { jsonResponse } from "../../../test/http";
import { renderCard, serviceWith, writesOf } from "../testing/cardHarness";
import { DeliveryTimeCard } from "./DeliveryTimeCard";

const field = () => screen.getByLabelText("Tempo padrão de entrega, em minutos");
const save = () => screen.getByRole("button", { name: /^(Salvar|Salvando…)$/ });

describe("the default delivery time card", () => {
  it("refuses a time out of range without asking the service", () => {
    const network = serviceWith({});
    renderCard(<DeliveryTimeCard minutes={40} locked={false} onSaved={vi.fn()} />);
    expect(field()).toHaveValue("40");
    fireEvent.change(field(), { target: { value: "241" } });
    fireEvent.click(save());
    expect(screen.getByRole("alert")).toHaveTextContent("Informe um valor entre 5 e 240 minutos.");
    expect(writesOf(network)).toEqual([]);
  });

  it("sends the number read and reloads the page", async () => {
    const network = serviceWith({ "PATCH /store/me": () => jsonResponse(200, {}) });
    const onSaved = vi.fn();
    renderCard(<DeliveryTimeCard minutes={40} locked={false} onSaved={onSaved} />);
    fireEvent.change(field(), { target: { value: "37,5" } });
    fireEvent.submit(field());
    await waitFor(() => {
      expect(onSaved).toHaveBeenCalledTimes(1);
    });
    expect(writesOf(network)).toEqual([["PATCH", "/store/me", { defaultDeliveryMinutes: 37.5 }]]);
  });

  it("keeps the typed time and says why when the save fails", async () => {
    serviceWith({ "PATCH /store/me": () => jsonResponse(500, {}) });
    const onSaved = vi.fn();
    renderCard(<DeliveryTimeCard minutes={40} locked={false} onSaved={onSaved} />);
    fireEvent.change(field(), { target: { value: "55" } });
    fireEvent.click(save());
    expect(await screen.findByRole("alert")).toHaveTextContent(
      "Não foi possível salvar o tempo padrão de entrega.",
    );
    expect(field()).toHaveValue("55");
    expect(save()).toBeEnabled();
    expect(onSaved).not.toHaveBeenCalled();
  });

  it("is locked for a cashier, and empty while the store is unknown", () => {
    renderCard(<DeliveryTimeCard minutes={null} locked onSaved={vi.fn()} />);
    expect(field()).toHaveValue("");
    expect(field()).toHaveAttribute("placeholder", "30");
    expect(field()).toBeDisabled();
    expect(save()).toBeDisabled();
  });
});
