import { useEffect, useState, type SyntheticEvent } from "react";
import { Link, Navigate, useNavigate } from "react-router-dom";
import { Button } from "../frame/controls/Button";
import { TextInput } from "../frame/controls/TextInput";
import { SupportLine } from "../frame/SupportLine";
import { api } from "./api";
import { AuthCard } from "./AuthCard";
import { PasswordField } from "./PasswordField";
import { codeComplete, groupCodeDigits, newPasswordProblem, resendWaitSeconds } from "./resetCode";
import { countdownText } from "./lockout";
import { isSignedIn } from "./session";
import "./reset.css";

type Availability = "unknown" | "available" | "unavailable";
type Step = "email" | "code" | "password" | "done";

const RESEND_TICK_MS = 500;

function failureText(failure: unknown, fallback: string): string {
  return failure instanceof Error && failure.message.trim() !== "" ? failure.message : fallback;
}

export function PasswordResetScreen() {
  const navigate = useNavigate();
  const [availability, setAvailability] = useState<Availability>("unknown");
  const [step, setStep] = useState<Step>("email");
  const [email, setEmail] = useState("");
  const [code, setCode] = useState("");
  const [password, setPassword] = useState("");
  const [confirmation, setConfirmation] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState("");
  const [info, setInfo] = useState("");
  const [lastSentAt, setLastSentAt] = useState<number | null>(null);
  const [now, setNow] = useState(() => Date.now());

  useEffect(() => {
    let active = true;
    api
      .get<{ available?: unknown }>("/auth/password-reset")
      .then((answer) => {
        if (active) setAvailability(answer.available === true ? "available" : "unavailable");
      })
      .catch(() => {
        if (active) setAvailability("unavailable");
      });
    return () => {
      active = false;
    };
  }, []);

  const waitSeconds = resendWaitSeconds(lastSentAt, now);
  useEffect(() => {
    if (lastSentAt === null) return undefined;
    const timer = setInterval(() => {
      setNow(Date.now());
    }, RESEND_TICK_MS);
    return () => {
      clearInterval(timer);
    };
  }, [lastSentAt]);

  if (isSignedIn()) return <Navigate to="/dashboard" replace />;

  const trimmedEmail = email.trim();

  const run = async (work: () => Promise<void>, fallback: string) => {
    setBusy(true);
    setError("");
    setInfo("");
    try {
      await work();
    } catch (failure) {
      setError(failureText(failure, fallback));
    } finally {
      setBusy(false);
    }
  };

  const sendCode = (resend: boolean) =>
    run(async () => {
      await api.post("/auth/password-reset", { email: trimmedEmail });
      const sentAt = Date.now();
      setLastSentAt(sentAt);
      setNow(sentAt);
      if (resend) setInfo("Código reenviado.");
      setStep("code");
    }, "Não foi possível enviar o código. Tente novamente.");

  const checkCode = () =>
    run(async () => {
      await api.post("/auth/password-reset/check", {
        email: trimmedEmail,
        verificationCode: code,
      });
      setStep("password");
    }, "Não foi possível verificar o código. Tente novamente.");

  const confirmPassword = () => {
    const problem = newPasswordProblem(password, confirmation);
    if (problem !== "") {
      setInfo("");
      setError(problem);
      return Promise.resolve();
    }
    return run(async () => {
      await api.post("/auth/password-reset/confirm", {
        email: trimmedEmail,
        verificationCode: code,
        newPassword: password,
      });
      setStep("done");
    }, "Não foi possível redefinir a senha. Tente novamente.");
  };

  const submit = (action: () => Promise<void>) => (event: SyntheticEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (!busy) void action();
  };

  const messages = error ? (
    <p className="auth-form__error" role="alert">
      {error}
    </p>
  ) : info ? (
    <p className="auth-form__info" role="status">
      {info}
    </p>
  ) : null;

  const backToSignIn = (
    <div className="auth-form__links">
      <Link className="auth-link" to="/login">
        Voltar
      </Link>
    </div>
  );

  if (availability === "unknown") {
    return (
      <AuthCard>
        <p className="auth-card__lead">Carregando…</p>
      </AuthCard>
    );
  }

  if (availability === "unavailable") {
    return (
      <AuthCard>
        <h1 className="auth-card__lead">Esqueci a senha</h1>
        <div className="lockout-box" role="status">
          <p>Recuperação de senha indisponível no momento.</p>
          <p>Para redefinir a senha, fale com o proprietário da loja ou com o suporte.</p>
          <SupportLine />
        </div>
        {backToSignIn}
      </AuthCard>
    );
  }

  if (step === "email") {
    return (
      <AuthCard>
        <h1 className="auth-card__lead">Esqueci a senha</h1>
        <form className="auth-form" onSubmit={submit(() => sendCode(false))}>
          <p>Informe o e-mail da conta. Um código de 6 dígitos será enviado para ele.</p>
          <TextInput
            type="email"
            aria-label="E-mail"
            placeholder="Ex.: voce@sualoja.com.br"
            autoComplete="username"
            required
            autoFocus
            value={email}
            onChange={(event) => {
              setEmail(event.target.value);
            }}
          />
          {messages}
          <Button type="submit" fullWidth disabled={busy || trimmedEmail === ""}>
            {busy ? "Enviando…" : "Enviar código"}
          </Button>
          {backToSignIn}
        </form>
      </AuthCard>
    );
  }

  if (step === "code") {
    return (
      <AuthCard>
        <h1 className="auth-card__lead">Código de verificação</h1>
        <form className="auth-form" onSubmit={submit(checkCode)}>
          <p>
            Se houver conta com <strong>{trimmedEmail}</strong>, um código de 6 dígitos foi enviado.
            O código vale por 30 minutos.
          </p>
          <TextInput
            aria-label="Código"
            className="reset-code__input"
            inputMode="numeric"
            autoComplete="one-time-code"
            placeholder="000 000"
            autoFocus
            value={code}
            onChange={(event) => {
              setCode(groupCodeDigits(event.target.value));
            }}
          />
          {messages}
          <Button type="submit" fullWidth disabled={busy || !codeComplete(code)}>
            {busy ? "Verificando…" : "Continuar"}
          </Button>
          <div className="auth-form__links">
            <button
              type="button"
              className="auth-link reset-code__link"
              onClick={() => {
                setCode("");
                setError("");
                setInfo("");
                setStep("email");
              }}
            >
              Alterar e-mail
            </button>
            <button
              type="button"
              className="auth-link reset-code__link"
              disabled={busy || waitSeconds > 0}
              onClick={() => {
                void sendCode(true);
              }}
            >
              {waitSeconds > 0
                ? `Reenviar código em ${countdownText(waitSeconds)}`
                : "Reenviar código"}
            </button>
          </div>
        </form>
      </AuthCard>
    );
  }

  if (step === "password") {
    return (
      <AuthCard>
        <h1 className="auth-card__lead">Nova senha</h1>
        <form className="auth-form" onSubmit={submit(confirmPassword)}>
          <PasswordField
            aria-label="Nova senha"
            placeholder="Mínimo de 8 caracteres"
            autoComplete="new-password"
            autoFocus
            value={password}
            onChange={(event) => {
              setPassword(event.target.value);
            }}
          />
          <PasswordField
            aria-label="Confirmação da nova senha"
            placeholder="Confirmação da nova senha"
            autoComplete="new-password"
            value={confirmation}
            onChange={(event) => {
              setConfirmation(event.target.value);
            }}
          />
          <p>As sessões em todos os dispositivos serão encerradas.</p>
          {messages}
          <Button type="submit" fullWidth disabled={busy || password === "" || confirmation === ""}>
            {busy ? "Salvando…" : "Redefinir senha"}
          </Button>
        </form>
      </AuthCard>
    );
  }

  return (
    <AuthCard>
      <h1 className="auth-card__lead">Senha redefinida</h1>
      <p>As sessões em todos os dispositivos foram encerradas. Entre com a nova senha.</p>
      <Button
        fullWidth
        onClick={() => {
          void navigate("/login", { replace: true, state: { email: trimmedEmail } });
        }}
      >
        Entrar
      </Button>
    </AuthCard>
  );
}
