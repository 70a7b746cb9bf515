import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { PhoneChip } from "./PhoneChip";

afterEach(() => {
  vi.useRealTimers();
  Reflect.deleteProperty(navigator, "clipboard");
});

describe("PhoneChip", () => {
  it.each([
    { phone: "+55 12 98765-4321", shown: "(12) 98765-4321", link: true },
    { phone: "1234567890", shown: "(12) 3456-7890", link: true },
    { phone: " ramal 12 ", shown: "ramal 12", link: false },
  ])("shows $phone as $shown", ({ phone, shown, link }) => {
    render(<PhoneChip phone={phone} withWhatsappButton />);
    expect(screen.getByText(shown)).toBeInTheDocument();
    expect(screen.queryAllByRole("link").map((a) => a.textContent)).toEqual(
      link ? [shown, "WhatsApp"] : [],
    );
    if (link) {
      expect(screen.getByRole("link", { name: shown })).toHaveAttribute(
        "title",
        "Abrir no WhatsApp Web",
      );
    }
  });

  it.each([null, "   "])("shows nothing for %j", (phone) => {
    const { container } = render(<PhoneChip phone={phone} />);
    expect(container).toBeEmptyDOMElement();
  });

  it("copies the shown text, says so for 1.6 s, and keeps the press from the card", async () => {
    vi.useFakeTimers();
    const writeText = vi.fn(() => Promise.resolve());
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    const cardClick = vi.fn();
    render(
      <div onClick={cardClick}>
        <PhoneChip phone="12987654321" />
      </div>,
    );
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Copiar telefone (12) 98765-4321" }));
      await Promise.resolve();
    });
    expect(writeText).toHaveBeenCalledWith("(12) 98765-4321");
    expect(screen.getByText("Copiado.")).toBeInTheDocument();
    expect(cardClick).not.toHaveBeenCalled();
    act(() => {
      vi.advanceTimersByTime(1_599);
    });
    expect(screen.getByText("Copiado.")).toBeInTheDocument();
    act(() => {
      vi.advanceTimersByTime(1);
    });
    expect(screen.queryByText("Copiado.")).toBeNull();
  });
});
