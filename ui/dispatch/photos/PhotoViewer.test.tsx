import { fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { jsonResponse, stubFetch, tokenWithClaims } from "../../test/http";
import { PhotoViewer } from "./PhotoViewer";

const JPEG = new Uint8Array([0xff, 0xd8, 0xff, 0xdb]);

function imageResponse() {
  return new Response(JPEG, { status: 200, headers: { "Content-Type": "image/jpeg" } });
}

beforeEach(() => {
  window.sessionStorage.setItem("token", tokenWithClaims({ sub: "u1" }));
  window.sessionStorage.setItem("refreshToken", "r");
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

function renderViewer(displayNumber = "A-12/3") {
  const onClose = vi.fn();
  const onGone = vi.fn();
  render(
    <PhotoViewer target={{ id: "order-1", displayNumber }} onClose={onClose} onGone={onGone} />,
  );
  return { onClose, onGone };
}

describe("PhotoViewer", () => {
  it("shows the delivery photo and saves it as pedido-A123.jpg", async () => {
    const network = stubFetch(() => imageResponse());
    URL.createObjectURL = vi.fn(() => "blob:foto");
    URL.revokeObjectURL = vi.fn();
    const saved: string[] = [];
    vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (
      this: HTMLAnchorElement,
    ) {
      saved.push(this.download);
    });
    renderViewer();

    expect(screen.getByRole("dialog", { name: "Foto de comprovação" })).toHaveTextContent(
      "Carregando…",
    );
    const image = await screen.findByRole("img", { name: "Foto de comprovação da entrega" });
    expect(image.getAttribute("src")).toMatch(/^data:image\/jpeg;base64,/);
    expect(network.requests.map((request) => request.path)).toEqual([
      "/order/order-1/delivery-photo",
    ]);
    fireEvent.click(screen.getByRole("button", { name: "Baixar foto" }));
    expect(saved).toEqual(["pedido-A123.jpg"]);
  });

  it("says a deleted photo is gone, offers no retry and reports it gone on closing", async () => {
    stubFetch(() => jsonResponse(404, { message: "Foto não encontrada." }));
    const { onClose, onGone } = renderViewer();

    expect(await screen.findByRole("alert")).toHaveTextContent(
      "A foto desta entrega já foi apagada.",
    );
    expect(screen.queryByRole("button", { name: "Tentar novamente" })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Fechar" }));
    expect(onGone).toHaveBeenCalledWith("order-1");
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("offers a retry after a failure that may pass, and reads the photo again", async () => {
    let calls = 0;
    stubFetch(() => {
      calls += 1;
      return calls === 1 ? jsonResponse(500, {}) : imageResponse();
    });
    const { onGone } = renderViewer();

    expect(await screen.findByRole("alert")).toHaveTextContent("Não foi possível carregar a foto.");
    fireEvent.click(screen.getByRole("button", { name: "Tentar novamente" }));
    expect(await screen.findByRole("img")).toBeInTheDocument();
    fireEvent.keyDown(document, { key: "Escape" });
    expect(onGone).not.toHaveBeenCalled();
  });

  it.each([
    { where: "the error box", target: () => screen.getByRole("alert"), closes: false },
    { where: "the dimmed layer", target: () => screen.getByRole("dialog"), closes: true },
  ])("a click on $where closes it: $closes", async ({ target, closes }) => {
    stubFetch(() => jsonResponse(403, { message: "Sem acesso." }));
    const { onClose } = renderViewer();
    await screen.findByRole("alert");
    fireEvent.click(target());
    expect(onClose).toHaveBeenCalledTimes(closes ? 1 : 0);
  });
  it("takes focus on opening and gives it back to its opener on closing", async () => {
    stubFetch(() => imageResponse());
    function Opener() {
      const [open, setOpen] = useState(false);
      return (
        <>
          <button
            type="button"
            onClick={() => {
              setOpen(true);
            }}
          >
            Ver foto
          </button>
          {open && (
            <PhotoViewer
              target={{ id: "order-1", displayNumber: "7" }}
              onClose={() => {
                setOpen(false);
              }}
            />
          )}
        </>
      );
    }
    render(<Opener />);
    const opener = screen.getByRole("button", { name: "Ver foto" });
    opener.focus();
    fireEvent.click(opener);
    const viewer = screen.getByRole("dialog", { name: "Foto de comprovação" });
    expect(viewer).toHaveFocus();
    await screen.findByRole("img");
    fireEvent.keyDown(viewer, { key: "Escape" });
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(opener).toHaveFocus();
  });
});
