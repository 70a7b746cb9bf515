/** Every failure of a service request reaches the caller as an ApiError with a pt-BR text. */
export class ApiError extends Error {
  readonly status: number;
  readonly timedOut: boolean;
  readonly code: string | null;

  constructor(
    message: string,
    status: number,
    options: { timedOut?: boolean; code?: string | null } = {},
  ) {
    super(message);
    this.name = "ApiError";
    this.status = status;
    this.timedOut = options.timedOut ?? false;
    this.code = options.code ?? null;
  }
}

/** True when no answer arrived, so the action may or may not have happened on the service. */
export function isNoResponse(error: unknown): boolean {
  return error instanceof ApiError && error.status === 0;
}
