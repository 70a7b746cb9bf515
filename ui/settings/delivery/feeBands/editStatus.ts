// What the editor says under its rows and whether "Salvar faixas" may be pressed.
import { bandChanges, checkRows, type BandChange, type BandRow } from "./bandRows";
import type { FeeBand } from "./feeBands";

export const NO_CHANGE_TEXT = "Nenhuma alteração.";

export type EditStatus =
  | { kind: "invalid"; message: string | null }
  | { kind: "unchanged" }
  | { kind: "ready"; bands: FeeBand[]; changes: BandChange[] };

export function editStatus(
  saved: readonly FeeBand[],
  rows: readonly BandRow[],
  attempted: boolean,
): EditStatus {
  const check = checkRows(rows);
  if (!check.valid) return { kind: "invalid", message: attempted ? check.message : null };
  const changes = bandChanges(saved, check.bands);
  return changes.length === 0
    ? { kind: "unchanged" }
    : { kind: "ready", bands: check.bands, changes };
}
