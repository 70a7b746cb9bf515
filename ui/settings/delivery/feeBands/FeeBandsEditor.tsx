import { Button } from "../../../frame/controls/Button";
import { lowerBoundText } from "./bandRows";
import { editStatus, NO_CHANGE_TEXT } from "./editStatus";
import { NO_BANDS_TEXT, type FeeBand } from "./feeBands";
import type { BandsEdit, FeeBandsAction } from "./feeBandsState";
import { BandRowFields } from "./BandRowFields";

export interface FeeBandsEditorProps {
  saved: readonly FeeBand[];
  edit: BandsEdit;
  saving: boolean;
  dispatch: (action: FeeBandsAction) => void;
  onSave: () => void;
}

export function FeeBandsEditor({ saved, edit, saving, dispatch, onSave }: FeeBandsEditorProps) {
  const status = editStatus(saved, edit.rows, edit.attempted);
  return (
    <>
      {edit.rows.length === 0 ? (
        <p className="settings-status--warning">{NO_BANDS_TEXT}</p>
      ) : (
        <ol className="fee-band-rows">
          {edit.rows.map((row, index) => (
            <BandRowFields
              key={row.key}
              row={row}
              position={index + 1}
              lowerBound={lowerBoundText(edit.rows, index)}
              disabled={saving}
              onKm={(text) => {
                dispatch({ type: "setKm", key: row.key, text });
              }}
              onPrice={(text) => {
                dispatch({ type: "setPrice", key: row.key, text });
              }}
              onRemove={() => {
                dispatch({ type: "removeRow", key: row.key });
              }}
            />
          ))}
        </ol>
      )}
      <div>
        <Button
          variant="secondary"
          size="small"
          disabled={saving}
          onClick={() => {
            dispatch({ type: "addRow" });
          }}
        >
          + Adicionar faixa
        </Button>
      </div>
      {status.kind === "invalid" && status.message !== null && (
        <p className="settings-status--danger" role="alert">
          {status.message}
        </p>
      )}
      {status.kind === "unchanged" && <p className="card__note">{NO_CHANGE_TEXT}</p>}
      {edit.saveError !== null && (
        <p className="settings-status--danger" role="alert">
          {edit.saveError}
        </p>
      )}
      <div className="settings-row">
        <Button
          variant="secondary"
          disabled={saving}
          onClick={() => {
            dispatch({ type: "cancelEdit" });
          }}
        >
          Cancelar
        </Button>
        <Button disabled={saving || status.kind === "unchanged"} onClick={onSave}>
          {saving ? "Salvando…" : "Salvar faixas"}
        </Button>
      </div>
    </>
  );
}
