/// <reference types="node" />
// Records the report fixtures from a real service. Skipped in the ordinary suite; to record again
// (after `make build`, or with ZUMBRA_SERVICE_BINARY pointing at a built zumbra-service):
//   ZUMBRA_RECORD_FIXTURES=1 npx vitest run shift/report/testing/recordReportFixtures.test.ts
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { playEvening } from "./playEvening";
import { startRecordingService } from "./serviceProcess";

const here = dirname(fileURLToPath(import.meta.url));
const binary =
  process.env.ZUMBRA_SERVICE_BINARY ??
  resolve(here, "../../../..", process.env.BUILD_DIR ?? "build", "service", "zumbra-service");

interface Courier {
  name: string;
  total: number;
  missingFeeCount: number;
  totalIsPartial: boolean;
}

function totals(report: unknown) {
  return (report as Courier[]).map(({ name, total, missingFeeCount, totalIsPartial }) => ({
    name,
    total,
    missingFeeCount,
    totalIsPartial,
  }));
}

describe.runIf(process.env.ZUMBRA_RECORD_FIXTURES === "1")("recording the report fixtures", () => {
  it("plays the evening through the service and keeps its answers", async () => {
    const dataDir = mkdtempSync(join(tmpdir(), "zumbra-report-fixtures-"));
    const sandboxToken = "report-fixtures-sandbox-token";
    const service = await startRecordingService(binary, dataDir, sandboxToken);
    try {
      const answers = await playEvening(service, sandboxToken);
      // The figures worked out by hand in playEvening's comment.
      expect(totals(answers.openShiftReport)).toEqual([
        { name: "Ana Souza", total: 81, missingFeeCount: 1, totalIsPartial: true },
        { name: "Bruno Lima", total: 75, missingFeeCount: 0, totalIsPartial: false },
        { name: "Carla Dias", total: -28, missingFeeCount: 0, totalIsPartial: true },
      ]);
      expect(totals(answers.closeAnswer)).toEqual([
        { name: "Ana Souza", total: 90, missingFeeCount: 0, totalIsPartial: false },
        { name: "Bruno Lima", total: 75, missingFeeCount: 0, totalIsPartial: false },
        { name: "Carla Dias", total: -28, missingFeeCount: 0, totalIsPartial: true },
      ]);
      expect(answers.closedReport).toEqual(answers.closeAnswer);
      for (const [name, answer] of Object.entries(answers)) {
        writeFileSync(join(here, `${name}.json`), `${JSON.stringify(answer, null, 2)}\n`);
      }
    } finally {
      await service.stop();
      rmSync(dataDir, { recursive: true, force: true });
    }
  });
});
