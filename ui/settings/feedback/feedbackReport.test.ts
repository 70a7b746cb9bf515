import { describe, expect, it } from "vitest";
import type { TrailSnapshot } from "../../frame/supportTrailLog";
import { ApiError } from "../../service/ApiError";
import {
  canSend,
  EMPTY_FEEDBACK_FORM,
  feedbackFailureText,
  feedbackFormReducer,
  type FeedbackAction,
  type FeedbackForm,
} from "./feedbackForm";
import {
  buildFeedbackReport,
  charCount,
  maySendFeedback,
  reportVersion,
  type FeedbackReportInput,
} from "./feedbackReport";

const emptyTrail: TrailSnapshot = { steps: [], errors: [] };

function input(change: Partial<FeedbackReportInput> = {}): FeedbackReportInput {
  return {
    kind: "problem",
    text: "",
    shell: false,
    uiVersion: "1.2.3",
    buildCommit: "",
    screen: "Configurações",
    online: true,
    trail: emptyTrail,
    ...change,
  };
}

function steps(count: number) {
  return Array.from({ length: count }, (_, index) => ({
    at: new Date(Date.UTC(2025, 0, 1, 12, 0, index)).toISOString(),
    name: `Passo ${index + 1}`,
  }));
}

describe("maySendFeedback", () => {
  it.each([
    { kind: null, text: "algo", may: false },
    { kind: "problem", text: "", may: true },
    { kind: "problem", text: "   ", may: true },
    { kind: "suggestion", text: " \n\t ", may: false },
    { kind: "suggestion", text: " Um atalho ", may: true },
  ] as const)("$kind with $text: $may", ({ kind, text, may }) => {
    expect(maySendFeedback(kind, text)).toBe(may);
  });
});

describe("reportVersion", () => {
  it.each([
    { version: "1.2.3", commit: "abcdef123456", shown: "1.2.3 (abcdef12)" },
    { version: "1.2.3", commit: "", shown: "1.2.3" },
    { version: "1.2.3", commit: "   ", shown: "1.2.3" },
    { version: "1.2.3", commit: " abc ", shown: "1.2.3 (abc)" },
    // 40 characters already: the commit part is cut away whole.
    {
      version: "1.2.3-edicao-muito-longa-para-caber-aqui",
      commit: "abcdef123456",
      shown: "1.2.3-edicao-muito-longa-para-caber-aqui",
    },
    {
      version: "1.2.3-edicao-longa-demais-2345",
      commit: "abcdef123456",
      shown: "1.2.3-edicao-longa-demais-2345 (abcdef12",
    },
    {
      version: "1.2.3-edicao-longa-demais-22",
      commit: "abcdef123456",
      shown: "1.2.3-edicao-longa-demais-22 (abcdef12)",
    },
  ])("$version with the commit '$commit' is $shown", ({ version, commit, shown }) => {
    expect(reportVersion(version, commit)).toBe(shown);
  });
});

