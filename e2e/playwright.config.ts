import { defineConfig } from "@playwright/test";

// Browser tests drive Debian's Chromium; desktop tests drive the real program through
// WebKitWebDriver under Xvfb. Both talk to one real service started in global setup.
export default defineConfig({
  testDir: ".",
  testMatch: ["**/*.e2e.ts"],
  globalSetup: "./support/global-setup.ts",
  fullyParallel: false,
  workers: 1,
  retries: 0,
  timeout: 60_000,
  expect: { timeout: 10_000 },
  outputDir: "test-results",
  projects: [
    {
      name: "browser",
      testMatch: ["browser/**/*.e2e.ts"],
      use: {
        browserName: "chromium",
        launchOptions: {
          executablePath: "/usr/bin/chromium",
          args: [
            "--no-sandbox",
            "--headless",
            "--disable-gpu",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--no-first-run",
          ],
        },
        screenshot: "only-on-failure",
        trace: "off",
      },
    },
    {
      name: "desktop",
      testMatch: ["desktop/**/*.e2e.ts"],
    },
    {
      // Protocol tests: the real socket.io-client against real services, no browser.
      name: "realtime",
      testMatch: ["realtime/**/*.e2e.ts"],
    },
  ],
});
