import { Button } from "../../frame/controls/Button";
import { knownCustomerText, type KnownCustomer } from "./knownCustomer";

export interface KnownCustomerOfferProps {
  customer: KnownCustomer;
  onUse: () => void;
}

/** "Cliente conhecido: …" with the button that fills what is still blank. */
export function KnownCustomerOffer({ customer, onUse }: KnownCustomerOfferProps) {
  return (
    <div className="order-entry__offer" role="status">
      <span className="order-entry__offer-text">{knownCustomerText(customer)}</span>
      <Button variant="outline" size="small" onClick={onUse}>
        Usar dados
      </Button>
    </div>
  );
}