describe("buildFeedbackReport", () => {
  it("sends a problem without text with an empty message", () => {
    expect(buildFeedbackReport(input({ text: "  \n " }))).toEqual({
      kind: "problem",
      message: "",
      app: "painel",
      version: "1.2.3",
      screen: "Configurações",
      online: true,
      pendingQueue: 0,
      steps: [],
      errors: [],
    });
  });

  it.each([
    { shell: true, app: "desktop" },
    { shell: false, app: "painel" },
  ])("names the app $app (shell: $shell)", ({ shell, app }) => {
    expect(buildFeedbackReport(input({ shell })).app).toBe(app);
  });

  it("trims the text and keeps its first 500 characters", () => {
    const report = buildFeedbackReport(
      input({ kind: "suggestion", text: `  ${"x".repeat(600)}  ` }),
    );
    expect(report.message).toBe("x".repeat(500));
  });

  it("sends the trail's last 20 steps and last 10 failed requests, names cut to 80", () => {
    const trail: TrailSnapshot = {
      steps: [...steps(34), { at: "2025-01-01T13:00:00.000Z", name: "J".repeat(120) }],
      errors: Array.from({ length: 12 }, (_, index) => ({
        at: "2025-01-01T12:00:00.000Z",
        method: "GET",
        path: `/rota/${index}`,
        status: 500,
      })),
    };
    const report = buildFeedbackReport(input({ trail, screen: "T".repeat(100) }));
    expect(report.steps).toHaveLength(20);
    expect(report.steps[0]?.name).toBe("Passo 16");
    expect(report.steps.at(-1)?.name).toBe("J".repeat(80));
    expect(report.errors.map((error) => error.path)).toEqual(
      Array.from({ length: 10 }, (_, index) => `/rota/${index + 2}`),
    );
    expect(report.screen).toBe("T".repeat(80));
  });

  it("never cuts a character in two", () => {
    const text = `${"a".repeat(499)}😀😀`;
    const { message } = buildFeedbackReport(input({ text }));
    expect(message).toBe(`${"a".repeat(499)}😀`);
    expect(charCount(message)).toBe(500);
  });
});

function run(actions: FeedbackAction[], from: FeedbackForm = EMPTY_FEEDBACK_FORM) {
  return actions.reduce(feedbackFormReducer, from);
}

describe("the feedback form", () => {
  it("keeps 500 of 600 pasted characters", () => {
    const form = run([
      { type: "choose", kind: "suggestion" },
      { type: "type", text: "y".repeat(600) },
    ]);
    expect(form.text).toHaveLength(500);
    expect(charCount(form.text)).toBe(500);
  });

  it("sends only what may be sent, and not twice", () => {
    expect(run([{ type: "send" }]).phase).toBe("ask");
    const blank = run([
      { type: "choose", kind: "suggestion" },
      { type: "type", text: "  " },
    ]);
    expect(canSend(blank)).toBe(false);
    expect(run([{ type: "send" }], blank).phase).toBe("ask");
    const sending = run([{ type: "choose", kind: "problem" }, { type: "send" }]);
    expect(sending.phase).toBe("sending");
    expect(canSend(sending)).toBe(false);
    expect(run([{ type: "type", text: "mudou" }], sending).text).toBe("");
  });

  it("returns to the form with the kind, the text and the error after a failure", () => {
    const failed = run([
      { type: "choose", kind: "suggestion" },
      { type: "type", text: "Um atalho" },
      { type: "send" },
      { type: "failed", error: "Falhou." },
    ]);
    expect(failed).toEqual({
      phase: "ask",
      kind: "suggestion",
      text: "Um atalho",
      error: "Falhou.",
    });
    expect(run([{ type: "type", text: "Um atalho!" }], failed).error).toBeNull();
    expect(run([{ type: "choose", kind: "problem" }], failed).error).toBeNull();
    expect(run([{ type: "send" }, { type: "sent" }], failed).phase).toBe("sent");
  });
});

describe("feedbackFailureText", () => {
  it.each([
    {
      name: "no answer",
      failure: new ApiError("Sem conexão com o servidor.", 0),
      text: "Sem conexão. Tente novamente quando tiver conexão.",
    },
    {
      name: "a time-out",
      failure: new ApiError("Sem resposta do servidor. Tente novamente.", 0, { timedOut: true }),
      text: "Sem resposta do servidor. Tente novamente.",
    },
    {
      name: "the service's refusal",
      failure: new ApiError("Muitos relatos em pouco tempo. Tente novamente em um minuto.", 429),
      text: "Muitos relatos em pouco tempo. Tente novamente em um minuto.",
    },
    {
      name: "a failure without a message",
      failure: new ApiError(" ", 500),
      text: "Não foi possível concluir a ação. Tente novamente.",
    },
    {
      name: "something that is not an error",
      failure: "?",
      text: "Não foi possível concluir a ação. Tente novamente.",
    },
  ])("$name: $text", ({ failure, text }) => {
    expect(feedbackFailureText(failure)).toBe(text);
  });
});
