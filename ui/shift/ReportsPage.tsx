import { PlaceholderPage } from "../frame/PlaceholderPage";

export function ReportsPage() {
  return <PlaceholderPage title="Relatórios" />;
}
