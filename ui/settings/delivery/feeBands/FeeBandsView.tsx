import { Button } from "../../../frame/controls/Button";
import { formatMoney } from "../../../orders/money/formatMoney";
import { bandLimitText, NO_BANDS_TEXT, OWNER_ONLY_BANDS_TEXT, type FeeBand } from "./feeBands";

export interface FeeBandsViewProps {
  bands: readonly FeeBand[];
  listOpen: boolean;
  onToggleList: () => void;
  locked: boolean;
}

/** The saved bands, behind a toggle. */
export function FeeBandsView({ bands, listOpen, onToggleList, locked }: FeeBandsViewProps) {
  return (
    <>
      {bands.length === 0 ? (
        <p className="settings-status--warning">{NO_BANDS_TEXT}</p>
      ) : (
        <>
          <div>
            <Button
              variant="secondary"
              size="small"
              aria-expanded={listOpen}
              onClick={onToggleList}
            >
              {listOpen ? "Ocultar faixas" : `Ver faixas (${bands.length})`}
            </Button>
          </div>
          {listOpen && (
            <ul className="settings-list" aria-label="Faixas de taxa">
              {bands.map((band, index) => (
                <li key={`${band.maxKm}-${index}`}>
                  <span>{bandLimitText(band.maxKm)}</span>
                  <span className={locked ? "settings-muted" : undefined}>
                    {formatMoney(band.price)}
                  </span>
                </li>
              ))}
            </ul>
          )}
        </>
      )}
      {locked && <p className="card__note">{OWNER_ONLY_BANDS_TEXT}</p>}
    </>
  );
}
