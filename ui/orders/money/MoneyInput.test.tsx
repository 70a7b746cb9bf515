import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { MoneyInput } from "./MoneyInput";

function Harness({ start = "", disabled = false }: { start?: string; disabled?: boolean }) {
  const [value, setValue] = useState(start);
  return (
    <MoneyInput value={value} onChange={setValue} ariaLabel="Valor total" disabled={disabled} />
  );
}

const field = () => screen.getByRole<HTMLInputElement>("textbox", { name: "Valor total" });

describe("MoneyInput", () => {
  it("shifts typed digits in from the right and refuses the digit that passes R$ 10.000,00", async () => {
    const user = userEvent.setup();
    render(<Harness />);
    await user.click(field());
    await user.keyboard("123");
    expect(field()).toHaveValue("1,23");
    await user.keyboard("4567");
    expect(field()).toHaveValue("1.234,56");
  });

  it("accepts exactly R$ 10.000,00", async () => {
    const user = userEvent.setup();
    render(<Harness />);
    await user.click(field());
    await user.keyboard("1000000");
    expect(field()).toHaveValue("10.000,00");
  });

  it("selects the whole text on focus, so the next digit replaces it", async () => {
    const user = userEvent.setup();
    render(<Harness start="12,00" />);
    await user.click(field());
    expect([field().selectionStart, field().selectionEnd]).toEqual([0, 5]);
    await user.keyboard("5");
    expect(field()).toHaveValue("0,05");
  });

  it("removes the last digit on backspace and empties the field from 0,01", async () => {
    const user = userEvent.setup();
    render(<Harness />);
    await user.click(field());
    await user.keyboard("123{Backspace}");
    expect(field()).toHaveValue("0,12");
    await user.keyboard("{Backspace}{Backspace}");
    expect(field()).toHaveValue("");
  });

  it("keeps the caret at the end", async () => {
    const user = userEvent.setup();
    render(<Harness start="1,23" />);
    await user.click(field());
    await user.keyboard("{ArrowRight}{Home}");
    expect([field().selectionStart, field().selectionEnd]).toEqual([4, 4]);
  });

  it.each([
    ["12,5", "3,00", "12,50"],
    ["20000,00", "3,00", "3,00"],
    ["10000,00", "3,00", "10.000,00"],
    ["1a2b3", "", "1,23"],
  ])("pasting %j over %j leaves %j", async (clipboard, start, shown) => {
    const user = userEvent.setup();
    render(<Harness start={start} />);
    await user.click(field());
    await user.paste(clipboard);
    expect(field()).toHaveValue(shown);
  });

  it("reads the amount to screen readers while focused, with R$ hidden from them", async () => {
    const user = userEvent.setup();
    const { container } = render(<Harness start="7,50" />);
    expect(container.querySelector('[aria-live="polite"]')).toHaveTextContent(/^$/);
    await user.click(field());
    expect(container.querySelector('[aria-live="polite"]')).toHaveTextContent("R$ 7,50");
    expect(container.querySelector(".money-input__prefix")).toHaveAttribute("aria-hidden", "true");
    expect(field()).toHaveAttribute("inputmode", "decimal");
  });

  it("ignores typing and pasting when disabled", async () => {
    const user = userEvent.setup();
    const onChange = vi.fn();
    render(<MoneyInput value="1,00" onChange={onChange} ariaLabel="Valor total" disabled />);
    await user.type(field(), "5");
    await user.paste("9,00");
    expect(onChange).not.toHaveBeenCalled();
  });

  it("hands key presses to the screen, e.g. to submit on Enter", async () => {
    const user = userEvent.setup();
    const onKeyDown = vi.fn();
    render(
      <MoneyInput
        value=""
        onChange={() => undefined}
        ariaLabel="Valor total"
        onKeyDown={onKeyDown}
      />,
    );
    await user.click(field());
    await user.keyboard("{Enter}");
    expect(onKeyDown).toHaveBeenCalledWith(expect.objectContaining({ key: "Enter" }));
  });
});
