import { Button } from "../../frame/controls/Button";
import { LogOutIcon } from "../../frame/controls/icons";
import { useLogout } from "./useLogout";
import type { Viewer } from "./useViewer";

export interface ViewerAndLogoutProps {
  viewer: Viewer;
  /** The pre-open screen always shows both; the console hides them on narrow windows. */
  alwaysShown?: boolean;
}

/** The signed-in user's name and role, then "Sair". */
export function ViewerAndLogout({ viewer, alwaysShown = false }: ViewerAndLogoutProps) {
  const { leaving, logout } = useLogout();
  const tooltip = [viewer.name, viewer.roleLabel].filter((part) => part !== null).join(" · ");
  const responsive = alwaysShown ? "" : " dashboard-viewer--responsive";
  return (
    <div className="dashboard-header__viewer-group">
      {(viewer.name !== null || viewer.roleLabel !== null) && (
        <span className={`dashboard-viewer${responsive}`} title={tooltip}>
          {viewer.name !== null && <span className="dashboard-viewer__name">{viewer.name}</span>}
          {viewer.roleLabel !== null && (
            <span
              className={
                viewer.name !== null
                  ? "dashboard-viewer__role dashboard-viewer__role--with-name"
                  : "dashboard-viewer__role"
              }
            >
              {viewer.roleLabel}
            </span>
          )}
        </span>
      )}
      <Button
        variant="secondary"
        size="small"
        icon={<LogOutIcon size={16} />}
        loading={leaving}
        onClick={() => void logout()}
      >
        Sair
      </Button>
    </div>
  );
}
