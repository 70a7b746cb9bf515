import { createContext, use } from "react";

/** What the rest of the UI may know and do about updates. */
export interface UpdateStatus {
  /** Null in the window until the shell has told it. */
  runningVersion: string | null;
  /** The result of the last check, for the version's tooltip. */
  versionDetail: string | null;
  /** The version "Atualizar agora" would install. */
  availableVersion: string | null;
  /** Asks the user, then installs the available version. */
  installNow: () => Promise<void>;
}

export const UpdateContext = createContext<UpdateStatus>({
  runningVersion: null,
  versionDetail: null,
  availableVersion: null,
  installNow: () => Promise.resolve(),
});

export function useUpdateStatus(): UpdateStatus {
  return use(UpdateContext);
}
