import { PlaceholderPage } from "../frame/PlaceholderPage";

export function IfoodOrdersPage() {
  return <PlaceholderPage title="Pedidos iFood" />;
}
