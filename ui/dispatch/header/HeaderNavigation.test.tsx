import { act, render, screen } from "@testing-library/react";
import { MemoryRouter } from "react-router-dom";
import { afterEach, describe, expect, it, vi } from "vitest";
import { markEmailVerified } from "../../settings/emailVerification/emailVerification";
import { jsonResponse, stubFetch, tokenWithClaims } from "../../test/http";
import { HeaderNavigation } from "./HeaderNavigation";

afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

function renderNavigation(refreshing: boolean) {
  return (
    <MemoryRouter>
      <HeaderNavigation refreshing={refreshing} onRefresh={vi.fn()} />
    </MemoryRouter>
  );
}

describe("HeaderNavigation", () => {
  it("marks an unconfirmed e-mail without reading the session again on every redraw", async () => {
    window.sessionStorage.setItem("token", tokenWithClaims({ sub: "u1" }));
    window.sessionStorage.setItem("refreshToken", "r");
    stubFetch(() => jsonResponse(200, { available: true, verified: false, email: "d@loja.test" }));
    const view = render(renderNavigation(false));
    expect(await screen.findByLabelText("E-mail não confirmado")).toBeInTheDocument();

    // The dashboard redraws its header on every reload.
    const reads = vi.spyOn(Storage.prototype, "getItem");
    view.rerender(renderNavigation(true));
    view.rerender(renderNavigation(false));
    expect(reads).not.toHaveBeenCalledWith("token");
    expect(screen.getByLabelText("E-mail não confirmado")).toBeInTheDocument();

    act(() => {
      markEmailVerified();
    });
    expect(screen.queryByLabelText("E-mail não confirmado")).toBeNull();
  });
});
