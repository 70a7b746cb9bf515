import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";

export const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), "..", "..");
const buildDir = resolve(repoRoot, process.env.BUILD_DIR ?? "build");
export const serviceBinary = resolve(buildDir, "service", "zumbra-service");
export const desktopBinary = resolve(buildDir, "shell", "zumbra-e2e");
export const uiBuild = process.env.ZUMBRA_E2E_UI_DIR ?? resolve(buildDir, "ui-e2e");
export const artefactsDir = resolve(buildDir, "test-results", "artefacts");
export const apiPort = Number(process.env.ZUMBRA_E2E_API_PORT ?? 18787);
export const uiPort = Number(process.env.ZUMBRA_E2E_UI_PORT ?? 14200);
