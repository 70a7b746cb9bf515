import { describe, expect, it } from "vitest";
import { versionDetailText } from "./lastCheck";
import { updateErrorText } from "./updateErrorText";
import { foldProgress, NO_PROGRESS, progressPercent } from "./updateProgress";

const NO_CONNECTION =
  "Sem conexão com o servidor de atualização. Verifique a conexão com a internet.";
const SIGNATURE =
  "O instalador baixado foi recusado na verificação de segurança e não foi instalado. Avise o suporte.";
const WINDOWS = "O Windows bloqueou a instalação da nova versão. Reinicie o Zumbra.";
const OTHER = "Não foi possível baixar ou instalar a nova versão.";

describe("updateErrorText", () => {
  it.each([
    {
      failure: "error sending request for url (https://x/desktop/latest.json)",
      sentence: NO_CONNECTION,
    },
    { failure: "Couldn't connect to server", sentence: NO_CONNECTION },
    { failure: "Could not resolve host (DNS)", sentence: NO_CONNECTION },
    { failure: "Operation timed out after 5000 milliseconds", sentence: NO_CONNECTION },
    { failure: new Error("request TIMEOUT"), sentence: NO_CONNECTION },
    {
      failure: "Could not fetch a valid release JSON from the remote",
      sentence: "Resposta inválida do servidor de atualização. Avise o suporte.",
    },
    {
      failure: "Download request failed with status: 404",
      sentence: "Instalador da nova versão não encontrado no servidor. Avise o suporte.",
    },
    { failure: "The signature verification failed", sentence: SIGNATURE },
    {
      failure: "The signature was created with a different key than the one provided",
      sentence: SIGNATURE,
    },
    {
      failure:
        "The signature abc could not be decoded, please check if it is a valid base64 string.",
      sentence: SIGNATURE,
    },
    { failure: "invalid minisign key", sentence: SIGNATURE },
    {
      failure:
        "The update was signed for version 0.2.46 but the update endpoint announced version 0.2.47.",
      sentence: SIGNATURE,
    },
    // A verified update on this system stops at the installer.
    {
      failure: "The installer cannot be started here: installation is a Windows-only step",
      sentence: WINDOWS,
    },
    { failure: "Authentication failed", sentence: WINDOWS },
    { failure: "The operation was canceled by the user.", sentence: WINDOWS },
    { failure: "invalid updater binary format", sentence: OTHER },
    {
      failure: "The configured updater endpoint must use a secure protocol like `https`.",
      sentence: OTHER,
    },
    { failure: { code: 7 }, sentence: OTHER },
    { failure: undefined, sentence: OTHER },
  ])("turns $failure into its sentence", ({ failure, sentence }) => {
    expect(updateErrorText(failure)).toBe(sentence);
  });

  it("takes the first matching row when several patterns occur", () => {
    expect(updateErrorText("signature download timed out")).toBe(NO_CONNECTION);
    expect(updateErrorText("install: signature mismatch")).toBe(SIGNATURE);
  });
});

describe("versionDetailText", () => {
  const time = new Date(2026, 11, 15, 9, 5);

  it.each([
    {
      result: { kind: "none" as const },
      text: "Versão mais recente instalada. Última verificação às 09:05.",
    },
    {
      result: { kind: "found" as const },
      text: "Nova versão disponível em “Atualizar agora”. Última verificação às 09:05.",
    },
    {
      result: { kind: "installFailed" as const, sentence: SIGNATURE },
      text: `Não foi possível instalar a nova versão encontrada às 09:05. ${SIGNATURE}`,
    },
    {
      result: { kind: "checkFailed" as const, sentence: NO_CONNECTION },
      text: `Não foi possível verificar atualizações às 09:05. ${NO_CONNECTION}`,
    },
  ])("tells a $result.kind check", ({ result, text }) => {
    expect(versionDetailText({ time, result })).toBe(text);
  });

  it("has nothing to tell before the first check", () => {
    expect(versionDetailText(null)).toBeNull();
  });
});

describe("download progress", () => {
  const fold = (messages: unknown[]) => messages.reduce(foldProgress, NO_PROGRESS);

  it.each([
    {
      name: "a known size",
      messages: [
        { event: "Started", data: { contentLength: 400 } },
        { event: "Progress", data: { chunkLength: 100 } },
        { event: "Progress", data: { chunkLength: 33 } },
      ],
      progress: { downloaded: 133, total: 400 },
      percent: 33,
    },
    {
      name: "no size",
      messages: [
        { event: "Started", data: { contentLength: null } },
        { event: "Progress", data: { chunkLength: 100 } },
        { event: "Finished", data: {} },
      ],
      progress: { downloaded: 100, total: null },
      percent: null,
    },
    {
      name: "more bytes than announced",
      messages: [
        { event: "Started", data: { contentLength: 10 } },
        { event: "Progress", data: { chunkLength: 12 } },
      ],
      progress: { downloaded: 12, total: 10 },
      percent: 100,
    },
    {
      name: "malformed messages",
      messages: [null, "Progress", { event: "Progress", data: { chunkLength: -5 } }],
      progress: NO_PROGRESS,
      percent: null,
    },
  ])("follows $name", ({ messages, progress, percent }) => {
    expect(fold(messages)).toEqual(progress);
    expect(progressPercent(fold(messages))).toBe(percent);
  });

  it("shows no share before the first message", () => {
    expect(progressPercent(null)).toBeNull();
  });
});
