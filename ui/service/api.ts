import { buildSettings } from "../frame/config";
import { loadDocumentAt } from "../frame/documentNavigation";
import { supportTrail } from "../frame/supportTrail";
import { createApiClient } from "./apiClient";
import { sessionStore } from "./session";

const pageClient = createApiClient({
  baseUrl: buildSettings.apiBaseUrl,
  store: sessionStore(),
  loadPage: loadDocumentAt,
  recordFailure: (method, path, status) => {
    supportTrail.apiError(method, path, status);
  },
});

export const {
  api,
  refreshAccessToken,
  signOut,
  clearStaleSession,
  changePassword,
  revokeRefreshToken,
} = pageClient;
