import { Link, Navigate } from "react-router-dom";
import { AuthCard } from "./AuthCard";
import { isSignedIn } from "./session";

/** Password recovery is not offered by this version yet; the user is sent back to sign in. */
export function PasswordResetScreen() {
  if (isSignedIn()) return <Navigate to="/dashboard" replace />;
  return (
    <AuthCard>
      <h1 className="auth-card__lead">Esqueci a senha</h1>
      <p className="placeholder-page__muted">
        A recuperação de senha ainda não está disponível nesta versão. Fale com o proprietário da
        loja ou com o suporte.
      </p>
      <div className="auth-form__links">
        <Link className="auth-link" to="/login">
          Voltar
        </Link>
      </div>
    </AuthCard>
  );
}
