// The updater's technical failures as sentences the user can act on.

export const NO_ANSWER_SENTENCE =
  "Sem resposta do servidor de atualização. Verifique a conexão com a internet.";

const SENTENCES: readonly { patterns: readonly string[]; sentence: string }[] = [
  {
    patterns: ["error sending request", "connect", "dns", "timed out", "timeout"],
    sentence: "Sem conexão com o servidor de atualização. Verifique a conexão com a internet.",
  },
  {
    patterns: ["valid release JSON"],
    sentence: "Resposta inválida do servidor de atualização. Avise o suporte.",
  },
  {
    patterns: ["Download request failed with status"],
    sentence: "Instalador da nova versão não encontrado no servidor. Avise o suporte.",
  },
  {
    // "signed for version": a release whose signature names another version was tampered with;
    // its text also says "installing", which must not read as Windows blocking the installer.
    patterns: ["signature", "minisign", "verif", "base64", "signed for version"],
    sentence:
      "O instalador baixado foi recusado na verificação de segurança e não foi instalado. Avise o suporte.",
  },
  {
    patterns: ["install", "Authentication failed", "cancel"],
    sentence: "O Windows bloqueou a instalação da nova versão. Reinicie o Zumbra.",
  },
];

const OTHER_FAILURE_SENTENCE = "Não foi possível baixar ou instalar a nova versão.";

/** The text of a failure: the bridge rejects with plain texts, other code with errors. */
export function failureText(failure: unknown): string {
  if (typeof failure === "string") return failure;
  if (failure instanceof Error) return failure.message;
  if (failure === undefined || failure === null || typeof failure !== "object") return "";
  try {
    return JSON.stringify(failure);
  } catch {
    return "";
  }
}

/** The first sentence whose pattern occurs in the failure's text, ignoring case. */
export function updateErrorText(failure: unknown): string {
  const text = failureText(failure).toLowerCase();
  const match = SENTENCES.find(({ patterns }) =>
    patterns.some((pattern) => text.includes(pattern.toLowerCase())),
  );
  return match?.sentence ?? OTHER_FAILURE_SENTENCE;
}

/** Failures go to the developer console too, tagged with the step that failed. */
export function logUpdateFailure(step: string, failure: unknown): void {
  console.error(`[atualização] falhou na ${step}:`, failure);
}

export type UpdateFailureLog = typeof logUpdateFailure;
