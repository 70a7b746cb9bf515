import { Navigate, Route, Routes } from "react-router-dom";
import { DashboardPage } from "../dispatch/DashboardPage";
import { IfoodOrdersPage } from "../ifood/IfoodOrdersPage";
import { IfoodStoresPage } from "../ifood/IfoodStoresPage";
import { PasswordResetScreen } from "../service/PasswordResetScreen";
import { SignInScreen } from "../service/SignInScreen";
import { SettingsPage } from "../settings/SettingsPage";
import { ReportsPage } from "../shift/ReportsPage";
import { ProtectedLayout } from "./ProtectedLayout";

export function AppRoutes() {
  return (
    <Routes>
      <Route path="/login" element={<SignInScreen />} />
      <Route path="/esqueci-senha" element={<PasswordResetScreen />} />
      <Route element={<ProtectedLayout />}>
        <Route path="/dashboard" element={<DashboardPage />} />
        <Route path="/configuracoes" element={<SettingsPage />} />
        <Route path="/pedidos-ifood" element={<IfoodOrdersPage />} />
        <Route path="/lojas-ifood" element={<IfoodStoresPage />} />
        <Route path="/relatorios" element={<ReportsPage />} />
      </Route>
      <Route path="*" element={<Navigate to="/login" replace />} />
    </Routes>
  );
}
