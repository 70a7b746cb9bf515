import { useCallback, useState } from "react";
import { loadDocumentAt } from "../frame/documentNavigation";
import { signOut } from "../service/api";

/** "Sair" of the terms screens: ends the session (revoked on the service) and loads /login. */
export function useLeaveToLogin(): { leaving: boolean; leave: () => void } {
  const [leaving, setLeaving] = useState(false);
  const leave = useCallback(() => {
    setLeaving(true);
    void signOut().then(() => {
      loadDocumentAt("/login");
    });
  }, []);
  return { leaving, leave };
}
