import { useState } from "react";
import { supportTrail } from "../../../frame/supportTrail";
import { api } from "../../../service/api";
import { answeredField, patchStoreSetting } from "../storeSetting";

type SwitchField = "singleFeeForGroupedOrders" | "rememberCustomers";

/**
 * A store switch that flips at once and sends the new value. A refusal flips it back without a
 * word: what it shows is always what the service accepted.
 */
export function useSwitchSetting(field: SwitchField, start: boolean, trailLabel: string) {
  const [on, setOn] = useState(start);
  const [busy, setBusy] = useState(false);

  const flip = async () => {
    if (busy) return;
    const before = on;
    const next = !on;
    supportTrail.tap(trailLabel);
    setOn(next);
    setBusy(true);
    try {
      const answered = answeredField(await patchStoreSetting(api, field, next), field);
      setOn(typeof answered === "boolean" ? answered : next);
    } catch {
      setOn(before);
    } finally {
      setBusy(false);
    }
  };

  return { on, busy, flip };
}
