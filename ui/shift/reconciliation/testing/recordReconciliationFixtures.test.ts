/// <reference types="node" />
// Records the reconciliation fixtures from a real service. Skipped in the ordinary suite; to record
// again (after `make build`, or with ZUMBRA_SERVICE_BINARY pointing at a built zumbra-service):
//   ZUMBRA_RECORD_FIXTURES=1 npx vitest run shift/reconciliation/testing/recordReconciliationFixtures.test.ts
// then `npx prettier --write shift/reconciliation/testing/*.json`.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { startRecordingService } from "../../report/testing/serviceProcess";
import { playReconciliationEvening } from "./playReconciliationEvening";

const here = dirname(fileURLToPath(import.meta.url));
const binary =
  process.env.ZUMBRA_SERVICE_BINARY ??
  resolve(here, "../../../..", process.env.BUILD_DIR ?? "build", "service", "zumbra-service");

const displayIds = (list: unknown) =>
  (list as { displayId: string | null }[]).map((entry) => entry.displayId);

describe.runIf(process.env.ZUMBRA_RECORD_FIXTURES === "1")(
  "recording the reconciliation fixtures",
  () => {
    it("plays the evening through the service and keeps the shift's reads", async () => {
      const dataDir = mkdtempSync(join(tmpdir(), "zumbra-reconciliation-fixtures-"));
      const sandboxToken = "reconciliation-fixtures-sandbox-token";
      const service = await startRecordingService(binary, dataDir, sandboxToken);
      try {
        const evening = await playReconciliationEvening(service, sandboxToken);
        // What the evening's comment tells, as the service saw it.
        expect(displayIds(evening.during.pendingCancellations)).toEqual(["M10", "M11"]);
        expect(displayIds(evening.settled.missingFees)).toEqual([]);
        for (const [name, answers] of Object.entries(evening)) {
          writeFileSync(join(here, `${name}.json`), `${JSON.stringify(answers, null, 2)}\n`);
        }
      } finally {
        await service.stop();
        rmSync(dataDir, { recursive: true, force: true });
      }
    }, 60_000);
  },
);
