/// <reference types="node" />
// Records the held-order and dispute fixtures from a real service with its sandbox iFood.
// Skipped in the ordinary suite; to record again (after `make build`, or with
// ZUMBRA_SERVICE_BINARY pointing at a built zumbra-service):
//   ZUMBRA_RECORD_FIXTURES=1 npx vitest run dispatch/held/testing/recordHeldFixtures.test.ts
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { Caller } from "../../../shift/report/testing/serviceCalls";
import { startRecordingService } from "../../../shift/report/testing/serviceProcess";

const here = dirname(fileURLToPath(import.meta.url));
const binary =
  process.env.ZUMBRA_SERVICE_BINARY ??
  resolve(here, "../../../..", process.env.BUILD_DIR ?? "build", "service", "zumbra-service");

const MINUTE = 60_000;

// With no shift open: #4821 arrived 90 s after iFood created it and is not confirmed yet;
// #4822 is a confirmed pickup; an iFood test order without number, delivered by iFood and
// confirmed; #4830 is scheduled three hours ahead. Two negotiations are open: #4821's answers
// within 61 s, #4822's has no deadline; they are read after a shift opens and #4821 is placed.
describe.runIf(process.env.ZUMBRA_RECORD_FIXTURES === "1")("recording the held fixtures", () => {
  it("sends iFood orders with no shift open and keeps what the console reads", async () => {
    const dataDir = mkdtempSync(join(tmpdir(), "zumbra-held-fixtures-"));
    const sandboxToken = "held-fixtures-sandbox-token";
    const service = await startRecordingService(binary, dataDir, sandboxToken);
    try {
      const base = service.baseUrl;
      const cashierAccount = service.accounts.find((a) => a.email === "caixa@demo.zumbra.app");
      if (cashierAccount === undefined) throw new Error("no demo cashier");
      const cashier = await Caller.signIn(base, cashierAccount);
      const store = await cashier.call<{ id: string }>("GET", "/store/me");
      const sandbox = new Caller(base, { "X-Sandbox-Token": sandboxToken });
      const orders = `/sandbox/marketplace/stores/${store.id}/orders`;
      const now = Date.now();
      const send = (body: Record<string, unknown>) =>
        sandbox.call<{ id: string; ifoodOrderId: string; heldReason: string | null }>(
          "POST",
          orders,
          { neighborhood: "Centro", ...body },
        );

      const unconfirmed = await send({
        ifoodOrderId: "fixture-4821",
        displayId: "4821",
        streetName: "Rua Dr. Souza Alves",
        streetNumber: "120",
        createdAt: new Date(now - 90_000).toISOString(),
      });
      await send({
        ifoodOrderId: "fixture-4822",
        displayId: "4822",
        streetName: "Avenida Independência",
        streetNumber: "881",
        neighborhood: "Independência",
        fulfillment: "PICKUP",
        confirmed: true,
      });
      await send({
        ifoodOrderId: "fixture-test",
        streetName: "Rua Visconde do Rio Branco",
        streetNumber: "45",
        fulfillment: "IFOOD_DELIVERY",
        isTest: true,
        confirmed: true,
      });
      const scheduled = await send({
        ifoodOrderId: "fixture-4830",
        displayId: "4830",
        streetName: "Rua Anísio Ortiz Monteiro",
        streetNumber: "300",
        neighborhood: "Jardim das Nações",
        scheduledDeliveryAt: new Date(now + 180 * MINUTE).toISOString(),
      });
      expect([unconfirmed.heldReason, scheduled.heldReason]).toEqual(["NO_SHIFT", "SCHEDULED"]);
      await sandbox.call("POST", `${orders}/fixture-4821/disputes`, {
        expiresAt: new Date(now + 61_000).toISOString(),
      });
      await sandbox.call("POST", `${orders}/fixture-4822/disputes`, {});

      const held = await cashier.call<{ id: string; needsDecision: boolean }[]>(
        "GET",
        "/order/held",
      );
      await cashier.call("POST", `/order/held/${unconfirmed.id}/gestor-accepted`);
      const afterAccept = await cashier.call<unknown[]>("GET", "/order/held");
      expect(held.map((order) => order.needsDecision)).toEqual([true, true, true, false]);

      // The negotiations as the console reads them with a shift open: #4821, placed into the
      // shift, names its order there; #4822, still held, names none.
      await cashier.call("POST", "/shift/open");
      const placed = await cashier.call<{ id: string }>(
        "POST",
        `/order/held/${unconfirmed.id}/dispatch`,
      );
      const disputes = await cashier.call<{ orderId: string | null }[]>(
        "GET",
        "/order/disputes/open",
      );
      expect(disputes.map((dispute) => dispute.orderId)).toEqual([placed.id, null]);

      const answers = { heldList: held, heldAfterAccept: afterAccept, openDisputes: disputes };
      for (const [name, answer] of Object.entries(answers)) {
        writeFileSync(join(here, `${name}.json`), `${JSON.stringify(answer, null, 2)}\n`);
      }
    } finally {
      await service.stop();
      rmSync(dataDir, { recursive: true, force: true });
    }
  });
});
