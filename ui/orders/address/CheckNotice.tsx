import { Button } from "../../frame/controls/Button";
import type { AddressCheckHandle } from "./addressTypes";

function WarningBox({ title, text }: { title: string; text: string }) {
  return (
    <div className="check-notice check-notice--warning" role="status">
      <p className="check-notice__title">{title}</p>
      <p>{text}</p>
    </div>
  );
}

/** What the operator should know when the address has no usable place on the map. */
export function CheckNotice({ check }: { check: AddressCheckHandle }) {
  switch (check.state) {
    case "choose":
      return (
        <WarningBox
          title="Nenhum endereço escolhido"
          text="Sem escolha, o pedido fica sem localização no mapa e sem a indicação de pedidos para a mesma rota. Informe a taxa abaixo."
        />
      );
    case "not_found":
      return (
        <WarningBox
          title="Endereço não encontrado no mapa"
          text="O pedido pode ser lançado, mas fica sem a indicação de pedidos para a mesma rota. Informe a taxa abaixo."
        />
      );
    case "unavailable":
      return (
        <div className="check-notice check-notice--danger" role="alert">
          <p>{check.unavailableMessage}</p>
          <Button variant="secondary" size="small" onClick={check.checkNow}>
            Tentar novamente
          </Button>
        </div>
      );
    default:
      return null;
  }
}
