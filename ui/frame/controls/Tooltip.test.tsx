import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { Tooltip } from "./Tooltip";

function renderWithTooltip(props: { disabled?: boolean; detail?: string } = {}) {
  render(
    <div data-testid="list" style={{ overflow: "auto" }}>
      <Tooltip label="Imprimir" {...props}>
        <button type="button" aria-label="Imprimir relatório">
          P
        </button>
      </Tooltip>
      <button type="button">Outro</button>
    </div>,
  );
  return screen.getByRole("button", { name: "Imprimir relatório" });
}

const tooltip = () => document.querySelector<HTMLElement>(".tooltip");

describe("Tooltip", () => {
  it("shows while the pointer is over the element and hides on leaving", async () => {
    const user = userEvent.setup();
    const target = renderWithTooltip({ detail: "Relatório do turno" });
    await user.hover(target);
    expect(tooltip()).toHaveTextContent("ImprimirRelatório do turno");
    expect(tooltip()).toHaveAttribute("aria-hidden", "true");
    await user.unhover(target);
    expect(tooltip()).toBeNull();
  });

  it("shows on keyboard focus and hides when focus leaves", async () => {
    const user = userEvent.setup();
    renderWithTooltip();
    await user.tab();
    expect(tooltip()).toHaveTextContent("Imprimir");
    await user.tab();
    expect(tooltip()).toBeNull();
  });

  it("does not show for the focus a mouse press gives", () => {
    const target = renderWithTooltip();
    fireEvent.pointerDown(target);
    act(() => {
      target.focus();
    });
    fireEvent.pointerUp(target);
    expect(target).toHaveFocus();
    expect(tooltip()).toBeNull();
  });

  it.each([
    { name: "the Escape key", hide: () => fireEvent.keyDown(document, { key: "Escape" }) },
    { name: "a scroll of a list", hide: () => fireEvent.scroll(screen.getByTestId("list")) },
    { name: "a scroll of the page", hide: () => fireEvent.scroll(window) },
  ])("hides on $name", async ({ hide }) => {
    const target = renderWithTooltip();
    await userEvent.setup().hover(target);
    expect(tooltip()).not.toBeNull();
    hide();
    expect(tooltip()).toBeNull();
  });

  it("shows nothing when disabled", async () => {
    const target = renderWithTooltip({ disabled: true });
    await userEvent.setup().hover(target);
    expect(tooltip()).toBeNull();
  });

  it("opens above an element near the bottom edge, inside the right edge", async () => {
    const target = renderWithTooltip();
    const anchor = target.parentElement as HTMLElement;
    vi.spyOn(anchor, "getBoundingClientRect").mockReturnValue(
      DOMRect.fromRect({
        x: window.innerWidth - 20,
        y: window.innerHeight - 30,
        width: 20,
        height: 20,
      }),
    );
    vi.spyOn(HTMLDivElement.prototype, "getBoundingClientRect").mockReturnValue(
      DOMRect.fromRect({ width: 80, height: 20 }),
    );
    await userEvent.setup().hover(target);
    const shown = tooltip() as HTMLElement;
    expect(shown.style.left).toBe(`${String(window.innerWidth - 88)}px`);
    expect(shown.style.top).toBe(`${String(window.innerHeight - 54)}px`);
  });
});
