import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { Button, type ButtonVariant } from "./Button";

function Icon() {
  return <svg data-testid="own-icon" />;
}

describe("Button", () => {
  it.each<ButtonVariant>(["primary", "secondary", "outline", "caution", "danger", "success"])(
    "draws the %s variant",
    (variant) => {
      render(<Button variant={variant}>Salvar</Button>);
      expect(screen.getByRole("button", { name: "Salvar" })).toHaveClass(`button--${variant}`);
    },
  );

  it("while loading cannot be pressed and shows the spinner instead of its icon", async () => {
    const onClick = vi.fn();
    render(
      <Button loading icon={<Icon />} onClick={onClick}>
        Salvar
      </Button>,
    );
    const button = screen.getByRole("button", { name: "Salvar" });
    expect(button).toBeDisabled();
    expect(button).toHaveAttribute("aria-busy", "true");
    expect(document.querySelector(".spinner")).toBeInTheDocument();
    expect(screen.queryByTestId("own-icon")).not.toBeInTheDocument();
    await userEvent.setup().click(button);
    expect(onClick).not.toHaveBeenCalled();
  });

  it("shows its icon when not loading", () => {
    render(<Button icon={<Icon />}>Salvar</Button>);
    expect(screen.getByTestId("own-icon")).toBeInTheDocument();
    expect(document.querySelector(".spinner")).not.toBeInTheDocument();
    expect(screen.getByRole("button")).not.toHaveAttribute("aria-busy");
  });

  it.each([
    { type: undefined, submits: false },
    { type: "submit" as const, submits: true },
  ])("submits its form only when declared a submit button ($type)", async ({ type, submits }) => {
    const onSubmit = vi.fn((event: { preventDefault(): void }) => {
      event.preventDefault();
    });
    render(
      <form onSubmit={onSubmit}>
        <Button type={type}>Enviar</Button>
      </form>,
    );
    await userEvent.setup().click(screen.getByRole("button", { name: "Enviar" }));
    expect(onSubmit).toHaveBeenCalledTimes(submits ? 1 : 0);
  });
});
