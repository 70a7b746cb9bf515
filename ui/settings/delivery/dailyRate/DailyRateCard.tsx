import { useId, useState } from "react";
import { Button } from "../../../frame/controls/Button";
import { supportTrail } from "../../../frame/supportTrail";
import { MoneyInput } from "../../../orders/money/MoneyInput";
import { api } from "../../../service/api";
import { failureText } from "../../page/failureText";
import { answeredField, patchStoreSetting } from "../storeSetting";
import { dailyRateChanged, dailyRateFromAnswer, dailyRateText, readDailyRate } from "./dailyRate";

export const SAVE_DAILY_RATE_FAILED_TEXT = "Não foi possível salvar a diária padrão.";

type Status = { kind: "saved" } | { kind: "error"; message: string } | null;

/** "Diária padrão da loja": open to cashiers too, who schedule the couriers. */
export function DailyRateCard({ rate }: { rate: number | null }) {
  const titleId = useId();
  const [saved, setSaved] = useState(rate);
  const [text, setText] = useState(() => dailyRateText(rate));
  const [saving, setSaving] = useState(false);
  const [status, setStatus] = useState<Status>(null);

  const save = async () => {
    if (saving) return;
    const reading = readDailyRate(text);
    if (!reading.ok) {
      setStatus({ kind: "error", message: reading.message });
      return;
    }
    supportTrail.tap("Salvar diária padrão");
    setSaving(true);
    setStatus(null);
    try {
      const answer = await patchStoreSetting(api, "defaultDailyRate", reading.rate);
      const now = dailyRateFromAnswer(answeredField(answer, "defaultDailyRate"), reading.rate);
      setSaved(now);
      setText(dailyRateText(now));
      setStatus({ kind: "saved" });
    } catch (error) {
      setStatus({ kind: "error", message: failureText(error, SAVE_DAILY_RATE_FAILED_TEXT) });
    } finally {
      setSaving(false);
    }
  };

  return (
    <section className="card" aria-labelledby={titleId}>
      <h2 id={titleId} className="card__title">
        Diária padrão da loja
      </h2>
      <p className="card__note">
        Vem preenchida ao escalar o motoboy, que pode trocar o valor na hora. Não altera quem já
        está na escala. Sem valor, o motoboy entra sem diária.
      </p>
      <form
        className="settings-row"
        onSubmit={(event) => {
          event.preventDefault();
          void save();
        }}
      >
        <MoneyInput
          ariaLabel="Diária padrão da loja"
          value={text}
          disabled={saving}
          onChange={(next) => {
            setText(next);
            setStatus(null);
          }}
        />
        <Button type="submit" disabled={saving || !dailyRateChanged(text, saved)}>
          {saving ? "Salvando…" : "Salvar"}
        </Button>
      </form>
      {status?.kind === "saved" && <p className="settings-status--success">Diária padrão salva.</p>}
      {status?.kind === "error" && (
        <p className="settings-status--danger" role="alert">
          {status.message}
        </p>
      )}
    </section>
  );
}
