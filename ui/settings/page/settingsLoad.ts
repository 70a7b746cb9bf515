// The page's load state: the page shows nothing but "Carregando…" while a load runs.
import { failureText } from "./failureText";
import type { SettingsData } from "./settingsData";

export const LOAD_FAILED_TEXT = "Não foi possível carregar as configurações.";

export interface SettingsLoadState {
  loading: boolean;
  error: string | null;
  /** Null until a load succeeds, and again after a failed one: no card shows a stale store. */
  data: SettingsData | null;
}

export const FIRST_LOAD: SettingsLoadState = { loading: true, error: null, data: null };

export function loadStarted(state: SettingsLoadState): SettingsLoadState {
  return { ...state, loading: true, error: null };
}

export function loadSucceeded(data: SettingsData): SettingsLoadState {
  return { loading: false, error: null, data };
}

export function loadFailed(error: unknown): SettingsLoadState {
  return { loading: false, error: failureText(error, LOAD_FAILED_TEXT), data: null };
}
