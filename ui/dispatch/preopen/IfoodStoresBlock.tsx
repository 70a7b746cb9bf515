import type { IfoodPillState } from "../header/ifoodStatus";
import { IFOOD_UNAVAILABLE_TEXT } from "../header/ifoodStatus";
import { IfoodHoursLink, IfoodStoresList } from "../header/IfoodStoresList";

/** "Lojas do iFood" under the pre-open blocks; hidden when the store has no iFood store. */
export function IfoodStoresBlock({
  state,
  connected,
}: {
  state: IfoodPillState;
  connected: boolean;
}) {
  if (state.kind === "ready" && state.stores.length === 0) return null;
  return (
    <section className="preopen-block preopen-block--wide" aria-label="Lojas do iFood">
      <h2 className="preopen-block__title">Lojas do iFood</h2>
      {state.kind === "loading" && (
        <p className="preopen-muted">{connected ? "Carregando…" : "Sem conexão com o servidor."}</p>
      )}
      {state.kind === "unavailable" && <p className="preopen-error">{IFOOD_UNAVAILABLE_TEXT}</p>}
      {state.kind === "ready" && <IfoodStoresList stores={state.stores} />}
      <IfoodHoursLink />
    </section>
  );
}
