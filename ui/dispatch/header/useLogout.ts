import { useCallback, useState } from "react";
import { useConfirm } from "../../frame/confirm/ConfirmProvider";
import { loadDocumentAt } from "../../frame/documentNavigation";
import { signOut } from "../../service/api";
import { closeRealtimeChannel } from "../../service/realtime";

/** "Sair": asks first, then closes the channel, ends the session and loads the sign-in page. */
export function useLogout(): { leaving: boolean; logout: () => Promise<void> } {
  const confirm = useConfirm();
  const [leaving, setLeaving] = useState(false);
  const logout = useCallback(async () => {
    const yes = await confirm({ title: "Sair do painel?", confirmLabel: "Sair", risk: "routine" });
    if (!yes) return;
    setLeaving(true);
    closeRealtimeChannel();
    await signOut();
    loadDocumentAt("/login");
  }, [confirm]);
  return { leaving, logout };
}
