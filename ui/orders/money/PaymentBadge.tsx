import { useEffect, useRef, useState } from "react";
import {
  nextChangePanelState,
  type ChangePanelEvent,
  type ChangePanelState,
} from "./changePanelState";
import {
  changeBreakdown,
  changeLabel,
  collectText,
  isCashPayment,
  type ChangeRow,
  type PaymentFields,
} from "./paymentTexts";
import "./money.css";

function ChangePill({ label, rows }: { label: string; rows: ChangeRow[] }) {
  const [panel, setPanel] = useState<ChangePanelState>("closed");
  const pill = useRef<HTMLButtonElement>(null);
  const send = (event: ChangePanelEvent) => {
    setPanel((state) => nextChangePanelState(state, event));
  };

  useEffect(() => {
    if (panel !== "click") return;
    const onDocumentClick = (event: MouseEvent) => {
      if (pill.current && !pill.current.contains(event.target as Node)) send("outsideClick");
    };
    document.addEventListener("click", onDocumentClick);
    return () => {
      document.removeEventListener("click", onDocumentClick);
    };
  }, [panel]);

  return (
    <span className="payment-change">
      <button
        ref={pill}
        type="button"
        className="payment-pill payment-pill--change"
        aria-expanded={panel !== "closed"}
        onMouseEnter={() => {
          send("enter");
        }}
        onMouseLeave={() => {
          send("leave");
        }}
        onClick={(event) => {
          // The card under the pill must not take this click as its own.
          event.stopPropagation();
          send("click");
        }}
      >
        {label}
      </button>
      {panel !== "closed" && (
        <span className="payment-change__panel" role="tooltip">
          {rows.map((row) => (
            <span key={row.label} className="payment-change__row">
              <span>{row.label}</span>
              <strong>{row.value}</strong>
            </span>
          ))}
        </span>
      )}
    </span>
  );
}

/** What to collect at the door, and whether the courier needs change. Nothing when there is nothing to collect. */
export function PaymentBadge({ order }: { order: PaymentFields }) {
  const collect = collectText(order);
  if (collect === null) return null;
  const change = changeLabel(order);
  const rows = changeBreakdown(order);
  return (
    <span className="payment-badge">
      <span
        className={`payment-pill ${isCashPayment(order.paymentMethod) ? "payment-pill--cash" : "payment-pill--card"}`}
      >
        {collect}
      </span>
      {change !== null &&
        (rows === null ? (
          <span className="payment-pill payment-pill--no-change">{change}</span>
        ) : (
          <ChangePill label={change} rows={rows} />
        ))}
    </span>
  );
}
