import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it } from "vitest";
import { PasswordField } from "./PasswordField";

describe("PasswordField", () => {
  it("hides the password until asked and toggles back", async () => {
    const user = userEvent.setup();
    render(<PasswordField aria-label="Senha" defaultValue="segredo" />);
    const input = screen.getByLabelText("Senha");
    expect(input).toHaveAttribute("type", "password");

    const show = screen.getByRole("button", { name: "Mostrar senha" });
    expect(show).toHaveAttribute("aria-pressed", "false");
    await user.click(show);

    expect(input).toHaveAttribute("type", "text");
    const hide = screen.getByRole("button", { name: "Ocultar senha" });
    expect(hide).toHaveAttribute("aria-pressed", "true");
    await user.click(hide);
    expect(input).toHaveAttribute("type", "password");
  });
});
