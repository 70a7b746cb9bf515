import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useActionRegistry } from "./useActionRegistry";

function ConfirmOrder() {
  const registry = useActionRegistry();
  const done = registry.doneAt("order-1", "confirm", false) !== undefined;
  return (
    <>
      <button
        type="button"
        disabled={registry.isRunning("order-1")}
        onClick={() => {
          void registry.run("order-1", "confirm", () => Promise.resolve());
        }}
      >
        Confirmar
      </button>
      {done && <span>Confirmado</span>}
    </>
  );
}

describe("useActionRegistry", () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it("drops the done indication 60 s after success without any input", async () => {
    render(<ConfirmOrder />);
    await act(async () => {
      fireEvent.click(screen.getByRole("button", { name: "Confirmar" }));
      await Promise.resolve();
    });
    expect(screen.getByText("Confirmado")).toBeInTheDocument();

    await act(async () => {
      await vi.advanceTimersByTimeAsync(59_000);
    });
    expect(screen.getByText("Confirmado")).toBeInTheDocument();

    await act(async () => {
      await vi.advanceTimersByTimeAsync(1_100);
    });
    expect(screen.queryByText("Confirmado")).not.toBeInTheDocument();
  });
});
