import type { ReactNode } from "react";
import { Button } from "../../frame/controls/Button";
import { IfoodNoticeBox } from "../errors/IfoodNoticeBox";
import { DayEditor } from "./DayEditor";
import { useOpeningHours } from "./useOpeningHours";
import { DAY_CODES, weekChanges, weekProblem } from "./weekHours";
import { WeekRows } from "./WeekRows";
import "./hours.css";

export interface OpeningHoursCardProps {
  merchantId: string;
  storeName: string;
  /** Only the owner replaces the week. */
  canEdit: boolean;
  /** iFood no longer knows the store: the page reads its list again. */
  onStoreGone: () => void;
}

/** "Horário de funcionamento": the week iFood holds, and the owner's editor that replaces it. */
export function OpeningHoursCard({
  merchantId,
  storeName,
  canEdit,
  onStoreGone,
}: OpeningHoursCardProps) {
  const hours = useOpeningHours(merchantId, storeName, onStoreGone);
  const { saved, edited, saving } = hours;
  const editing = edited !== null && saved.kind === "ready";
  return (
    <section className="card" aria-label="Horário de funcionamento">
      <div className="card__header">
        <h2 className="card__title">Horário de funcionamento</h2>
        {canEdit && saved.kind === "ready" && !editing && (
          <Button variant="secondary" size="small" onClick={hours.startEditing}>
            Editar horário
          </Button>
        )}
      </div>
      {saved.kind === "loading" && <p className="stores-muted">Carregando…</p>}
      {saved.kind === "error" && <IfoodNoticeBox notice={saved.notice} onRetry={hours.retry} />}
      {saved.kind === "ready" && !editing && (
        <>
          <WeekRows week={saved.week} />
          {!canEdit && (
            <p className="stores-muted">
              Somente o proprietário altera o horário de funcionamento.
            </p>
          )}
          {hours.lastResult !== null && (
            <div role="status">
              <p className="stores-tone--success">{hours.lastResult.line}</p>
              {hours.lastResult.second !== undefined && (
                <p className="stores-muted">{hours.lastResult.second}</p>
              )}
            </div>
          )}
        </>
      )}
      {editing && (
        <div className="hours-editor">
          {DAY_CODES.map((day) => (
            <DayEditor
              key={day}
              day={day}
              week={edited}
              disabled={saving}
              onChange={hours.setEdited}
            />
          ))}
          <EditorFooter
            problem={hours.attempted ? weekProblem(edited) : null}
            unchanged={weekChanges(saved.week, edited).length === 0}
            saving={saving}
            onSave={() => {
              void hours.save();
            }}
            onCancel={hours.cancel}
          >
            {hours.saveNotice !== null && <IfoodNoticeBox notice={hours.saveNotice} />}
          </EditorFooter>
        </div>
      )}
    </section>
  );
}

interface EditorFooterProps {
  problem: string | null;
  unchanged: boolean;
  saving: boolean;
  onSave: () => void;
  onCancel: () => void;
  children: ReactNode;
}

function EditorFooter({
  problem,
  unchanged,
  saving,
  onSave,
  onCancel,
  children,
}: EditorFooterProps) {
  return (
    <>
      {problem !== null && (
        <p className="stores-tone--danger" role="alert">
          {problem}
        </p>
      )}
      {unchanged && <p className="stores-muted">Nenhuma alteração.</p>}
      {children}
      <div className="hours-editor__actions">
        <Button size="small" disabled={saving || unchanged} onClick={onSave}>
          {saving ? "Salvando…" : "Salvar horário"}
        </Button>
        <Button variant="secondary" size="small" disabled={saving} onClick={onCancel}>
          Cancelar
        </Button>
      </div>
    </>
  );
}
