import { useState } from "react";
import { Link } from "react-router-dom";
import { IfoodOrdersByDay } from "../ifood/byDay/IfoodOrdersByDay";
import { ClosedShiftsTab } from "./reports/ClosedShiftsTab";
import { useClosedShifts } from "./reports/useClosedShifts";
import "./reports/reportsPage.css";

type Tab = "shifts" | "ifood";

const TABS: { key: Tab; label: string }[] = [
  { key: "shifts", label: "Turnos fechados" },
  { key: "ifood", label: "Recebidos do iFood" },
];

/** /relatorios: closed shifts month by month, and the iFood orders of a day. */
export function ReportsPage() {
  const [tab, setTab] = useState<Tab>("shifts");
  // Kept while the other tab is shown, so coming back finds the same month.
  const closed = useClosedShifts();
  return (
    <div className="full-screen reports-page">
      <header className="reports-header">
        <h1 className="reports-header__title">Relatórios</h1>
        {tab === "shifts" && closed.loading && (
          <span className="reports-header__status">Atualizando…</span>
        )}
        <Link className="reports-header__back" to="/dashboard">
          Voltar ao painel
        </Link>
      </header>
      <main className="reports-body">
        <div className="reports-tabs" role="tablist">
          {TABS.map(({ key, label }) => (
            <button
              key={key}
              type="button"
              role="tab"
              className="reports-tabs__tab"
              aria-selected={tab === key}
              onClick={() => {
                setTab(key);
              }}
            >
              {label}
            </button>
          ))}
        </div>
        <div role="tabpanel" aria-label={tab === "shifts" ? TABS[0]?.label : TABS[1]?.label}>
          {tab === "shifts" ? <ClosedShiftsTab closed={closed} /> : <IfoodOrdersByDay />}
        </div>
      </main>
    </div>
  );
}
