import { PlaceholderPage } from "../frame/PlaceholderPage";

export function SettingsPage() {
  return <PlaceholderPage title="Configurações" />;
}
