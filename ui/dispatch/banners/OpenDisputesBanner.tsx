import { usePageClock } from "../data/usePageClock";
import {
  deadlinesKey,
  DISPUTE_CLOCK_MS,
  disputeDeadline,
  disputeTitle,
  hasDeadline,
  type OpenDispute,
} from "./disputes";
import { useOpenDisputes } from "./useOpenDisputes";

function DisputeLine({ dispute, now }: { dispute: OpenDispute; now: number | null }) {
  const deadline = now === null ? null : disputeDeadline(dispute, now);
  return (
    <li>
      <strong>{disputeTitle(dispute)}</strong>
      {" — responda no Gestor de Pedidos"}
      {deadline?.kind === "expired" && <strong className="banner__danger">{deadline.text}</strong>}
      {deadline?.kind === "running" && (
        <>
          {" "}
          <strong className={deadline.urgent ? "banner__danger" : "banner__warning"}>
            {deadline.text}
          </strong>
        </>
      )}
    </li>
  );
}

function DisputeLines({ disputes, now }: { disputes: readonly OpenDispute[]; now: number | null }) {
  return (
    <ul className="banner__lines">
      {disputes.map((dispute, index) => (
        <DisputeLine key={`${String(index)}-${dispute.id}`} dispute={dispute} now={now} />
      ))}
    </ul>
  );
}

/** Lines with deadlines, counted down by a 10 s clock that starts afresh with each list. */
function CountedDisputeLines({ disputes }: { disputes: readonly OpenDispute[] }) {
  const now = usePageClock(DISPUTE_CLOCK_MS);
  return <DisputeLines disputes={disputes} now={now} />;
}

/** A warning strip with one line per open iFood negotiation; nothing when there is none. */
export function OpenDisputesBanner() {
  const disputes = useOpenDisputes();
  if (disputes.length === 0) return null;
  return (
    <div className="banner banner--warning" role="status">
      {hasDeadline(disputes) ? (
        <CountedDisputeLines key={deadlinesKey(disputes)} disputes={disputes} />
      ) : (
        <DisputeLines disputes={disputes} now={null} />
      )}
    </div>
  );
}
