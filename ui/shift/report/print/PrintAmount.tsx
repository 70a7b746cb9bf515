import { formatMoney, formatSignedMoney } from "../../../orders/money/formatMoney";
import { toCents } from "../../../orders/money/parseMoney";

/** An amount on paper; a negative one is underlined, as colour may not print. */
export function PrintAmount({ reais, signed = false }: { reais: number; signed?: boolean }) {
  const text = signed ? formatSignedMoney(reais) : formatMoney(reais);
  return toCents(reais) < 0 ? <span className="sp-neg">{text}</span> : <>{text}</>;
}
