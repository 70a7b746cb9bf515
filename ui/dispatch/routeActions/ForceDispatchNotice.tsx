import "./routeActions.css";
import type { ForceDispatchNoticeContent } from "./forceDispatchConfirm";

/** The courier, the pending cancellations and what to collect, shown before forcing a dispatch. */
export function ForceDispatchNotice({ content }: { content: ForceDispatchNoticeContent }) {
  const { courierLine, cancellationLines, collectionLines } = content;
  return (
    <div className="route-action-notice">
      {courierLine !== null && <p className="route-action-notice__courier">{courierLine}</p>}
      {cancellationLines.length > 0 && (
        <ul className="pending-notice-box">
          {cancellationLines.map((line) => (
            <li key={line}>{line}</li>
          ))}
        </ul>
      )}
      {collectionLines.length > 0 && (
        <ul className="route-action-notice__collection">
          {collectionLines.map((line) => (
            <li key={line.key}>
              {line.text}
              {line.detail !== null && (
                <span className="route-action-notice__detail">{line.detail}</span>
              )}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
