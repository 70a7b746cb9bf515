import react from "@vitejs/plugin-react";
import { defineConfig } from "vitest/config";

// The end-to-end run builds a second copy against its own service; VITE_OUT_DIR (or --outDir) picks its folder.
const outDir = process.env.VITE_OUT_DIR ?? "dist";

export default defineConfig({
  plugins: [react()],
  publicDir: "public",
  server: { port: 1420, strictPort: true },
  preview: { port: 1420, strictPort: true },
  build: {
    outDir,
    emptyOutDir: true,
    // The shell carries exactly one script and one style sheet, so nothing is split off.
    cssCodeSplit: false,
    // Leaflet's style sheet names three small images; they go inside the one style sheet.
    assetsInlineLimit: (file) => file.includes("/node_modules/leaflet/"),
    rolldownOptions: {
      output: {
        codeSplitting: false,
        entryFileNames: "assets/index-[hash].js",
        assetFileNames: "assets/index-[hash][extname]",
      },
    },
  },
  test: {
    environment: "jsdom",
    setupFiles: ["./test/setup.ts"],
    include: ["**/*.test.{ts,tsx}"],
    exclude: ["node_modules/**", "dist/**"],
    // Room for the 5 s findBy limit on a loaded machine.
    testTimeout: 15_000,
    restoreMocks: true,
    unstubGlobals: true,
  },
});
