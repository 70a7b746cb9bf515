import { ApiError } from "./ApiError";
import { NO_RESPONSE_TEXT, TIMED_OUT_TEXT } from "./messages";

export const DEFAULT_TIMEOUT_MS = 20_000;

export interface ApiResponse {
  status: number;
  ok: boolean;
  /** The parsed JSON body (null when empty or not JSON), or a data URL for image reads. */
  data: unknown;
  headers: Headers;
}

export type BodyReader = (response: Response) => Promise<unknown>;

/** Reads the body as JSON; an empty or malformed body gives null, never an error. */
export const readJsonBody: BodyReader = async (response) => {
  const text = await response.text();
  if (text === "") return null;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return null;
  }
};

function toBase64(bytes: Uint8Array): string {
  let binary = "";
  const chunk = 0x8000;
  for (let start = 0; start < bytes.length; start += chunk) {
    binary += String.fromCharCode(...bytes.subarray(start, start + chunk));
  }
  return btoa(binary);
}

/** Reads a 2xx body as a data URL; a failure body is read as JSON so the service's message stays. */
export const readImageBody: BodyReader = async (response) => {
  if (!response.ok) return readJsonBody(response);
  const bytes = new Uint8Array(await response.arrayBuffer());
  const contentType = response.headers.get("Content-Type") ?? "application/octet-stream";
  return `data:${contentType};base64,${toBase64(bytes)}`;
};

/** Runs one request within its time limit; any failure to get an answer is ApiError status 0. */
export async function fetchWithTimeout(
  url: string,
  init: RequestInit,
  timeoutMs: number = DEFAULT_TIMEOUT_MS,
  reader: BodyReader = readJsonBody,
): Promise<ApiResponse> {
  const controller = new AbortController();
  // Only the timer aborts, so an aborted signal means the time limit was reached.
  const timer = setTimeout(() => {
    controller.abort();
  }, timeoutMs);
  try {
    const response = await fetch(url, { ...init, signal: controller.signal });
    const data = await reader(response);
    return { status: response.status, ok: response.ok, data, headers: response.headers };
  } catch {
    throw controller.signal.aborted
      ? new ApiError(TIMED_OUT_TEXT, 0, { timedOut: true })
      : new ApiError(NO_RESPONSE_TEXT, 0);
  } finally {
    clearTimeout(timer);
  }
}
