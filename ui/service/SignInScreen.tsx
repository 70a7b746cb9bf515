import { useEffect, useState, type SyntheticEvent } from "react";
import { Link, Navigate, useLocation, useNavigate, useSearchParams } from "react-router-dom";
import { buildSettings } from "../frame/config";
import { Button } from "../frame/controls/Button";
import { TextInput } from "../frame/controls/TextInput";
import { ExternalLink } from "../frame/ExternalLink";
import { isShellMode } from "../frame/mode";
import { clearStaleSession, revokeRefreshToken } from "./api";
import { ApiError } from "./ApiError";
import { AuthCard } from "./AuthCard";
import { fetchWithTimeout } from "./fetchWithTimeout";
import { countdownText, remainingLockSeconds } from "./lockout";
import { interpretLoginAnswer } from "./loginAnswer";
import { NO_RESPONSE_TEXT, SESSION_EXPIRED_TEXT } from "./messages";
import { PasswordField } from "./PasswordField";
import { isRecord } from "./responseBody";
import { isSignedIn, saveSession } from "./session";

const LOCK_TICK_MS = 250;

/** The password reset screen hands the e-mail over when it sends the user back here. */
function handedOverEmail(state: unknown): string {
  return isRecord(state) && typeof state.email === "string" ? state.email : "";
}

export function SignInScreen() {
  const location = useLocation();
  const [searchParams] = useSearchParams();
  const navigate = useNavigate();
  const [email, setEmail] = useState(() => handedOverEmail(location.state));
  const [password, setPassword] = useState("");
  const [remember, setRemember] = useState(true);
  const [submitting, setSubmitting] = useState(false);
  const [error, setError] = useState(() =>
    searchParams.get("sessao") === "expirada" ? SESSION_EXPIRED_TEXT : "",
  );
  const [lockedUntil, setLockedUntil] = useState<number | null>(null);
  const [now, setNow] = useState(() => Date.now());

  useEffect(() => {
    void clearStaleSession();
  }, []);

  useEffect(() => {
    if (lockedUntil === null) return undefined;
    const timer = setInterval(() => {
      const tick = Date.now();
      setNow(tick);
      if (remainingLockSeconds(lockedUntil, tick) === 0) setLockedUntil(null);
    }, LOCK_TICK_MS);
    return () => {
      clearInterval(timer);
    };
  }, [lockedUntil]);

  if (isSignedIn()) return <Navigate to="/dashboard" replace />;

  const signIn = async () => {
    setSubmitting(true);
    setError("");
    try {
      const response = await fetchWithTimeout(`${buildSettings.apiBaseUrl}/auth/login`, {
        method: "POST",
        headers: { "Content-Type": "application/json" },
        body: JSON.stringify({ email, password }),
      });
      const outcome = interpretLoginAnswer(response);
      switch (outcome.kind) {
        case "locked": {
          const lockedAt = Date.now();
          setNow(lockedAt);
          setLockedUntil(lockedAt + outcome.seconds * 1000);
          break;
        }
        case "failed":
          setError(outcome.text);
          break;
        case "refused":
          // The service issued a session this panel will not use: end it there too.
          if (outcome.refreshToken !== null) void revokeRefreshToken(outcome.refreshToken);
          setError(outcome.text);
          break;
        case "accepted":
          saveSession(outcome.answer, remember);
          void navigate("/dashboard", { replace: true });
          break;
      }
    } catch (failure) {
      setError(failure instanceof ApiError ? failure.message : NO_RESPONSE_TEXT);
    } finally {
      setSubmitting(false);
    }
  };

  const handleSubmit = (event: SyntheticEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (submitting || lockedUntil !== null) return;
    void signIn();
  };

  const remaining = lockedUntil === null ? 0 : remainingLockSeconds(lockedUntil, now);

  return (
    <AuthCard>
      <p className="auth-card__lead">Entre no painel da loja</p>
      <form className="auth-form" onSubmit={handleSubmit}>
        <TextInput
          type="email"
          aria-label="E-mail"
          placeholder="E-mail"
          autoComplete="username"
          required
          autoFocus={email === ""}
          value={email}
          onChange={(event) => {
            setEmail(event.target.value);
          }}
        />
        <PasswordField
          aria-label="Senha"
          placeholder="Senha"
          autoComplete="current-password"
          required
          autoFocus={email !== ""}
          value={password}
          onChange={(event) => {
            setPassword(event.target.value);
          }}
        />
        {isShellMode() && (
          <label className="auth-form__remember">
            <input
              type="checkbox"
              checked={remember}
              onChange={(event) => {
                setRemember(event.target.checked);
              }}
            />
            Permanecer conectado
          </label>
        )}
        {lockedUntil !== null ? (
          <div className="lockout-box" role="status">
            <span>Muitas tentativas de entrada.</span>
            <strong>Tente novamente em {countdownText(remaining)}</strong>
          </div>
        ) : (
          <>
            {error !== "" && (
              <p className="auth-form__error" role="alert">
                {error}
              </p>
            )}
            <Button type="submit" variant="primary" fullWidth loading={submitting}>
              {submitting ? "Entrando…" : "Entrar"}
            </Button>
          </>
        )}
        <div className="auth-form__links">
          <Link className="auth-link" to="/esqueci-senha">
            Esqueci a senha
          </Link>
        </div>
      </form>
      <div className="auth-card__footer">
        <ExternalLink className="auth-link" href={buildSettings.privacyPolicyUrl}>
          Política de privacidade
        </ExternalLink>
      </div>
    </AuthCard>
  );
}
