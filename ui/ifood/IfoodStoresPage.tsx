import { PlaceholderPage } from "../frame/PlaceholderPage";

export function IfoodStoresPage() {
  return <PlaceholderPage title="Lojas do iFood" />;
}
