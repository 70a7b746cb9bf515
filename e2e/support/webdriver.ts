// A small W3C WebDriver client over fetch, enough to drive the desktop program through
// WebKitWebDriver: sessions, navigation, elements, scripts and screenshots.
const ELEMENT_KEY = "element-6066-11e4-a52e-4f735466cecf";

interface WireResponse<T> {
  value: T;
}

export class WebDriverError extends Error {}

export class WebDriverSession {
  constructor(
    private readonly base: string,
    readonly id: string,
  ) {}

  static async start(base: string, capabilities: object): Promise<WebDriverSession> {
    const value = await call<{ sessionId: string }>(base, "POST", "/session", {
      capabilities: { alwaysMatch: capabilities },
    });
    return new WebDriverSession(base, value.sessionId);
  }

  private send<T>(method: string, path: string, body?: object): Promise<T> {
    return call<T>(this.base, method, `/session/${this.id}${path}`, body);
  }

  navigate(url: string): Promise<unknown> {
    return this.send("POST", "/url", { url });
  }

  url(): Promise<string> {
    return this.send<string>("GET", "/url");
  }

  title(): Promise<string> {
    return this.send<string>("GET", "/title");
  }

  async find(css: string): Promise<string> {
    const value = await this.send<Record<string, string>>("POST", "/element", {
      using: "css selector",
      value: css,
    });
    return value[ELEMENT_KEY];
  }

  click(element: string): Promise<unknown> {
    return this.send("POST", `/element/${element}/click`, {});
  }

  type(element: string, text: string): Promise<unknown> {
    return this.send("POST", `/element/${element}/value`, { text });
  }

  execute<T>(script: string, args: unknown[] = []): Promise<T> {
    return this.send<T>("POST", "/execute/sync", { script, args });
  }

  executeAsync<T>(script: string, args: unknown[] = []): Promise<T> {
    return this.send<T>("POST", "/execute/async", { script, args });
  }

  async screenshot(): Promise<Buffer> {
    return Buffer.from(await this.send<string>("GET", "/screenshot"), "base64");
  }

  end(): Promise<unknown> {
    return call(this.base, "DELETE", `/session/${this.id}`);
  }

  // Polls a page-side condition until it holds; the page keeps rendering between polls.
  async waitFor(script: string, what: string, timeoutMs = 15_000): Promise<void> {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      if (await this.execute<boolean>(script).catch(() => false)) return;
      if (Date.now() > deadline) throw new WebDriverError(`timed out waiting for ${what}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }
}

async function call<T>(base: string, method: string, path: string, body?: object): Promise<T> {
  const res = await fetch(`${base}${path}`, {
    method,
    headers: body ? { "Content-Type": "application/json" } : undefined,
    body: body ? JSON.stringify(body) : undefined,
  });
  const payload = (await res.json()) as WireResponse<T & { error?: string; message?: string }>;
  if (!res.ok) {
    throw new WebDriverError(
      `${method} ${path}: ${payload.value?.error} ${payload.value?.message}`,
    );
  }
  return payload.value;
}
