import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { IfoodNoticeBox } from "./IfoodNoticeBox";
import type { IfoodErrorNotice } from "./ifoodErrorNotice";

const notice = (over: Partial<IfoodErrorNotice>): IfoodErrorNotice => ({
  tone: "error",
  title: "Não foi possível carregar a loja",
  message: "Tente novamente.",
  retryable: true,
  refresh: false,
  ...over,
});

describe("IfoodNoticeBox", () => {
  it("offers a retry for a retryable failure where the place allows one", () => {
    const retry = vi.fn();
    render(<IfoodNoticeBox notice={notice({})} onRetry={retry} />);
    const box = screen.getByRole("alert");
    expect(box).toHaveTextContent("Não foi possível carregar a loja");
    fireEvent.click(screen.getByRole("button", { name: "Tentar novamente" }));
    expect(retry).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["not retryable", notice({ retryable: false }), vi.fn()],
    ["no retry offered here", notice({}), undefined],
  ])("offers no retry when %s", (_case, shown, retry) => {
    render(<IfoodNoticeBox notice={shown} onRetry={retry} />);
    expect(screen.queryByRole("button")).toBeNull();
  });

  it("shows an info notice as a status, not an alert", () => {
    render(<IfoodNoticeBox notice={notice({ tone: "info", retryable: false })} />);
    expect(screen.getByRole("status")).toHaveClass("ifood-notice--info");
    expect(screen.queryByRole("alert")).toBeNull();
  });
});
