import { Button } from "../../../frame/controls/Button";
import type { CardHint } from "../../grouping/cardHints";
import { keepFromCard } from "./keepFromCard";

/** Under a single card: orders at the same place or maybe at the same address, and "Agrupar". */
export function NearbyHint({ hint, onGroup }: { hint: CardHint; onGroup: () => void }) {
  return (
    <div className="nearby-hint" onClick={keepFromCard}>
      <div className="nearby-hint__texts">
        {hint.near !== null && <span className="nearby-hint__near">{hint.near}</span>}
        {hint.sameAddressLines.length > 0 && (
          <div className="nearby-hint__maybe">
            <span className="nearby-hint__maybe-title">Pode ser o mesmo endereço</span>
            <ul>
              {hint.sameAddressLines.map((line) => (
                <li key={line}>{line}</li>
              ))}
              {hint.sameAddressMore !== null && <li>{hint.sameAddressMore}</li>}
            </ul>
          </div>
        )}
      </div>
      <Button variant="outline" size="small" onClick={onGroup}>
        Agrupar
      </Button>
    </div>
  );
}
