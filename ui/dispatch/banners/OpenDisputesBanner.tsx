import { usePageClock } from "../data/usePageClock";
import { DISPUTE_CLOCK_MS, disputeDeadline, disputeTitle, type OpenDispute } from "./disputes";
import { useOpenDisputes } from "./useOpenDisputes";

function DisputeLine({ dispute, now }: { dispute: OpenDispute; now: number }) {
  const deadline = disputeDeadline(dispute, now);
  return (
    <li>
      <strong>{disputeTitle(dispute)}</strong> — responda no Gestor de Pedidos
      {deadline.kind === "expired" && <strong className="banner__danger">{deadline.text}</strong>}
      {deadline.kind === "running" && (
        <>
          {" · "}
          <strong className={deadline.urgent ? "banner__danger" : "banner__warning"}>
            {deadline.text}
          </strong>
        </>
      )}
    </li>
  );
}

function DisputeLines({ disputes }: { disputes: OpenDispute[] }) {
  // The clock ticks only while some deadline is shown.
  const now = usePageClock(DISPUTE_CLOCK_MS);
  return (
    <ul className="banner__lines">
      {disputes.map((dispute) => (
        <DisputeLine key={dispute.id} dispute={dispute} now={now} />
      ))}
    </ul>
  );
}

/** A warning strip with one line per open iFood negotiation; nothing when there is none. */
export function OpenDisputesBanner() {
  const disputes = useOpenDisputes();
  if (disputes.length === 0) return null;
  return (
    <div className="banner banner--warning" role="status">
      <DisputeLines disputes={disputes} />
    </div>
  );
}
