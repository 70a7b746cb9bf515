import type { WebDriverSession } from "./webdriver";

export type BridgeOutcome = { ok: unknown } | { error: string };

// The outcome of one bridge request, as the page sees it.
export function bridgeCall(
  session: WebDriverSession,
  command: string,
  args?: object,
): Promise<BridgeOutcome> {
  return session.executeAsync(
    `const done = arguments[arguments.length - 1];
     window.__ZUMBRA__.invoke(arguments[0], arguments[1] ?? undefined)
       .then((value) => done({ ok: value ?? null }), (error) => done({ error: String(error) }));`,
    [command, args ?? null],
  );
}

// The result of a bridge request that must succeed.
export async function bridgeValue<T>(
  session: WebDriverSession,
  command: string,
  args?: object,
): Promise<T> {
  const outcome = await bridgeCall(session, command, args);
  if ("error" in outcome) throw new Error(`${command} failed: ${outcome.error}`);
  return outcome.ok as T;
}
