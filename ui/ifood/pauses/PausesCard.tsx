import { useSyncExternalStore } from "react";
import { IfoodNoticeBox } from "../errors/IfoodNoticeBox";
import type { IfoodErrorNotice } from "../errors/ifoodErrorNotice";
import { listedPauses } from "./pause";
import { PauseFormFields } from "./PauseFormFields";
import { PauseList } from "./PauseList";
import type { PauseSync } from "./pauseSync";
import { usePauseActions } from "./usePauseActions";
import "./pauses.css";

export interface PausesCardProps {
  merchantId: string;
  storeName: string;
  sync: PauseSync;
  clock: number;
  /** Owners and cashiers create and end pauses; others see the list. */
  canManage: boolean;
  /** Why the page could not read this store's pauses. */
  loadNotice: IfoodErrorNotice | null;
  onReload: () => void;
}

/** "Pausas": create, replace and end the store's pauses, and the pauses iFood holds. */
export function PausesCard(props: PausesCardProps) {
  const { merchantId, sync, clock, canManage, loadNotice, onReload } = props;
  const actions = usePauseActions(props);
  // Drawn again at every change of the store's pauses, running marks included.
  useSyncExternalStore(sync.subscribe, sync.getVersion);
  const view = sync.view(merchantId, clock);
  const listed = listedPauses(view.pauses ?? [], clock);
  const busy = sync.isBusy(merchantId);
  return (
    <section className="card" aria-label="Pausas">
      <h2 className="card__title">Pausas</h2>
      {canManage && (
        <PauseFormFields
          form={actions.form}
          onChange={actions.setForm}
          creating={sync.isCreating(merchantId)}
          hasActive={listed.some((entry) => entry.active)}
          hasScheduled={listed.some((entry) => !entry.active)}
          onCreate={() => {
            void actions.create();
          }}
        />
      )}
      {actions.notice !== null ? (
        <IfoodNoticeBox notice={actions.notice} />
      ) : (
        actions.success !== null && (
          <div role="status">
            <p className="stores-tone--success">{actions.success.line}</p>
            {actions.success.second !== undefined && (
              <p className="stores-muted">{actions.success.second}</p>
            )}
          </div>
        )
      )}
      {canManage && <hr className="stores-separator" />}
      <p className="stores-subtitle">Pausas ativas e agendadas</p>
      {loadNotice !== null ? (
        <IfoodNoticeBox notice={loadNotice} onRetry={onReload} />
      ) : view.pauses === null ? (
        <p className="stores-muted">Carregando…</p>
      ) : (
        <PauseList
          listed={listed}
          canManage={canManage}
          busy={busy}
          isEnding={(pauseId) => sync.isRemoving(merchantId, pauseId)}
          onEnd={(pause) => {
            void actions.end(pause);
          }}
        />
      )}
    </section>
  );
}
