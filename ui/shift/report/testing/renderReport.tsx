import { render } from "@testing-library/react";
import { useState } from "react";
import { vi } from "vitest";
import { jsonResponse, stubFetch, tokenWithClaims, type FetchHandler } from "../../../test/http";
import { readyPeriod, type ReportPeriod } from "../reportPeriod";
import type { ShiftReport } from "../reportRecords";
import { ShiftReportDialog } from "../ShiftReportDialog";

// The report dialog over a stubbed network, held by a caller that keeps the open courier.

/** Closed on 31 January 2025 at 23:40, local time. */
export const januaryPeriod = readyPeriod(
  new Date(2025, 0, 31, 18, 0).toISOString(),
  new Date(2025, 0, 31, 23, 40).toISOString(),
);

export function signIn() {
  window.sessionStorage.setItem("token", tokenWithClaims({ sub: "u1", role: "CASHIER" }));
  window.sessionStorage.setItem("refreshToken", "refresh-1");
}

/** A store called "Pizzaria Boa/Centro"; other paths answer what `other` says, else 404. */
export function storeNetwork(other?: FetchHandler) {
  return stubFetch((request) => {
    if (request.path === "/store/me") return jsonResponse(200, { name: "Pizzaria Boa/Centro" });
    return other?.(request) ?? jsonResponse(404, { message: "Não encontrado." });
  });
}

function Caller({ report, period }: { report: ShiftReport; period: ReportPeriod }) {
  const [expanded, setExpanded] = useState<string | null>(null);
  const [open, setOpen] = useState(true);
  if (!open) return <p>Relatório fechado</p>;
  return (
    <ShiftReportDialog
      report={report}
      period={period}
      expandedCourierId={expanded}
      onExpandedCourierChange={setExpanded}
      onClose={() => {
        setOpen(false);
      }}
    />
  );
}

export function renderReport(report: ShiftReport, period: ReportPeriod = januaryPeriod) {
  const print = vi.spyOn(window, "print").mockImplementation(() => undefined);
  return { ...render(<Caller report={report} period={period} />), print };
}
