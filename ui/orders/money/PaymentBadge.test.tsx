import { fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { nextChangePanelState } from "./changePanelState";
import { PaymentBadge } from "./PaymentBadge";

const cashWithChange = { amountToCollect: 42, paymentMethod: "CASH", changeFor: 50 };

describe("PaymentBadge", () => {
  it("shows nothing when there is nothing to collect", () => {
    const { container } = render(
      <PaymentBadge order={{ amountToCollect: 0, paymentMethod: "CASH", changeFor: null }} />,
    );
    expect(container).toBeEmptyDOMElement();
  });

  it.each([
    [{ amountToCollect: 30, paymentMethod: "CREDIT", changeFor: null }, "payment-pill--card", null],
    [
      { amountToCollect: 30, paymentMethod: "CASH", changeFor: null },
      "payment-pill--cash",
      "Sem troco",
    ],
  ])("shows the collect pill and the change label for %j", (order, kind, change) => {
    const { container } = render(<PaymentBadge order={order} />);
    expect(container.querySelector(`.${kind}`)).not.toBeNull();
    if (change === null) expect(screen.queryByText(/troco/i)).toBeNull();
    else expect(screen.getByText(change)).toHaveClass("payment-pill--no-change");
  });

  it("opens the change rows on click without the click reaching the card, and closes on a click outside", async () => {
    const user = userEvent.setup();
    const onCardClick = vi.fn();
    render(
      <div onClick={onCardClick}>
        <PaymentBadge order={cashWithChange} />
        <span>fora</span>
      </div>,
    );
    await user.click(screen.getByRole("button", { name: "Troco" }));
    expect(onCardClick).not.toHaveBeenCalled();
    expect(screen.getByRole("tooltip")).toHaveTextContent(
      "Troco paraR$ 50,00Valor totalR$ 42,00TrocoR$ 8,00",
    );
    fireEvent.mouseLeave(screen.getByRole("button", { name: "Troco" }));
    expect(screen.getByRole("tooltip")).toBeInTheDocument();
    await user.click(screen.getByText("fora"));
    expect(screen.queryByRole("tooltip")).toBeNull();
  });

  it("opens on hover and closes when the pointer leaves", () => {
    render(<PaymentBadge order={cashWithChange} />);
    const pill = screen.getByRole("button", { name: "Troco" });
    fireEvent.mouseEnter(pill);
    expect(screen.getByRole("tooltip")).toBeInTheDocument();
    fireEvent.mouseLeave(pill);
    expect(screen.queryByRole("tooltip")).toBeNull();
  });
});

describe("nextChangePanelState", () => {
  it.each([
    ["closed", "enter", "hover"],
    ["hover", "leave", "closed"],
    ["hover", "click", "click"],
    ["click", "leave", "click"],
    ["click", "enter", "click"],
    ["click", "click", "closed"],
    ["click", "outsideClick", "closed"],
    ["hover", "outsideClick", "hover"],
  ] as const)("%s + %s → %s", (state, event, next) => {
    expect(nextChangePanelState(state, event)).toBe(next);
  });
});
