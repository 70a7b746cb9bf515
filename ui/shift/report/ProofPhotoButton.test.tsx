import { fireEvent, screen, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { jsonResponse } from "../../test/http";
import { renderReport, signIn, storeNetwork } from "./testing/renderReport";
import { courierNamed, finalReport } from "./testing/reportFixtures";

const PNG = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const photoOrder = courierNamed(finalReport, "Ana Souza").deliveries[0]?.orderId ?? "";

beforeEach(() => {
  signIn();
  URL.createObjectURL = vi.fn(() => "blob:foto");
  URL.revokeObjectURL = vi.fn();
});

function openAnasDeliveries() {
  const ana = screen.getByRole("region", { name: "Ana Souza" });
  fireEvent.click(within(ana).getByRole("button", { name: "▼ Ver entregas" }));
  return within(ana).getByRole("list");
}

describe("ProofPhotoButton", () => {
  it("is offered only on deliveries with a photo, and reads the photo anew at each opening", async () => {
    let failNext = true;
    const network = storeNetwork((request) => {
      if (!request.path.endsWith("/delivery-photo")) return jsonResponse(404, {});
      if (failNext) {
        failNext = false;
        return jsonResponse(503, {});
      }
      return new Response(PNG, { status: 200, headers: { "Content-Type": "image/png" } });
    });
    renderReport(finalReport);
    const list = openAnasDeliveries();
    const buttons = within(list).getAllByRole("button", { name: "Ver foto de comprovação" });
    expect(buttons).toHaveLength(1);
    expect(buttons[0]?.closest("li")).toHaveTextContent("#M1");

    fireEvent.click(buttons[0] as HTMLElement);
    const overlay = screen.getByRole("dialog", { name: "Foto de comprovação" });
    expect(overlay).toHaveTextContent("Carregando…");
    expect(await within(overlay).findByRole("alert")).toHaveTextContent(
      "Não foi possível carregar a foto.",
    );
    fireEvent.click(within(overlay).getByRole("button", { name: "Tentar novamente" }));
    expect(
      await within(overlay).findByRole("img", { name: "Foto de comprovação da entrega" }),
    ).toBeInTheDocument();

    // Escape closes the photo only; the report stays.
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByRole("dialog", { name: "Foto de comprovação" })).toBeNull();
    expect(screen.getByRole("dialog", { name: "Relatório do turno" })).toBeInTheDocument();

    fireEvent.click(buttons[0] as HTMLElement);
    const reopened = screen.getByRole("dialog", { name: "Foto de comprovação" });
    await within(reopened).findByRole("img", { name: "Foto de comprovação da entrega" });
    const photoReads = network.requests.filter((request) =>
      request.path.endsWith("/delivery-photo"),
    );
    expect(photoReads.map((request) => request.path)).toEqual(
      Array.from({ length: 3 }, () => `/order/${photoOrder}/delivery-photo`),
    );
    fireEvent.click(within(reopened).getByRole("button", { name: "Fechar" }));
    expect(screen.queryByRole("dialog", { name: "Foto de comprovação" })).toBeNull();
    expect(screen.getByRole("dialog", { name: "Relatório do turno" })).toBeInTheDocument();
  });
});
