import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { AppRoot } from "./AppRoot";
import { installGlobalFailureListeners } from "./errorReport";
import { applyModeToDocument } from "./frameHeight";
import { frameMode } from "./mode";
import "./tokens.css";
import "./base.css";

applyModeToDocument(frameMode(), document.documentElement);
installGlobalFailureListeners();

const container = document.getElementById("root");
if (container) {
  createRoot(container).render(
    <StrictMode>
      <AppRoot />
    </StrictMode>,
  );
}
