import { fireEvent, screen, waitFor } from "@testing-library/react";
import type { ReactElement } from "react";
import { describe, expect, it } from "vitest";
import { deferred, jsonResponse } from "../../../test/http";
import { RememberCustomersCard } from "../rememberCustomers/RememberCustomersCard";
import { SingleFeeCard } from "../singleFee/SingleFeeCard";
import { renderCard, serviceWith, writesOf } from "../testing/cardHarness";

const CARDS: {
  label: string;
  field: string;
  card: (on: boolean, locked: boolean) => ReactElement;
}[] = [
  {
    label: "Taxa única em pedidos agrupados",
    field: "singleFeeForGroupedOrders",
    card: (on, locked) => <SingleFeeCard on={on} locked={locked} />,
  },
  {
    label: "Lembrar clientes",
    field: "rememberCustomers",
    card: (on, locked) => <RememberCustomersCard on={on} locked={locked} />,
  },
];

describe.each(CARDS)("the switch $label", ({ label, field, card }) => {
  const toggle = () => screen.getByRole("switch", { name: label });

  it("flips at once, stays disabled while the request runs, and sends the new value", async () => {
    const answer = deferred<Response>();
    const network = serviceWith({ "PATCH /store/me": () => answer.promise });
    renderCard(card(false, false));
    expect(toggle()).not.toBeChecked();
    expect(screen.getByText("Desligado")).toBeVisible();
    fireEvent.click(toggle());
    expect(toggle()).toBeChecked();
    expect(screen.getByText("Ligado")).toBeVisible();
    expect(toggle()).toBeDisabled();
    answer.resolve(jsonResponse(200, { [field]: true }));
    await waitFor(() => {
      expect(toggle()).toBeEnabled();
    });
    expect(toggle()).toBeChecked();
    expect(writesOf(network)).toEqual([["PATCH", "/store/me", { [field]: true }]]);
  });

  it("flips back without a word when the service refuses", async () => {
    serviceWith({ "PATCH /store/me": () => jsonResponse(403, { message: "Somente o dono." }) });
    renderCard(card(true, false));
    fireEvent.click(toggle());
    expect(toggle()).not.toBeChecked();
    await waitFor(() => {
      expect(toggle()).toBeEnabled();
    });
    expect(toggle()).toBeChecked();
    expect(screen.queryByText("Somente o dono.")).not.toBeInTheDocument();
  });

  it("is locked for a cashier", () => {
    renderCard(card(true, true));
    expect(toggle()).toBeDisabled();
  });
});
