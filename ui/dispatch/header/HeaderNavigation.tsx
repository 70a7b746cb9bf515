import { useNavigate } from "react-router-dom";
import { IconButton } from "../../frame/controls/IconButton";
import { IfoodOrdersIcon, RefreshIcon, ReportsIcon, StoresIcon } from "./icons";
import { SettingsButton } from "./SettingsButton";

export interface HeaderNavigationProps {
  refreshing: boolean;
  onRefresh: () => void;
}

/** The refresh button and the icons to the other pages, in the header's order. */
export function HeaderNavigation({ refreshing, onRefresh }: HeaderNavigationProps) {
  const navigate = useNavigate();
  return (
    <nav className="dashboard-header__nav" aria-label="Outras telas">
      <IconButton
        label="Atualizar"
        size="header"
        icon={<RefreshIcon spinning={refreshing} />}
        disabled={refreshing}
        onClick={onRefresh}
      />
      <IconButton
        label="Relatórios"
        size="header"
        icon={<ReportsIcon />}
        onClick={() => void navigate("/relatorios")}
      />
      <IconButton
        label="Pedidos iFood"
        size="header"
        icon={<IfoodOrdersIcon />}
        onClick={() => void navigate("/pedidos-ifood")}
      />
      <IconButton
        label="Lojas do iFood"
        size="header"
        icon={<StoresIcon />}
        onClick={() => void navigate("/lojas-ifood")}
      />
      <SettingsButton />
    </nav>
  );
}
