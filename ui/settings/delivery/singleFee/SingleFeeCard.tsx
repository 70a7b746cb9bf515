import { useId } from "react";
import { SettingSwitch } from "../switch/SettingSwitch";
import { useSwitchSetting } from "../switch/useSwitchSetting";

export interface SingleFeeCardProps {
  /** What the store has; on until the store is read. */
  on: boolean;
  locked: boolean;
}

const TITLE = "Taxa única em pedidos agrupados";

export function SingleFeeCard({ on: start, locked }: SingleFeeCardProps) {
  const titleId = useId();
  const { on, busy, flip } = useSwitchSetting("singleFeeForGroupedOrders", start, TITLE);
  return (
    <section className="card" aria-labelledby={titleId}>
      <div className="card__header">
        <h2 id={titleId} className="card__title">
          {TITLE}
        </h2>
        <SettingSwitch label={TITLE} on={on} disabled={locked || busy} onFlip={() => void flip()} />
      </div>
      <p className="card__note">
        Ligado: em pedidos agrupados no mesmo endereço, o motoboy recebe uma única taxa e os demais
        ficam isentos. Desligado: cada pedido tem a própria taxa.
      </p>
    </section>
  );
}
