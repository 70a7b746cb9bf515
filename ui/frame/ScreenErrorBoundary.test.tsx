import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { reportClientError } from "./errorReport";
import { ScreenErrorBoundary } from "./ScreenErrorBoundary";

vi.mock("./errorReport", () => ({ reportClientError: vi.fn() }));

function Broken(): never {
  throw new Error("falha ao desenhar o painel");
}

describe("ScreenErrorBoundary", () => {
  it("replaces the failed screens, reports the failure and reloads on retry", async () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const retry = vi.fn();
    const { rerender } = render(
      <ScreenErrorBoundary onRetry={retry}>
        <Broken />
      </ScreenErrorBoundary>,
    );

    expect(screen.getByRole("heading", { name: "Não foi possível exibir a tela" })).toBeVisible();
    expect(
      screen.getByText("Tente novamente. Se o erro continuar, avise o suporte."),
    ).toBeInTheDocument();
    expect(reportClientError).toHaveBeenCalledWith(
      expect.objectContaining({ message: "falha ao desenhar o painel" }),
      expect.any(String),
    );

    // Once failed it stays failed, whatever the children become.
    rerender(
      <ScreenErrorBoundary onRetry={retry}>
        <p>Tudo certo</p>
      </ScreenErrorBoundary>,
    );
    expect(screen.queryByText("Tudo certo")).not.toBeInTheDocument();

    await userEvent.setup().click(screen.getByRole("button", { name: "Tentar novamente" }));
    expect(retry).toHaveBeenCalledTimes(1);
  });

  it("renders its children while nothing fails", () => {
    render(
      <ScreenErrorBoundary>
        <p>Tudo certo</p>
      </ScreenErrorBoundary>,
    );
    expect(screen.getByText("Tudo certo")).toBeInTheDocument();
  });
});
