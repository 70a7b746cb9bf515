import { useId } from "react";
import { Button } from "../../../frame/controls/Button";
import type { FeeBand } from "./feeBands";
import { FeeBandsEditor } from "./FeeBandsEditor";
import { FeeBandsView } from "./FeeBandsView";
import { useFeeBands } from "./useFeeBands";
import "./feeBands.css";

export interface FeeBandsCardProps {
  /** The store's bands as read, in any order. */
  bands: readonly FeeBand[];
  locked: boolean;
}

/** "Taxas de entrega": the saved bands, and for the owner their editor. */
export function FeeBandsCard({ bands, locked }: FeeBandsCardProps) {
  const titleId = useId();
  const { state, dispatch, save } = useFeeBands(bands);
  const editing = !locked && state.edit !== null;
  return (
    <section className="card" aria-labelledby={titleId}>
      <div className="card__header">
        <h2 id={titleId} className="card__title">
          Taxas de entrega
        </h2>
        {!locked && !editing && (
          <div>
            <Button
              variant="outline"
              size="small"
              onClick={() => {
                dispatch({ type: "startEdit" });
              }}
            >
              Editar faixas
            </Button>
          </div>
        )}
      </div>
      {editing && state.edit !== null ? (
        <FeeBandsEditor
          saved={state.saved}
          edit={state.edit}
          saving={state.saving}
          dispatch={dispatch}
          onSave={() => void save()}
        />
      ) : (
        <>
          <FeeBandsView
            bands={state.saved}
            listOpen={state.listOpen}
            locked={locked}
            onToggleList={() => {
              dispatch({ type: "toggleList" });
            }}
          />
          {state.justSaved && <p className="settings-status--success">Faixas salvas.</p>}
        </>
      )}
    </section>
  );
}
