import { useId } from "react";
import { SettingSwitch } from "../switch/SettingSwitch";
import { useSwitchSetting } from "../switch/useSwitchSetting";

export interface RememberCustomersCardProps {
  on: boolean;
  locked: boolean;
}

const TITLE = "Lembrar clientes";

export function RememberCustomersCard({ on: start, locked }: RememberCustomersCardProps) {
  const titleId = useId();
  const { on, busy, flip } = useSwitchSetting("rememberCustomers", start, TITLE);
  return (
    <section className="card" aria-labelledby={titleId}>
      <div className="card__header">
        <h2 id={titleId} className="card__title">
          {TITLE}
        </h2>
        <SettingSwitch label={TITLE} on={on} disabled={locked || busy} onFlip={() => void flip()} />
      </div>
      <p className="card__note">
        Ao lançar um pedido, o telefone de quem já pediu oferece o nome e o endereço do último
        pedido.
      </p>
    </section>
  );
}
